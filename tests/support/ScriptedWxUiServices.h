#pragma once
// The scripted user-interface services for tests on real windows: answers,
// timers and the clock as ScriptedUiServices script them, but the posted
// tasks go through wx's event queue (wxApp::CallAfter), as the program's
// own services post them. What a rig routes and what a window posts then run
// in one order, wherever wx dispatches its pending events (a pass of the
// event loop, a modal loop, a yield); running the event loop processes them.

#include <atomic>
#include <cstddef>
#include <memory>
#include <utility>

#include <wx/app.h>

#include "tests/support/ScriptedUiServices.h"

namespace velktest {

class ScriptedWxUiServices final : public ScriptedUiServices {
public:
    void Post(Task task) override {
        if (!wxTheApp) return;
        // Counted by counters the tasks own a share of: a task run after the
        // services went reaches nothing of them.
        ++counts_->posted;
        wxTheApp->CallAfter([counts = counts_, task = std::move(task)] {
            ++counts->ran;
            task();
        });
    }
    // Processes wx's pending events; the count of posted tasks among them.
    int RunPending() override {
        const int before = counts_->ran.load();
        if (wxTheApp) wxTheApp->ProcessPendingEvents();
        return counts_->ran.load() - before;
    }
    std::size_t Pending() const override {
        return static_cast<std::size_t>(counts_->posted.load() - counts_->ran.load());
    }

private:
    struct Counts {
        std::atomic<int> posted{0};
        std::atomic<int> ran{0};
    };
    std::shared_ptr<Counts> counts_ = std::make_shared<Counts>();
};

}  // namespace velktest
