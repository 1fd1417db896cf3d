// Waiting for the map page, in the same run with both kinds of wait: the fixed times of the
// steps (setting FixedPageWaits) and the waits that end when our page has answered. Launch is
// the real program started as a process until its first state file (start-up over, no load
// running); its floor is a bare engine view started the same way until our page says it is
// ready. Provider switch, slider zoom, straight line, address search and trip run the real
// window set with the real engine in this process, each timed from the handler the control
// runs to the controls enabled and the map settled; the provider switch's floor is the bare
// view, its first page ready, loading the other page until that one is ready. Needs a display
// (Xvfb). The medians and their ratios are printed at the end. Nothing here sleeps on the
// thread the engine's browser side shares with us: every wait blocks in the event loop.
#include "mapview/map_browser.h"
#include "overlay/forms/set_font_form.h"
#include "platform/ini_file.h"
#include "shell/browser_version.h"
#include "shell/canvas2_form.h"
#include "shell/main_form.h"
#include "shell/version_form.h"
#include "shell/wait.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QUrl>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace zelmar;

namespace {

const QString kProgramDir = QStringLiteral(ZELMAR_PROGRAM_DIR);
constexpr int kRepetitions = 7;

std::map<std::string, std::vector<double>> g_seconds;
shell::TZelmar_MainForm* g_main = nullptr;

double median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void record(benchmark::State& state, const std::string& name, double seconds) {
    state.SetIterationTime(seconds);
    g_seconds[name].push_back(seconds);
}

// A home of its own with Config.ini ready (no helper run at start-up, a known window size).
void prepareHome(const QString& home) {
    const QString data = home + QStringLiteral("/Documents/Wendrik/ZelmarData");
    QDir().mkpath(data);
    QDir().mkpath(home + QStringLiteral("/.config"));
    QDir().mkpath(home + QStringLiteral("/run"));
    QFile::setPermissions(home + QStringLiteral("/run"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    platform::IniFile ini(data + QStringLiteral("/Config.ini"));
    ini.writeInteger(QStringLiteral("IEVer"), QStringLiteral("Value"),
                     shell::browserMajorVersion(shell::GetBrowserVersion()).value_or(0));
    ini.writeInteger(QStringLiteral("Form"), QStringLiteral("Width"), 1200);
    ini.writeInteger(QStringLiteral("Form"), QStringLiteral("Height"), 800);
}

QProcessEnvironment environmentFor(const QString& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/run"));
    env.insert(QStringLiteral("ZELMAR_MapPageParameters"), QStringLiteral("offline=1"));
    env.insert(QStringLiteral("ZELMAR_AUTO_ANSWER"), QStringLiteral("ok"));
    env.insert(QStringLiteral("ZELMAR_MESSAGE_LOG"), home + QStringLiteral("/messages.log"));
    return env;
}

// Starts program with args until `readyFile` exists; the seconds from the start, or -1.
// startMs: when it was started, on the monotonic clock the program's wait trace uses.
double launchUntil(const QString& program, const QStringList& args, const QProcessEnvironment& env,
                   const QString& readyFile, qint64* startMs = nullptr) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    if (startMs)
        *startMs = t.msecsSinceReference();
    p.start(program, args);
    if (!p.waitForStarted(10000))
        return -1;
    double seconds = -1;
    const bool notEnding = false;
    while (t.elapsed() < 60000 && p.state() != QProcess::NotRunning) {
        if (QFile::exists(readyFile)) {
            seconds = static_cast<double>(t.nsecsElapsed()) / 1e9;
            break;
        }
        shell::Wait(2, notEnding);
    }
    p.terminate();
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(5000);
    }
    return seconds;
}

void BM_LaunchFloor(benchmark::State& state) {
    for (auto _ : state) {
        QTemporaryDir home;
        prepareHome(home.path());
        const QString ready = home.filePath(QStringLiteral("ready"));
        const QString page =
            QUrl::fromLocalFile(kProgramDir + QStringLiteral("/Data/GoogleMap.html")).toString() +
            QStringLiteral("?offline=1");
        const double s = launchUntil(QStringLiteral(ZELMAR_BARE_PAGE_VIEW), {page, ready},
                                     environmentFor(home.path()), ready);
        if (s < 0) {
            state.SkipWithError("the bare view never said the page was ready");
            return;
        }
        record(state, "launch/floor", s);
    }
}

QString pageUrl(const char* page) {
    return QUrl::fromLocalFile(kProgramDir + QStringLiteral("/Data/") + QLatin1String(page))
               .toString() +
           QStringLiteral("?offline=1");
}

// The bare view loads the Google page, then the Yahoo one, as the provider switch does, timing
// the second load itself.
void BM_NavigationFloor(benchmark::State& state) {
    for (auto _ : state) {
        QTemporaryDir home;
        prepareHome(home.path());
        const QString ready = home.filePath(QStringLiteral("ready"));
        const double s = launchUntil(QStringLiteral(ZELMAR_BARE_PAGE_VIEW),
                                     {pageUrl("GoogleMap.html"), ready, pageUrl("YahooMap.html")},
                                     environmentFor(home.path()), ready);
        QFile f(ready);
        bool ok = false;
        const double ms = f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toDouble(&ok) : 0;
        if (s < 0 || !ok) {
            state.SkipWithError("the bare view never said the second page was ready");
            return;
        }
        record(state, "switch/floor", ms / 1000);
    }
}

// The steps of start-up as the program's wait trace names them: each phase runs from the
// line that starts with its `from` (the launch itself when empty) to the one that starts with
// its `to` (the state file written when empty).
struct StartupPhase {
    const char* name;
    const char* from;
    const char* to;
};
constexpr StartupPhase kStartupPhases[] = {
    {"process and libraries loaded", "", "program loaded"},
    {"application and single instance", "program loaded", "main window creation"},
    {"window build to the browser", "main window creation", "browser made"},
    {"rest of the window build", "browser made", "main window created"},
    {"first showing to the navigation", "main window created", "navigation started"},
    {"engine start and page load", "navigation started", "page load finished"},
    {"page script until ready", "page load finished", "navigation wait"},
    {"zoom, type and place set", "navigation wait", "view carried over"},
    {"first centre and address", "view carried over", "centre read"},
    {"end of the navigation", "centre read", "navigation done"},
    {"start-up end to the state file", "navigation done", ""},
};

// Adds each phase's seconds of one launch, from the trace started at startMs and ended at endMs.
void recordStartupPhases(const QString& tracePath, qint64 startMs, qint64 endMs) {
    QFile f(tracePath);
    if (!f.open(QIODevice::ReadOnly))
        return;
    std::vector<std::pair<qint64, QString>> steps;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const qsizetype tab = line.indexOf('\t');
        if (tab > 0)
            steps.emplace_back(line.left(tab).toLongLong(), QString::fromUtf8(line.mid(tab + 1)));
    }
    auto firstAt = [&](const char* prefix) -> qint64 {
        for (const auto& [ms, what] : steps)
            if (what.startsWith(QLatin1String(prefix)))
                return ms;
        return -1;
    };
    for (const StartupPhase& ph : kStartupPhases) {
        const qint64 a = *ph.from ? firstAt(ph.from) : startMs;
        const qint64 b = *ph.to ? firstAt(ph.to) : endMs;
        if (a >= 0 && b >= a)
            g_seconds[std::string("start-up: ") + ph.name].push_back((b - a) / 1000.0);
    }
}

