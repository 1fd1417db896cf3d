// The running instance's socket takes the path a later start hands over; with no instance
// listening the later start is told so and shows its own message; a socket left by a crashed
// holder does not stop the next holder from listening.
#include "platform/file_handoff.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <future>

namespace zelmar::platform {
namespace {

class FileHandoff : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(runtime.isValid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
    QTemporaryDir runtime;
    const QString name = QStringLiteral("Zelmar2Mutex");
};

// Runs the later start's side on its own thread while this one serves the running side's events.
QString handOver(FileHandoffServer* server, const QString& name, const QString& path, bool* taken) {
    QString arrived;
    QEventLoop loop;
    if (server)
        QObject::connect(server, &FileHandoffServer::fileArrived, &loop,
                         [&](const QString& p) { arrived = p; });
    auto later =
        std::async(std::launch::async, [&] { return handFileToRunningInstance(name, path); });
    while (later.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        loop.processEvents(QEventLoop::AllEvents, 10);
    *taken = later.get();
    loop.processEvents(QEventLoop::AllEvents, 50);
    return arrived;
}

TEST_F(FileHandoff, TheRunningInstanceGetsTheAbsolutePath) {
    FileHandoffServer server(name);
    ASSERT_TRUE(server.listening());
    bool taken = false;
    const QString arrived = handOver(&server, name, QStringLiteral("tracks/朝のラン.gpx"), &taken);
    EXPECT_TRUE(taken);
    EXPECT_EQ(arrived, QDir::current().absoluteFilePath(QStringLiteral("tracks/朝のラン.gpx")));
}

TEST_F(FileHandoff, NoInstanceListeningMeansNotTaken) {
    bool taken = true;
    handOver(nullptr, name, QStringLiteral("/tmp/a.gpx"), &taken);
    EXPECT_FALSE(taken);
}

TEST_F(FileHandoff, ASocketLeftByACrashedHolderIsTakenOver) {
    // A stale socket file where the socket goes.
    QFile stale(handoffSocketPath(name));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    FileHandoffServer server(name);
    EXPECT_TRUE(server.listening());
    bool taken = false;
    EXPECT_EQ(handOver(&server, name, QStringLiteral("/tmp/b.kml"), &taken),
              QStringLiteral("/tmp/b.kml"));
    EXPECT_TRUE(taken);
}

} // namespace
} // namespace zelmar::platform

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
