// The Vocoder page's tables: which parameter each control stores, the
// values its lists, pairs and knobs store and show, and its layout in every
// state of its rules.

#include <gtest/gtest.h>

#include "editors/ProgramPageLayout.h"
#include "editors/VocoderPageTable.h"
#include "tests/support/RecordingProgram.h"
#include "tests/editors/SynthPageTestSupport.h"

namespace {

using namespace vocoderpage;
using synthpagetest::HeadlessDialPair;
using synthpagetest::HeadlessSliderPair;
using synthpagetest::ItemOf;
using velktest::RecordingProgram;
using Store = velktest::ParamStore;

// Vocoder rows use the single base kParamBase instead of a per-timbre base.
const PageBinding& Row(int control) { return synthpagetest::RowOf(Bindings(), control); }

// The range 158 to 241 holds 84 ids. The eight without a control (158, 161, 163, 190 and 192–195)
// leave 76 that must each be bound once.
TEST(VocoderPageTable, BindsEachVocoderParameterOnceExceptThoseWithoutControl) {
    std::multiset<int> expected;
    for (int id = 158; id <= 241; ++id)
        if (id != 158 && id != 161 && id != 163 && id != 190 && !(id >= 192 && id <= 195))
            expected.insert(id);
    EXPECT_EQ(synthpagetest::StoredIds(Bindings(), kParamBase), expected);
}

TEST(VocoderPageTable, EveryBindingFindsItsControlsAndEveryIdIsUnique) {
    EXPECT_EQ(synthpagetest::BindingControlMismatches(Layout(), Bindings()), std::vector<std::string>{});
    EXPECT_EQ(synthpagetest::DuplicateIds(Layout()), std::vector<int>{});
}

// A list's stored value is not always its item's index. For example, Formant Shift "−2" stores 4
// and "+1" stores 1. For the KARV list, item "64:Voice4" stores 63, one less than its number.
TEST(VocoderPageTable, ListsStoreTheirItemsValues) {
    struct Case {
        int list;
        const char* item;
        int id, stored;
    };
    // clang-format off
    const Case cases[] = {
        {kFormantShiftList, "-2", 181, 4},          {kFormantShiftList, "+1", 181, 1},
        {kFcModSourceList, "AMP EG", 184, 1},       {kFcModSourceList, "Modulation Wheel", 184, 7},
        {kVoiceAssignList, "Unison", 159, 2},       {kKarvList, "64:Voice4", 172, 63},
        {kLfo2SyncNoteList, "1/32", 209, 14},       {kOsc1WaveList, "Audio In", 169, 7},
    };
    // clang-format on
    for (const Case& c : cases) {
        const PageBinding& row = Row(c.list);
        // ItemOf gives a negative value for an item the list lacks. The ASSERT then ends the whole
        // test.
        const int item = ItemOf(Layout(), c.list, c.item);
        ASSERT_GE(item, 0) << c.item;
        EXPECT_EQ(kParamBase + row.param, c.id) << c.item;
        EXPECT_EQ(ChoiceStoredValue(row, item), c.stored) << c.item;
    }
    // A stored 3 selects "LFO2"; a stored 0 selects nothing.
    EXPECT_EQ(ChoiceItemOf(Row(kFcModSourceList), 3), ItemOf(Layout(), kFcModSourceList, "LFO2"));
    // The mapping back from a stored value is also checked. A value that no item stores maps to
    // −1.
    EXPECT_EQ(ChoiceItemOf(Row(kFcModSourceList), 0), -1);
}

TEST(VocoderPageTable, SettingUpEveryPairStoresNothingAndTypingStoresOnce) {
    EXPECT_EQ(synthpagetest::PairStoreProblems(Bindings(), kParamBase), std::vector<std::string>{});
}

// Tune, Transpose and Bend Range store the shown value plus 64. EF Sense accepts "hold" in any
// letter case and stores 127. Hold levels are six hex digits shifted left by 8 bits, so "000100"
// stores 0x00010000.
TEST(VocoderPageTable, PairsStoreWhatTheyShowWithTheirOffsets) {
    struct Case {
        int slider;
        const char* typed;
        int id, stored;
    };
    // clang-format off
    const Case cases[] = {
        {1033, "-50", 165, 14},  {1033, "50", 165, 114},   // Tune
        {1032, "-24", 167, 40},                            // Transpose
        {1036, "12", 166, 76},                             // Bend Range
        {kUnisonDetuneSlider, "99", 164, 99},
        {kEfSenseSlider, "hold", 186, 127},                // any case
        {kEfSenseSlider, "HoLd", 186, 127},
        {kChannelLevelSliders[7], "127", 217, 127},        // stored as shown
        {kHoldLevelSliders[0], "7FFFFF", 226, 0x7FFFFF00},
        {kHoldLevelSliders[15], "000100", 241, 0x00010000},
    };
    // clang-format on
    for (const Case& c : cases) {
        RecordingProgram program;
        const PageBinding& row = Row(c.slider);
        // The preset puts the shown value at 1, so each typed value makes a change.
        program.Preset(kParamBase + row.param, 1 + row.offset);  // away from both ends
        HeadlessSliderPair pair(row, program, kParamBase);
        pair.Type(c.typed);
        EXPECT_EQ(program.stores, (std::vector<Store>{{c.id, c.stored, 1}})) << c.typed;
    }
}

// The stored 0x12345600 shows as "123456", with its low byte dropped.
TEST(VocoderPageTable, HoldLevelRejectsTextThatIsNotHexAndShowsSixDigits) {
    RecordingProgram program;
    program.Preset(226, 0x12345600);
    HeadlessSliderPair pair(Row(kHoldLevelSliders[0]), program, kParamBase);
    EXPECT_EQ(pair.edit.text, "123456");
    // Non-hex digits, empty text, a sign and a leading space are each rejected without a store.
    for (const char* text : {"12G456", "", "-1", " 10"}) pair.Type(text);
    EXPECT_TRUE(program.stores.empty());
    // The largest level stands at the top (position 0).
    pair.Type("7FFFFF");
    EXPECT_EQ(pair.slider.position, 0);
}

// Ids 210 and 186 are channel 1's level and EF Sense. Setting up both pairs must only show values,
// not store any.
TEST(VocoderPageTable, ChannelLevelsHave127AtTheTopAndEfSenseShowsHold) {
    RecordingProgram program;
    program.Preset(210, 127);
    program.Preset(186, 127);
    HeadlessSliderPair level(Row(kChannelLevelSliders[0]), program, kParamBase);
    HeadlessSliderPair sense(Row(kEfSenseSlider), program, kParamBase);
    EXPECT_EQ(level.slider.position, 0);
    EXPECT_EQ(level.edit.text, "127");
    EXPECT_EQ(sense.edit.text, "Hold");
    EXPECT_TRUE(program.stores.empty());
}

// Channels 1 to 8 pan at ids 218 to 225. A stored 100 shows "R36", because 100 − 64 = 36. The
// three typed texts store 1, 64 and 127, in that order.
TEST(VocoderPageTable, PanKnobsStoreLeftCentreAndRight) {
    for (int n = 0; n < 8; ++n) {
        RecordingProgram program;
        program.Preset(218 + n, 100);
        HeadlessDialPair pan(Row(kChannelPanKnobs[n]), program, kParamBase);
        EXPECT_EQ(pan.edit.text, "R36");
        EXPECT_EQ(pan.knob.defaultValue, 0);  // Shift+click centres it
        pan.Type("L63");
        pan.Type("CNT");
        pan.Type("R63");
        EXPECT_EQ(program.stores, (std::vector<Store>{{218 + n, 1, 1}, {218 + n, 64, 1}, {218 + n, 127, 1}}))
            << "channel " << n + 1;
    }
}

// Uses the same rule-state overlap check as the Timbre page, fed with this page's own wave and
// sync id sets.
TEST(VocoderPageTable, NoControlsOverlapInAnyStateOfTheRules) {
    EXPECT_EQ(synthpagetest::LayoutProblemsInEveryRuleState(Layout(), kPageWidth, kPageHeight, kOsc1WaveIds,
                                                            kLfo1SyncIds, kLfo2SyncIds),
              std::vector<std::string>{});
}

}  // namespace