void launchProgram(benchmark::State& state, bool fixed) {
    for (auto _ : state) {
        QTemporaryDir home;
        prepareHome(home.path());
        const QString dump = home.filePath(QStringLiteral("state.txt"));
        const QString trace = home.filePath(QStringLiteral("trace.txt"));
        QProcessEnvironment env = environmentFor(home.path());
        env.insert(QStringLiteral("ZELMAR_DUMP_STATE"), dump);
        env.insert(QStringLiteral("ZELMAR_FixedPageWaits"), fixed ? "1" : "0");
        if (!fixed)
            env.insert(QStringLiteral("ZELMAR_WAIT_TRACE"), trace);
        qint64 startMs = 0;
        const double s =
            launchUntil(kProgramDir + QStringLiteral("/zelmar"), {}, env, dump, &startMs);
        if (s < 0) {
            state.SkipWithError("the program never ended its start-up");
            return;
        }
        record(state, fixed ? "launch/fixed" : "launch/answered", s);
        if (!fixed)
            recordStartupPhases(trace, startMs, startMs + static_cast<qint64>(s * 1000));
    }
}

// ---- actions in the running window set ----

// Events run until the controls are enabled again and the map has settled.
void untilSettled() {
    shell::TZelmar_MainForm* m = g_main;
    const bool notEnding = false;
    shell::WaitFor(10000, notEnding, [m] {
        return !m->MapLoading && m->GroupBoxSosa->isEnabled() && m->pageSettled();
    });
}

