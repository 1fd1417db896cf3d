// The machine-wide key store: typed values, case-blind names, and "no rights" where the folders
// cannot be made (tests run as root, so a root below a regular file stands for that).
#include "platform/key_store.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using zelmar::platform::KeyStore;
using zelmar::platform::KeyValueType;

const QString kKey = QStringLiteral("SOFTWARE\\Vendor\\Product");

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(KeyStore, ValuesRoundTripWithTheirTypesAcrossStoreObjects) {
    QTemporaryDir tmp;
    const QString root = tmp.path() + QStringLiteral("/machine/keys");
    {
        KeyStore reg(root);
        ASSERT_TRUE(reg.openKey(kKey, true)) << reg.lastError().toStdString();
        EXPECT_EQ(reg.keyFolder(), root + QStringLiteral("/SOFTWARE/Vendor/Product"));
        EXPECT_TRUE(reg.writeInteger(QStringLiteral("Zelmar.exe"), 11000));
        EXPECT_TRUE(reg.writeInteger(QStringLiteral("Negative"), -2147483647 - 1));
        EXPECT_TRUE(reg.writeString(QStringLiteral("Name"), QStringLiteral("ゼルマー2 \"x\"\\y")));
        reg.closeKey();
    }
    KeyStore reg(root);
    ASSERT_TRUE(reg.openKey(QStringLiteral("software\\VENDOR\\product"), false))
        << "key names are compared without regard to case";
    EXPECT_EQ(reg.valueType(QStringLiteral("zelmar.EXE")), KeyValueType::Integer);
    EXPECT_EQ(reg.valueType(QStringLiteral("Name")), KeyValueType::Text);
    EXPECT_EQ(reg.valueType(QStringLiteral("Missing")), KeyValueType::None);
    std::int32_t n = 0;
    ASSERT_TRUE(reg.readInteger(QStringLiteral("ZELMAR.EXE"), n));
    EXPECT_EQ(n, 11000);
    ASSERT_TRUE(reg.readInteger(QStringLiteral("Negative"), n));
    EXPECT_EQ(n, -2147483647 - 1);
    QString s;
    ASSERT_TRUE(reg.readString(QStringLiteral("name"), s));
    EXPECT_EQ(s, QStringLiteral("ゼルマー2 \"x\"\\y"));

    // Rewriting a value under another spelling keeps one value, not two.
    EXPECT_TRUE(reg.writeInteger(QStringLiteral("ZELMAR.exe"), 12000));
    ASSERT_TRUE(reg.readInteger(QStringLiteral("Zelmar.exe"), n));
    EXPECT_EQ(n, 12000);
    EXPECT_EQ(fileBytes(reg.keyFolder() + QStringLiteral("/values.json")).count("elmar"), 1);
    EXPECT_EQ(QDir(reg.keyFolder()).entryList(QDir::Files),
              QStringList{QStringLiteral("values.json")})
        << "no temporary file left behind";
}

TEST(KeyStore, AValueOfAnotherTypeIsAnErrorNotAConversion) {
    QTemporaryDir tmp;
    KeyStore reg(tmp.path());
    ASSERT_TRUE(reg.openKey(kKey, true));
    ASSERT_TRUE(reg.writeString(QStringLiteral("Zelmar.exe"), QStringLiteral("11000")));
    std::int32_t n = 7;
    EXPECT_FALSE(reg.readInteger(QStringLiteral("Zelmar.exe"), n));
    EXPECT_EQ(n, 7);
    EXPECT_TRUE(reg.lastError().contains(QStringLiteral("another type")));
    ASSERT_TRUE(reg.writeInteger(QStringLiteral("Count"), 3));
    QString s;
    EXPECT_FALSE(reg.readString(QStringLiteral("Count"), s));
    EXPECT_FALSE(reg.readInteger(QStringLiteral("Missing"), n));
}

