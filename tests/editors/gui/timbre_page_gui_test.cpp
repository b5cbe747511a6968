// The Timbre page on real windows, for both timbres: created from a program
// it stores nothing, each kind of control stores its own parameter, the
// rules enable, show and relabel what they should, and nothing overlaps.

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/slider.h>
#include <wx/textctrl.h>

#include <functional>

#include "SynthPageGuiSupport.h"
#include "controls/wx/CWiredPts.h"
#include "editors/TimbrePageTable.h"
#include "editors/wx/CDialogEditPrgTab3.h"
#include "editors/wx/CWxSynthPageRules.h"
#include "tests/editors/InRangeProgram.h"
#include "tests/support/RecordingProgram.h"

namespace {

using namespace editorstest;
using velktest::ParamStore;
using velktest::RecordingProgram;
using namespace timbrepage;

// Opens the Timbre page (CDialogEditPrgTab3) for a timbre base on the test frame and checks it
// against a RecordingProgram that logs each store. SetUp presets every parameter into range; a
// test presets what it needs, calls Open, which builds the page and pumps events, and then acts
// through simulated user input. The stored ids are absolute. From the cases, kTimbre2Base + 9
// stores at 102, so kTimbre2Base is 93; the AMP EG release, kTimbre1Base + 42, stores at 70, so
// kTimbre1Base is 28. Open overwrites page_, so a test that opens twice destroys the first page
// itself.
class TimbrePageGui : public PageGuiTest {
protected:
    // Pairs whose stored 0 lies outside their range start at its nearer
    // end: the page then stores only what a test changes.
    void SetUp() override {
        PageGuiTest::SetUp();
        PresetEveryPageIntoRange(program_);
    }
    CDialogEditPrgTab3& Open(int base) {
        // The page reads the program while it is built, so every Preset must come before Open.
        page_ = new CDialogEditPrgTab3(frame_, program_, base);
        Pump();
        return *page_;
    }

