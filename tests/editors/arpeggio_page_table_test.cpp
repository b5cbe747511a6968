// The Arpeggio page's tables: item lists, bindings, the dependent rules and
// the layout at GTK's sizes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/ArpeggioPageTables.h"
#include "editors/ProgramPageLayout.h"
#include "tests/editors/PageBindingRig.h"

namespace {

using namespace arpeggiopage;
using editorstest::RowOf;
using editorstest::SliderRowRig;
using velktest::RecordingProgram;
using Store = velktest::ParamStore;

// Reads a control's item list out of the page's layout table, so the expected lists are compared
// with exactly what the page displays.
std::vector<std::string> Items(int id) { return editorstest::ItemsOf(LayoutTable(), id); }

// Each item's index is the value stored for it. For example, "Up" at index 0 stores 0 and
// "Trigger" at index 5 stores 5.
TEST(ArpeggioPageTable, ListsHoldTheItemsInStoredValueOrder) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Items(kType), (V{"Up", "Down", "Alternate1", "Alternate2", "Random", "Trigger"}));
    EXPECT_EQ(Items(kResolution), (V{"1/24", "1/16", "1/12", "1/8", "1/6", "1/4"}));
    EXPECT_EQ(Items(kRange), (V{"1 Octave", "2 Octave", "3 Octave", "4 Octave"}));
    EXPECT_EQ(Items(kTargetTimbre), (V{"Both", "Timbre1", "Timbre2"}));
    // Eight items, so the first item, "1", is selection 0. This is the selection that
    // StepButtonChanges receives below.
    EXPECT_EQ(Items(kLastStep), (V{"1", "2", "3", "4", "5", "6", "7", "8"}));
}

// Every row must have offset 0, so a list's selected index or a slider's value goes into the
// parameter unchanged.
TEST(ArpeggioPageTable, EveryControlEditsItsParameter) {
    struct Case {
        int control;
        PageBindingKind kind;
        int param;
    };
    using B = PageBindingKind;
    // clang-format off
    const Case cases[] = {
        {kTempoSlider, B::SliderPair, 17}, {kOnOff, B::OnOffButton, 18}, {kLatch, B::Check, 19},
        {kType, B::Choice, 22},            {kResolution, B::Choice, 25}, {kKeySync, B::Check, 21},
        {kRange, B::Choice, 23},           {kGateSlider, B::SliderPair, 24},
        {kSwingSlider, B::SliderPair, 26}, {kTargetTimbre, B::Choice, 20},
        {kLastStep, B::Choice, 0},         {kFirstStep, B::StepButtons, 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        // RowOf finds the binding row whose control is the given id.
        const PageBinding& row = RowOf(BindingTable(), c.control);
        EXPECT_EQ(row.kind, c.kind) << c.control;
        EXPECT_EQ(row.param, c.param) << c.control;
        EXPECT_EQ(row.offset, 0) << c.control;
    }
    // The First Step row stands for a run of eight step buttons, counted from that row.
    EXPECT_EQ(StepButtonCount(RowOf(BindingTable(), kFirstStep)), 8);
}

// The typed number is stored as it is, but the slider's position need not equal it. Tempo 300 sits
// at position 280, while Swing -100 sits at 0 and Gate 100 at 100.
TEST(ArpeggioPageTable, SlidersStoreTheShownValueWithoutOffset) {
    struct Case {
        int slider;
        int param;
        const char* typed;
        int stored;
        int position;
    };
    for (const Case c : {Case{kTempoSlider, 17, "300", 300, 280}, Case{kSwingSlider, 26, "-100", -100, 0},
                         Case{kGateSlider, 24, "100", 100, 100}}) {
        RecordingProgram program;
        // The preset differs from every typed value, so each typed value must produce a store.
        // Building the rig reads the value and stores nothing, as the empty check shows.
        program.Preset(c.param, 50);
        SliderRowRig pair(RowOf(BindingTable(), c.slider), program, 0);
        EXPECT_TRUE(program.stores.empty());
        pair.Type(c.typed);
        // Each typed value produces exactly one store.
        EXPECT_EQ(program.stores, (std::vector<Store>{{c.param, c.stored, 1}})) << c.slider;
        EXPECT_EQ(program.GetParam(c.param), c.stored) << c.slider;
        EXPECT_EQ(pair.slider.position, c.position) << c.slider;
    }
}

// Only mode 2 turns the label and the list on. Modes 0, 1 and 3 turn both off, and the two always
// get the same flag.
TEST(ArpeggioPageRules, TargetTimbreOnlyInLayerMode) {
    for (const int mode : {0, 1, 2, 3}) {
        const bool on = mode == 2;
        EXPECT_EQ(TargetTimbreChanges(mode), (ControlChanges{{kTargetTimbreLabel, ControlChange::Enable, on},
                                                             {kTargetTimbre, ControlChange::Enable, on}}))
            << mode;
    }
}

TEST(ArpeggioPageRules, LastStepEnablesStepsUpToItsNumber) {
    // Enabled steps 2..8 for each Last Step selection; step 1 is never touched.
    struct Case {
        int selection;
        int lastEnabledStep;  // 1: only step 1
    };
    // Selection n enables steps 2 to n+1. Selection 4 enables steps 2..5 and disables 6..8.
    // Selections -1 and 0 leave only step 1, and 9 is treated like 7, so all eight are enabled.
    for (const Case c : {Case{-1, 1}, Case{0, 1}, Case{1, 2}, Case{4, 5}, Case{7, 8}, Case{9, 8}}) {
        const ControlChanges changes = StepButtonChanges(c.selection);
        // There is one change for each of steps 2 to 8. Step 1 always stays enabled.
        ASSERT_EQ(changes.size(), 7u);
        for (const ControlChange& change : changes) {
            // Step ids run on consecutively from kFirstStep, so kFirstStep + 1 is step 2.
            const int step = change.id - kFirstStep + 1;
            EXPECT_GE(step, 2);
            EXPECT_EQ(change.what, ControlChange::Enable);
            EXPECT_EQ(change.on, step <= c.lastEnabledStep) << c.selection << " step " << step;
        }
    }
}

// CheckTableLayout returns one text per problem it finds. An empty hidden set checks every control
// as visible.
TEST(ArpeggioPageLayout, NoOverlapAtGtkSizes) {
    EXPECT_EQ(CheckTableLayout(LayoutTable(), kWidthDlu, kHeightDlu, {}), std::vector<std::string>{});
}

}  // namespace