// Times `action` (which runs a handler to its end) to the settled map, with either kind of wait.
template <typename Prepare, typename Action>
void timeAction(benchmark::State& state, const std::string& name, bool fixed, Prepare prepare,
                Action action) {
    shell::TZelmar_MainForm* m = g_main;
    for (auto _ : state) {
        m->settings.fixedPageWaits = false;
        prepare();
        untilSettled();
        m->settings.fixedPageWaits = fixed;
        QElapsedTimer t;
        t.start();
        action();
        untilSettled();
        record(state, name + (fixed ? "/fixed" : "/answered"),
               static_cast<double>(t.nsecsElapsed()) / 1e9);
    }
    m->settings.fixedPageWaits = false;
}

void mapMode() {
    if (!g_main->RadioButtonMap->isChecked())
        g_main->RadioButtonMap->setChecked(true);
}

void onGoogle() {
    if (!g_main->RadioButtonGoogle->isChecked())
        g_main->RadioButtonGoogle->click();
}

void BM_ProviderSwitch(benchmark::State& state) {
    const bool fixed = state.range(0) != 0;
    timeAction(
        state, "switch", fixed, [] { mapMode(); },
        [] {
            shell::TZelmar_MainForm* m = g_main;
            (m->RadioButtonGoogle->isChecked() ? m->RadioButtonYahoo : m->RadioButtonGoogle)
                ->click();
        });
}

void BM_SliderZoom(benchmark::State& state) {
    const bool fixed = state.range(0) != 0;
    timeAction(
        state, "slider", fixed,
        [] {
            onGoogle();
            if (!g_main->RadioButtonSokutei->isChecked())
                g_main->RadioButtonSokutei->setChecked(true);
            g_main->RadioButtonRoad->setChecked(true);
        },
        [] {
            shell::TZelmar_MainForm* m = g_main;
            m->TrackBar[0].setZoomValue(m->TrackBar[0].Value == 13 ? 14 : 13);
            m->SetShukushakuByTrackBar();
        });
}

void BM_StraightLine(benchmark::State& state) {
    const bool fixed = state.range(0) != 0;
    shell::TCanvas2Form* c = g_main->Canvas2Form;
    timeAction(
        state, "line", fixed,
        [c] {
            onGoogle();
            if (!g_main->RadioButtonSokutei->isChecked())
                g_main->RadioButtonSokutei->setChecked(true);
            g_main->RadioButtonLine->setChecked(true);
            QCursor::setPos(c->mapToGlobal(QPoint(200, 200)));
            c->StartLineLength();
            QCursor::setPos(c->mapToGlobal(QPoint(500, 380)));
        },
        [c] { c->EndLineLength(); });
    c->BtnHide->click();
}

void BM_AddressSearch(benchmark::State& state) {
    const bool fixed = state.range(0) != 0;
    timeAction(
        state, "address", fixed,
        [] {
            mapMode();
            onGoogle();
            shell::TZelmar_MainForm* m = g_main;
            m->MemoAddress->setText(m->MemoAddress->text() == QStringLiteral("大阪市")
                                        ? QStringLiteral("札幌市")
                                        : QStringLiteral("大阪市"));
        },
        [] { g_main->BtnMoveAddressClick(); });
}