    RecordingProgram program_;
    CDialogEditPrgTab3* page_ = nullptr;
};

TEST_F(TimbrePageGui, CreatingEitherTimbreShowsTheProgramAndStoresNothing) {
    // Both timbres use the same offsets; each pass presets them at its own base.
    for (const int base : {kTimbre1Base, kTimbre2Base}) {
        program_.Preset(base + 1, 2);    // Unison
        program_.Preset(base + 11, 5);   // KARV
        // The list item equals the stored value here: 63 selects item 63.
        program_.Preset(base + 14, 63);  // "64:Voice4"
        program_.Preset(base + 46, 1);   // LFO 1 tempo sync
        // Offset 64: 40 - 64 = -24.
        program_.Preset(base + 9, 40);   // Transpose -24
        // 1 - 64 = -63, shown as L63.
        program_.Preset(base + 30, 1);   // Panpot L63
        // The release shows both in its edit and in the envelope graph.
        program_.Preset(base + 42, 77);  // AMP EG release
        program_.Preset(base + 62, 7);   // last destination
        CDialogEditPrgTab3& page = Open(base);
        EXPECT_TRUE(program_.stores.empty()) << "base " << base;
        EXPECT_EQ(synthpage::SelectionOf(page, kVoiceAssignList), 2);
        EXPECT_EQ(synthpage::SelectionOf(page, kOsc1WaveList), 5);
        EXPECT_EQ(synthpage::SelectionOf(page, kKarvList), 63);
        EXPECT_EQ(synthpage::SelectionOf(page, kPatchDestinationLists[3]), 7);
        EXPECT_EQ(page.ControlAs<wxTextCtrl>(kTransposeEdit)->GetValue(), "-24");
        EXPECT_EQ(page.ControlAs<wxTextCtrl>(kPanpotEdit)->GetValue(), "L63");
        EXPECT_EQ(page.ControlAs<wxTextCtrl>(kAmpEgEdits[3])->GetValue(), "77");
        EXPECT_EQ(page.ControlAs<CWiredPts>(kAmpEgGraph)->GetRelease(), 77);
        // The rules already hold for what was loaded.
        EXPECT_TRUE(page.Control(kKarvList)->IsShown());
        EXPECT_TRUE(page.Control(kLfo1SyncNoteList)->IsShown());
        EXPECT_FALSE(page.Control(kLfo2SyncNoteList)->IsShown());
        EXPECT_TRUE(page.Control(kUnisonDetuneSlider)->IsEnabled());
        SaveShot(page, base == kTimbre1Base ? "timbre1_page_karv_sync" : "timbre2_page_karv_sync");
        // Destroyed before the next pass so only one Timbre page is on the frame.
        page.Destroy();
        Pump();
    }
}

TEST_F(TimbrePageGui, Timbre2ControlsOfEachKindStoreTheirOwnParameter) {
    // 64 puts Transpose at 0 and Panpot at centre, so the slide and the typing below change the
    // values.
    program_.Preset(kTimbre2Base + 9, 64);   // Transpose 0
    program_.Preset(kTimbre2Base + 30, 64);  // Panpot CNT
    CDialogEditPrgTab3& page = Open(kTimbre2Base);
    SaveShot(page, "timbre2_page");
    // Slider position 0 is the -24 end, stored as 40, and typed L63 stores 1; each other case
    // stores the item, the check state or the typed number.
    struct Case {
        const char* what;
        std::function<void()> act;
        ParamStore expected;
    };
    // clang-format off
    const Case cases[] = {
        {"voice assign Poly", [&] { UserSelect(page.Control(kVoiceAssignList), 1); }, {94, 1, 1}},
        {"OSC 1 wave KARV", [&] { UserPickWave(page.Control(kOsc1WaveList), 5); }, {104, 5, 1}},
        {"LFO 2 wave Sine", [&] { UserPickWave(page.Control(kLfo2WaveList), 2); }, {142, 2, 1}},
        {"AMP EG Reset", [&] { UserCheck(page.Control(kAmpEgReset), true); }, {95, 1, 1}},
        {"Distortion", [&] { UserCheck(page.Control(kDistortionCheck), true); }, {125, 1, 1}},
        {"Transpose slid to -24", [&] { UserSlide(page.Control(kTransposeSlider), 0); }, {102, 40, 1}},
        {"Panpot typed L63", [&] { UserType(page.Control(kPanpotEdit), "L63"); }, {123, 1, 1}},
        {"AMP EG release typed", [&] { UserType(page.Control(kAmpEgEdits[3]), "100"); }, {135, 100, 1}},
        {"last destination", [&] { UserSelect(page.Control(kPatchDestinationLists[3]), 7); }, {155, 7, 1}},
        {"LFO 1 tempo sync", [&] { UserCheck(page.Control(kLfo1TempoSync), true); }, {139, 1, 1}},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The cases share the page and run in order; clearing keeps only the current case's
        // stores.
        program_.Clear();
        c.act();
        EXPECT_EQ(program_.stores, std::vector<ParamStore>{c.expected}) << c.what;
    }
    // Out of range for an envelope: nothing.
    program_.Clear();
    UserType(page.Control(kAmpEgEdits[0]), "200");
    EXPECT_TRUE(program_.stores.empty());
}

TEST_F(TimbrePageGui, DraggingTheAmpEnvelopeFillsItsEditsAndStoresEachChange) {
    CDialogEditPrgTab3& page = Open(kTimbre1Base);
    auto* graph = page.ControlAs<CWiredPts>(kAmpEgGraph);
    ASSERT_NE(graph, nullptr);
    graph->SetDecay(30);  // what a drag does: the graph's change notice
    graph->SetRelease(90);
    // Each graph change stores at once, in call order: decay at 28 + 40 = 68 and release at 28 +
    // 42 = 70.
    EXPECT_EQ(program_.stores, (std::vector<ParamStore>{{68, 30, 1}, {70, 90, 1}}));
    EXPECT_EQ(page.ControlAs<wxTextCtrl>(kAmpEgEdits[1])->GetValue(), "30");
    EXPECT_EQ(page.ControlAs<wxTextCtrl>(kAmpEgEdits[3])->GetValue(), "90");
}

TEST_F(TimbrePageGui, VoiceAssignEnablesTriggerModeAndUnisonDetune) {
    CDialogEditPrgTab3& page = Open(kTimbre1Base);
    const int trigger[] = {kTriggerModeLabel, kTriggerModeList};
    const int detune[] = {kUnisonDetuneLabel, kUnisonDetuneSlider, kUnisonDetuneEdit};
    struct Case {
        int item;
        bool trigger, detune;
    };
    // Each case selects one item and checks both groups: Poly (1) disables both, item 0 enables
    // only the trigger mode, and Unison (2) enables both.
    for (const Case c : {Case{1, false, false}, Case{0, true, false}, Case{2, true, true}}) {
        UserSelect(page.Control(kVoiceAssignList), c.item);
        EXPECT_EQ(EnabledMismatches(page, trigger, c.trigger), "") << "item " << c.item;
        EXPECT_EQ(EnabledMismatches(page, detune, c.detune), "") << "item " << c.item;
    }
}

TEST_F(TimbrePageGui, KarvSwapsTheWaveControlsAndSawRestoresThem) {
    CDialogEditPrgTab3& page = Open(kTimbre2Base);
    // Shown only while OSC 1's wave is not KARV.
    const auto waveControls = {kWaveControl1Label, kWaveControl1Slider, kWaveControl1Edit,
                               kWaveControl2Slider, kWaveControl2Edit};
    UserPickWave(page.Control(kOsc1WaveList), synthpage::kWaveKarv);
    EXPECT_EQ(ShownMismatches(page, waveControls, false), "");
    EXPECT_EQ(ShownMismatches(page, {kKarvList, kWaveControl2Label}, true), "");
    // KARV reuses the second wave label for its list.
    EXPECT_EQ(LabelOf(page, kWaveControl2Label), "KARV Wave");
    EXPECT_EQ(CheckWindowLayout(page), std::vector<std::string>{});

    // Item 0 brings the controls back and restores both labels.
    UserPickWave(page.Control(kOsc1WaveList), 0);
    EXPECT_EQ(ShownMismatches(page, waveControls, true), "");
    EXPECT_EQ(ShownMismatches(page, {kKarvList}, false), "");
    EXPECT_EQ(LabelOf(page, kWaveControl1Label), "Waveform");
    EXPECT_EQ(LabelOf(page, kWaveControl2Label), "Waveform LFO1 Mod.Int");

    // Audio In keeps the controls but relabels them Balance.
    UserPickWave(page.Control(kOsc1WaveList), synthpage::kWaveAudioIn);
    EXPECT_EQ(LabelOf(page, kWaveControl1Label), "Balance");
    EXPECT_EQ(LabelOf(page, kWaveControl2Label), "Balance LFO1 Mod.Int");
}

TEST_F(TimbrePageGui, TempoSyncShowsTheSyncNoteListInPlaceOfTheFrequency) {
    CDialogEditPrgTab3& page = Open(kTimbre1Base);
    UserCheck(page.Control(kLfo2TempoSync), true);
    // Only the sync flag is stored, at 28 + 51 = 79; the controls are shown and hidden without a
    // store.
    EXPECT_EQ(program_.stores, (std::vector<ParamStore>{{kTimbre1Base + 51, 1, 1}}));
    EXPECT_EQ(ShownMismatches(page, {kLfo2FrequencySlider, kLfo2FrequencyEdit}, false), "");
    EXPECT_EQ(ShownMismatches(page, {kLfo2SyncNoteList}, true), "");
    EXPECT_EQ(LabelOf(page, kLfo2FrequencyLabel), "Sync Note");
    // LFO 1's label is untouched, so the sync flag acts only on its own LFO.
    EXPECT_EQ(LabelOf(page, kLfo1FrequencyLabel), "Frequency");
    EXPECT_EQ(CheckWindowLayout(page), std::vector<std::string>{});

    UserCheck(page.Control(kLfo2TempoSync), false);
    EXPECT_EQ(ShownMismatches(page, {kLfo2FrequencySlider, kLfo2FrequencyEdit}, true), "");
    EXPECT_EQ(ShownMismatches(page, {kLfo2SyncNoteList}, false), "");
    EXPECT_EQ(LabelOf(page, kLfo2FrequencyLabel), "Frequency");
}

TEST_F(TimbrePageGui, NothingOverlapsNorCropsTheWidestTextsInAnyState) {
    // Presets the Timbre 1 parameters with the values whose texts need the most room, before the
    // page reads them.
    PresetWidestValues(program_, Bindings(), kTimbre1Base);
    CDialogEditPrgTab3& page = Open(kTimbre1Base);
    SaveShot(page, "timbre1_page_widest");
    // Must report no overlap or crop in any of the states the rules produce from these controls.
    EXPECT_EQ(
        ProblemsInEveryRuleState(page, kOsc1WaveList, kLfo1TempoSync, kLfo2TempoSync, kWaveControl2Label),
        std::vector<std::string>{});
}

}  // namespace
