// Every editor page drawn after its tab is chosen, on a real display: the
// time from the tab change (both editors show a page they keep) until the
// page has been drawn for the last time, for every page of the Program
// Editor in every voice mode and of the Global Editor. Goal: a median of
// 50 ms at most and none over 80 ms, for the first change to a page after
// the editor opened (every page but the one shown at opening is drawn for
// the first time then) and for the later ones alike. Beside them each
// editor's opening: from its construction (which builds the pages) until
// its first page has been drawn.
// Each benchmark opens its editor five times and walks its tabs once for
// the first changes and four times more for the later ones; the table at
// the end gives per page the median and worst of both, the median of our
// processor time for a later change ("cpu": a loaded machine stretches it
// less than the wall time; the display server's work is not in it), and
// the openings' median and worst. Needs a display:
//   tests/guitest/run-with-display.sh build/bench/bench_editors

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <wx/app.h>
#include <wx/event.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/notebook.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include "device/MDevConfig.h"
#include "device/MDevDesc.h"
#include "device/MDevDescProgram.h"
#include "device/MDevProgramParamId.h"
#include "editors/wx/CDialogEditGlb.h"
#include "editors/wx/CDialogEditPrg.h"
#include "editors/wx/CProgramPage.h"
#include "platform/midi/LoopbackMidiBackend.h"
#include "simulator/SimSynthOnLoopback.h"
#include "uiservices/wx/CWxUiServices.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// This thread's processor time in ms: what the page costs us, whatever the
// machine's load (the display server's share is not in it).
double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The simulated synth on the loopback with its whole bank received.
class SimDevice {
public:
    explicit SimDevice(SimModel model) {
        auto pair = backend_.CreatePair("Sim:Port 1");
        synth_ = std::make_unique<SimSynthOnLoopback>(model, pair);
        config_ = std::make_unique<MDevConfig>(backend_);
        config_->SetPauses(0ms, 0ms);
        config_->CreateDevice();
        config_->OpenPorts();
        Settle();
        if (MDevDesc* device = Device()) {
            device->RequestAllData();
            Settle();
        }
    }
    ~SimDevice() { config_.reset(); }
    MDevDesc* Device() { return config_->GetDevice(0); }

private:
    void Settle() {
        for (int round = 0; round < 50; ++round) {
            synth_->Drain();
            if (config_->ProcessInput() == 0 && round > 0) return;
        }
    }
    midiport::LoopbackMidiBackend backend_;
    std::unique_ptr<SimSynthOnLoopback> synth_;
    std::unique_ptr<MDevConfig> config_;
};

// Runs an event loop, as the application's main loop does, until `page` has
// been drawn and then not again for 150 ms (several frames). Returns when
// the dispatch that drew it last had ended, counts the paints and takes the
// processor time until then.
Clock::time_point DrawnAt(wxWindow& page, int& paints, double& cpu) {
    paints = 0;
    cpu = CpuMs();
    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    bool drawing = false;
    const auto painted = [&](wxPaintEvent& event) {
        ++paints;
        event.Skip();
        // After the dispatch that paints the page (its controls included).
        if (!drawing) {
            drawing = true;
            wxTheApp->CallAfter([&] {
                drawing = false;
                last = Clock::now();
                cpu = CpuMs();
            });
        }
    };
    page.Bind(wxEVT_PAINT, painted);
    wxGUIEventLoop loop;
    wxTimer check;
    check.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        const Clock::time_point now = Clock::now();
        if ((paints > 0 && !drawing && now - last > 150ms) || now - start > 10s) loop.Exit();
    });
    check.Start(25);
    loop.Run();
    check.Stop();
    page.Unbind(wxEVT_PAINT, painted);
    return last;
}

wxFrame* Parent() {
    static wxFrame* frame = [] {
        auto* f = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(400, 300));
        f->Show();
        return f;
    }();
    return frame;
}

// The program's own user-interface services, over the bench's window.
CWxUiServices& Ui() {
    static CWxUiServices ui([] { return Parent(); });
    return ui;
}

