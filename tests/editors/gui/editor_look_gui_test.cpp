// Opening an editor changes nothing. The synth on the cable holds records
// whose values lie outside the range of the controls that show them (a
// knob and list, trackbar pairs, a pan trackbar, a pan knob and its edit,
// the global trackbars); the program receives them at start-up and the
// editors are opened from the explorer's list, as a person opens them.
// Every tab is shown with a real click: the controls show the nearer ends,
// nothing is stored, no dump goes to the synth and Close asks nothing. One
// real turn of a knob is then stored and committed once.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include "ExplorerSessionTest.h"
#include "PageGuiSupport.h"
#include "controls/wx/CDial.h"
#include "device/MDevConfig.h"
#include "device/MDevDesc.h"
#include "device/MDevDescProgram.h"
#include "device/MDevDescZEPHA.h"
#include "device/MDevGlobalParamId.h"
#include "device/MDevProgramParamId.h"
#include "editors/ArpeggioPageTables.h"
#include "editors/EffectPageTables.h"
#include "editors/GlobalPageTables.h"
#include "editors/ProgramEditorLayout.h"
#include "editors/TimbrePageTable.h"
#include "editors/VocoderPageTable.h"
#include "editors/wx/CDialogEditGlb.h"
#include "editors/wx/CDialogEditPrg.h"
#include "editors/wx/CProgramPage.h"
#include "app/CWxEditorOpener.h"
#include "librarian/CVelkDoc.h"
#include "librarian/wx/CLeftView.h"
#include "librarian/wx/CVelkSession.h"
#include "librarian/wx/CVelkView.h"
#include "resources/VelkCommandIds.h"
#include "simulator/SimRecordValues.h"
#include "simulator/SimSynthOnLoopback.h"
#include "tests/editors/ProgramEditorRig.h"
#include "tests/guitest/RealInput.h"
#include "tests/guitest/WhenModal.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;
namespace Id = MDevProgramParamId;
namespace G = MDevGlobalParamId;
using guitest::Until;

using editorstest::kDevicePath;
constexpr int kLayerSlot = 5;
constexpr int kVocoderSlot = 6;
constexpr int kGlobalDump = 0x51;

// A Layer program: the EQ's high frequency beyond the knob and list
// (0..29), its high gain below the trackbar (-64 against -12..12), the
// arpeggiator's tempo, gate and swing beyond their trackbars, and each
// timbre's pan at L64 (the trackbar ends at L63).
SimProgramValues LayerOutOfRange() {
    SimProgramValues v;
    v.name = "Beyond Layer";
    v.common[SimCommon::kVoiceMode] = kSimVoiceLayer;
    v.common[SimCommon::kEqHighFreq] = 40;
    v.common[SimCommon::kEqHighGain] = 0;
    v.common[SimCommon::kEqLowGain] = 64;
    v.common[SimCommon::kArpTempo] = 24981;
    v.common[SimCommon::kArpGate] = 120;
    v.common[SimCommon::kArpSwing] = -120;
    v.timbres = {SimProgramValues::TimbreDefaults(), SimProgramValues::TimbreDefaults()};
    for (auto& timbre : v.timbres) timbre[30] = 0;
    return v;
}

// A Vocoder program whose first channel pan knob would read L64.
SimProgramValues VocoderOutOfRange() {
    SimProgramValues v;
    v.name = "Beyond Vocod";
    v.common[SimCommon::kVoiceMode] = kSimVoiceVocoder;
    v.common[SimCommon::kArpTempo] = 120;
    v.common[SimCommon::kEqHighGain] = 64;
    v.common[SimCommon::kEqLowGain] = 64;
    v.vocoder = SimProgramValues::VocoderDefaults();
    v.vocoder[60] = 0;
    return v;
}

// Master Tune 120 (the trackbar ends at 100, 450.0) and Master Transpose
// 20 (it ends at 12).
std::array<int, kSimGlobalCount> GlobalOutOfRange() {
    std::array<int, kSimGlobalCount> v{};
    v[G::kMasterTune] = 120;
    v[G::kMasterTranspose] = 20;
    return v;
}

