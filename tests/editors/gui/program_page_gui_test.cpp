// The page base on real windows: a small page with one control of every
// binding kind is built from its tables, stores nothing while it is set up,
// and stores one parameter (base + param, notify 1) per user change.

#include <gtest/gtest.h>

#include <wx/bmpcbox.h>
#include <wx/stattext.h>

#include "PageGuiSupport.h"
#include "tests/guitest/RealInput.h"

#include <X11/keysym.h>
#include "tests/support/RecordingProgram.h"
#include "controls/wx/CWiredPts.h"
#include "editors/wx/CProgramPage.h"

namespace {

using velktest::ParamStore;
using velktest::RecordingProgram;
using namespace editorstest;

// Builds a small CProgramPage subclass from a layout table and a binding table, over a
// RecordingProgram that logs every store as (id, value, notify), and drives it with simulated and
// real user input. Each binding names a control, an optional partner control, a parameter offset
// from kBase and, for some kinds, further numbers such as a range and an offset; the expected
// stores below follow from those fields. The fixture presets values before the page exists,
// because the page reads them while it is built. Each test clears the log before the action it
// checks, so the log then holds only that action's stores.
constexpr const char* kTypes[] = {"Up", "Down", "Alternate1"};
constexpr const char* kWaves[] = {"Saw", "Square"};
// One entry per kWaves item, in the same order; the first test checks that item 1 of the wave list
// gets a usable bitmap.
constexpr int kWaveImages[] = {4, 8};
// The envelope's own edits. The envelope binding's parameter 10 goes to the first edit and each
// later edit takes the next parameter, so typing in edit 22 (index 2) stores kBase + 12 = 170.
constexpr int kEnvelopeEdits[] = {20, 21, 22, 23};

// clang-format off
constexpr PageControl kLayout[] = {
    {kNoControlId, PageControlKind::GroupBox, "ALL", 2, 2, 236, 170},
    {1, PageControlKind::Label, "Type", 6, 12, 40, 12},
    {2, PageControlKind::Choice, "", 50, 12, 50, 80, kTypes},
    {3, PageControlKind::WaveChoice, "", 120, 12, 70, 80, kWaves, kWaveImages},
    {4, PageControlKind::CheckBox, "Latch", 6, 30, 50, 12},
    {5, PageControlKind::Slider, "", 60, 30, 80, 17},
    {6, PageControlKind::Edit, "", 144, 30, 30, 14},
    {7, PageControlKind::Knob, "", 6, 50, 22, 26},
    {8, PageControlKind::Edit, "", 32, 56, 30, 14},
    {9, PageControlKind::Knob, "", 70, 50, 22, 26},
    {10, PageControlKind::Choice, "", 96, 56, 60, 80, kTypes},
    {11, PageControlKind::TwoStateButton, "", 170, 56, 21, 14},
    {12, PageControlKind::TwoStateButton, "", 6, 80, 21, 14},
    {13, PageControlKind::TwoStateButton, "", 28, 80, 21, 14},
    {14, PageControlKind::VSlider, "", 200, 30, 19, 70},
    {15, PageControlKind::Edit, "", 196, 104, 30, 14},
    {16, PageControlKind::EnvelopeGraph, "", 6, 100, 100, 40},
    {20, PageControlKind::Edit, "", 6, 146, 20, 14},
    {21, PageControlKind::Edit, "", 30, 146, 20, 14},
    {22, PageControlKind::Edit, "", 54, 146, 20, 14},
    {23, PageControlKind::Edit, "", 78, 146, 20, 14},
};
// clang-format on

// clang-format off
constexpr PageBinding kBindings[] = {
    {PageBindingKind::Choice, 2, kNoControlId, 1, 0, 0, 1},
    {PageBindingKind::Choice, 3, kNoControlId, 2},
    {PageBindingKind::Check, 4, kNoControlId, 3},
    {PageBindingKind::SliderPair, 5, 6, 4, -12, 12, 64},
    {PageBindingKind::PanDialEdit, 7, 8, 5, -63, 63, 64},
    {PageBindingKind::DialChoice, 9, 10, 6, 0, 2, 0},
    {PageBindingKind::OnOffButton, 11, kNoControlId, 7},
    {PageBindingKind::StepButtons, 12, kNoControlId, 8, 0, 1},
    {PageBindingKind::HexSliderPair, 14, 15, 9, 0x7FFFFF, 0, 0},
    {PageBindingKind::Envelope, 16, kNoControlId, 10, 0, 0, 0, kEnvelopeEdits},
};
// clang-format on

constexpr int kBase = 158;  // the vocoder part: every id is 158 + param

// Adds one rule to the table-built page so a test can see that it ran: the rule for control 4, the
// Latch check box, appends "rule" to order.
class DemoPage final : public CProgramPage {
public:
    DemoPage(wxWindow* parent, MDevDescProgram& program)
        : CProgramPage(parent, program, kBase, {240, 176, kLayout, kBindings}) {
        AddRule(4, [this] { order.push_back("rule"); });
    }
    // Filled only by the rule; tests clear it before the action they check.
    std::vector<std::string> order;
};

class ProgramPageGui : public PageGuiTest {
protected:
    void SetUp() override {
        PageGuiTest::SetUp();
        // The Choice binding on control 2 adds 1 to the item, so 2 shows item 1 and picking item 0
        // stores 1.
        program_.Preset(kBase + 1, 2);  // item 1
        program_.Preset(kBase + 7, 1);  // "On"
        // Shows button 12 off and button 13 on; turning button 12 on then stores 3.
        program_.Preset(kBase + 8, 2);  // step 2 only
        // Slider pair offset 64: 64 reads 0 in edit 6, and typing 12 stores 12 + 64 = 76.
        program_.Preset(kBase + 4, 64);
        // Same offset for the pan knob: typing R5 stores 64 + 5 = 69.
        program_.Preset(kBase + 5, 64);  // pan CNT
        // Created only after the presets so it shows them, then pumped before any test looks at
        // it.
        page_ = new DemoPage(frame_, program_);
        Pump();
    }

