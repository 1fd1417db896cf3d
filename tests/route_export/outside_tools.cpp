/*
 * Runs external programs and turns their text output into values the tests can compare. findTool
 * gives the path that runTool starts; parseOgrinfo splits the captured output into layers and
 * features, and wktLines splits a feature's geometry text into coordinate pairs. A run that could
 * not start, timed out or crashed is reported as exit code -1.
 */
#include "outside_tools.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace zelmar::route::tools {

std::optional<QString> findTool(const QString& name) {
    const QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

Run runTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    Run run;
    if (!p.waitForStarted(10000))
        return run;
    // With its input closed, a program that reads stdin sees the end at once instead of waiting
    // for the timeout.
    p.closeWriteChannel();
    if (!p.waitForFinished(60000)) {
        // The second wait reaps the killed process before p is destroyed. Its output is dropped.
        p.kill();
        p.waitForFinished();
        return run;
    }
    run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.out = QString::fromUtf8(p.readAllStandardOutput());
    run.err = QString::fromUtf8(p.readAllStandardError());
    return run;
}

std::vector<Line> wktLines(const QString& wkt) {
    std::vector<Line> lines;
    // Matches innermost parentheses, so MULTILINESTRING ((0 1,2 3),(4 5,6 7)) gives two lines and
    // LINESTRING (0 1,2 3) gives one.
    static const QRegularExpression group(QStringLiteral("\\(([^()]*)\\)"));
    for (auto it = group.globalMatch(wkt); it.hasNext();) {
        Line line;
        for (const QString& pos : it.next().captured(1).split(QLatin1Char(','))) {
            const QStringList xy = pos.simplified().split(QLatin1Char(' '));
            if (xy.size() >= 2)
                line.emplace_back(xy[0].toDouble(), xy[1].toDouble());
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<OgrLayer> parseOgrinfo(const QString& out) {
    static const QRegularExpression field(QStringLiteral("^  (\\S+) \\((.+?)\\) = (.*)$"));
    static const QRegularExpression geometry(
        QStringLiteral("^  ((MULTI)?LINESTRING|POINT|MULTIPOINT)( Z)? \\("));
    std::vector<OgrLayer> layers;
    for (const QString& line : out.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Layer name: "))) {
            layers.emplace_back();
            layers.back().name = line.mid(12).trimmed();
            continue;
        }
        if (layers.empty())
            continue;
        OgrLayer& layer = layers.back();
        // Inside a layer, field and geometry lines count once an OGRFeature line has opened a
        // feature; other lines before that, such as the layer's extent, are skipped.
        if (line.startsWith(QLatin1String("Geometry: ")))
            layer.geometry = line.mid(10).trimmed();
        else if (line.startsWith(QLatin1String("Feature Count: ")))
            layer.featureCount = line.mid(15).trimmed().toInt();
        else if (line.startsWith(QLatin1String("OGRFeature(")))
            layer.features.emplace_back();
        else if (layer.features.empty())
            continue;
        else if (geometry.match(line).hasMatch())
            layer.features.back().wkt = line.trimmed();
        else if (const auto m = field.match(line); m.hasMatch())
            layer.features.back().fields.insert(m.captured(1), m.captured(3));
    }
    return layers;
}

// The result points into the caller's vector, so it must not outlive it; null means no layer has
// that name.
const OgrLayer* findLayer(const std::vector<OgrLayer>& layers, const QString& name) {
    for (const OgrLayer& layer : layers)
        if (layer.name == name)
            return &layer;
    return nullptr;
}

} // namespace zelmar::route::tools