// Samples of one measure (ms), summed up as median and worst.
class Samples {
public:
    void Add(double ms) { values_.push_back(ms); }
    bool Empty() const { return values_.empty(); }
    double Median() const {
        if (values_.empty()) return 0;
        std::vector<double> sorted = values_;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t n = sorted.size();
        return n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }
    double Worst() const { return values_.empty() ? 0 : *std::max_element(values_.begin(), values_.end()); }

private:
    std::vector<double> values_;
};

// What one page of one editor in one voice mode took: the first change to
// it after the editor opened (every page but the one shown at opening is
// drawn for the first time then) and every later one; the processor time
// of the later ones.
struct PageFigures {
    std::string name;
    Samples first, later, laterCpu;
};

// An editor in one voice mode: its opening and its pages.
struct EditorFigures {
    std::string name;
    Samples open;
    std::vector<PageFigures> pages;
};

// Every editor's figures, in the order the benchmarks ran, for the table
// printed at the end.
std::vector<EditorFigures>& Report() {
    static std::vector<EditorFigures> report;
    return report;
}

// Goals of a tab change: median and worst.
constexpr double kGoalMedianMs = 50;
constexpr double kGoalWorstMs = 80;

// Later rounds over every tab after the first one, per opening.
constexpr int kLaterRounds = 4;

// An open editor: its tabs, the window that is the page of tab n, and how it
// ends.
struct EditorUnderTest {
    wxNotebook* tabs = nullptr;
    std::function<wxWindow*(int)> pageOf;
    std::function<void()> close;
};

// One tab change to `tab` (from the tab shown), until its page is drawn:
// wall time, and our processor time.
std::pair<double, double> ChangeTo(const EditorUnderTest& editor, int tab) {
    int drawn = 0;
    double cpuEnd = 0;
    const double cpuStart = CpuMs();
    const Clock::time_point start = Clock::now();
    editor.tabs->SetSelection(static_cast<size_t>(tab));
    const Clock::time_point drawnAt = DrawnAt(*editor.pageOf(tab), drawn, cpuEnd);
    return {Ms(drawnAt - start), cpuEnd - cpuStart};
}

// Each iteration opens the editor (`open` makes it and returns the editor
// under test), waits for its first page, then chooses every other tab in
// turn and the first one again (the first changes), then walks all tabs
// kLaterRounds times more (the later changes), each from the tab before.
template <class Open>
void MeasureEditor(benchmark::State& state, EditorFigures& figures, Open open) {
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const EditorUnderTest editor = open();
        int drawn = 0;
        double cpuEnd = 0;
        const Clock::time_point shown = DrawnAt(*editor.pageOf(0), drawn, cpuEnd);
        double total = Ms(shown - start);
        figures.open.Add(total);
        const int count = static_cast<int>(editor.tabs->GetPageCount());
        if (figures.pages.empty())
            for (int n = 0; n < count; ++n)
                figures.pages.push_back({std::string(editor.tabs->GetPageText(n).utf8_str()), {}, {}, {}});
        for (int round = 0; round <= kLaterRounds; ++round)
            for (int step = 1; step <= count; ++step) {
                const int tab = step % count;
                const auto [wall, cpu] = ChangeTo(editor, tab);
                total += wall;
                PageFigures& page = figures.pages[static_cast<std::size_t>(tab)];
                if (round == 0) {
                    page.first.Add(wall);
                } else {
                    page.later.Add(wall);
                    page.laterCpu.Add(cpu);
                }
            }
        state.SetIterationTime(total / 1e3);
        editor.close();
    }
    state.counters["open"] = figures.open.Median();
    state.counters["openMax"] = figures.open.Worst();
    for (const PageFigures& page : figures.pages) {
        std::string key = page.name;
        std::erase(key, ' ');
        state.counters[key + ".first"] = page.first.Median();
        state.counters[key + ".later"] = page.later.Median();
        state.counters[key + ".worst"] = std::max(page.first.Worst(), page.later.Worst());
    }
}