std::vector<int32_t> ParamsOf(const MDevDescProgram& program, int count) {
    std::vector<int32_t> values;
    for (int id = 0; id < count; ++id) values.push_back(program.GetParam(id));
    return values;
}

std::vector<char> FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string TextOf(wxWindow* page, int id) {
    auto* programPage = dynamic_cast<CProgramPage*>(page);
    auto* edit = programPage ? programPage->ControlAs<wxTextCtrl>(id) : nullptr;
    return edit ? edit->GetValue().utf8_string() : "(no edit)";
}

class EditorLookTest : public editorstest::ExplorerSessionTest {
protected:
    EditorLookTest()
        // The synth holds the records before the program receives them.
        : ExplorerSessionTest("velk-look-test.conf", [](SimSynth& synth) {
              synth.SetProgram(kLayerSlot, SimEncodeProgram(LayerOutOfRange()));
              synth.SetProgram(kVocoderSlot, SimEncodeProgram(VocoderOutOfRange()));
              synth.SetGlobal(SimEncodeGlobal(GlobalOutOfRange()));
          }) {
        // Showing the device's folder receives its data.
        ShowFolder(kDevicePath);
        EXPECT_EQ(Device().GetProgram(kVocoderSlot)->GetName(), "Beyond Vocod");
        EXPECT_EQ(Device().GetGlobal(0)->GetParam(G::kMasterTune), 120);
        // The editors are modal: the watch leaves them to the test and
        // answers (cancels) any question they ask, noting it.
        watch_.answer = [](wxDialog& dialog) {
            return dynamic_cast<CDialogEditPrg*>(&dialog) != nullptr ||
                   dynamic_cast<CDialogEditGlb*>(&dialog) != nullptr;
        };
    }
    MDevDesc& Device() { return *session_->GetDoc().GetDevConfig().GetDevice(0); }
    SimSynth& Synth() { return session_->GetSimulator()->Synth(); }

    // Dumps of `function` the synth received so far.
    int Received(int function) {
        session_->GetSimulator()->Drain();
        return prgtest::CountFunction(Synth(), function);
    }

    void SelectDeviceRow(const std::string& item) {
        ShowFolder(kDevicePath);
        SelectRow(list_->Model().FindItem(item));
    }
    std::string ProgramItem(int slot) { return "Program:" + Device().FormatProgramNumber(slot).value(); }

    // What a click on an editor's Close did.
    struct CloseResult {
        bool ended = false;  // the editor ended unasked
        int code = 0;        // its return code then
        std::vector<std::string> asked;
    };

    // Opens the selected row with Enter, as the list does; `check` runs
    // while the editor is open, then Close is clicked. The click goes in
    // from a step of the editor's own loop, as a person's does (a handler's
    // end of the editor reaches no other loop). An editor still open after
    // a question is cancelled.
    CloseResult OpenCheckAndClose(const std::function<void(wxDialog&)>& check) {
        CloseResult result;
        bool opened = false;
        guitest::Steps steps;
        wxWeakRef<wxDialog> editor;
        wxWindow* close = nullptr;
        std::size_t asked = 0;
        bool endedByTest = false;
        guitest::WhenModal([&](wxDialog& dialog) {
            opened = true;
            editor = &dialog;
            dialog.Raise();
            check(dialog);
            if (auto* program = dynamic_cast<CDialogEditPrg*>(&dialog))
                close = program->Button(prglayout::kIdClose);
            if (auto* global = dynamic_cast<CDialogEditGlb*>(&dialog)) close = global->CloseButton();
            if (close == nullptr || HasFatalFailure()) {
                dialog.EndModal(wxID_CANCEL);
                return;
            }
            asked = Questions().size();
            // The editor hides as it ends: its own end, unless the test
            // ended it after a question.
            dialog.Bind(wxEVT_SHOW, [&](wxShowEvent& event) {
                event.Skip();
                if (event.IsShown() || endedByTest || result.ended) return;
                result.ended = true;
                result.code = dialog.GetReturnCode();
            });
            steps.Do([&] { input_.ClickOn(*close); }).Then([&] {
                if (!editor || !editor->IsModal()) return true;
                if (Questions().size() == asked) return false;
                endedByTest = true;
                editor->EndModal(wxID_CANCEL);
                return true;
            });
            steps.OnFailure([&] {
                endedByTest = true;
                if (editor && editor->IsModal()) editor->EndModal(wxID_CANCEL);
            });
            steps.Start();
        });
        wxKeyEvent enter(wxEVT_KEY_DOWN);
        enter.m_keyCode = WXK_RETURN;
        list_->GetRowsWindow()->ProcessWindowEvent(enter);
        EXPECT_TRUE(opened);
        const std::vector<std::string> all = Questions();
        result.asked.assign(all.begin() + static_cast<std::ptrdiff_t>(std::min(asked, all.size())),
                            all.end());
        return result;
    }

