/*
 * Plays the part of the ALSA sequencer for the backend tests. Tests build a port table, queue
 * incoming events, announcements and input errors, and script wait results; the backend's reading
 * thread drains these through Wait and Input, and its writer hands events to Output, which records
 * them and passes their bytes to peer hooks. One mutex guards all state, and the condition
 * variable changed_ ties the sides together: Queue, ScriptWaits and Wake notify it, Wait blocks on
 * it, and Settle waits until the reader sits idle in Wait with nothing queued or scripted.
 * FakeMidiClock moves a virtual time forward instead of sleeping, so pacing and back-off pauses
 * can be measured without real delay.
 */
#include "FakeAlsaSeq.h"

#include <algorithm>
#include <cerrno>

#include "platform/midi/MidiMessage.h"

namespace midiport {

// Sorts by client number only, and the sort is stable, so the ports of one client keep the order
// they were added in. Adding client 130 and then 129 lists 129 first.
void FakeAlsaSeq::AddPort(int client, int port, const std::string& clientName, const std::string& portName,
                          unsigned capability, unsigned type) {
    std::lock_guard lock(mutex_);
    ports_.push_back({client, port, clientName, portName, capability, type});
    // The kernel lists clients by number.
    std::stable_sort(ports_.begin(), ports_.end(),
                     [](const AlsaSeqPort& a, const AlsaSeqPort& b) { return a.client < b.client; });
}

// Gives the System client's timer and announce ports type 0, and Midi Through the software type,
// so port lists have kernel clients to skip.
void FakeAlsaSeq::AddKernelClients() {
    AddPort(SND_SEQ_CLIENT_SYSTEM, SND_SEQ_PORT_SYSTEM_TIMER, "System", "Timer", kReadable | kWritable, 0);
    AddPort(SND_SEQ_CLIENT_SYSTEM, SND_SEQ_PORT_SYSTEM_ANNOUNCE, "System", "Announce", kReadable, 0);
    AddPort(kMidiThrough, 0, "Midi Through", "Midi Through Port-0", kReadable | kWritable, kSoftwareType);
}

// Each virtual device is its own client, numbered upward from the card's client. Card 0 with 2
// devices gives clients CardClient(0) and CardClient(0)+1, each with port 0, named "VirMIDI 0-0"
// and "VirMIDI 0-1".
void FakeAlsaSeq::AddVirMidi(int card, int devices) {
    for (int d = 0; d < devices; ++d) {
        const std::string number = std::to_string(card) + "-" + std::to_string(d);
        AddPort(CardClient(card) + d, 0, "Virtual Raw MIDI " + number, "VirMIDI " + number, kDuplex,
                kSoftwareType);
    }
}

// Port names count from 1: port 0 of "UM-ONE" is named "UM-ONE MIDI 1".
void FakeAlsaSeq::AddUsbMidi(int card, const std::string& name, int port) {
    AddPort(CardClient(card), port, name, name + " MIDI " + std::to_string(port + 1), kDuplex, kHardwareType);
}

void FakeAlsaSeq::RemoveClient(int client) {
    {
        std::lock_guard lock(mutex_);
        std::erase_if(ports_, [&](const AlsaSeqPort& p) { return p.client == client; });
        std::erase_if(connections_, [&](const Connection& c) { return c.client == client; });
    }
    // Announce is called after the lock is released because AnnouncePort and Queue lock the same
    // non-recursive mutex themselves.
    Announce(SND_SEQ_EVENT_CLIENT_EXIT, client, 0);
}

void FakeAlsaSeq::RemovePort(int client, int port) {
    {
        std::lock_guard lock(mutex_);
        std::erase_if(ports_, [&](const AlsaSeqPort& p) { return p.client == client && p.port == port; });
        std::erase_if(connections_,
                      [&](const Connection& c) { return c.client == client && c.port == port; });
    }
    Announce(SND_SEQ_EVENT_PORT_EXIT, client, port);
}

// The event is addressed to whichever own port last subscribed to the System announce port, as
// recorded by Connect.
void FakeAlsaSeq::Announce(int type, int client, int port) {
    Pending p;
    p.event.type = static_cast<snd_seq_event_type_t>(type);
    p.event.data.addr.client = static_cast<unsigned char>(client);
    p.event.data.addr.port = static_cast<unsigned char>(port);
    p.event.dest.port = static_cast<unsigned char>(AnnouncePort());
    Queue(std::move(p));
}

void FakeAlsaSeq::AnnounceUnsubscribed(snd_seq_addr_t from, snd_seq_addr_t to) {
    {
        std::lock_guard lock(mutex_);
        const auto is = [](snd_seq_addr_t a, int client, int port) {
            return a.client == client && a.port == port;
        };
        // Only the connection with the matching direction is dropped. An input runs from the peer
        // to this client's own port, and an output runs from the own port to the peer.
        std::erase_if(connections_, [&](const Connection& c) {
            return c.input ? is(from, c.client, c.port) && is(to, kSelf, c.own)
                           : is(from, kSelf, c.own) && is(to, c.client, c.port);
        });
    }
    Pending p;
    p.event.type = SND_SEQ_EVENT_PORT_UNSUBSCRIBED;
    p.event.data.connect.sender = from;
    p.event.data.connect.dest = to;
    p.event.dest.port = static_cast<unsigned char>(AnnouncePort());
    Queue(std::move(p));
}

// Channel messages are encoded as typed events. Anything else, including empty input and single
// sysex pieces, becomes a variable-length SYSEX event whose bytes wait in p.data.
void FakeAlsaSeq::Receive(int own, const std::vector<uint8_t>& bytes) {
    Pending p;
    if (!bytes.empty() && IsChannelStatus(bytes[0])) {
        codec_.ChannelEvent(bytes, p.event);
    } else {
        p.data = bytes;
        p.event.type = SND_SEQ_EVENT_SYSEX;
        p.event.flags = SND_SEQ_EVENT_LENGTH_VARIABLE;
        p.event.data.ext.len = static_cast<unsigned>(bytes.size());
    }
    p.event.dest.client = kSelf;
    p.event.dest.port = static_cast<unsigned char>(own);
    Queue(std::move(p));
}

// The error is queued in line with the events, so Input returns it between the pieces of a sysex
// when called that way.
void FakeAlsaSeq::FailInput(int error) {
    Pending p;
    p.error = error;
    Queue(std::move(p));
}

void FakeAlsaSeq::ScriptWaits(const std::vector<AlsaWaitResult>& results) {
    {
        std::lock_guard lock(mutex_);
        waits_.insert(waits_.end(), results.begin(), results.end());
    }
    changed_.notify_all();
}

void FakeAlsaSeq::SetOutputHook(std::function<int(const snd_seq_event_t&)> hook) {
    std::lock_guard lock(mutex_);
    outputHook_ = std::move(hook);
}

void FakeAlsaSeq::SetPeer(int client, int port, PeerHook hook) {
    std::lock_guard lock(mutex_);
    // Each hook is held by shared_ptr so that Output can copy it out under the lock and call it
    // afterwards, even if SetPeer replaces it in the meantime.
    if (hook) peers_[{client, port}] = std::make_shared<const PeerHook>(std::move(hook));
    else peers_.erase({client, port});
}

std::vector<FakeAlsaSeq::SentEvent> FakeAlsaSeq::Sent() const {
    std::lock_guard lock(mutex_);
    return sent_;
}

std::vector<FakeAlsaSeq::Connection> FakeAlsaSeq::Connections() const {
    std::lock_guard lock(mutex_);
    return connections_;
}

int FakeAlsaSeq::RecoverCalls() const {
    std::lock_guard lock(mutex_);
    return recovers_;
}

// Returns the first connection to that peer in either direction, or -1 if there is none;
// OwnInputFor below matches inputs only.
int FakeAlsaSeq::OwnPortFor(int client, int port) const {
    std::lock_guard lock(mutex_);
    for (const Connection& c : connections_)
        if (c.client == client && c.port == port) return c.own;
    return -1;
}

int FakeAlsaSeq::OwnInputFor(int client, int port) const {
    std::lock_guard lock(mutex_);
    for (const Connection& c : connections_)
        if (c.input && c.client == client && c.port == port) return c.own;
    return -1;
}

int FakeAlsaSeq::AnnouncePort() const {
    std::lock_guard lock(mutex_);
    return announcePort_;
}

// Must be called with the mutex held. waiting_ is true only while a thread is blocked in Wait with
// nothing left to hand out.
bool FakeAlsaSeq::Settled() const { return waiting_ && input_.empty() && waits_.empty(); }

// Returns only once some thread is inside Wait, since only Wait sets waiting_. Without a reading
// thread this call never returns.
void FakeAlsaSeq::Settle() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return Settled(); });
}