void BM_Trip(benchmark::State& state) {
    const bool fixed = state.range(0) != 0;
    timeAction(
        state, "trip", fixed,
        [] {
            mapMode();
            onGoogle();
        },
        [] { g_main->BtnTripJPClick(); });
}

void registerAll() {
    auto manual = [](benchmark::internal::Benchmark* b) {
        b->UseManualTime()->Iterations(1)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
    };
    manual(benchmark::RegisterBenchmark("Launch/floor", BM_LaunchFloor));
    manual(benchmark::RegisterBenchmark("Launch/fixed",
                                        [](benchmark::State& s) { launchProgram(s, true); }));
    manual(benchmark::RegisterBenchmark("Launch/answered",
                                        [](benchmark::State& s) { launchProgram(s, false); }));
    manual(benchmark::RegisterBenchmark("ProviderSwitch/floor", BM_NavigationFloor));
    const std::pair<const char*, void (*)(benchmark::State&)> actions[] = {
        {"ProviderSwitch", BM_ProviderSwitch},
        {"SliderZoom", BM_SliderZoom},
        {"StraightLine", BM_StraightLine},
        {"AddressSearch", BM_AddressSearch},
        {"Trip", BM_Trip}};
    for (const auto& [name, fn] : actions)
        manual(benchmark::RegisterBenchmark(name, fn)->ArgName("fixed")->Arg(1)->Arg(0));
}

void printRatios() {
    auto m = [](const char* k) { return median(g_seconds[k]); };
    auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    std::printf("\nMedians (ms) and ratios\n");
    for (const auto& [k, v] : g_seconds)
        std::printf("  %-50s %8.0f\n", k.c_str(), median(v) * 1000);
    std::printf("  launch / floor            %.2f (goal <= 1.5)\n",
                ratio(m("launch/answered"), m("launch/floor")));
    std::printf("  launch fixed / floor      %.2f\n", ratio(m("launch/fixed"), m("launch/floor")));
    std::printf("  switch / floor            %.2f (goal <= 1.5; floor: a bare view's navigation)\n",
                ratio(m("switch/answered"), m("switch/floor")));
    std::printf("  switch / launch floor     %.2f\n",
                ratio(m("switch/answered"), m("launch/floor")));
    for (const char* a : {"slider", "line", "address", "trip"}) {
        const std::string name(a);
        std::printf("  %-8s answered / fixed %.2f%s\n", a,
                    ratio(m((name + "/answered").c_str()), m((name + "/fixed").c_str())),
                    name == "slider" || name == "address" ? " (goal <= 0.10)" : "");
    }
}

} // namespace

int main(int argc, char** argv) {
    // The repetitions of fixed and answered waits and of the floor take turns in a random
    // order, so that a machine busy for a while weighs on both sides of each ratio alike.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    QTemporaryDir home;
    prepareHome(home.path());
    const QProcessEnvironment env = environmentFor(home.path());
    for (const QString& k :
         {QStringLiteral("HOME"), QStringLiteral("XDG_CONFIG_HOME"),
          QStringLiteral("XDG_RUNTIME_DIR"), QStringLiteral("ZELMAR_MapPageParameters"),
          QStringLiteral("ZELMAR_AUTO_ANSWER"), QStringLiteral("ZELMAR_MESSAGE_LOG")})
        qputenv(k.toLocal8Bit().constData(), env.value(k).toLocal8Bit());
    qputenv("ZELMAR_MapPageBaseURL",
            QUrl::fromLocalFile(kProgramDir + QStringLiteral("/Data/")).toString().toUtf8());
    QApplication app(n, args.data());

    shell::TZelmar_MainForm mainForm;
    shell::TCanvas2Form canvas(&mainForm);
    shell::TVersionForm versionForm(&mainForm);
    shell::TSetFontForm setFontForm(&mainForm);
    g_main = &mainForm;
    mainForm.Folda = kProgramDir + QLatin1Char('/'); // the place files of the trips
    mainForm.show();
    const bool notEnding = false;
    shell::WaitFor(60000, notEnding, [&] { return !mainForm.IsStart && !mainForm.MapLoading; });
    untilSettled();

    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printRatios();
    mainForm.IsEnding = true;
    return 0;
}
