/*
 * Checks the one-line log format, the unattended answers and the button texts of the message
 * boxes. The two tests that need widgets each build a QApplication on the stack, so it is gone
 * before another is made; Qt allows one at a time. The unattended test steers showMessage through
 * two environment variables, one for the log path and one for the answer, and then reads the log
 * back.
 */
#include "platform/message_box.h"
#include "platform/qt_translations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelmar::platform;

// Caption and text are joined by a tab. A carriage return or line feed in the text is written as a
// backslash and a letter, so one box stays one line of the log.
TEST(MessageBox, LogLineWritesLineBreaksAsEscapes) {
    EXPECT_EQ(
        messageLogLine(
            kCaption,
            QStringLiteral("「ゼルマー2」は既に起動しています。\rタスクバーを確認してください。")),
        QStringLiteral(
            "ゼルマー2\t「ゼルマー2」は既に起動しています。\\rタスクバーを確認してください。"));
    EXPECT_EQ(messageLogLine("c", "a\r\nb"), "c\ta\\r\\nb");
}

TEST(MessageBox, AutoAnswerReturnsWithoutShowingAndLogsEachBox) {
    // QApplication keeps references to argc and argv, so both are declared before it and outlive
    // it.
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString log = dir.filePath("messages.log");
    qputenv("ZELMAR_MESSAGE_LOG", log.toLocal8Bit());

    // "ok" gives Yes where the box has no OK button, and "YES" shows that case does not matter.
    struct Row {
        const char* answer;
        MessageButtons buttons;
        MessageAnswer expected;
    } rows[] = {
        {"ok", MessageButtons::Ok, MessageAnswer::Ok},
        {"ok", MessageButtons::YesNoCancel, MessageAnswer::Yes},
        {"no", MessageButtons::YesNoCancel, MessageAnswer::No},
        {"cancel", MessageButtons::YesNoCancel, MessageAnswer::Cancel},
        {"YES", MessageButtons::YesNo, MessageAnswer::Yes},
    };
    for (const Row& r : rows) {
        qputenv("ZELMAR_AUTO_ANSWER", r.answer);
        EXPECT_EQ(
            showMessage(nullptr, QStringLiteral("保存しますか?"), MessageIcon::Question, r.buttons),
            r.expected)
            << r.answer;
    }
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    ASSERT_EQ(lines.size(), 6); // five lines and the final break
    EXPECT_EQ(QString::fromUtf8(lines[0]), QStringLiteral("ゼルマー2\t保存しますか?"));
    // The environment belongs to the whole process, so both variables are removed for the tests
    // that follow.
    qunsetenv("ZELMAR_MESSAGE_LOG");
    qunsetenv("ZELMAR_AUTO_ANSWER");
}

// The message boxes' buttons are Qt's own; with Qt's Japanese catalogue they read as the rest of
// the interface (the closing question's はい / いいえ / キャンセル), as do the dialogs' buttons.
TEST(MessageBox, QtsOwnButtonsReadJapanese) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    ASSERT_TRUE(installQtJapaneseTranslations(app));
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QDialogButtonBox dialogButtons(QDialogButtonBox::Open | QDialogButtonBox::Save);
    struct Row {
        QAbstractButton* button;
        const char* text;
    } rows[] = {
        {box.button(QMessageBox::Yes), "はい(&Y)"},
        {box.button(QMessageBox::No), "いいえ(&N)"},
        {box.button(QMessageBox::Cancel), "キャンセル"},
        {dialogButtons.button(QDialogButtonBox::Open), "開く"},
        {dialogButtons.button(QDialogButtonBox::Save), "保存"},
    };
    for (const Row& r : rows) {
        // Stops here on null, since the next check dereferences the pointer.
        ASSERT_NE(r.button, nullptr) << r.text;
        EXPECT_EQ(r.button->text(), QString::fromUtf8(r.text));
    }
}
