// The document's transfers against the simulated synth on a cable of the
// given rate (3,125 and 3,000 B/s), on the real clock, wired as the program
// is: input is routed as it arrives (RouteInputVia through the services'
// event loop), and a wait ends as soon as its answer is in. For each model
// and rate, the median and the worst of VELK_BENCH_RUNS runs (10 by
// default): a whole-device receive and a whole-device write within 1.01 of
// their wire time (the bytes both ways at the cable's rate), a program write
// within 250 ms and a global write within 200 ms from the confirmation (the
// pause before it, its dump, the write request and both replies), and the
// user interface kept running meanwhile: the longest gap between two
// event-loop passes (time spent outside the pump) under 50 ms.
// Run it by hand, not in the test suite.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "device/MDevDesc.h"
#include "device/MDevZEPHAMessages.h"
#include "librarian/CVelkDoc.h"
#include "librarian/CVelkPreference.h"
#include "platform/midi/LoopbackMidiBackend.h"
#include "simulator/SimSynthOnLoopback.h"
#include "tests/support/MemorySettingsStore.h"
#include "tests/support/ScriptedUiServices.h"
#include "tests/support/TempDir.h"

namespace {

using Steady = std::chrono::steady_clock;
using Msg = MDevZEPHAMessages;

constexpr uint32_t kCable = 3125;  // a MIDI cable's bytes per second
constexpr uint32_t kSlowerCable = 3000;
constexpr double kWireLimit = 1.01;  // of the wire time, for the whole-device transfers
constexpr double kProgramWriteLimitMs = 250;
constexpr double kGlobalWriteLimitMs = 200;
constexpr double kGapLimitMs = 50;

double Ms(Steady::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The scripted services' answers (every write confirmed) on the real clock,
// with the event loop of a program without windows: tasks posted from any
// thread (the input routing) run on the pumping thread as they arrive;
// between them a pass sleeps until its budget has passed. It records the
// longest time between the end of one pass and the start of the next.
class RealTimeUi final : public velktest::ScriptedUiServices {
public:
    void Post(Task task) override {
        {
            std::lock_guard lock(mutex_);
            tasks_.push_back(std::move(task));
        }
        posted_.notify_one();
    }
    using ScriptedUiServices::PumpFor;
    void PumpFor(std::chrono::milliseconds budget, const std::function<bool()>& until) override {
        const auto start = Steady::now();
        if (passes_ > 0) maxGap_ = std::max(maxGap_, start - lastEnd_);
        const auto deadline = start + budget;
        std::unique_lock lock(mutex_);
        do {
            while (!tasks_.empty()) {
                Task task = std::move(tasks_.front());
                tasks_.pop_front();
                lock.unlock();
                task();
                lock.lock();
            }
            lock.unlock();
            const bool held = until && until();
            lock.lock();
            if (held) break;
        } while (posted_.wait_until(lock, deadline, [this] { return !tasks_.empty(); }));
        lock.unlock();
        lastEnd_ = Steady::now();
        ++passes_;
    }
    time_point Now() const override { return Steady::now(); }
    void SleepFor(std::chrono::milliseconds span) override {
        if (span.count() > 0) std::this_thread::sleep_for(span);
    }

    void Reset() { passes_ = 0, maxGap_ = {}; }
    // The longest gap, counting the time from the last pass to `end` (the
    // loop's return) as one too.
    Steady::duration MaxGapUntil(Steady::time_point end) const {
        return passes_ > 0 ? std::max(maxGap_, end - lastEnd_) : maxGap_;
    }

private:
    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<Task> tasks_;
    int passes_ = 0;
    Steady::time_point lastEnd_{};
    Steady::duration maxGap_{};
};

class NoClipboard final : public VelkClipboard {
public:
    bool Put(const VelkPayload&) override { return false; }
    std::optional<VelkPayload> Get() override { return std::nullopt; }
    bool Clear() override { return true; }
    int RunDrag(const VelkPayload&, int) override { return kDropNone; }
};

struct Bench {
    explicit Bench(SimModel model) {
        store.WriteString(CVelkPreference::kGroup, CVelkPreference::kLibraryPath, library);
        peer = backend.CreatePair("Sim:Port 1");
        peer->SetThrottle(kCable);
        sim = std::make_unique<SimSynthOnLoopback>(model, peer);
        doc = std::make_unique<CVelkDoc>(backend, ui, clipboard, preference);
    }
    ~Bench() { doc.reset(); }

    std::string DeviceName() { return doc->GetDevConfig().GetDeviceName(0).value_or(""); }
    int PasteOntoDevice(const std::string& file) {
        CFNameList list;
        list.Add(file);
        return doc->PasteItems(list, itempath::MakeDevicePath(DeviceName()), false, 0, itempath::kRootDevice,
                               1);
    }

    struct Timed {
        double ms = 0;
        double maxGapMs = 0;
        bool ok = false;
    };
    Timed Time(const std::function<bool()>& transfer) {
        ui.Reset();
        const auto start = Steady::now();
        const bool ok = transfer() && ui.shown.empty();
        const auto end = Steady::now();
        return {Ms(end - start), Ms(ui.MaxGapUntil(end)), ok};
    }

    velktest::TempDir folder;
    const std::string library = folder.Path().string();
    // Before the document, which posts to it until it is gone.
    RealTimeUi ui;
    velktest::MemorySettingsStore store;
    CVelkPreference preference{store, ""};
    NoClipboard clipboard;
    midiport::LoopbackMidiBackend backend;
    std::shared_ptr<midiport::LoopbackPeer> peer;
    std::unique_ptr<SimSynthOnLoopback> sim;
    std::unique_ptr<CVelkDoc> doc;
};

// Bytes on the wire, both ways, of a whole-device receive and write.
struct WireBytes {
    std::size_t receive;
    std::size_t write;
};
WireBytes WholeDeviceBytes(SimModel model) {
    const std::size_t id = model == SimModel::Brontisel ? 1 : 3;
    const std::size_t shortMessage = 5 + id;  // F0 42 3g id function F7
    if (model == SimModel::Brontisel) {
        const std::size_t dump = shortMessage + Msg::kPackedAllDataSizeBrontisel;
        return {shortMessage + dump, dump + shortMessage};
    }
    const std::size_t dump = shortMessage + Msg::kPackedAllDataSizeBrontiselS;
    const std::size_t global = shortMessage + Msg::kPackedGlobalSize;
    return {2 * shortMessage + global + dump, dump + shortMessage};
}

double WireMs(std::size_t bytes, uint32_t rate) { return 1000.0 * static_cast<double>(bytes) / rate; }

// The runs of each measure: VELK_BENCH_RUNS, 10 by default (a whole
// Brontisel S takes about 24 s each way, so ten runs of everything take
// about 25 minutes).
int Runs() {
    const char* text = std::getenv("VELK_BENCH_RUNS");
    const int runs = text != nullptr ? std::atoi(text) : 0;
    return runs > 0 ? runs : 10;
}

// The median and the worst of a measure's runs.
struct Spread {
    double median = 0;
    double worst = 0;
};
Spread SpreadOf(std::vector<double> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.back()};
}

// Arg 0: 0 Brontisel, 1 Brontisel S; arg 1: the cable's bytes per second.
// Each run receives the whole device, writes it back from a setup file,
// then writes a program and the global from library files; the program and
// global writes are timed from the confirmation (the pause before the send,
// the dump, the write request and both replies).
void BM_DocTransfers(benchmark::State& state) {
    const SimModel model = state.range(0) == 0 ? SimModel::Brontisel : SimModel::BrontiselS;
    const auto rate = static_cast<uint32_t>(state.range(1));
    const char* name = model == SimModel::Brontisel ? "Brontisel" : "Brontisel S";
    const WireBytes wire = WholeDeviceBytes(model);
    const int runs = Runs();
    for (auto _ : state) {
        std::vector<double> receiveRatios, writeRatios, programMs, globalMs, gaps;
        for (int run = 0; run < runs; ++run) {
            Bench bench(model);
            bench.peer->SetThrottle(rate);
            bench.doc->SelectMidiPorts();
            bench.doc->DetectDevices();
            MDevDesc* device = bench.doc->GetDevConfig().GetDevice(0);
            if (device == nullptr) return state.SkipWithError("no device identified");
            const auto receive = bench.Time([&] { return bench.doc->ReceiveAll(device); });
            if (!receive.ok) return state.SkipWithError("receive failed");

            // The device into a setup file, then that file onto the device.
            const std::string setups = bench.doc->GetRoots().GetSetupFolder(bench.DeviceName());
            CFNameList whole;
            whole.Add(itempath::MakeDevicePath(bench.DeviceName()));
            bench.doc->PasteItems(whole, setups, false, 0, itempath::kRootSetup, 2);
            const auto writeAll =
                bench.Time([&] { return bench.PasteOntoDevice(setups + "/untitled.set") == 1; });
            if (!writeAll.ok) return state.SkipWithError("whole-device write failed");

            // Program 0 and the global into the library, then each file onto
            // the device.
            const std::string library = bench.doc->GetRoots().GetLibraryFolder(bench.DeviceName());
            CFNameList items;
            items.Add(
                itempath::MakeProgramPath(bench.DeviceName(), device->FormatProgramNumber(0).value_or("")));
            items.Add(itempath::MakeGlobalPath(bench.DeviceName()));
            bench.doc->PasteItems(items, library, false, 0, itempath::kRootLibrary, 2);
            const std::string program = library + "/" + device->GetProgramName(0).value_or("") + ".prg";
            const std::string global = library + "/" + device->GetGlobalName(0) + ".glb";
            const auto writeProgram = bench.Time([&] { return bench.PasteOntoDevice(program) == 1; });
            const auto writeGlobal = bench.Time([&] { return bench.PasteOntoDevice(global) == 1; });
            if (!writeProgram.ok) return state.SkipWithError("program write failed");
            if (!writeGlobal.ok) return state.SkipWithError("global write failed");

            receiveRatios.push_back(receive.ms / WireMs(wire.receive, rate));
            writeRatios.push_back(writeAll.ms / WireMs(wire.write, rate));
            programMs.push_back(writeProgram.ms);
            globalMs.push_back(writeGlobal.ms);
            gaps.push_back(
                std::max({receive.maxGapMs, writeAll.maxGapMs, writeProgram.maxGapMs, writeGlobal.maxGapMs}));
        }
        const Spread receive = SpreadOf(receiveRatios), writeAll = SpreadOf(writeRatios),
                     program = SpreadOf(programMs), global = SpreadOf(globalMs), gap = SpreadOf(gaps);
        state.counters["receive_wire_ratio"] = receive.median;
        state.counters["write_all_wire_ratio"] = writeAll.median;
        state.counters["write_program_ms"] = program.median;
        state.counters["write_global_ms"] = global.median;
        state.counters["max_gap_ms"] = gap.worst;
        const auto verdict = [](const Spread& spread, double limit) {
            return spread.worst <= limit ? "ok" : "OVER";
        };
        std::printf("%s at %u B/s, %d runs (median, worst):\n", name, rate, runs);
        std::printf("  whole-device receive %.4f, %.4f x its wire time %.0f ms (limit %.2f) %s\n",
                    receive.median, receive.worst, WireMs(wire.receive, rate), kWireLimit,
                    verdict(receive, kWireLimit));
        std::printf("  whole-device write   %.4f, %.4f x its wire time %.0f ms (limit %.2f) %s\n",
                    writeAll.median, writeAll.worst, WireMs(wire.write, rate), kWireLimit,
                    verdict(writeAll, kWireLimit));
        std::printf("  program write        %.0f, %.0f ms (limit %.0f) %s\n", program.median, program.worst,
                    kProgramWriteLimitMs, verdict(program, kProgramWriteLimitMs));
        std::printf("  global write         %.0f, %.0f ms (limit %.0f) %s\n", global.median, global.worst,
                    kGlobalWriteLimitMs, verdict(global, kGlobalWriteLimitMs));
        std::printf("  longest gap between passes %.2f ms (limit %.0f) %s\n", gap.worst, kGapLimitMs,
                    verdict(gap, kGapLimitMs));
    }
}
BENCHMARK(BM_DocTransfers)
    ->ArgsProduct({{0, 1}, {kCable, kSlowerCable}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
