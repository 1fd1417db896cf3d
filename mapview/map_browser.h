#pragma once
// The one way the program reaches the map page: navigate, call a page function, read an
// element's property, read the page source. The real implementation wraps Qt WebEngine; a
// scripted fake serves widget tests.
#include <QObject>
#include <QString>
#include <QVariantList>

class QWidget;

namespace zelmar::mapview {

class MapBrowser : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~MapBrowser() override = default;

    // Starts loading url and returns at once. Returns empty text, or the reason why the
    // address cannot be opened at all (the caller reports it as a navigation failure).
    // Failures found while loading arrive as loadFinished(false).
    virtual QString Navigate(const QString& url) = 0;

    // Calls the page function `name` and returns at once. Text arguments (QString) reach the
    // page as JSON string literals, numbers (int, double) bare, an empty list as "()".
    virtual void CallJS(const QString& name, const QVariantList& params = {}) = 0;

    // The property (innerHTML, value, offsetLeft/Top/Width/Height, ...) of the element with
    // that id, as text; empty when there is no such element or the page does not answer.
    virtual QString GetTagValue(const QString& id, const QString& attribute) = 0;

    // The document's outer HTML; empty when the page does not answer.
    virtual QString GetHTMLSource() = 0;

    // The address of the page shown (after redirects), empty before the first navigation.
    virtual QString currentUrl() const = 0;

    // The widget that shows the page; null for the fake.
    virtual QWidget* view() = 0;

    // Whether the load the last Navigate started has finished (successfully or not); true
    // before the first navigation.
    bool pageLoaded() const { return pageLoaded_; }

protected:
    void setPageLoaded(bool loaded) { pageLoaded_ = loaded; }

signals:
    void loadStarted();
    void loadFinished(bool ok);
    void urlChanged(const QString& url);

private:
    bool pageLoaded_ = true;
};

} // namespace zelmar::mapview
