// A task another thread posts while a pass of the event loop runs (the MIDI
// thread's input routing during a waiting loop) runs on the pumping thread
// as it arrives, wherever the wait was started: before the main loop runs,
// from a key press, from a call queued to the main loop (a drop's paste), from
// a timer (an editor's commit), each also right after a modal dialog ended
// (the write confirmation comes before every write). The pass still lasts its
// budget, and the thread sleeps meanwhile.
//
// Order, not speed: the second task is posted only once the first has run,
// and both must run before the pass ends. A pass that slept out its time and
// ran the queue only at its end would run the first task there, and the
// second would be posted after the pass. How soon a task runs is measured by
// bench_librarian_wx.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include <X11/keysym.h>
#include <time.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "tests/guitest/RealInput.h"
#include "uiservices/wx/CWxUiServices.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Long beside a thread's wake-up on a loaded machine: the chain of posts
// below fits in it many times over.
constexpr auto kPass = 500ms;
// The second post comes this long after the first ran, when the pass has
// gone back to waiting.
constexpr auto kGap = 50ms;
constexpr std::size_t kPosts = 2;

std::chrono::nanoseconds ThreadCpuTime() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// What the posted tasks and the poster share; a task posted after the pass
// ended may run in a later one, so they hold it, not the test's stack.
struct PostChain {
    std::mutex mutex;
    std::condition_variable changed;
    std::array<bool, kPosts> ran{};
    std::array<std::thread::id, kPosts> ranOn{};
    bool passOver = false;
};

struct PassRecord {
    std::array<bool, kPosts> ranInPass{};
    std::array<std::thread::id, kPosts> ranOn{};
    Clock::duration length{};
    std::chrono::nanoseconds cpu{};
};

// One pass while another thread posts a task, waits until it ran, and posts
// the next.
PassRecord PumpWhilePosting(CWxUiServices& ui) {
    auto chain = std::make_shared<PostChain>();
    std::thread poster([&ui, chain] {
        for (std::size_t i = 0; i < kPosts; ++i) {
            if (i > 0) std::this_thread::sleep_for(kGap);
            ui.Post([chain, i] {
                std::lock_guard lock(chain->mutex);
                chain->ran[i] = true;
                chain->ranOn[i] = std::this_thread::get_id();
                chain->changed.notify_all();
            });
            std::unique_lock lock(chain->mutex);
            chain->changed.wait(lock, [&] { return chain->ran[i] || chain->passOver; });
            if (!chain->ran[i]) return;
        }
    });
    PassRecord record;
    const auto start = Clock::now();
    const auto cpu = ThreadCpuTime();
    ui.PumpFor(kPass);
    record.cpu = ThreadCpuTime() - cpu;
    record.length = Clock::now() - start;
    {
        std::lock_guard lock(chain->mutex);
        record.ranInPass = chain->ran;
        record.ranOn = chain->ranOn;
        chain->passOver = true;
        chain->changed.notify_all();
    }
    poster.join();
    return record;
}

double Ms(std::chrono::nanoseconds span) { return std::chrono::duration<double, std::milli>(span).count(); }

// Starts `wait` in one way of the program's; returns once it ran.
using Starter = std::function<void(const std::function<void()>& wait)>;

void FromTheTestItself(const std::function<void()>& wait) { wait(); }

void FromAQueuedCall(const std::function<void()>& wait) { guitest::RunInLoop(wait); }

void FromATimer(const std::function<void()>& wait) {
    bool done = false;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        wait();
        done = true;
    });
    timer.StartOnce(1);
    ASSERT_TRUE(guitest::Until([&] { return done; }));
}

// A real key press on a shown window.
void FromAKeyPress(const std::function<void()>& wait) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "keys", wxPoint(40, 40), wxSize(300, 200));
    auto* panel = new wxPanel(frame);
    bool done = false;
    panel->Bind(wxEVT_KEY_DOWN, [&](wxKeyEvent& event) {
        if (event.GetKeyCode() != 'K') return event.Skip();
        wait();
        done = true;
    });
    frame->Show();
    panel->SetFocus();
    guitest::Settle();
    guitest::XInput input;
    // Without a window manager the keyboard goes to the window under the
    // pointer.
    input.MoveTo(panel->GetScreenPosition() + wxPoint(50, 50));
    guitest::Settle();
    input.Tap(XK_k);
    EXPECT_TRUE(guitest::Until([&] { return done; }));
    frame->Destroy();
}

// A modal dialog shown and ended first, as the write confirmation is.
std::function<void()> AfterAModalDialog(std::function<void()> wait) {
    return [wait = std::move(wait)] {
        wxDialog dialog(nullptr, wxID_ANY, "Write to Device ...");
        wxTheApp->CallAfter([&dialog] { dialog.EndModal(wxID_OK); });
        dialog.ShowModal();
        wait();
    };
}

TEST(WxUiServicesPass, WhatAnotherThreadPostsRunsAsItArrivesWhereverTheWaitStarted) {
    struct Case {
        const char* name;
        Starter start;
        bool afterModal;
    };
    // clang-format off
    const Case cases[] = {
        {"before the main loop runs", FromTheTestItself, false},
        {"from a key press", FromAKeyPress, false},
        {"from a queued call", FromAQueuedCall, false},
        {"from a timer", FromATimer, false},
        {"after a modal dialog, from a key press", FromAKeyPress, true},
        {"after a modal dialog, from a queued call", FromAQueuedCall, true},
        {"after a modal dialog, from a timer", FromATimer, true},
    };
    // clang-format on
    CWxUiServices ui([] { return nullptr; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PassRecord record;
        std::function<void()> wait = [&] { record = PumpWhilePosting(ui); };
        if (c.afterModal) wait = AfterAModalDialog(wait);
        c.start(wait);
        for (std::size_t i = 0; i < kPosts; ++i) {
            EXPECT_TRUE(record.ranInPass[i]) << "post " << i << " did not run before the pass ended";
            if (record.ranInPass[i]) {
                EXPECT_EQ(record.ranOn[i], std::this_thread::get_id());
            }
        }
        EXPECT_GE(record.length, kPass);
        // A pass that spun would use about all of its time.
        EXPECT_LT(record.cpu, kPass / 3) << "the pumping thread used " << Ms(record.cpu) << " ms";
    }
}

}  // namespace
