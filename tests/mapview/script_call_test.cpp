// The quoting of page-call arguments: whatever the text, the page function receives it exactly
// and nothing in it can end the literal, the call or an enclosing script element.
#include "mapview/script_call.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonValue>

using namespace zelmar::mapview;

namespace {

// A JSON parser reads back what a string literal holds (our literals are valid JSON).
QString decodeLiteral(const QString& literal) {
    const QJsonDocument doc = QJsonDocument::fromJson(("[" + literal + "]").toUtf8());
    EXPECT_TRUE(doc.isArray()) << literal.toStdString();
    return doc.array().at(0).toString();
}

struct LiteralCase {
    const char* label;
    QString text;
};

} // namespace

TEST(JsStringLiteral, HostileTextRoundTripsAndCannotBreakOut) {
    const QString hostile[] = {
        QString(),
        QStringLiteral("目的地1"),
        QStringLiteral("say \"hi\""),
        QStringLiteral("back\\slash\\"),
        QStringLiteral("\\\""),
        QStringLiteral("line\nbreak\r\nand\ttab"),
        QStringLiteral("</script><script>alert(1)</script>"),
        QStringLiteral("<!-- comment"),
        QString::fromUtf16(u"sep\u2028para\u2029end"),
        QString::fromUtf16(u"nul\u0000bell\u0007del\u007f", 13),
        QStringLiteral("');alert(1);//"),
        QString::fromUtf16(u"emoji \U0001F5FE 地図"),
        QStringLiteral("%1 %2 %3"),
    };
    for (const QString& text : hostile) {
        const QString lit = jsStringLiteral(text);
        SCOPED_TRACE(lit.toStdString());
        EXPECT_EQ(decodeLiteral(lit), text);
        // Only the two delimiting quotes are bare; no raw line terminators or "<" survive.
        const QString inner = lit.mid(1, lit.size() - 2);
        for (qsizetype i = 0; i < inner.size(); ++i) {
            if (inner[i] == u'"') {
                ASSERT_GT(i, 0);
                EXPECT_EQ(inner[i - 1], u'\\');
            }
        }
        for (char16_t bad : {u'\n', u'\r', u'<', u'>', char16_t(0x2028), char16_t(0x2029)}) {
            EXPECT_FALSE(inner.contains(QChar(bad)));
        }
    }
}

TEST(JsArgument, NumbersAreBareAndLocaleFree) {
    struct Case {
        QVariant value;
        const char* expected;
    };
    const Case cases[] = {
        {QVariant(0), "0"},
        {QVariant(-17), "-17"},
        {QVariant(qint64(1) << 40), "1099511627776"},
        {QVariant(35.681236), "35.681236"},
        {QVariant(-0.5), "-0.5"},
        {QVariant(1e21), "1e+21"},
        {QVariant(139.76712f), "139.76712"}, // a float keeps its own shortest text
        {QVariant(35.6f), "35.6"},
        {QVariant(true), "true"},
        {QVariant(), "null"},
        {QVariant(QStringLiteral("12")), "\"12\""}, // text stays text
    };
    QLocale::setDefault(QLocale(QLocale::German)); // a decimal comma must not leak in
    for (const Case& c : cases) {
        EXPECT_EQ(jsArgument(c.value).toStdString(), c.expected) << c.value.typeName();
    }
    QLocale::setDefault(QLocale::c());
}

TEST(ScriptCall, BuildsGuardedCallWithArgumentsInOrder) {
    EXPECT_EQ(scriptCall("ClearDragDistance", {}).toStdString(),
              "(function(){var f=window[\"ClearDragDistance\"];"
              "if(typeof f==='function'){f();}})();");
    EXPECT_EQ(scriptCall("SetStart_EndMarker", {QStringLiteral("出発"), 12, -3}),
              QStringLiteral("(function(){var f=window[\"SetStart_EndMarker\"];"
                             "if(typeof f==='function'){f(\"出発\",12,-3);}})();"));
}

TEST(ScriptCall, RejectsNamesThatAreNotIdentifiers) {
    for (const char* bad : {"", "1abc", "alert(1)", "a.b", "a b", "f;g", "名前"}) {
        EXPECT_TRUE(scriptCall(QString::fromUtf8(bad), {}).isEmpty()) << bad;
    }
    for (const char* good : {"PanTo", "_x", "$y", "SetGettingLength", "a1"}) {
        EXPECT_FALSE(scriptCall(QString::fromUtf8(good), {}).isEmpty()) << good;
    }
}

TEST(TagValueScript, QuotesIdAndAttribute) {
    const QString s = tagValueScript(QStringLiteral("a\"b"), QStringLiteral("x</script>"));
    EXPECT_TRUE(s.contains(QStringLiteral("getElementById(\"a\\\"b\")")));
    EXPECT_FALSE(s.contains(QStringLiteral("</script>")));
}