void FakeAlsaSeq::Queue(Pending pending) {
    {
        std::lock_guard lock(mutex_);
        input_.push_back(std::move(pending));
    }
    changed_.notify_all();
}

std::vector<AlsaSeqPort> FakeAlsaSeq::Ports() {
    std::lock_guard lock(mutex_);
    return ports_;
}

int FakeAlsaSeq::CreatePort(const char* name, unsigned capability, unsigned type) {
    std::lock_guard lock(mutex_);
    // The lowest number free, as the kernel gives them: a port made after
    // one was deleted may carry its number.
    int own = 0;
    // Finds the lowest free number: with own ports 0 and 2 taken, the new port gets 1.
    while (std::any_of(ports_.begin(), ports_.end(),
                       [&](const AlsaSeqPort& p) { return p.client == kSelf && p.port == own; }))
        ++own;
    ports_.push_back({kSelf, own, "VELK Editor", name, capability, type});
    std::stable_sort(ports_.begin(), ports_.end(),
                     [](const AlsaSeqPort& a, const AlsaSeqPort& b) { return a.client < b.client; });
    return own;
}

int FakeAlsaSeq::DeletePort(int own) {
    std::lock_guard lock(mutex_);
    std::erase_if(ports_, [&](const AlsaSeqPort& p) { return p.client == kSelf && p.port == own; });
    // Connections made through the deleted own port go with it. The return value is 0 even when no
    // port had that number.
    std::erase_if(connections_, [&](const Connection& c) { return c.own == own; });
    return 0;
}

