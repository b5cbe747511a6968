// The Effect page on real windows over a recording program.

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/slider.h>

#include "PageGuiSupport.h"
#include "editors/EffectPageTables.h"
#include "editors/wx/CDialogEditPrgTab1.h"
#include "tests/editors/InRangeProgram.h"
#include "tests/support/RecordingProgram.h"

namespace {

using namespace effectpage;
using namespace editorstest;
using velktest::ParamStore;
using velktest::RecordingProgram;

// Fixture for the effect page: each test presets values in a recording program, opens the page,
// then reads back both the controls and the list of stores the page made.
class EffectPageGui : public PageGuiTest {
protected:
    // Pairs whose stored 0 lies outside their range start at its nearer
    // end: the page then stores only what a test changes.
    void SetUp() override {
        // The base setup runs first. The presets into range come before any test's own Preset
        // calls, so a test's values override them.
        PageGuiTest::SetUp();
        PresetEveryPageIntoRange(program_);
    }
    // Tests call Open after their Preset calls, because the page shows what the program holds when
    // it is built. The pump runs pending events before the first check.
    CDialogEditPrgTab1* Open() {
        page_ = new CDialogEditPrgTab1(frame_, program_);
        Pump();
        return page_;
    }
    // Valid only after Open, since page_ stays null until then.
    bool Shown(int id) const { return page_->Control(id)->IsShown(); }