// The simulated device with slot A.12 in the given voice mode; null (the
// benchmark skipped) when there is none.
MDevDesc* DeviceWithVoiceMode(SimDevice& sim, int voiceMode, benchmark::State& state) {
    MDevDesc* device = sim.Device();
    if (device == nullptr || device->GetProgram(1) == nullptr) {
        state.SkipWithError("no simulated device");
        return nullptr;
    }
    device->GetProgram(1)->SetParam(MDevProgramParamId::kVoiceMode, voiceMode, 0);
    return device;
}

// The Program Editor on slot A.12 with the given voice mode: from its
// construction (which builds the pages of the voice mode's tabs) until its
// first page is drawn, then every page.
void ProgramEditor(benchmark::State& state, int voiceMode, const char* name) {
    SimDevice sim(SimModel::Brontisel);
    MDevDesc* device = DeviceWithVoiceMode(sim, voiceMode, state);
    if (device == nullptr) return;
    EditorFigures& figures = Report().emplace_back();
    figures.name = std::string("Program Editor, ") + name;
    MeasureEditor(state, figures, [&] {
        auto* editor = new CDialogEditPrg(device, 1, std::filesystem::path(), Parent(), Ui());
        editor->Show();
        return EditorUnderTest{editor->Notebook(), [editor](int) { return editor->Page(); },
                               [editor] {
                                   editor->Finish();
                                   delete editor;
                               }};
    });
}

// The Global Editor of the second model (every page).
void GlobalEditor(benchmark::State& state) {
    SimDevice sim(SimModel::BrontiselS);
    MDevDesc* device = sim.Device();
    if (device == nullptr) {
        state.SkipWithError("no simulated device");
        return;
    }
    EditorFigures& figures = Report().emplace_back();
    figures.name = "Global Editor";
    MeasureEditor(state, figures, [&] {
        auto* editor = new CDialogEditGlb(*device, 0, std::filesystem::path(), Parent(), Ui());
        editor->Show();
        return EditorUnderTest{editor->Tabs(), [editor](int n) -> wxWindow* { return editor->Page(n); },
                               [editor] { delete editor; }};
    });
}

// The table of every page: median and worst of the first and the later
// changes, and each editor's opening beside them.
void PrintReport() {
    std::printf("\nTab change until the page is drawn (ms; goal: median <= %.0f, none over %.0f):\n",
                kGoalMedianMs, kGoalWorstMs);
    std::printf("%-30s %-20s %8s %8s %8s %8s %8s  %s\n", "editor", "page", "first", "worst", "later", "worst",
                "cpu", "goal");
    for (const EditorFigures& editor : Report()) {
        for (const PageFigures& page : editor.pages) {
            const bool met = page.first.Median() <= kGoalMedianMs && page.later.Median() <= kGoalMedianMs &&
                             page.first.Worst() <= kGoalWorstMs && page.later.Worst() <= kGoalWorstMs;
            std::printf("%-30s %-20s %8.1f %8.1f %8.1f %8.1f %8.1f  %s\n", editor.name.c_str(),
                        page.name.c_str(), page.first.Median(), page.first.Worst(), page.later.Median(),
                        page.later.Worst(), page.laterCpu.Median(), met ? "met" : "MISSED");
        }
        std::printf("%-30s %-20s %8.1f %8.1f  (median, worst)\n", editor.name.c_str(), "(opening)",
                    editor.open.Median(), editor.open.Worst());
    }
}

// Voice modes: 0 Single (Timbre 1, Effect, Arpeggio), 2 Layer (Timbre 1,
// Timbre 2, Effect, Arpeggio), 3 Vocoder (Vocoder, Effect, Arpeggio).
BENCHMARK_CAPTURE(ProgramEditor, Single, 0, "Single")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(ProgramEditor, Layer, 2, "Layer")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(ProgramEditor, Vocoder, 3, "Vocoder")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);
BENCHMARK(GlobalEditor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) return 1;
    wxLog::SetActiveTarget(nullptr);
    // As the program's session does: idle events only where asked for.
    wxIdleEvent::SetMode(wxIDLE_PROCESS_SPECIFIED);
    benchmark::RunSpecifiedBenchmarks();
    PrintReport();
    benchmark::Shutdown();
    Parent()->Destroy();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
