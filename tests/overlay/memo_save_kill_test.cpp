// The memo state saved by a child process that is killed (SIGKILL) at every stage of the save,
// with and without an earlier state under the same name. Right after each kill every file is the
// old one or the new one byte for byte; once the cut-off save is settled (as the next start does)
// the picture and its section agree: both old (or both absent) or both new, and nothing of the
// save is left behind. Each round must kill the child at its stage: a save that ends before that
// stage, never reaches it, or ends otherwise than by the kill fails the test. The child is this
// program again (--save), so that the stage log, which the program reads once, is set for it
// alone.
#include "overlay/memo_state_save.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace zelmar::overlay {
namespace {

constexpr int kPauseMs = 25;
// A stage comes within a pause or two; a save that stands still this long is stuck.
constexpr auto kLongestWaitForStage = std::chrono::seconds(20);

MemoData newView() {
    MemoData d;
    d.MapNo = 0;
    d.MapType = QStringLiteral("roadmap");
    d.Lat = QStringLiteral("35.681236");
    d.Lng = QStringLiteral("139.767125");
    d.Zoom = QStringLiteral("15");
    d.MainFormLeft = 10;
    d.MainFormTop = 20;
    d.MainFormWidth = 1100;
    d.MainFormHeight = 800;
    return d;
}

// Stands in for an encoded picture: large enough to be written in more than one piece.
QByteArray newPicture() {
    QByteArray b(300 * 1024, '\0');
    for (qsizetype i = 0; i < b.size(); ++i)
        b[i] = static_cast<char>((i * 131) % 251);
    return b;
}

const QByteArray kOldPicture = QByteArrayLiteral("old picture bytes");
const QByteArray kOtherSection = QByteArrayLiteral("[keep]\r\nMapNo=1\r\nZoom=9\r\n");
const QByteArray kOldSection =
    QByteArrayLiteral("[trip]\r\nMapNo=0\r\nMapType=roadmap\r\nLat=1.5\r\nLng=2.5\r\nZoom=3\r\n");

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
void put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}
int lineCount(const QString& path) {
    return static_cast<int>(bytesOf(path).count('\n'));
}

std::string selfPath() {
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

struct Folder {
    QTemporaryDir dir;
    QString memos() const { return dir.filePath(QStringLiteral("memos")); }
    QString data() const { return dir.filePath(QStringLiteral("data")); }
    QString image() const { return memos() + QStringLiteral("/trip.png"); }
    QString ini() const { return memos() + QStringLiteral("/Memo.ini"); }
    QString note() const { return data() + QLatin1Char('/') + kMemoSaveNoteName; }
    QString log() const { return dir.filePath(QStringLiteral("stages.log")); }
    QString source() const { return dir.filePath(QStringLiteral("new.bin")); }
};

// The files before the save: the other section always, the old picture and section when there.
void prepare(const Folder& f, bool earlier) {
    QDir(f.memos()).removeRecursively();
    QDir().mkpath(f.memos());
    QDir().mkpath(f.data());
    QFile::remove(f.log());
    QFile::remove(f.note());
    put(f.ini(), earlier ? kOtherSection + kOldSection : kOtherSection);
    if (earlier)
        put(f.image(), kOldPicture);
}

// Starts the child that saves; its process id.
pid_t startSave(const Folder& f) {
    const std::string self = selfPath();
    const std::vector<std::string> args{self, "--save", f.image().toStdString(),
                                        f.note().toStdString(), f.source().toStdString()};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "ZELMAR_WRITE_STAGE", 18) != 0)
            env.emplace_back(*e);
    env.push_back("ZELMAR_WRITE_STAGES=" + f.log().toStdString());
    env.push_back("ZELMAR_WRITE_STAGE_PAUSE_MS=" + std::to_string(kPauseMs));
    std::vector<char*> argv, envp;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const auto& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (::posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    return pid;
}

