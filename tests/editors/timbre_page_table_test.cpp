// The Timbre page's tables: which parameter each control stores for both
// timbres, the values its pairs store and show, and its layout in every
// state of its rules.

#include <gtest/gtest.h>

#include "editors/ProgramPageLayout.h"
#include "editors/TimbrePageTable.h"
#include "tests/support/RecordingProgram.h"
#include "tests/editors/SynthPageTestSupport.h"

namespace {

using namespace timbrepage;
using synthpagetest::HeadlessEnvelope;
using synthpagetest::HeadlessSliderPair;
using velktest::RecordingProgram;
using Store = velktest::ParamStore;

// Every test reaches a control's binding through this lookup. The binding's `param` is an offset
// that is added to the base of either timbre.
const PageBinding& Row(int control) { return synthpagetest::RowOf(Bindings(), control); }

// Both timbres must bind the same offsets, 0 through 64, except five. That gives 60 ids per base.
// A multiset is used so that a parameter bound by two controls shows up as a duplicate and fails
// the comparison.
TEST(TimbrePageTable, BindsEachTimbreParameterOnceExceptTheFiveWithoutControl) {
    for (const int base : {kTimbre1Base, kTimbre2Base}) {
        std::multiset<int> expected;
        for (int offset = 0; offset < 65; ++offset)
            if (offset != 0 && offset != 5 && offset != 27 && offset != 31 && offset != 33)
                expected.insert(base + offset);
        EXPECT_EQ(synthpagetest::StoredIds(Bindings(), base), expected) << "base " << base;
    }
}

// Timbre 2's ids are its base plus the row offset. Building the envelope stores nothing. Typing
// 100 into the release edit stores exactly one value at id 135.
TEST(TimbrePageTable, Timbre2StoresVoiceAssign94AmpRelease135LastDestination155) {
    EXPECT_EQ(kTimbre2Base + Row(kVoiceAssignList).param, 94);
    EXPECT_EQ(kTimbre2Base + Row(kPatchDestinationLists[3]).param, 155);

    RecordingProgram program;
    HeadlessEnvelope amp(Row(kAmpEgGraph), program, kTimbre2Base);
    EXPECT_TRUE(program.stores.empty());
    amp.edits[3].text = "100";
    amp.group.OnReleaseEdit();
    EXPECT_EQ(program.stores, (std::vector<Store>{{135, 100, 1}}));
    // Out of range: nothing.
    amp.edits[0].text = "200";
    // An attack of 200 is out of range, so the store count stays at 1.
    amp.group.OnAttackEdit();
    EXPECT_EQ(program.stores.size(), 1u);
}

// Patch k puts its destination, source and intensity at 53, 54 and 55 plus 3k. For k = 3 these are
// 62, 63 and 64, the last offset of the timbre range.
TEST(TimbrePageTable, VirtualPatchesUseThreeOffsetsPerPatch) {
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(Row(kPatchSourceLists[k]).param, 54 + 3 * k);
        EXPECT_EQ(Row(kPatchIntensitySliders[k]).param, 55 + 3 * k);
        EXPECT_EQ(Row(kPatchIntensitySliders[k]).partner, kPatchIntensityEdits[k]);
        EXPECT_EQ(Row(kPatchDestinationLists[k]).param, 53 + 3 * k);
    }
}

// Every binding must name controls that exist in the layout, and no control id may appear twice.
TEST(TimbrePageTable, EveryBindingFindsItsControlsAndEveryIdIsUnique) {
    EXPECT_EQ(synthpagetest::BindingControlMismatches(Layout(), Bindings()), std::vector<std::string>{});
    EXPECT_EQ(synthpagetest::DuplicateIds(Layout()), std::vector<int>{});
}

TEST(TimbrePageTable, SettingUpEveryPairStoresNothingAndTypingStoresOnce) {
    for (const int base : {kTimbre1Base, kTimbre2Base})
        EXPECT_EQ(synthpagetest::PairStoreProblems(Bindings(), base), std::vector<std::string>{})
            << "base " << base;
}

// Each stored value is the shown value plus the row's offset. Transpose −24 gives 40, so its
// offset is 64. Tune −50 gives 14 and Bend Range 12 gives 76, also offset 64. Unison detune has
// offset 0.
TEST(TimbrePageTable, PairsStoreShownPlusOffset) {
    struct Case {
        int slider;
        const char* typed;
        int stored;
    };
    // clang-format off
    const Case cases[] = {
        {kTransposeSlider, "-24", 40}, {kTransposeSlider, "24", 88},
        {kUnisonDetuneSlider, "99", 99}, {1161, "-50", 14},  // Tune
        {1167, "12", 76},                                 // Bend Range
        {kPanpotSlider, "L63", 1},     {kPanpotSlider, "R63", 127},
    };
    // clang-format on
    for (const Case& c : cases) {
        RecordingProgram program;
        const PageBinding& row = Row(c.slider);
        // The preset shows 1, and no case types 1, so every typed value differs from what is
        // shown.
        program.Preset(kTimbre1Base + row.param, 1 + row.offset);
        HeadlessSliderPair pair(row, program, kTimbre1Base);
        pair.Type(c.typed);
        // Exactly one store is expected, with a count of 1, at timbre 1's id for the control.
        EXPECT_EQ(program.stores, (std::vector<Store>{{kTimbre1Base + row.param, c.stored, 1}})) << c.typed;
    }
}

TEST(TimbrePageTable, PanpotShowsCentreAndBothSides) {
    // Panpot shows the stored value's distance from 64. For example, 60 is 4 to the left, shown as
    // "L4". 64 itself shows "CNT".
    const std::pair<int, const char*> cases[] = {{64, "CNT"}, {1, "L63"}, {127, "R63"}, {60, "L4"}};
    for (const auto& [stored, text] : cases) {
        RecordingProgram program;
        program.Preset(kTimbre2Base + Row(kPanpotSlider).param, stored);
        HeadlessSliderPair pair(Row(kPanpotSlider), program, kTimbre2Base);
        EXPECT_EQ(pair.edit.text, text);
    }
}

// The 64 wave names each begin with a two-digit number and a colon.
TEST(TimbrePageTable, KarvListNumbersItsWavesFrom01To64) {
    const PageControl* karv = FindControl(Layout(), kKarvList);
    ASSERT_NE(karv, nullptr);
    ASSERT_EQ(karv->items.size(), 64u);
    for (int i = 0; i < 64; ++i) {
        const std::string text = karv->items[i];
        // Indices 0 to 8 get a leading zero, so i = 8 gives "09:" and i = 9 gives "10:".
        const std::string number = (i < 9 ? "0" : "") + std::to_string(i + 1) + ":";
        EXPECT_EQ(text.substr(0, 3), number);
    }
    EXPECT_STREQ(karv->items[34], "35:Endless");
    EXPECT_STREQ(karv->items[63], "64:Voice4");
}

// Checks overlaps in every combination that the oscillator wave and LFO sync controls can switch
// the layout into.
TEST(TimbrePageTable, NoControlsOverlapInAnyStateOfTheRules) {
    EXPECT_EQ(synthpagetest::LayoutProblemsInEveryRuleState(Layout(), kPageWidth, kPageHeight, kOsc1WaveIds,
                                                            kLfo1SyncIds, kLfo2SyncIds),
              std::vector<std::string>{});
}

}  // namespace