    RecordingProgram program_;
    CDialogEditPrgTab1* page_ = nullptr;
};

// Opening only reads the program: the stores list stays empty while every control shows its
// preset. The gain presets 76 and 52 appear as the ends, 12 and -12.
TEST_F(EffectPageGui, OpeningStoresNothingAndShowsTheProgram) {
    program_.Preset(12, 2);   // Phaser
    program_.Preset(14, 76);  // High gain +12
    program_.Preset(16, 52);  // Low gain -12
    program_.Preset(13, 29);
    program_.Preset(10, 100);
    Open();
    EXPECT_TRUE(program_.stores.empty());
    EXPECT_EQ(page_->ControlAs<wxChoice>(kModType)->GetStringSelection(), "Phaser");
    EXPECT_EQ(page_->ControlAs<wxTextCtrl>(kHighGainEdit)->GetValue(), "12");
    // The gain slider runs opposite to the gain: its value 0 is the highest gain, 12.
    EXPECT_EQ(page_->ControlAs<wxSlider>(kHighGainSlider)->GetValue(), 0);  // the top
    EXPECT_EQ(page_->ControlAs<wxTextCtrl>(kLowGainEdit)->GetValue(), "-12");
    // The knob and the list show the same item index as the stored 29.
    EXPECT_EQ(page_->ControlAs<CDial>(kHighFreqKnob)->GetValue(), 29);
    EXPECT_EQ(page_->ControlAs<wxChoice>(kHighFreqList)->GetStringSelection(), "18.0KHz");
    EXPECT_EQ(page_->ControlAs<wxTextCtrl>(kLfoSpeedEdit)->GetValue(), "100");
    SaveShot(*page_, "effect_page");
}

// With param 5 at 1, the sync note controls take the place of the delay time controls; unchecking
// swaps them back.
TEST_F(EffectPageGui, TempoSyncCheckedAtStartShowsSyncNoteAndUncheckingSwapsBack) {
    program_.Preset(5, 1);
    program_.Preset(6, 8);  // "1/4"
    program_.Preset(7, 90);
    Open();
    EXPECT_TRUE(Shown(kSyncNoteLabel));
    EXPECT_TRUE(Shown(kSyncNote));
    EXPECT_FALSE(Shown(kDelayTimeLabel));
    EXPECT_FALSE(Shown(kDelayTimeSlider));
    EXPECT_FALSE(Shown(kDelayTimeEdit));
    EXPECT_EQ(CheckWindowLayout(*page_), std::vector<std::string>{});
    SaveShot(*page_, "effect_page_tempo_sync");
    // The qualified call runs this class's own version, not an override. It answers 1 while sync
    // is checked.
    EXPECT_EQ(page_->CDialogEditPrgTab1::UpdateTempoSyncControls(), 1);

    UserCheck(page_->Control(kTempoSync), false);
    // Unchecking makes exactly one store. Swapping the controls stores neither the sync note nor
    // the delay time.
    EXPECT_EQ(program_.stores, (std::vector<ParamStore>{{5, 0, 1}}));
    EXPECT_FALSE(Shown(kSyncNote));
    EXPECT_TRUE(Shown(kDelayTimeSlider));
    EXPECT_TRUE(Shown(kDelayTimeLabel));
    EXPECT_EQ(program_.GetParam(6), 8);
    EXPECT_EQ(program_.GetParam(7), 90);
    EXPECT_EQ(CheckWindowLayout(*page_), std::vector<std::string>{});
}

// The cases run in order on one page, so each acts on the state the earlier ones left. Each case
// must make exactly the one store it names.
TEST_F(EffectPageGui, EachKindOfControlStoresItsParameter) {
    Open();
    struct Case {
        const char* what;
        std::function<void()> act;
        ParamStore expected;
    };
    // clang-format off
    const Case cases[] = {
        {"MOD FX Type", [&] { UserSelect(page_->Control(kModType), 1); }, {12, 1, 1}},
        {"DELAY Type", [&] { UserSelect(page_->Control(kDelayType), 2); }, {9, 2, 1}},
        {"Tempo Sync", [&] { UserCheck(page_->Control(kTempoSync), true); }, {5, 1, 1}},
        {"Sync Note", [&] { UserSelect(page_->Control(kSyncNote), 14); }, {6, 14, 1}},
        {"Effect Depth slider", [&] { UserSlide(page_->Control(kDepthSlider), 127); }, {11, 127, 1}},
        {"High gain typed", [&] { UserType(page_->Control(kHighGainEdit), "12"); }, {14, 76, 1}},
        {"Low gain slid to the top", [&] { UserSlide(page_->Control(kLowGainSlider), 0); }, {16, 76, 1}},
        {"High frequency list", [&] { UserSelect(page_->Control(kHighFreqList), 29); }, {13, 29, 1}},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Emptying the recording before each action lets the check see only that case's store.
        program_.Clear();
        c.act();
        EXPECT_EQ(program_.stores, std::vector<ParamStore>{c.expected}) << c.what;
    }
    // After the loop the knob has followed the list pick to 29. The low gain edit shows 12 because
    // its slider was moved to 0, its top, which stores 76.
    EXPECT_EQ(page_->ControlAs<CDial>(kHighFreqKnob)->GetValue(), 29);
    EXPECT_EQ(page_->ControlAs<wxTextCtrl>(kLowGainEdit)->GetValue(), "12");
}

// A shifted click on the low frequency knob stores 14, shown as 300Hz, and moves the focus to the
// knob's list. A plain click on the high knob also hands the focus to its list.
TEST_F(EffectPageGui, ShiftClickOnAnEqKnobStoresTheMiddleAndFocusesItsList) {
    program_.Preset(15, 3);
    Open();
    UserClick(page_->Control(kLowFreqKnob), true);
    // Pending events must run before the focus is read.
    Pump();
    EXPECT_EQ(program_.stores, (std::vector<ParamStore>{{15, 14, 1}}));
    EXPECT_EQ(page_->ControlAs<wxChoice>(kLowFreqList)->GetStringSelection(), "300Hz");
    EXPECT_EQ(wxWindow::FindFocus(), page_->Control(kLowFreqList));
    UserClick(page_->Control(kHighFreqKnob));
    Pump();
    EXPECT_EQ(wxWindow::FindFocus(), page_->Control(kHighFreqList));
}

// An EQ frequency stored beyond the list (from a file): the knob shows the
// last item, the list none, and the program keeps its value until the user
// picks an item, the last one too.
TEST_F(EffectPageGui, AnEqFrequencyBeyondTheListIsKeptUntilAnItemIsPicked) {
    // 40 lies past the list, whose last index is 29, the value the knob shows.
    program_.Preset(13, 40);
    Open();
    EXPECT_EQ(page_->ControlAs<wxChoice>(kHighFreqList)->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(page_->ControlAs<CDial>(kHighFreqKnob)->GetValue(), 29);
    EXPECT_TRUE(program_.stores.empty());
    // Picking index 29 stores even though the knob already showed 29, because the program still
    // held 40.
    UserSelect(page_->Control(kHighFreqList), 29);
    EXPECT_EQ(program_.stores, (std::vector<ParamStore>{{13, 29, 1}}));
}

// Each preset gives the widest text its control can show. Layout and texts are checked in the
// normal state and again with tempo sync on.
TEST_F(EffectPageGui, WindowsDoNotOverlapNorCropTheWidestTexts) {
    for (const int id : {7, 8, 10, 11}) program_.Preset(id, 127);
    program_.Preset(14, 52);  // -12
    program_.Preset(16, 52);
    program_.Preset(12, 0);   // "Chorus/Flanger"
    program_.Preset(9, 1);    // "Chorus Delay"
    program_.Preset(13, 29);  // "18.0KHz"
    program_.Preset(15, 29);  // "1000Hz"
    Open();
    EXPECT_EQ(CheckWindowLayout(*page_), std::vector<std::string>{});
    EXPECT_EQ(CheckWindowTexts(*page_), std::vector<std::string>{});
    // Checking tempo sync swaps in the sync note controls, so that state is checked for layout as
    // well.
    UserCheck(page_->Control(kTempoSync), true);
    UserSelect(page_->Control(kSyncNote), 7);  // "3/16"
    EXPECT_EQ(CheckWindowLayout(*page_), std::vector<std::string>{});
    EXPECT_EQ(CheckWindowTexts(*page_), std::vector<std::string>{});
}

}  // namespace