int waitExit(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

std::string describe(int status) {
    if (WIFEXITED(status))
        return "exited with " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return std::string("ended by signal ") + strsignal(WTERMSIG(status));
    return "status " + std::to_string(status);
}

// Kills the child once it has logged `stages` of its `total` stages, a random part of the hold
// later. Empty when it was killed there (or, held after its last stage, had already saved and
// ended well); else what went wrong: it ended before that stage (it failed, or it has fewer
// stages), it never got there, or it ended some other way than by the kill.
std::string killAfter(pid_t pid, const Folder& f, int stages, int total) {
    const auto giveUp = std::chrono::steady_clock::now() + kLongestWaitForStage;
    int status = 0;
    while (lineCount(f.log()) < stages) {
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            if (lineCount(f.log()) >= stages && stages == total && WIFEXITED(status) &&
                WEXITSTATUS(status) == 0)
                return {};
            return "the save " + describe(status) + " after " + std::to_string(lineCount(f.log())) +
                   " stages";
        }
        if (std::chrono::steady_clock::now() > giveUp) {
            ::kill(pid, SIGKILL);
            waitExit(pid);
            return "stage not reached: the save stood at " + std::to_string(lineCount(f.log()));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    std::this_thread::sleep_for(
        std::chrono::microseconds(QRandomGenerator::global()->bounded(kPauseMs * 700)));
    ::kill(pid, SIGKILL);
    status = waitExit(pid);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        return {};
    if (stages == total && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return {};
    return "the save " + describe(status) + " instead of being killed";
}

enum class Found { None, Old, New };

const char* text(Found found) {
    return found == Found::None ? "none" : found == Found::Old ? "old" : "new";
}

class MemoSaveKill : public ::testing::TestWithParam<bool> {};

TEST_P(MemoSaveKill, EveryStageLeavesOldOrNewFilesAndAnAgreeingPairAfterTheNextStart) {
    const bool earlier = GetParam();
    Folder f;
    ASSERT_TRUE(f.dir.isValid());
    put(f.source(), newPicture());

    // The whole save: how many stages it has, and the new Memo.ini.
    prepare(f, earlier);
    const pid_t whole = startSave(f);
    ASSERT_GT(whole, 0);
    const int status = waitExit(whole);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const int stages = lineCount(f.log());
    ASSERT_GE(stages, 12) << bytesOf(f.log()).constData();
    const QByteArray newIni = bytesOf(f.ini());
    ASSERT_EQ(bytesOf(f.image()), newPicture());
    ASSERT_TRUE(newIni.startsWith(kOtherSection)) << newIni.constData();
    ASSERT_TRUE(newIni.contains("Zoom=15"));
    EXPECT_FALSE(QFileInfo::exists(f.note()));
    EXPECT_EQ(QDir(f.memos()).entryList(QDir::Files | QDir::Hidden).size(), 2);

    QStringList seen;
    for (int k = 0; k <= stages; ++k) {
        SCOPED_TRACE("killed after stage " + std::to_string(k) + " of " + std::to_string(stages));
        prepare(f, earlier);
        const QByteArray iniBefore = bytesOf(f.ini());
        const pid_t pid = startSave(f);
        ASSERT_GT(pid, 0);
        const std::string killed = killAfter(pid, f, k, stages);
        ASSERT_EQ(killed, "") << bytesOf(f.log()).constData();

        // Each file old or new, whole.
        const bool picture = QFileInfo::exists(f.image());
        if (picture)
            EXPECT_TRUE(bytesOf(f.image()) == (earlier ? kOldPicture : QByteArray()) ||
                        bytesOf(f.image()) == newPicture());
        else
            EXPECT_FALSE(earlier) << "the old picture is gone";
        const QByteArray ini = bytesOf(f.ini());
        EXPECT_TRUE(ini == iniBefore || ini == newIni) << ini.constData();

        // The next start settles the save.
        finishMemoSave(f.note());
        const QByteArray pictureAfter = bytesOf(f.image());
        const QByteArray iniAfter = bytesOf(f.ini());
        Found found = Found::None;
        if (QFileInfo::exists(f.image()))
            found = pictureAfter == newPicture() ? Found::New : Found::Old;
        switch (found) {
        case Found::None:
            EXPECT_EQ(iniAfter, iniBefore) << "a section without its picture";
            break;
        case Found::Old:
            EXPECT_EQ(pictureAfter, kOldPicture);
            EXPECT_EQ(iniAfter, iniBefore) << "the old picture with the new section";
            break;
        case Found::New:
            EXPECT_EQ(iniAfter, newIni) << "the new picture without its section";
            break;
        }
        EXPECT_FALSE(QFileInfo::exists(f.note()));
        EXPECT_FALSE(QFileInfo::exists(stagedMemoPicturePath(f.image())));
        seen << QString::fromLatin1(text(found));
    }
    // Early kills keep the old state, late ones find the new; every one is one or the other.
    const QString outcome = seen.join(QLatin1Char(' '));
    EXPECT_TRUE(outcome.startsWith(QLatin1String(earlier ? "old" : "none")) &&
                outcome.endsWith(QLatin1String("new")))
        << outcome.toStdString();
    std::printf("%s: %d stages, %lld kills: %s\n", earlier ? "saved again" : "first save", stages,
                static_cast<long long>(seen.size()), qPrintable(outcome));
}

INSTANTIATE_TEST_SUITE_P(FirstAndAgain, MemoSaveKill, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("SavedAgain")
                                               : std::string("FirstSave");
                         });

} // namespace
} // namespace zelmar::overlay

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "--save") == 0) {
        // The child: one memo save of the new state.
        QFile source(QString::fromLocal8Bit(argv[4]));
        if (!source.open(QIODevice::ReadOnly))
            return 2;
        const auto error = zelmar::overlay::saveMemoState(
            QString::fromLocal8Bit(argv[2]), source.readAll(), zelmar::overlay::newView(),
            QString::fromLocal8Bit(argv[3]));
        return error ? 3 : 0;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
