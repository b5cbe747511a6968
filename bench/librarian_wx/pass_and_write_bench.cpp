// How soon the user-interface thread answers what another thread posts while
// a pass of the event loop waits, and what that means for a program write:
// the time from the synth's data load completed to the program's write
// request (the tests check only that it comes within the same waiting
// pass). Goal: a few milliseconds. Needs a display:
//   tests/guitest/run-with-display.sh build/bench/bench_librarian_wx --benchmark_filter=Pass\|Write

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/timer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <iterator>
#include <string>
#include <thread>

#include "device/MDevConfig.h"
#include "device/MDevDesc.h"
#include "device/MDevZEPHAMessages.h"
#include "librarian/CItemPath.h"
#include "librarian/CVelkDoc.h"
#include "librarian/wx/CVelkSession.h"
#include "tests/support/SynthCableTap.h"
#include "tests/support/TempDir.h"
#include "uiservices/wx/CWxUiServices.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Msg = MDevZEPHAMessages;

double Seconds(Clock::duration span) { return std::chrono::duration<double>(span).count(); }

// A pass of 150 ms while another thread posts 20 ms into it; the time is the
// task's delay from its posting to its run. Argument: 1 shows and ends a
// modal dialog before each pass (the write confirmation comes before every
// write), 0 does not.
void BM_WxPassPostedTaskDelay(benchmark::State& state) {
    CWxUiServices ui([] { return nullptr; });
    const bool afterModal = state.range(0) != 0;
    for (auto _ : state) {
        if (afterModal) {
            wxDialog dialog(nullptr, wxID_ANY, "Write to Device ...");
            wxTheApp->CallAfter([&dialog] { dialog.EndModal(wxID_OK); });
            dialog.ShowModal();
        }
        Clock::time_point posted{};
        std::atomic<Clock::rep> ran{0};
        std::thread poster([&] {
            std::this_thread::sleep_for(20ms);
            posted = Clock::now();
            ui.Post([&ran] { ran = Clock::now().time_since_epoch().count(); });
        });
        ui.PumpFor(150ms);
        poster.join();
        const Clock::time_point ranAt{Clock::duration(ran.load())};
        if (ran.load() == 0) return state.SkipWithError("the posted task did not run in its pass");
        state.SetIterationTime(Seconds(ranAt - posted));
    }
}
BENCHMARK(BM_WxPassPostedTaskDelay)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A program file pasted onto the simulated Brontisel S at the cable's rate,
// the confirmation answered OK; the time is from the data load completed
// leaving the synth to the write request's arrival there, less both
// messages' time on the cable. The synth answers 0, 25, 50 or 75 ms after
// the dump, so its reply lands anywhere in a waiting pass.
void BM_WxProgramWriteRequestAfterTheReply(benchmark::State& state) {
    velktest::TempDir dir;
    VelkOptions options;
    options.simulate = true;
    CVelkSession session(options, (dir / "settings.conf").string());
    session.GetDoc().GetDevConfig().SetPauses({}, {});
    CMainFrame* frame = session.CreateMainWindow({"/nonexistent", ""});
    frame->Show();
    session.StartUp();
    MDevDesc* device = session.GetDoc().GetDevConfig().GetDevice(0);
    if (device == nullptr) return state.SkipWithError("no device");
    const std::string deviceName = session.GetDoc().GetDevConfig().GetDeviceName(0).value_or("");
    const std::string file = session.GetDoc().GetRoots().GetLibraryFolder(deviceName) + "/Bench.prg";
    if (device->SaveProgramFile(0, file) != 0) return state.SkipWithError("no program file");

    wxTimer confirmer;
    confirmer.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
        wxDialog* dialog = CWxUiServices::InnermostModal();
        if (dialog == nullptr || dialog->GetTitle() != "Write to Device ...") return;
        wxWindow* ok = dialog->FindWindow(wxID_OK);
        if (ok == nullptr) return;
        wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
        click.SetEventObject(ok);
        ok->GetEventHandler()->ProcessEvent(click);
    });
    confirmer.Start(20);

    velktest::SynthCableTap cable(*session.GetSimulator());
    const auto wire = [&](std::size_t bytes) {
        return std::chrono::duration<double>(static_cast<double>(bytes) / options.wireRate);
    };
    const std::chrono::milliseconds answerTimes[] = {0ms, 25ms, 50ms, 75ms};
    std::size_t write = 0;
    for (auto _ : state) {
        session.GetSimulator()->Synth().SetReplyDelay(answerTimes[write++ % std::size(answerTimes)]);
        const VelkPayload dropped{0, file + "\n"};
        if (session.GetDoc().Paste(&dropped, itempath::MakeDevicePath(deviceName), false, 0,
                                   itempath::kRootDevice, 1) != 1)
            return state.SkipWithError("the paste failed");
        const auto entries = cable.Take();
        const velktest::SynthCableTap::Entry* loaded = nullptr;
        const velktest::SynthCableTap::Entry* request = nullptr;
        for (const auto& entry : entries) {
            const int function = velktest::SynthCableTap::FunctionOf(entry.message);
            if (entry.fromSynth && function == Msg::kDataLoadCompleted && !loaded) loaded = &entry;
            if (!entry.fromSynth && function == Msg::kProgramWriteRequest && !request) request = &entry;
        }
        if (!loaded || !request) return state.SkipWithError("no data load completed or no write request");
        const auto routing = std::chrono::duration<double>(request->at - loaded->at) -
                             wire(loaded->message.size()) - wire(request->message.size());
        state.SetIterationTime(std::max(routing.count(), 0.0));
    }
}
BENCHMARK(BM_WxProgramWriteRequestAfterTheReply)
    ->Iterations(8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