int FakeAlsaSeq::Connect(int own, int client, int port, bool input) {
    std::lock_guard lock(mutex_);
    // The announce subscription is kept as announcePort_ rather than as a connection, so it never
    // appears in Connections(). Any other address that is not in the table is refused with
    // -ENOENT.
    const bool system = client == SND_SEQ_CLIENT_SYSTEM && port == SND_SEQ_PORT_SYSTEM_ANNOUNCE;
    const bool listed = std::any_of(ports_.begin(), ports_.end(), [&](const AlsaSeqPort& p) {
        return p.client == client && p.port == port;
    });
    if (!system && !listed) return -ENOENT;
    if (system) announcePort_ = own;
    else connections_.push_back({own, client, port, input});
    return 0;
}

int FakeAlsaSeq::Subscribed(int own, int client, int port, bool input) {
    std::lock_guard lock(mutex_);
    const bool found = std::any_of(connections_.begin(), connections_.end(), [&](const Connection& c) {
        return c.own == own && c.client == client && c.port == port && c.input == input;
    });
    return found ? 0 : -ENOENT;
}

int FakeAlsaSeq::ConnectFrom(int own, int client, int port) { return Connect(own, client, port, true); }

int FakeAlsaSeq::ConnectTo(int own, int client, int port) { return Connect(own, client, port, false); }