    // The questions asked since the watch began.
    std::vector<std::string> Questions() const {
        std::vector<std::string> asked;
        for (const std::string& seen : watch_.seen)
            if (seen.rfind("message: ", 0) == 0) asked.push_back(seen);
        return asked;
    }

    // Shows every tab with a real click, the first one last.
    void ClickEveryTab(wxNotebook& tabs) {
        ASSERT_TRUE(editorstest::UntilOnScreen(tabs));
        const int count = static_cast<int>(tabs.GetPageCount());
        for (int n = 1; n <= count; ++n) ASSERT_TRUE(editorstest::ClickTab(input_, tabs, n % count)) << n;
    }

    // Past the live commit's delay, with the program's events running.
    static void WaitPastTheCommitDelay() {
        guitest::RunFor(CDialogEditPrgModel::kCommitDelay + std::chrono::milliseconds(300));
    }

    // The Program Editor's look at a record: every tab shown, nothing
    // stored, nothing sent past the commit delay.
    void LookAtProgram(CDialogEditPrg& editor, const std::vector<int32_t>& record) {
        ClickEveryTab(*editor.Notebook());
        EXPECT_FALSE(editor.Model().IsModified());
        EXPECT_FALSE(editor.Model().CommitTimer().IsRunning());
        const int dumps = Received(prgtest::kCurrentProgramDump);
        WaitPastTheCommitDelay();
        EXPECT_EQ(Received(prgtest::kCurrentProgramDump), dumps) << "a dump went to the synth";
        EXPECT_EQ(ParamsOf(*editor.Model().Program(), Id::kCount), record);
    }

    static void ExpectClosedUnasked(const CloseResult& close) {
        EXPECT_TRUE(close.ended);
        EXPECT_EQ(close.code, wxID_CANCEL);
        EXPECT_EQ(close.asked, std::vector<std::string>{});
    }

    guitest::XInput input_;
    guitest::ModalWatch watch_;
};

TEST_F(EditorLookTest, DeviceProgramOutsideTheRangesIsShownAtTheEndsAndNotChanged) {
    const std::vector<int32_t> record = ParamsOf(*Device().GetProgram(kLayerSlot), Id::kCount);
    ASSERT_EQ(record[Id::kEqHiFreq], 40);
    ASSERT_EQ(record[Id::kArpTempo], 24981);
    SelectDeviceRow(ProgramItem(kLayerSlot));
    ExpectClosedUnasked(OpenCheckAndClose([&](wxDialog& dialog) {
        auto* editor = dynamic_cast<CDialogEditPrg*>(&dialog);
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(editor->Notebook()->GetPageCount(), 4u) << "Layer: two timbres, Effect, Arpeggio";
        LookAtProgram(*editor, record);
        // The nearer ends; the list shows no item for a value it has none for.
        wxWindow* effect = editor->PageOf(PrgPageKind::Effect);
        auto* effectPage = dynamic_cast<CProgramPage*>(effect);
        ASSERT_NE(effectPage, nullptr);
        EXPECT_EQ(effectPage->ControlAs<CDial>(effectpage::kHighFreqKnob)->GetValue(), 29);
        EXPECT_EQ(effectPage->ControlAs<wxChoice>(effectpage::kHighFreqList)->GetSelection(), wxNOT_FOUND);
        EXPECT_EQ(TextOf(effect, effectpage::kHighGainEdit), "-12");
        wxWindow* arpeggio = editor->PageOf(PrgPageKind::Arpeggio);
        EXPECT_EQ(TextOf(arpeggio, arpeggiopage::kTempoEdit), "300");
        EXPECT_EQ(TextOf(arpeggio, arpeggiopage::kGateEdit), "100");
        EXPECT_EQ(TextOf(arpeggio, arpeggiopage::kSwingEdit), "-100");
        for (const PrgPageKind timbre : {PrgPageKind::Timbre1, PrgPageKind::Timbre2})
            EXPECT_EQ(TextOf(editor->PageOf(timbre), timbrepage::kPanpotEdit), "L63");
    }));
    EXPECT_EQ(ParamsOf(*Device().GetProgram(kLayerSlot), Id::kCount), record);
}

