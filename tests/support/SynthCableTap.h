#pragma once
// What crossed the cable at the simulated synth, with the time it did: a
// message the synth received (its last byte in), or one it put on the wire.
// For the tests and benchmarks that time the program's answers to the synth.

#include <chrono>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "simulator/SimSynthOnLoopback.h"

namespace velktest {

class SynthCableTap {
public:
    using Clock = std::chrono::steady_clock;
    struct Entry {
        Clock::time_point at;
        bool fromSynth;
        std::vector<uint8_t> message;
    };

    // Taps the simulated synth's ends of the cable; both go on to where
    // they went.
    explicit SynthCableTap(SimSynthOnLoopback& simulator) : simulator_(simulator) {
        SimSynth& synth = simulator.Synth();
        midiport::LoopbackPeer& peer = simulator.Peer();
        peer.SetHandler([this, &synth](std::vector<uint8_t> message) {
            Add(false, message);
            synth.OnMessage(message);
        });
        synth.SetOutput([this, &peer](std::vector<uint8_t> message) {
            Add(true, message);
            peer.Send(message);
        });
    }
    ~SynthCableTap() {
        simulator_.Peer().SetHandler({});
        simulator_.Synth().SetOutput({});
    }
    SynthCableTap(const SynthCableTap&) = delete;
    SynthCableTap& operator=(const SynthCableTap&) = delete;

    // What was logged since the last call.
    std::vector<Entry> Take() {
        std::lock_guard lock(mutex_);
        return std::exchange(entries_, {});
    }

    // The function byte of a Brontisel S system-exclusive message, else -1.
    static int FunctionOf(const std::vector<uint8_t>& message) {
        const bool header = message.size() > 7 && message[0] == 0xF0 && message[1] == 0x42 &&
                            message[3] == 0x00 && message[4] == 0x01 && message[5] == 0x40;
        return header ? message[6] : -1;
    }

private:
    void Add(bool fromSynth, const std::vector<uint8_t>& message) {
        const auto at = Clock::now();
        std::lock_guard lock(mutex_);
        entries_.push_back({at, fromSynth, message});
    }

    SimSynthOnLoopback& simulator_;
    std::mutex mutex_;
    std::vector<Entry> entries_;
};

}  // namespace velktest
