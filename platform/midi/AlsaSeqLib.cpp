// The libasound implementation of AlsaSeqIo: the only code that calls the
// sequencer itself.

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <utility>

#include "platform/midi/AlsaSeqIo.h"

namespace midiport {

namespace {

// The device is checked for before libasound is asked to open anything, so a machine without a
// sequencer simply gets a null client from OpenAlsaSeq.
constexpr const char* kSequencerDevice = "/dev/snd/seq";
// Room for a whole-device dump in both directions: the kernel drops events
// silently when a client's pool or buffer runs full.
constexpr int kPoolCells = 2000;
// 1u << 18 is 262144 bytes of input buffer and 1u << 16 is 65536 bytes of output buffer, requested
// alongside kPoolCells in OpenAlsaSeq.
constexpr std::size_t kInputBufferBytes = 1u << 18;
constexpr std::size_t kOutputBufferBytes = 1u << 16;

// A file descriptor closed on destruction.
class UniqueFd {
public:
    UniqueFd() = default;
    // Takes ownership of fd; -1 stands for none and is never closed.
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd() {
        if (fd_ >= 0) ::close(fd_);
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    int Get() const { return fd_; }
    // Hands the descriptor over and leaves -1 behind, so the destructor no longer closes it;
    // OpenAlsaSeq uses this to pass the pipe ends into AlsaSeqLib only once the open has
    // succeeded.
    int Release() { return std::exchange(fd_, -1); }

private:
    int fd_ = -1;
};

// A libasound info record freed on destruction.
template <typename T, int (*Malloc)(T**), void (*Free)(T*)>
class AlsaInfo {
public:
    // When the allocation fails, Get returns null, and each user here checks for that before
    // touching the record.
    AlsaInfo() {
        if (Malloc(&info_) < 0) info_ = nullptr;
    }
    ~AlsaInfo() {
        if (info_ != nullptr) Free(info_);
    }
    AlsaInfo(const AlsaInfo&) = delete;
    AlsaInfo& operator=(const AlsaInfo&) = delete;
    T* Get() const { return info_; }

private:
    T* info_ = nullptr;
};

using ClientInfo = AlsaInfo<snd_seq_client_info_t, snd_seq_client_info_malloc, snd_seq_client_info_free>;
using PortInfo = AlsaInfo<snd_seq_port_info_t, snd_seq_port_info_malloc, snd_seq_port_info_free>;
using Subscription =
    AlsaInfo<snd_seq_port_subscribe_t, snd_seq_port_subscribe_malloc, snd_seq_port_subscribe_free>;

// Every libasound call on the handle is made under one lock; the poll in
// Wait is not.
class AlsaSeqLib : public AlsaSeqIo {
public:
    // Takes ownership of seq and of both pipe ends. Recover runs here so that fds_ holds at least
    // slot 0 before the first Wait, which writes into that slot.
    AlsaSeqLib(snd_seq_t* seq, int wakeRead, int wakeWrite)
        : seq_(seq), wakeRead_(wakeRead), wakeWrite_(wakeWrite) {
        Recover();
    }
    ~AlsaSeqLib() override { snd_seq_close(seq_); }

    AlsaSeqLib(const AlsaSeqLib&) = delete;
    AlsaSeqLib& operator=(const AlsaSeqLib&) = delete;

    int ClientId() override {
        std::lock_guard lock(mutex_);
        return snd_seq_client_id(seq_);
    }

    std::vector<AlsaSeqPort> Ports() override {
        std::vector<AlsaSeqPort> ports;
        // The client cursor starts at -1 so that snd_seq_query_next_client yields the first
        // client. Each client's port cursor is reset to -1 for the same reason. A record that
        // could not be allocated gives an empty list.
        ClientInfo client;
        PortInfo port;
        if (client.Get() == nullptr || port.Get() == nullptr) return ports;
        std::lock_guard lock(mutex_);
        snd_seq_client_info_set_client(client.Get(), -1);
        while (snd_seq_query_next_client(seq_, client.Get()) >= 0) {
            const int id = snd_seq_client_info_get_client(client.Get());
            snd_seq_port_info_set_client(port.Get(), id);
            snd_seq_port_info_set_port(port.Get(), -1);
            while (snd_seq_query_next_port(seq_, port.Get()) >= 0) {
                ports.push_back(
                    {id, snd_seq_port_info_get_port(port.Get()), snd_seq_client_info_get_name(client.Get()),
                     snd_seq_port_info_get_name(port.Get()), snd_seq_port_info_get_capability(port.Get()),
                     snd_seq_port_info_get_type(port.Get())});
            }
        }
        return ports;
    }

