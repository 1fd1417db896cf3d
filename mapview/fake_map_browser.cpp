/*
 * Plays the map page from memory: navigations and calls are recorded, and reads are answered from
 * a table keyed by id and attribute. Navigate marks the page as loading and emits its signals, and
 * finishLoad, run from the event loop or by the test, completes the load. CallJS records first and
 * then runs the handler registered for that name, which can change later answers.
 */
#include "mapview/fake_map_browser.h"

#include "mapview/script_call.h"

#include <QTimer>

namespace zelmar::mapview {

QString FakeMapBrowser::Navigate(const QString& url) {
    navigations_ << url;
    // A refused navigation is still recorded, but the current URL and load state stay and no
    // signal is emitted.
    if (!navigateError_.isEmpty()) {
        return navigateError_;
    }
    currentUrl_ = url;
    setPageLoaded(false);
    emit loadStarted();
    emit urlChanged(url);
    if (autoFinish_) {
        // The zero timer delays the finish until Navigate has returned, so callers can still
        // connect or wait.
        QTimer::singleShot(0, this, [this] { finishLoad(true); });
    }
    return {};
}

void FakeMapBrowser::finishLoad(bool ok) {
    // Set before the signal so that slots see the page as loaded, even when ok is false.
    setPageLoaded(true);
    emit loadFinished(ok);
}

void FakeMapBrowser::CallJS(const QString& name, const QVariantList& params) {
    calls_.append({name, params, scriptCall(name, params)});
    const auto it = handlers_.constFind(name);
    if (it != handlers_.constEnd() && *it) {
        const CallHandler handler = *it; // the handler may replace itself
        handler(params);
    }
}

QString FakeMapBrowser::GetTagValue(const QString& id, const QString& attribute) {
    const QString k = key(id, attribute);
    // Reads without an answer count too.
    ++reads_[k];
    auto it = tags_.find(k);
    if (it == tags_.end() || it->isEmpty()) {
        return {};
    }
    // Queued "a", "b" answer a, b, b: the last value is never taken out.
    if (it->size() > 1) {
        return it->takeFirst();
    }
    return it->first();
}

void FakeMapBrowser::setTagValue(const QString& id, const QString& attribute,
                                 const QString& value) {
    tags_[key(id, attribute)] = QStringList{value};
}

void FakeMapBrowser::queueTagValues(const QString& id, const QString& attribute,
                                    const QStringList& values) {
    tags_[key(id, attribute)] = values;
}

void FakeMapBrowser::removeTag(const QString& id, const QString& attribute) {
    tags_.remove(key(id, attribute));
}

void FakeMapBrowser::onCall(const QString& name, CallHandler handler) {
    handlers_[name] = std::move(handler);
}

QList<FakeMapBrowser::Call> FakeMapBrowser::callsNamed(const QString& name) const {
    QList<Call> out;
    for (const Call& c : calls_) {
        if (c.name == name) {
            out << c;
        }
    }
    return out;
}

int FakeMapBrowser::readCount(const QString& id, const QString& attribute) const {
    return reads_.value(key(id, attribute), 0);
}

void FakeMapBrowser::clearRecords() {
    // Tag values and handlers stay, and a partly used queue is not refilled.
    navigations_.clear();
    calls_.clear();
    reads_.clear();
}

} // namespace zelmar::mapview