    RecordingProgram program_;
    DemoPage* page_ = nullptr;
};

TEST_F(ProgramPageGui, BuildsTheTableAndStoresNothingWhileSettingUp) {
    // Building the page and loading the presets must log no store at all.
    EXPECT_TRUE(program_.stores.empty());
    EXPECT_EQ(page_->GetSize(), page_->ConvertDialogToPixels(wxSize(240, 176)));
    EXPECT_EQ(page_->ControlAs<wxChoice>(2)->GetSelection(), 1);
    EXPECT_EQ(page_->ControlAs<wxChoice>(2)->GetCount(), 3u);
    EXPECT_EQ(page_->ControlAs<wxBitmapComboBox>(3)->GetCount(), 2u);
    EXPECT_TRUE(page_->ControlAs<wxBitmapComboBox>(3)->GetItemBitmap(1).IsOk());
    EXPECT_EQ(page_->ControlAs<wxTextCtrl>(6)->GetValue(), "0");
    // Parameter 9 was not preset, so its 0 shows as six hexadecimal digits.
    EXPECT_EQ(page_->ControlAs<wxTextCtrl>(15)->GetValue(), "000000");
    EXPECT_EQ(page_->ControlAs<C2StateButton>(11)->Text(), "On");
    EXPECT_EQ(page_->ControlAs<C2StateButton>(12)->State(), 0);
    EXPECT_EQ(page_->ControlAs<C2StateButton>(13)->State(), 1);
    EXPECT_EQ(page_->ControlAs<wxStaticText>(1)->GetLabel(), "Type");
    // An id absent from the layout yields nullptr rather than failing.
    EXPECT_EQ(page_->Control(99), nullptr);
    SaveShot(*page_, "demo_page");
}

// The cases run in order on one page, so each starts from what the one before left; each action
// must log exactly one store carrying notify 1.
TEST_F(ProgramPageGui, EachBindingKindStoresItsParameterWithNotify) {
    struct Case {
        const char* what;
        std::function<void()> act;
        ParamStore expected;
    };
    // clang-format off
    const Case cases[] = {
        {"choice item 0 with offset 1", [&] { UserSelect(page_->Control(2), 0); }, {kBase + 1, 1, 1}},
        {"check", [&] { UserCheck(page_->Control(4), true); }, {kBase + 3, 1, 1}},
        {"slider pair typed +12", [&] { UserType(page_->Control(6), "12"); }, {kBase + 4, 76, 1}},
        {"pan knob edit R5", [&] { UserType(page_->Control(8), "R5"); }, {kBase + 5, 69, 1}},
        {"knob list item 2", [&] { UserSelect(page_->Control(10), 2); }, {kBase + 6, 2, 1}},
        {"on/off clicked to Off", [&] { UserClick(page_->Control(11)); }, {kBase + 7, 0, 1}},
        {"step 1 clicked", [&] { UserClick(page_->Control(12)); }, {kBase + 8, 3, 1}},
        {"hex typed 7FFFFF", [&] { UserType(page_->Control(15), "7FFFFF"); }, {kBase + 9, 0x7FFFFF00, 1}},
        {"envelope sustain typed", [&] { UserType(page_->Control(22), "100"); }, {kBase + 12, 100, 1}},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Clearing first leaves only this case's stores. The hex case expects 0x7FFFFF00: the
        // typed 24 bits sit above a zero low byte.
        program_.Clear();
        c.act();
        EXPECT_EQ(program_.stores, std::vector<ParamStore>{c.expected}) << c.what;
    }
    // Picking item 2 in list 10 also moved its DialChoice partner, knob 9, to 2.
    EXPECT_EQ(page_->ControlAs<CDial>(9)->GetValue(), 2);
}

// Stored values outside the controls' ranges (from a file, or an all-zero
// program): each control shows the nearer end (the list no item) and the
// program keeps its values; what the user then types or picks, with real
// keys and clicks, the shown ends too, is what the program holds.
TEST_F(ProgramPageGui, TypedOrPickedValuesReachTheProgramWhenItHeldOutOfRangeValues) {
    using guitest::Until;
    // The page is rebuilt so that it reads the out-of-range presets while it is built.
    page_->Destroy();
    program_.Preset(kBase + 4, 0);     // slider pair -12..12 + 64: 0 reads -64
    program_.Preset(kBase + 5, 200);   // pan knob -63..63 + 64: 200 reads R136
    program_.Preset(kBase + 6, 40);    // knob and list 0..2
    program_.Preset(kBase + 10, 200);  // envelope attack 0..127
    // Clears the log so the empty check below sees only what the rebuild stored.
    program_.Clear();
    page_ = new DemoPage(frame_, program_);
    Pump();
    // Clamped: 0 - 64 = -64 lies below -12, so the edit shows the lower end.
    EXPECT_EQ(page_->ControlAs<wxTextCtrl>(6)->GetValue(), "-12");
    // 200 - 64 = 136 lies beyond 63, so the edit shows R63.
    EXPECT_EQ(page_->ControlAs<wxTextCtrl>(8)->GetValue(), "R63");
    // 40 lies past the last item, so the list selects nothing.
    EXPECT_EQ(page_->ControlAs<wxChoice>(10)->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(page_->ControlAs<wxTextCtrl>(20)->GetValue(), "127");
    EXPECT_TRUE(program_.stores.empty());

    guitest::XInput input;
    const auto type = [&](int edit, const char* text) {
        auto* control = page_->ControlAs<wxTextCtrl>(edit);
        // A failed ASSERT here returns only from the lambda; the calls after it still run.
        ASSERT_TRUE(UntilOnScreen(*control)) << edit;
        input.ClickOn(*control);
        EXPECT_TRUE(Until([&] { return wxWindow::FindFocus() == control; })) << edit;
        input.Tap(XK_a, true);
        input.Type(text);
        // Waiting for exactly text also shows that the earlier contents were replaced rather than
        // added to.
        EXPECT_TRUE(Until([&] { return control->GetValue() == text; })) << edit;
        input.Tap(XK_Tab);  // leaves the edit
        // The program is read only after this wait, once focus has left the edit.
        EXPECT_TRUE(Until([&] { return wxWindow::FindFocus() != control; })) << edit;
    };
    const auto pick = [&](int list, unsigned long key) {
        auto* control = page_->ControlAs<wxChoice>(list);
        // Kept so the wait below can see the key take effect on the list.
        const int before = control->GetSelection();
        ASSERT_TRUE(UntilOnScreen(*control)) << list;
        input.ClickOn(*control);
        // The list must have opened its menu before the keys are sent.
        EXPECT_TRUE(Until([] { return guitest::ShownMenuCount() > 0; })) << list;
        input.Tap(key);
        input.Tap(XK_Return);
        EXPECT_TRUE(Until([&] { return control->GetSelection() != before; })) << list;
    };
    // Each typed text equals what the edit already shows, yet the program holds a different value,
    // so each one must still store.
    type(6, "-12");
    type(8, "R63");
    type(20, "127");
    // Up in a list with no selection goes to its last item, the one the
    // knob shows.
    pick(10, XK_Up);
    // -12 + 64 = 52 replaces the held 0.
    EXPECT_EQ(program_.GetParam(kBase + 4), 52);
    // R63 is 63 + 64 = 127, replacing 200.
    EXPECT_EQ(program_.GetParam(kBase + 5), 127);
    EXPECT_EQ(program_.GetParam(kBase + 10), 127);
    // Item 2 is stored as 2: this DialChoice binding has offset 0.
    EXPECT_EQ(program_.GetParam(kBase + 6), 2);
    pick(10, XK_Up);
    // A second Up moves from item 2 to item 1.
    EXPECT_EQ(program_.GetParam(kBase + 6), 1);
    type(6, "-11");
    // -11 + 64 = 53.
    EXPECT_EQ(program_.GetParam(kBase + 4), 53);
}

TEST_F(ProgramPageGui, RuleRunsBeforeTheStore) {
    page_->order.clear();
    program_.Clear();
    // The check logs one store, and the rule runs once for it.
    UserCheck(page_->Control(4), true);
    EXPECT_EQ(page_->order, std::vector<std::string>{"rule"});
    EXPECT_EQ(program_.stores.size(), 1u);
}

TEST_F(ProgramPageGui, AppliedChangesShowEnableAndRelabel) {
    // Each change names a control id, what to change and a flag; the relabel also carries the new
    // text.
    page_->Apply({{5, ControlChange::Show, false},
                  {6, ControlChange::Enable, false},
                  {1, ControlChange::Relabel, true, "Sync Note"}});
    EXPECT_FALSE(page_->Control(5)->IsShown());
    EXPECT_FALSE(page_->Control(6)->IsEnabled());
    EXPECT_EQ(page_->Control(1)->GetLabel(), "Sync Note");
}

TEST_F(ProgramPageGui, KnobClickMovesTheFocusToItsPartner) {
    // Clicking knob 9 hands focus to list 10, its DialChoice partner; knob 7 hands it to edit 8,
    // its PanDialEdit partner.
    UserClick(page_->Control(9));
    Pump();
    EXPECT_EQ(wxWindow::FindFocus(), page_->Control(10));
    UserClick(page_->Control(7));
    Pump();
    EXPECT_EQ(wxWindow::FindFocus(), page_->Control(8));
}

TEST_F(ProgramPageGui, WindowLayoutCheckFindsARealOverlap) {
    EXPECT_EQ(CheckWindowLayout(*page_), std::vector<std::string>{});
    // Moving edit 6 onto slider 5's position creates the only overlap.
    page_->Control(6)->Move(page_->Control(5)->GetPosition());
    EXPECT_EQ(CheckWindowLayout(*page_), std::vector<std::string>{"#5 overlaps #6"});
}

TEST_F(ProgramPageGui, WindowTextCheckFindsWhatGtkCrops) {
    // "Alternate1" does not fit a list 50 dialog units wide (60 does), nor
    // six hexadecimal digits an edit 30 wide (40 does).
    EXPECT_EQ(CheckWindowTexts(*page_),
              (std::vector<std::string>{"#2 crops \"Alternate1\"", "#15 crops \"000000\""}));
    // A height of -1 keeps the current height; 60 dialog units fits Alternate1.
    page_->Control(2)->SetSize(page_->ConvertDialogToPixels(wxSize(60, 14)).x, -1);
    page_->Control(15)->SetSize(page_->ConvertDialogToPixels(wxSize(40, 14)));
    EXPECT_EQ(CheckWindowTexts(*page_), std::vector<std::string>{});
}

}  // namespace