    int CreatePort(const char* name, unsigned capability, unsigned type) override {
        std::lock_guard lock(mutex_);
        return snd_seq_create_simple_port(seq_, name, capability, type);
    }
    int DeletePort(int own) override {
        std::lock_guard lock(mutex_);
        return snd_seq_delete_simple_port(seq_, own);
    }
    int ConnectFrom(int own, int client, int port) override {
        std::lock_guard lock(mutex_);
        return snd_seq_connect_from(seq_, own, client, port);
    }
    int ConnectTo(int own, int client, int port) override {
        std::lock_guard lock(mutex_);
        return snd_seq_connect_to(seq_, own, client, port);
    }
    // Sequencer addresses hold client and port as bytes. For an input, the peer is the sender and
    // this client's port the receiver; for an output, it is the other way round. The result is
    // libasound's own.
    int Subscribed(int own, int client, int port, bool input) override {
        Subscription query;
        if (query.Get() == nullptr) return -ENOMEM;
        std::lock_guard lock(mutex_);
        const snd_seq_addr_t self{static_cast<unsigned char>(snd_seq_client_id(seq_)),
                                  static_cast<unsigned char>(own)};
        const snd_seq_addr_t peer{static_cast<unsigned char>(client), static_cast<unsigned char>(port)};
        snd_seq_port_subscribe_set_sender(query.Get(), input ? &peer : &self);
        snd_seq_port_subscribe_set_dest(query.Get(), input ? &self : &peer);
        return snd_seq_get_port_subscription(seq_, query.Get());
    }
    int Output(snd_seq_event_t& event) override {
        std::lock_guard lock(mutex_);
        return snd_seq_event_output_direct(seq_, &event);
    }
    int Input(snd_seq_event_t*& event) override {
        std::lock_guard lock(mutex_);
        event = nullptr;
        const int result = snd_seq_event_input(seq_, &event);
        // A success that leaves event null is turned into -EAGAIN, so callers see a single code
        // for nothing waiting.
        return result >= 0 && event == nullptr ? -EAGAIN : result;
    }

    AlsaWaitResult Wait() override {
        // The descriptors are copied under the lock and polled without it, so other threads' calls
        // on the handle are not held up while the reader blocks.
        std::vector<pollfd> fds;
        {
            std::lock_guard lock(mutex_);
            fds = fds_;
        }
        // Slot 0 is the wake pipe. It is filled in here rather than by Recover, which leaves it as
        // a placeholder.
        fds[0] = {wakeRead_.Get(), POLLIN, 0};
        for (;;) {
            // A poll interrupted by a signal is restarted; any other failure returns its errno as
            // Failed.
            if (::poll(fds.data(), fds.size(), -1) >= 0) break;
            if (errno != EINTR) return {AlsaWait::Failed, errno};
        }
        // The wake pipe is looked at before the sequencer's descriptors, so a Wake wins when both
        // are ready. The pipe is non-blocking, so the drain loop ends when read fails on the empty
        // pipe instead of blocking there.
        if (fds[0].revents != 0) {
            // Taken in full: one Woken for every Wake before it.
            char drained[16];
            while (::read(wakeRead_.Get(), drained, sizeof drained) > 0) {
            }
            return {AlsaWait::Woken, 0};
        }
        // Only the sequencer's own slots, from 1 on, are checked for error flags.
        for (std::size_t i = 1; i < fds.size(); ++i)
            if ((fds[i].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return {AlsaWait::DeviceError, 0};
        return {AlsaWait::Ready, 0};
    }

    // Writes one byte per call. A failed write, for instance on a full pipe, is ignored, because
    // the bytes still unread already make the next Wait return Woken.
    void Wake() override {
        const char stop = 1;
        (void)!::write(wakeWrite_.Get(), &stop, 1);
    }

    void Recover() override {
        std::lock_guard lock(mutex_);
        // The count is only an upper bound. The vector is sized for it plus slot 0 and then cut
        // down to the number actually filled, so a zero or negative result leaves only the wake
        // slot.
        const int count = snd_seq_poll_descriptors_count(seq_, POLLIN);
        fds_.assign(static_cast<std::size_t>(count > 0 ? count : 0) + 1, pollfd{-1, 0, 0});
        const int got =
            snd_seq_poll_descriptors(seq_, fds_.data() + 1, static_cast<unsigned>(fds_.size() - 1), POLLIN);
        fds_.resize(static_cast<std::size_t>(got > 0 ? got : 0) + 1);
    }

private:
    std::mutex mutex_;
    snd_seq_t* seq_;
    UniqueFd wakeRead_;
    UniqueFd wakeWrite_;
    std::vector<pollfd> fds_;  // [0] is the wake pipe's place
};

}  // namespace

// On every early return, the pipe ends are still held by the UniqueFd wrappers, which close them.
std::unique_ptr<AlsaSeqIo> OpenAlsaSeq(const char* clientName) {
    if (::access(kSequencerDevice, F_OK) != 0) return nullptr;
    int fds[2];
    // Non-blocking ends let Wait drain the pipe and Wake write to it without blocking; O_CLOEXEC
    // keeps them out of child processes.
    if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) return nullptr;
    UniqueFd wakeRead(fds[0]);
    UniqueFd wakeWrite(fds[1]);
    snd_seq_t* seq = nullptr;
    // With SND_SEQ_NONBLOCK, event input and output return -EAGAIN instead of blocking, as the
    // AlsaSeqIo contract for Input and Output says.
    if (snd_seq_open(&seq, "default", SND_SEQ_OPEN_DUPLEX, SND_SEQ_NONBLOCK) < 0 || seq == nullptr)
        return nullptr;
    snd_seq_set_client_name(seq, clientName);
    // Enlargements are best effort: the kernel may cap them.
    (void)snd_seq_set_client_pool_output(seq, kPoolCells);
    (void)snd_seq_set_client_pool_input(seq, kPoolCells);
    (void)snd_seq_set_output_buffer_size(seq, kOutputBufferBytes);
    (void)snd_seq_set_input_buffer_size(seq, kInputBufferBytes);
    return std::make_unique<AlsaSeqLib>(seq, wakeRead.Release(), wakeWrite.Release());
}

}  // namespace midiport
