// A pass of the event loop given a condition ends as soon as the condition
// holds after what came in (the reply a waiting loop pumps for, routed by a
// task the MIDI thread posted), not when its time is up; without it, or
// while it does not hold, the pass lasts its budget.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "uiservices/wx/CWxUiServices.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(WxUiServicesPass, EndsAsSoonAsItsConditionHoldsAfterAPostedTask) {
    CWxUiServices ui([] { return nullptr; });
    // Long enough that a pass which waited for its time could not be
    // mistaken for one that ended early.
    constexpr auto kBudget = 60s;
    bool replied = false;
    int tests = 0;
    std::atomic<bool> routed{false};
    std::thread wire([&] {
        std::this_thread::sleep_for(20ms);
        ui.Post([&] {
            replied = true;
            routed = true;
        });
    });
    const auto start = Clock::now();
    ui.PumpFor(kBudget, [&] {
        ++tests;
        return replied;
    });
    const auto length = Clock::now() - start;
    wire.join();

    EXPECT_TRUE(routed);
    EXPECT_GE(tests, 1);
    EXPECT_LT(length, kBudget) << "the pass waited out its time after its condition held";
}

TEST(WxUiServicesPass, LastsItsBudgetWhileTheConditionDoesNotHold) {
    CWxUiServices ui([] { return nullptr; });
    int tests = 0;
    std::thread wire([&] {
        std::this_thread::sleep_for(20ms);
        ui.Post([] {});
    });
    const auto start = Clock::now();
    ui.PumpFor(200ms, [&] {
        ++tests;
        return false;
    });
    const auto length = Clock::now() - start;
    wire.join();

    EXPECT_GE(tests, 1) << "the posted task's round never tested the condition";
    EXPECT_GE(length, 200ms);
}

}  // namespace
