// Controller sequences from the synth, through the loopback and the inbox,
// to the parameter reports posted to the registered windows.

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "DevNoticeTarget.h"
#include "DevRig.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Posted = std::vector<std::pair<int, int>>;

struct Case {
    const char* name;
    std::vector<Bytes> messages;
    Posted posted;
};

// Builds a three-byte control change with the channel in the low nibble of the status, so channel
// 9 gives 0xB9. Channels above 15 would spill into the status bits.
Bytes Cc(uint8_t controller, uint8_t value, uint8_t channel = 0) {
    return {static_cast<uint8_t>(0xB0 | channel), controller, value};
}

// Expected reports follow the data entry value: for id 24, 64 gives 50 and 127 gives 100. For id
// 23, 4 posts nothing while 3 does. For id 18, 63 gives 0 and 64 gives 1. For id 22, 21/22 give
// 0/1 and 106/107 give 4/5. RPN selection, data entry LSB (38) and an NRPN MSB other than 0 post
// nothing.
TEST(MDevDescNrpn, ControllerSequencesPostParameterReports) {
    // clang-format off
    const Case cases[] = {
        {"gate time", {Cc(99, 0), Cc(98, 10), Cc(6, 64)}, {{24, 50}}},
        {"gate time max", {Cc(99, 0), Cc(98, 10), Cc(6, 127)}, {{24, 100}}},
        {"range above 3", {Cc(99, 0), Cc(98, 3), Cc(6, 4)}, {}},
        {"range then 3", {Cc(99, 0), Cc(98, 3), Cc(6, 4), Cc(6, 3)}, {{23, 3}}},
        {"on/off", {Cc(99, 0), Cc(98, 2), Cc(6, 63), Cc(6, 64)}, {{18, 0}, {18, 1}}},
        {"latch", {Cc(99, 0), Cc(98, 4), Cc(6, 100)}, {{19, 1}}},
        // clang-format on
        {"type",
         {Cc(99, 0), Cc(98, 7), Cc(6, 21), Cc(6, 22), Cc(6, 106), Cc(6, 107)},
         {{22, 0}, {22, 1}, {22, 4}, {22, 5}}},
        {"no selection", {Cc(6, 64)}, {}},
        {"rpn null", {Cc(99, 0), Cc(98, 2), Cc(101, 127), Cc(100, 127), Cc(6, 64)}, {}},
        {"rpn selected", {Cc(99, 0), Cc(98, 2), Cc(101, 0), Cc(100, 0), Cc(6, 64)}, {}},
        {"back to nrpn keeps the other byte",
         {Cc(99, 0), Cc(98, 2), Cc(101, 0), Cc(100, 0), Cc(98, 10), Cc(6, 64)},
         {{24, 50}}},
        {"data entry lsb", {Cc(99, 0), Cc(98, 10), Cc(38, 64)}, {}},
        {"other nrpn", {Cc(99, 1), Cc(98, 10), Cc(6, 64)}, {}},
        {"any channel", {Cc(99, 0, 9), Cc(98, 10, 15), Cc(6, 64, 3)}, {{24, 50}}},
        {"other messages between",
         {Cc(99, 0), Bytes{0x90, 60, 100}, Cc(98, 10), Bytes{0xC0, 5}, Cc(7, 100), Cc(6, 64)},
         {{24, 50}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh rig for each case, so a parameter number selected in one case cannot reach the
        // next.
        DevRig rig(SimModel::Brontisel);
        ASSERT_TRUE(rig.Connect());
        auto window = std::make_shared<DevNoticeTarget>();
        // The window is registered before anything is sent; reports that arrive earlier would not
        // reach it.
        rig.Dev().AddWnd(*window);
        for (const auto& m : c.messages) rig.Peer().Send(m);
        // Lets the sent bytes pass through the loopback and the inbox before the posts are read.
        rig.Settle();
        EXPECT_EQ(window->TakePosted(), c.posted);
        // Pairs with AddWnd so the window is unregistered before it is destroyed at the end of the
        // iteration.
        rig.Dev().RemoveWnd(*window);
    }
}

// Selecting either byte of one kind ends the other kind. The RPN null pair, 127 on both 101 and
// 100, ends both.
TEST(MDevDescNrpn, EachSelectionEndsTheOtherKind) {
    struct Flags {
        const char* name;
        std::vector<Bytes> messages;
        bool nrpn;
        bool rpn;
    };
    // clang-format off
    const Flags cases[] = {
        {"nrpn lsb ends a running rpn", {Cc(101, 0), Cc(100, 0), Cc(98, 10)}, true, false},
        {"nrpn msb ends a running rpn", {Cc(101, 0), Cc(100, 0), Cc(99, 0)}, true, false},
        {"rpn lsb ends a running nrpn", {Cc(99, 0), Cc(98, 10), Cc(100, 0)}, false, true},
        {"rpn msb ends a running nrpn", {Cc(99, 0), Cc(98, 10), Cc(101, 0)}, false, true},
        {"rpn null ends both", {Cc(99, 0), Cc(98, 10), Cc(101, 127), Cc(100, 127)}, false, false},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DevRig rig(SimModel::Brontisel);
        ASSERT_TRUE(rig.Connect());
        for (const auto& m : c.messages) rig.Peer().Send(m);
        rig.Settle();
        EXPECT_EQ(rig.Dev().GetParamNumbers().IsNrpnActive(), c.nrpn);
        EXPECT_EQ(rig.Dev().GetParamNumbers().IsRpnActive(), c.rpn);
    }
}

// Messages go to Dispatch as a status plus its data bytes. A control change needs two data bytes,
// so one is too few. None of these may change the decoder or post.
TEST(MDevDescNrpn, ShortChannelMessagesAreDropped) {
    DevRig rig(SimModel::Brontisel);
    ASSERT_TRUE(rig.Connect());
    auto window = std::make_shared<DevNoticeTarget>();
    rig.Dev().AddWnd(*window);
    // Straight into the device: a controller with one data byte, a pitch
    // bend with none, an unknown status.
    const uint8_t one[] = {99};
    rig.Dev().Dispatch(0xB0, std::span<const uint8_t>(one, 1));
    rig.Dev().Dispatch(0xE0, {});
    rig.Dev().Dispatch(0xF8, {});
    // The NRPN number stays kNone because the lone 99 was never taken as a selection.
    EXPECT_EQ(rig.Dev().GetParamNumbers().GetNrpnNumber(), MDevParamNumberDecoder::kNone);
    EXPECT_FALSE(rig.Dev().GetParamNumbers().IsNrpnActive());
    EXPECT_TRUE(window->TakePosted().empty());
}

// The third SetParam argument decides whether a program change is announced. A global change is
// announced even with 0.
TEST(MDevDescNotices, ChangedObjectsAreAnnounced) {
    DevRig rig(SimModel::Brontisel);
    ASSERT_TRUE(rig.Connect());
    auto window = std::make_shared<DevNoticeTarget>();
    rig.Dev().AddWnd(*window);
    // GetProgramCopy can return null, hence the assert before use.
    MDevDescProgram* edit = rig.Dev().GetProgramCopy(0);
    ASSERT_NE(edit, nullptr);
    edit->SetParam(24, 10, 1);
    EXPECT_TRUE(edit->IsModified());
    EXPECT_EQ(window->Updated(), 1);
    edit->SetParam(24, 11, 0);
    EXPECT_EQ(window->Updated(), 1) << "a program change without notify is silent";
    rig.Dev().GetGlobalCopy(0)->SetParam(0, 1, 0);
    EXPECT_EQ(window->Updated(), 2) << "every global change is announced";
}

// The notification list has no lock because it is only used on the thread
// that runs the event loop: what arrives on the MIDI thread, a parameter
// report or a whole dump, notifies from there too.
TEST(MDevDescNotices, InputNotifiesOnTheEventLoopsThread) {
    DevRig rig(SimModel::Brontisel);
    ASSERT_TRUE(rig.Connect());
    auto window = std::make_shared<DevNoticeTarget>();
    rig.Dev().AddWnd(*window);
    for (const auto& m : {Cc(99, 0), Cc(98, 10), Cc(6, 64)}) rig.Peer().Send(m);
    // Besides the report, this receives a dump whose global also notifies the window, counted by
    // Updated.
    ASSERT_TRUE(rig.ReceiveAll());
    rig.Settle();
    EXPECT_EQ(window->TakePosted(), (Posted{{24, 50}}));
    EXPECT_GT(window->Updated(), 0) << "the received global announces its values";
    // One thread id is recorded per notice: one for the single posted report plus one per update.
    ASSERT_EQ(window->Threads().size(), static_cast<std::size_t>(window->Updated()) + 1);
    // Every notice must come from the test's thread, which runs the event loop.
    for (const std::thread::id thread : window->Threads()) EXPECT_EQ(thread, std::this_thread::get_id());
    rig.Dev().RemoveWnd(*window);
}

}  // namespace