// One real turn of the knob whose stored value lies beyond it: stored, the
// editor modified, one commit to the synth carrying it and the other values
// as they were; Close then asks.
TEST_F(EditorLookTest, OneKnobTurnStoresAndCommitsOnce) {
    const std::vector<int32_t> record = ParamsOf(*Device().GetProgram(kLayerSlot), Id::kCount);
    SelectDeviceRow(ProgramItem(kLayerSlot));
    const CloseResult close = OpenCheckAndClose([&](wxDialog& dialog) {
        auto* editor = dynamic_cast<CDialogEditPrg*>(&dialog);
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editorstest::UntilOnScreen(*editor->Notebook()));
        ASSERT_TRUE(editorstest::ClickTab(input_, *editor->Notebook(), 2));
        ASSERT_EQ(editor->Model().ShownKind(), PrgPageKind::Effect);
        auto* knob = dynamic_cast<CProgramPage*>(editor->Page())->ControlAs<CDial>(effectpage::kHighFreqKnob);
        ASSERT_NE(knob, nullptr);
        ASSERT_TRUE(editorstest::UntilOnScreen(*knob));
        const int dumps = Received(prgtest::kCurrentProgramDump);
        MDevDescProgram& program = *editor->Model().Program();

        // Pressed at the middle, dragged to the top (the middle of the
        // range), released there; each once the program has seen the last.
        const wxSize size = knob->GetClientSize();
        const wxPoint middle = knob->ClientToScreen(wxPoint(size.x / 2, size.y / 2));
        const wxPoint top = knob->ClientToScreen(wxPoint(size.x / 2, 2));
        input_.MoveTo(middle);
        ASSERT_TRUE(Until([&] {
            wxPoint at;
            return input_.Pointer() == middle && wxFindWindowAtPointer(at) == knob;
        }));
        input_.Press();
        ASSERT_TRUE(Until([&] { return knob->Model().IsTracking(); }));
        input_.MoveTo(top);
        const bool turned = Until([&] { return knob->GetValue() != 29; });
        input_.Release();
        ASSERT_TRUE(turned) << "tracking " << knob->Model().IsTracking();
        ASSERT_TRUE(Until([&] { return program.GetParam(Id::kEqHiFreq) != 40; }));
        EXPECT_TRUE(editor->Model().IsModified());
        ASSERT_TRUE(Until([&] { return Received(prgtest::kCurrentProgramDump) > dumps; }));
        EXPECT_FALSE(editor->Model().CommitTimer().IsRunning());
        WaitPastTheCommitDelay();
        EXPECT_EQ(Received(prgtest::kCurrentProgramDump), dumps + 1);
        EXPECT_EQ(Synth().EditBuffer(), dynamic_cast<MDevDescZEPHA&>(Device()).GetEditBuffer().ToBytes());
        std::vector<int32_t> expected = record;
        expected[Id::kEqHiFreq] = program.GetParam(Id::kEqHiFreq);
        EXPECT_GE(expected[Id::kEqHiFreq], 0);
        EXPECT_LE(expected[Id::kEqHiFreq], 29);
        EXPECT_EQ(ParamsOf(program, Id::kCount), expected);
    });
    EXPECT_FALSE(close.ended);
    EXPECT_EQ(close.asked, std::vector<std::string>{"message: Write Changes to Device Before Closing ?"});
}

