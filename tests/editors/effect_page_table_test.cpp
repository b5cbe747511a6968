// The Effect page's tables: item lists, bindings (stored values for what
// the controls show), the Tempo Sync rule and the layout at GTK's sizes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/EffectPageTables.h"
#include "editors/ProgramPageLayout.h"
#include "tests/editors/PageBindingRig.h"

namespace {

using namespace effectpage;
using editorstest::DialChoiceRowRig;
using editorstest::RowOf;
using editorstest::SliderRowRig;
using velktest::RecordingProgram;
using Store = velktest::ParamStore;

// Item lists come from the layout table, as the page shows them.
std::vector<std::string> Items(int id) { return editorstest::ItemsOf(LayoutTable(), id); }

TEST(EffectPageTable, ListsHoldTheItemsInStoredValueOrder) {
    EXPECT_EQ(Items(kModType), (std::vector<std::string>{"Chorus/Flanger", "Ensemble", "Phaser"}));
    EXPECT_EQ(Items(kDelayType), (std::vector<std::string>{"Stereo Delay", "Chorus Delay", "L/R Delay"}));
    // The 15 sync notes run from "1/32" at index 0 to "1/1" at index 14, and "3/16" sits at index
    // 7.
    const auto notes = Items(kSyncNote);
    ASSERT_EQ(notes.size(), 15u);
    EXPECT_EQ(notes.front(), "1/32");
    EXPECT_EQ(notes[7], "3/16");
    EXPECT_EQ(notes.back(), "1/1");
    // Thirty entries each, index = stored value 0..29.
    const auto high = Items(kHighFreqList);
    const auto low = Items(kLowFreqList);
    ASSERT_EQ(high.size(), 30u);
    ASSERT_EQ(low.size(), 30u);
    // Index 14 is also the knob's Shift+click default further below.
    EXPECT_EQ(high[14], "4.50KHz");
    EXPECT_EQ(high[29], "18.0KHz");
    EXPECT_EQ(low[0], "40Hz");
    EXPECT_EQ(low[14], "300Hz");
    EXPECT_EQ(low[29], "1000Hz");
}

TEST(EffectPageTable, ListAndCheckRowsStoreTheirParameters) {
    struct Case {
        int control;
        int param;
    };
    for (const Case c : {Case{kModType, 12}, Case{kDelayType, 9}, Case{kSyncNote, 6}, Case{kTempoSync, 5}}) {
        const PageBinding& row = RowOf(BindingTable(), c.control);
        EXPECT_EQ(row.param, c.param) << c.control;
        // Offset 0 means the selected index or check state is stored unchanged.
        EXPECT_EQ(row.offset, 0) << c.control;
    }
    EXPECT_EQ(RowOf(BindingTable(), kTempoSync).kind, PageBindingKind::Check);
}

// The shown gain is stored plus 64, and the trackbar runs upside down: position = 12 - shown.
// Stored 64 shows "0" at position 12. Typing 12 stores 76, sliding to 24 shows -12 and stores 52,
// and typing 0 stores 64 again.
TEST(EffectPageTable, GainShowsPlusTwelveAtTheTopAndStoresShownPlus64) {
    struct Case {
        int slider;
        int param;
    };
    for (const Case c : {Case{kHighGainSlider, 14}, Case{kLowGainSlider, 16}}) {
        RecordingProgram program;
        program.Preset(c.param, 64);
        SliderRowRig gain(RowOf(BindingTable(), c.slider), program, 0);
        EXPECT_EQ(gain.edit.text, "0");
        EXPECT_EQ(gain.slider.position, 12);
        EXPECT_TRUE(program.stores.empty());
        gain.Type("12");
        // Position 24 is the bottom of the trackbar: shown -12, stored 52.
        gain.Slide(24);  // the bottom of the trackbar
        gain.Type("0");
        EXPECT_EQ(program.stores, (std::vector<Store>{{c.param, 76, 1}, {c.param, 52, 1}, {c.param, 64, 1}}));
        // Typing "0" moves the slider back to the middle, position 12.
        EXPECT_EQ(gain.slider.position, 12);
        // Position 0, the top, shows +12.
        gain.Slide(0);
        EXPECT_EQ(gain.edit.text, "12");  // no plus sign
        gain.Slide(24);
        EXPECT_EQ(gain.edit.text, "-12");
    }
}

TEST(EffectPageTable, PlainSlidersStoreTheShownValue) {
    struct Case {
        int slider;
        int param;
    };
    for (const Case c : {Case{kLfoSpeedSlider, 10}, Case{kDepthSlider, 11}, Case{kDelayTimeSlider, 7},
                         Case{kDelayDepthSlider, 8}}) {
        RecordingProgram program;
        SliderRowRig pair(RowOf(BindingTable(), c.slider), program, 0);
        // 127 is the top of the range, and it stores 127.
        pair.Slide(127);
        // Typing 128 exceeds the range, so the store list still holds only the slide's 127.
        pair.Type("128");  // out of range: nothing
        EXPECT_EQ(program.stores, (std::vector<Store>{{c.param, 127, 1}})) << c.slider;
    }
}

// The high knob edits parameter 13 and the low knob edits 15. In both, the stored value is the
// list index 0..29.
TEST(EffectPageTable, EqFrequencyKnobAndListStoreTheIndex) {
    RecordingProgram program;
    DialChoiceRowRig high(RowOf(BindingTable(), kHighFreqKnob), program, 0, 30);
    DialChoiceRowRig low(RowOf(BindingTable(), kLowFreqKnob), program, 0, 30);
    program.Preset(15, 5);
    EXPECT_EQ(high.knob.defaultValue, 14);  // Shift+click: "4.50KHz"
    // Picking an item from the list also turns the knob to the same index.
    high.Pick(29);                          // "18.0KHz"
    EXPECT_EQ(high.knob.value, 29);
    // Turning to the value already held stores nothing. Only the two later turns reach the
    // program.
    low.Turn(0);  // already 0: the list shows it, nothing stored
    low.Turn(3);
    low.Turn(0);
    EXPECT_EQ(low.list.selection, 0);
    // The stores arrive in call order: the high pick (29), then the low turns to 3 and back to 0.
    EXPECT_EQ(program.stores, (std::vector<Store>{{13, 29, 1}, {15, 3, 1}, {15, 0, 1}}));
}

// In both directions the row being hidden comes first and the row being shown second. With sync
// on, the Delay Time label, slider and edit are hidden and the Sync Note row is shown; with sync
// off, the reverse.
TEST(EffectPageRules, TempoSyncSwapsTheDelayTimeRowForTheSyncNoteRow) {
    using C = ControlChange;
    EXPECT_EQ(TempoSyncChanges(true), (ControlChanges{{kDelayTimeLabel, C::Show, false},
                                                      {kDelayTimeSlider, C::Show, false},
                                                      {kDelayTimeEdit, C::Show, false},
                                                      {kSyncNoteLabel, C::Show, true},
                                                      {kSyncNote, C::Show, true}}));
    EXPECT_EQ(TempoSyncChanges(false), (ControlChanges{{kSyncNoteLabel, C::Show, false},
                                                       {kSyncNote, C::Show, false},
                                                       {kDelayTimeLabel, C::Show, true},
                                                       {kDelayTimeSlider, C::Show, true},
                                                       {kDelayTimeEdit, C::Show, true}}));
}

TEST(EffectPageLayout, NoOverlapAtGtkSizesEitherWayOfTempoSync) {
    for (const bool sync : {false, true}) {
        // Only the controls that the rule turns off are left out, so each state is checked with
        // exactly the controls it shows.
        std::set<int> hidden;
        for (const ControlChange& change : TempoSyncChanges(sync))
            if (!change.on) hidden.insert(change.id);
        EXPECT_EQ(CheckTableLayout(LayoutTable(), kWidthDlu, kHeightDlu, hidden), std::vector<std::string>{})
            << "tempo sync " << sync;
    }
}

}  // namespace
