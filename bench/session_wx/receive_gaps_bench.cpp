// The whole program's explorer on a display while it receives the whole
// Brontisel S from the simulated synth on a MIDI cable's rate (3,125 B/s):
// the device folder is chosen in the tree, the list's fill receives every
// program and the global settings through the document's waiting loop, and
// a 5 ms wxTimer on the user-interface thread records when it fires. The
// gaps between its firings show how long the window stalls: the goal is
// none over 50 ms (one pass of the waiting loop). Then the explorer sits
// idle for a few seconds and the process's processor time over them is
// taken: the goal is none beyond the MIDI threads' own waiting.
//
// Takes about 25 s a run. Needs a display:
//   tests/guitest/run-with-display.sh build/bench/bench_session_wx [RUNS]

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/timer.h>

#include "device/MDevConfig.h"
#include "device/MDevDesc.h"
#include "librarian/CItemPath.h"
#include "librarian/CVelkDoc.h"
#include "librarian/wx/CLeftView.h"
#include "librarian/wx/CVelkSession.h"

// Last: Xlib's macros (None, Status) clash with names in the headers above.
#include <gdk/gdkx.h>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr uint32_t kCable = 3125;  // a MIDI cable's bytes per second
constexpr auto kTick = 5ms;
constexpr auto kIdleSpan = 3s;
constexpr double kGapGoalMs = 50;

double Ms(Clock::duration span) { return std::chrono::duration<double, std::milli>(span).count(); }

// The process's processor time, user and system, all threads.
double CpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The requests sent to the X server so far on the program's connection.
unsigned long XRequests() { return XNextRequest(GDK_DISPLAY_XDISPLAY(gdk_display_get_default())); }

// Records the times a periodic timer fires.
class GapRecorder {
public:
    GapRecorder() {
        timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { fired_.push_back(Clock::now()); });
    }
    void Start() {
        fired_.assign(1, Clock::now());
        timer_.Start(static_cast<int>(kTick.count()));
    }
    // The gaps between firings, the last one up to now included.
    std::vector<double> Stop() {
        timer_.Stop();
        fired_.push_back(Clock::now());
        std::vector<double> gaps;
        for (std::size_t i = 1; i < fired_.size(); ++i) gaps.push_back(Ms(fired_[i] - fired_[i - 1]));
        return gaps;
    }

private:
    wxTimer timer_;
    std::vector<Clock::time_point> fired_;
};

struct RunFigures {
    bool ok = false;
    double receiveMs = 0;
    double receiveCpuMs = 0;
    unsigned long xRequests = 0;
    double medianGapMs = 0;
    double p99GapMs = 0;
    double maxGapMs = 0;
    int gapsOverGoal = 0;
    double idleCpuMs = 0;
};

// Runs `step` from the main loop, as the program runs its handlers, and
// returns once it has.
void InLoop(const std::function<void()>& step) {
    wxTheApp->CallAfter([step] {
        step();
        wxTheApp->ExitMainLoop();
    });
    wxTheApp->MainLoop();
}

RunFigures RunOnce(const std::string& settings) {
    RunFigures figures;
    VelkOptions options;
    options.simulate = true;
    options.wireRate = kCable;
    auto session = std::make_unique<CVelkSession>(options, settings);
    CMainFrame* frame = session->CreateMainWindow({"/nonexistent", ""});
    frame->Show();
    InLoop([&] { session->StartUp(); });
    CVelkDoc& doc = session->GetDoc();
    const auto name = doc.GetDevConfig().GetDeviceName(0);
    CLeftView* tree = frame->GetTreeWindow();
    CTreeNode* node = name ? tree->Model().FindNodeByPath(itempath::MakeDevicePath(*name)) : nullptr;
    if (node == nullptr) {
        std::fprintf(stderr, "no device identified\n");
        return figures;
    }

    GapRecorder recorder;
    InLoop([&] {
        recorder.Start();
        const auto start = Clock::now();
        const double cpu = CpuMs();
        const unsigned long requests = XRequests();
        // The device folder chosen: the list's fill receives the device.
        tree->SelectItem(tree->ItemOf(node));
        figures.receiveMs = Ms(Clock::now() - start);
        figures.receiveCpuMs = CpuMs() - cpu;
        figures.xRequests = XRequests() - requests;
    });
    std::vector<double> gaps = recorder.Stop();
    MDevDesc* device = doc.GetDevConfig().GetDevice(0);
    figures.ok = device != nullptr && device->IsDumpReceived();
    std::sort(gaps.begin(), gaps.end());
    if (!gaps.empty()) {
        figures.medianGapMs = gaps[gaps.size() / 2];
        figures.p99GapMs = gaps[gaps.size() * 99 / 100];
        figures.maxGapMs = gaps.back();
        figures.gapsOverGoal =
            static_cast<int>(gaps.end() - std::upper_bound(gaps.begin(), gaps.end(), kGapGoalMs));
    }

    // The explorer idle: the main loop alone for a few seconds.
    wxTimer idle;
    double cpuStart = 0;
    idle.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        figures.idleCpuMs = CpuMs() - cpuStart;
        wxTheApp->ExitMainLoop();
    });
    wxTheApp->CallAfter([&] {
        cpuStart = CpuMs();
        idle.StartOnce(static_cast<int>(std::chrono::milliseconds(kIdleSpan).count()));
    });
    wxTheApp->MainLoop();
    session.reset();
    for (int i = 0; i < 5; ++i) wxTheApp->Yield(true);
    return figures;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    wxApp::SetInstance(new wxApp());
    int wxArgc = 1;  // the run count is ours, not wx's
    if (!wxEntryStart(wxArgc, argv) || !wxTheApp->CallOnInit()) return 1;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string settings =
        (std::filesystem::path(config ? config : "/tmp") / "velk-receive-gaps-bench.conf").string();

    std::printf("whole Brontisel S at %u B/s; %lld ms timer; goal: longest gap <= %.0f ms\n", kCable,
                static_cast<long long>(kTick.count()), kGapGoalMs);
    std::printf("%4s %10s %8s %10s %10s %10s %10s %8s %16s\n", "run", "receive ms", "cpu ms", "X requests",
                "median gap", "p99 gap", "max gap", ">goal", "idle cpu ms/3 s");
    int failures = 0;
    for (int run = 1; run <= runs; ++run) {
        const RunFigures f = RunOnce(settings);
        if (!f.ok) ++failures;
        std::printf("%4d %10.0f %8.0f %10lu %10.1f %10.1f %10.1f %8d %16.1f%s\n", run, f.receiveMs,
                    f.receiveCpuMs, f.xRequests, f.medianGapMs, f.p99GapMs, f.maxGapMs, f.gapsOverGoal,
                    f.idleCpuMs, f.ok ? "" : "  (receive failed)");
        std::fflush(stdout);
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return failures == 0 ? 0 : 1;
}