// A program file from the library: the file's program goes to the synth's
// edit buffer once as the editor opens, as it is; nothing after that.
TEST_F(EditorLookTest, ProgramFileOutsideTheRangesIsNotChanged) {
    const fs::path file = CopyToLibrary(ProgramItem(kVocoderSlot));
    ASSERT_EQ(file.extension(), ".prg");
    const std::vector<char> bytes = FileBytes(file);
    const std::vector<int32_t> record = ParamsOf(*Device().GetProgram(kVocoderSlot), Id::kCount);
    ASSERT_EQ(record[vocoderpage::kParamBase + 60], 0);
    const int dumps = Received(prgtest::kCurrentProgramDump);
    ExpectClosedUnasked(OpenCheckAndClose([&](wxDialog& dialog) {
        auto* editor = dynamic_cast<CDialogEditPrg*>(&dialog);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(Received(prgtest::kCurrentProgramDump), dumps + 1)
            << "the file's program, sent as it opens";
        ClickEveryTab(*editor->Notebook());
        auto* vocoder = dynamic_cast<CProgramPage*>(editor->PageOf(PrgPageKind::Vocoder));
        ASSERT_NE(vocoder, nullptr);
        EXPECT_EQ(vocoder->ControlAs<CDial>(vocoderpage::kChannelPanKnobs[0])->GetValue(), -63);
        EXPECT_EQ(TextOf(vocoder, vocoderpage::kChannelPanEdits[0]), "L63");
        LookAtProgram(*editor, record);
    }));
    EXPECT_EQ(FileBytes(file), bytes);
}

TEST_F(EditorLookTest, GlobalOutsideTheRangesIsShownAtTheEndsAndNotChanged) {
    ASSERT_EQ(Device().GetGlobal(0)->GetParam(G::kMasterTune), 120);
    const std::vector<int32_t> record = ParamsOf(*Device().GetGlobal(0), G::kCount);
    SelectDeviceRow("Global:-");
    const int dumps = Received(kGlobalDump);
    ExpectClosedUnasked(OpenCheckAndClose([&](wxDialog& dialog) {
        auto* editor = dynamic_cast<CDialogEditGlb*>(&dialog);
        ASSERT_NE(editor, nullptr);
        ClickEveryTab(*editor->Tabs());
        EXPECT_EQ(TextOf(editor->Page(0), glbpage::id::kTuneEdit), "450.0");
        EXPECT_EQ(TextOf(editor->Page(0), glbpage::id::kTransposeEdit), "12");
        EXPECT_FALSE(editor->Model().IsModified());
        EXPECT_EQ(ParamsOf(*editor->Model().Global(), G::kCount), record);
    }));
    EXPECT_EQ(Received(kGlobalDump), dumps);
}

TEST_F(EditorLookTest, GlobalFileOutsideTheRangesIsNotChanged) {
    const fs::path file = CopyToLibrary("Global:-");
    ASSERT_EQ(file.extension(), ".glb");
    const std::vector<char> bytes = FileBytes(file);
    const std::vector<int32_t> record = ParamsOf(*Device().GetGlobal(0), G::kCount);
    ExpectClosedUnasked(OpenCheckAndClose([&](wxDialog& dialog) {
        auto* editor = dynamic_cast<CDialogEditGlb*>(&dialog);
        ASSERT_NE(editor, nullptr);
        ClickEveryTab(*editor->Tabs());
        EXPECT_FALSE(editor->Model().IsModified());
        EXPECT_FALSE(editor->SaveButton()->IsEnabled());
        EXPECT_EQ(ParamsOf(*editor->Model().Global(), G::kCount), record);
    }));
    EXPECT_EQ(FileBytes(file), bytes);
}

}  // namespace
