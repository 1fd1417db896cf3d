// The floor of the page-wait benchmark: a bare engine view, sized as the program's map, loading
// one of our pages until the page says it is ready (map_state no longer empty); then it creates
// the file named by its second argument and ends. Usage: bench_bare_page_view <url> <ready-file>
#include <QApplication>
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
    QWebEngineView view;
    view.resize(1000, 640);
    view.load(QUrl(QString::fromLocal8Bit(argv[1])));
    view.show();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &view, [&] {
        view.page()->runJavaScript(
            QStringLiteral("(function(){var e=document.getElementById('map_state');"
                           "return e?e.value:'';})()"),
            [&](const QVariant& v) {
                if (v.toString().isEmpty() || !poll.isActive())
                    return;
                poll.stop();
                QFile f(readyFile);
                if (f.open(QIODevice::WriteOnly))
                    f.write("ready\n");
                app.quit();
            });
    });
    poll.start(10);
    return app.exec();
}