int FakeAlsaSeq::Output(snd_seq_event_t& event) {
    std::vector<std::shared_ptr<const PeerHook>> peers;
    std::vector<uint8_t> bytes;
    int result = 0;
    {
        std::lock_guard lock(mutex_);
        // A negative result from the hook refuses the event before it is recorded, so refused
        // chunks never appear in Sent().
        result = outputHook_ ? outputHook_(event) : 0;
        if (result < 0) return result;
        SentEvent sent;
        sent.source = event.source.port;
        sent.type = event.type;
        sent.toSubscribers = event.dest.client == SND_SEQ_ADDRESS_SUBSCRIBERS;
        sent.bytes = codec_.ToBytes(event);
        bytes = sent.bytes;
        sent_.push_back(std::move(sent));
        for (const Connection& c : connections_) {
            if (c.input || c.own != event.source.port) continue;
            const auto peer = peers_.find({c.client, c.port});
            if (peer != peers_.end()) peers.push_back(peer->second);
        }
    }
    // Peers are called outside the lock, so a peer hook may call back into this object, for
    // example to queue a reply with Receive, without deadlocking.
    for (const auto& peer : peers) (*peer)(bytes);
    return result;
}

int FakeAlsaSeq::Input(snd_seq_event_t*& event) {
    std::lock_guard lock(mutex_);
    event = nullptr;
    if (input_.empty()) return -EAGAIN;
    current_ = std::move(input_.front());
    input_.pop_front();
    // An error entry is consumed just like an event, and event stays null.
    if (current_.error != 0) return current_.error;
    // ext.ptr is set here, after the move into current_, so it points at storage that stays put
    // until the next Input call. The count of entries still queued is returned.
    if (!current_.data.empty()) current_.event.data.ext.ptr = current_.data.data();
    event = &current_.event;
    return static_cast<int>(input_.size());
}

AlsaWaitResult FakeAlsaSeq::Wait() {
    std::unique_lock lock(mutex_);
    // waiting_ is raised and announced before blocking, and this is what lets Settle see the
    // reader idle.
    if (!woken_ && waits_.empty() && input_.empty()) {
        waiting_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return woken_ || !waits_.empty() || !input_.empty(); });
        waiting_ = false;
    }
    // A pending Woken comes first, then scripted results in order, and Ready only when no script
    // is left. Several Wake calls before one Wait produce a single Woken.
    if (woken_) {
        woken_ = false;  // one Woken for the Wakes before it, as from the wake pipe
        return {AlsaWait::Woken, 0};
    }
    if (!waits_.empty()) {
        const AlsaWaitResult result = waits_.front();
        waits_.pop_front();
        return result;
    }
    return {AlsaWait::Ready, 0};
}

void FakeAlsaSeq::Wake() {
    {
        std::lock_guard lock(mutex_);
        woken_ = true;
    }
    changed_.notify_all();
}

void FakeAlsaSeq::Recover() {
    std::lock_guard lock(mutex_);
    ++recovers_;
}

MidiClock::Clock::time_point FakeMidiClock::Now() {
    std::lock_guard lock(mutex_);
    return now_;
}

bool FakeMidiClock::SleepUntil(Clock::time_point when, MidiCancel& cancel) {
    std::lock_guard lock(mutex_);
    // Never blocks. Time only moves forward, so a sleep until an earlier point costs nothing but
    // still adds to the sleep count.
    now_ = std::max(now_, when);
    ++sleeps_;
    return !cancel.Cancelled();
}

MidiClock::Clock::duration FakeMidiClock::Elapsed() const {
    std::lock_guard lock(mutex_);
    return now_ - start_;
}

int FakeMidiClock::Sleeps() const {
    std::lock_guard lock(mutex_);
    return sleeps_;
}

}  // namespace midiport
