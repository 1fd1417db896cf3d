#pragma once
// A scripted stand-in for the map page, for widget tests: it records every navigation and call,
// answers reads from a table the test fills (optionally a sequence of answers per element, so
// polling loops can be exercised), and lets the test react to calls.
#include "mapview/map_browser.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <functional>

namespace zelmar::mapview {

class FakeMapBrowser : public MapBrowser {
    Q_OBJECT
public:
    struct Call {
        QString name;
        QVariantList params;
        QString script; // the script text the real browser would run
    };
    using CallHandler = std::function<void(const QVariantList& params)>;

    using MapBrowser::MapBrowser;

    QString Navigate(const QString& url) override;
    void CallJS(const QString& name, const QVariantList& params = {}) override;
    QString GetTagValue(const QString& id, const QString& attribute) override;
    QString GetHTMLSource() override { return htmlSource_; }
    QString currentUrl() const override { return currentUrl_; }
    QWidget* view() override { return nullptr; }

    // Reads of (id, attribute) answer value from now on.
    void setTagValue(const QString& id, const QString& attribute, const QString& value);
    // Reads of (id, attribute) answer these values one after the other; the last one stays.
    void queueTagValues(const QString& id, const QString& attribute, const QStringList& values);
    void removeTag(const QString& id, const QString& attribute);
    void setHtmlSource(const QString& source) { htmlSource_ = source; }

    // Runs handler whenever the page function `name` is called (after it is recorded).
    void onCall(const QString& name, CallHandler handler);

    // The next navigations fail with this reason (empty text: they succeed).
    void setNavigateError(const QString& reason) { navigateError_ = reason; }
    // When true (default), every navigation finishes by itself with loadFinished(true) once the
    // event loop runs; otherwise the test calls finishLoad.
    void setAutoFinishLoad(bool on) { autoFinish_ = on; }
    void finishLoad(bool ok);

    const QStringList& navigations() const { return navigations_; }
    const QList<Call>& calls() const { return calls_; }
    QList<Call> callsNamed(const QString& name) const;
    int readCount(const QString& id, const QString& attribute) const;
    void clearRecords();

private:
    static QString key(const QString& id, const QString& attribute) {
        return id + QLatin1Char('\x1f') + attribute;
    }

    QHash<QString, QStringList> tags_;
    QHash<QString, int> reads_;
    QHash<QString, CallHandler> handlers_;
    QStringList navigations_;
    QList<Call> calls_;
    QString htmlSource_;
    QString currentUrl_;
    QString navigateError_;
    bool autoFinish_ = true;
};

} // namespace zelmar::mapview