TEST(KeyStore, NoRightsWhereTheFoldersCannotBeCreated) {
    QTemporaryDir tmp;
    QFile blocker(tmp.path() + QStringLiteral("/file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    KeyStore belowFile(tmp.path() + QStringLiteral("/file/keys"));
    EXPECT_FALSE(belowFile.openKey(kKey, true));
    EXPECT_FALSE(belowFile.isOpen());
    EXPECT_FALSE(belowFile.lastError().isEmpty());
    EXPECT_FALSE(belowFile.writeInteger(QStringLiteral("Zelmar.exe"), 11000)) << "no key is open";

    // A key part that is a file where a folder should be.
    KeyStore reg(tmp.path());
    EXPECT_FALSE(reg.openKey(QStringLiteral("file\\Sub"), true));

    // Without create, a missing key is an error and nothing is made.
    KeyStore fresh(tmp.path() + QStringLiteral("/fresh"));
    EXPECT_FALSE(fresh.openKey(kKey, false));
    EXPECT_FALSE(QDir(tmp.path() + QStringLiteral("/fresh")).exists());
}

TEST(KeyStore, PathsThatLeaveTheRootAreNotKeys) {
    QTemporaryDir tmp;
    KeyStore reg(tmp.path() + QStringLiteral("/root"));
    for (const char* path : {"..\\outside", "SOFTWARE\\..\\..\\x", "a\\\\b", "a/b", "."}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(reg.openKey(QString::fromLatin1(path), true));
    }
    EXPECT_FALSE(QDir(tmp.path() + QStringLiteral("/outside")).exists());
    EXPECT_TRUE(reg.openKey(QStringLiteral("\\SOFTWARE\\"), true))
        << "outer backslashes are allowed";
}

TEST(KeyStore, AnUnreadableValuesFileIsReportedAndNotOverwritten) {
    QTemporaryDir tmp;
    KeyStore reg(tmp.path());
    ASSERT_TRUE(reg.openKey(kKey, true));
    const QString path = reg.keyFolder() + QStringLiteral("/values.json");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{ \"Other\": {\"type\": \"dword\", \"data\": 1 ");
    }
    const QByteArray before = fileBytes(path);
    std::int32_t n = 0;
    EXPECT_FALSE(reg.readInteger(QStringLiteral("Other"), n));
    EXPECT_FALSE(reg.writeInteger(QStringLiteral("Zelmar.exe"), 11000));
    EXPECT_TRUE(reg.lastError().contains(QStringLiteral("values.json")));
    EXPECT_EQ(fileBytes(path), before);
}

// The values file is read as every other file of the program is: only a regular file (a named
// pipe would hold the helper for ever) of a values file's size. Neither is read nor replaced.
TEST(KeyStore, OnlyARegularValuesFileOfItsSizeIsRead) {
    QTemporaryDir tmp;
    KeyStore reg(tmp.path());
    ASSERT_TRUE(reg.openKey(kKey, true));
    const QString path = reg.keyFolder() + QStringLiteral("/values.json");

    // Valid values, padded beyond the bound.
    QByteArray big = "{\"Zelmar.exe\": {\"type\": \"dword\", \"data\": 7}";
    big += QByteArray(KeyStore::kMaxValuesFileBytes, ' ') + "}";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(big);
    }
    std::int32_t n = 0;
    EXPECT_FALSE(reg.readInteger(QStringLiteral("Zelmar.exe"), n));
    EXPECT_TRUE(reg.lastError().contains(QStringLiteral("values.json")));
    EXPECT_FALSE(reg.writeInteger(QStringLiteral("Zelmar.exe"), 11000));
    EXPECT_EQ(fileBytes(path), big);

    ASSERT_TRUE(QFile::remove(path));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    // Read aside, so that a reader held by the pipe fails the test instead of hanging it.
    auto read = std::async(std::launch::async, [&reg] {
        std::int32_t v = 0;
        return reg.readInteger(QStringLiteral("Zelmar.exe"), v);
    });
    if (read.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // A writer lets the held reader go.
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
        read.wait();
        FAIL() << "reading the values waited on a named pipe";
    }
    EXPECT_FALSE(read.get());
    EXPECT_FALSE(reg.writeInteger(QStringLiteral("Zelmar.exe"), 11000));
    EXPECT_FALSE(QFileInfo(path).isFile()) << "still the pipe, not replaced by a file";
}

} // namespace
