// The floors of the page-wait benchmark: a bare engine view, sized as the program's map, loading
// one of our pages until the page says it is ready (map_state no longer empty); then it creates
// the file named by its second argument and ends. With a third argument, once the first page
// is ready it loads that one too, timed from the load to its being ready, and writes the
// milliseconds into the file: a navigation between two pages of a running engine.
// Usage: bench_bare_page_view <url> <ready-file> [<second url>]
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QString readyFile = QString::fromLocal8Bit(argv[2]);
    QString second = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    QWebEngineView view;
    view.resize(1000, 640);
    view.load(QUrl(QString::fromLocal8Bit(argv[1])));
    view.show();
    QUrl want(QString::fromLocal8Bit(argv[1]));
    QElapsedTimer navigation;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &view, [&] {
        view.page()->runJavaScript(
            // The page's own address too: until the second page has replaced the first, the
            // answer still comes from the first.
            QStringLiteral("(function(){var e=document.getElementById('map_state');"
                           "return location.href+'\\n'+(e?e.value:'');})()"),
            [&](const QVariant& v) {
                const QString answer = v.toString();
                const qsizetype cut = answer.indexOf(QLatin1Char('\n'));
                if (cut < 0 || cut + 1 == answer.size() || !poll.isActive() ||
                    !QUrl(answer.left(cut)).matches(want, QUrl::None))
                    return;
                if (!second.isEmpty()) {
                    want = QUrl(second);
                    navigation.start();
                    view.load(want);
                    second.clear();
                    return;
                }
                poll.stop();
                QFile f(readyFile);
                if (f.open(QIODevice::WriteOnly))
                    f.write(navigation.isValid() ? QByteArray::number(navigation.elapsed()) + '\n'
                                                 : QByteArray("ready\n"));
                app.quit();
            });
    });
    poll.start(10);
    return app.exec();
}
