/*
 * Builds a page of controls from a layout table and ties them to program parameters through a
 * binding table, each parameter offset by the page's base. The constructor creates every control,
 * binds the page's handlers, sets up each binding and records the values shown. Paired controls
 * get a value object and a wx link kept in Links by control id; rowOfControl_ maps every control
 * of a binding to its row. A list, checkbox or button event finds its row, runs the rules for that
 * id and stores with notify 1. Two free checks report cropped texts and layout problems of shown
 * children.
 */
#include "editors/wx/CProgramPage.h"

#include <algorithm>
#include <optional>

#include <wx/bmpcbox.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "controls/CAdsrGroup.h"
#include "controls/wx/CWxBindingLinks.h"
#include "controls/wx/CWxBindingViews.h"
#include "controls/wx/CWxKnobLinks.h"
#include "controls/wx/C2StateButton.h"
#include "controls/wx/CDial.h"
#include "controls/wx/CWiredPts.h"
#include "device/MDevDescProgram.h"
#include "editors/ProgramPageBindings.h"
#include "editors/ProgramPageLayout.h"
#include "editors/wx/PageLook.h"
#include "resources/wx/VelkArt.h"

namespace {

// A selection from either kind of list (wxChoice, wxBitmapComboBox).
wxItemContainer* ItemsOf(wxWindow* window) { return dynamic_cast<wxItemContainer*>(window); }

// The natural height of a drop-down list, measured once: it is the same
// for every list of text items, and measuring each list walks all its items.
int ChoiceHeight(wxWindow& parent) {
    // Static, so the lambda runs once, on the first page that asks; the hidden probe list is a
    // child of that page and is destroyed when the lambda returns.
    static const int height = [&parent] {
        const wxString item("Xy");
        wxChoice probe(&parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 1, &item);
        probe.Hide();
        return probe.GetBestSize().y;
    }();
    return height;
}

// The natural height of a label: measured once for all one-line labels (they
// share the page's font), each time for a label of several lines.
int LabelHeight(wxStaticText& label, const wxString& text) {
    // A multi-line label is measured each time; the one-line height comes from the first one-line
    // label seen and is reused for every later page.
    if (text.Contains('\n')) return label.GetBestSize().y;
    static const int oneLine = label.GetBestSize().y;
    return oneLine;
}

// Works on either kind of list through wxItemContainer; other windows are ignored, and an item
// outside the list clears the selection.
void SelectItem(wxWindow* window, int item) {
    if (wxItemContainer* list = ItemsOf(window))
        list->SetSelection(item >= 0 && item < static_cast<int>(list->GetCount()) ? item : wxNOT_FOUND);
}

}  // namespace

// Owns each binding's value object and its wx link; the link is declared second, so it is
// destroyed before the object it was made over.
struct CProgramPage::Links {
    struct Slider {
        std::unique_ptr<CSliderEditPair> pair;
        std::unique_ptr<CWxSliderEditPair> link;
    };
    struct DialEdit {
        std::unique_ptr<CDialEditPair> pair;
        std::unique_ptr<CWxDialEditPair> link;
    };
    struct DialChoice {
        std::unique_ptr<CDialComboPair> pair;
        std::unique_ptr<CWxDialComboPair> link;
    };
    struct Envelope {
        std::unique_ptr<CAdsrGroupPrgParam> group;
        std::unique_ptr<CWxAdsrGroup> link;
    };
    // SetUpBinding fills these with operator[], so a second row for the same control replaces the
    // first one's objects.
    std::map<int, Slider> sliders;          // by trackbar id
    std::map<int, DialEdit> dialEdits;      // by knob id
    std::map<int, DialChoice> dialChoices;  // by knob id
    std::map<int, Envelope> envelopes;      // by graph id
};

CProgramPage::CProgramPage(wxWindow* parent, MDevDescProgram& program, int base, const ProgramPageSpec& spec)
    : program_(program), base_(base), spec_(spec), links_(std::make_unique<Links>()) {
    // Built hidden and shown once complete: GTK then lays out and maps the
    // controls in one go rather than once for each control added.
    Hide();
    Create(parent, wxID_ANY);
    SetQuickPageLook(*this);
    // After Create, since the dialog-unit conversion uses the created window's font metrics.
    const wxSize size = ConvertDialogToPixels(wxSize(spec.widthDlu, spec.heightDlu));
    SetSize(size);
    // The minimum keeps sizers and scrollers from shrinking the page below its table size.
    SetMinSize(size);
    // All controls exist before any binding, since SetUpBinding and the links find their controls
    // by id.
    for (const PageControl& row : spec.layout) CreateControl(row);
    // The handlers sit on the page and receive the children's command events as they travel up.
    Bind(wxEVT_CHOICE, &CProgramPage::OnChoice, this);
    Bind(wxEVT_COMBOBOX, &CProgramPage::OnChoice, this);
    Bind(wxEVT_CHECKBOX, &CProgramPage::OnCheck, this);
    Bind(wxEVT_BUTTON, &CProgramPage::OnButton, this);
    Bind(wxEVT_SLIDER, &CProgramPage::OnPairChanged, this);
    Bind(wxEVT_TEXT, &CProgramPage::OnPairChanged, this);
    Bind(EVT_CDIAL_CLICKED, &CProgramPage::OnKnobClicked, this);
    for (const PageBinding& row : spec.bindings) SetUpBinding(row);
    // Records what the bindings just showed, so a first ShowProgramValues with the same stored
    // values does nothing.
    NoteShownValues();
    Show();
}

CProgramPage::~CProgramPage() {
    // The controls go first, so no event of a dying control reaches a
    // binding that is already gone.
    DestroyChildren();
    // Resetting here releases the bindings directly after the controls, before the remaining
    // members.
    links_.reset();
}

// Only controls with a table id are recorded; any other id gives null.
wxWindow* CProgramPage::Control(int id) const {
    const auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
}

CSliderEditPair* CProgramPage::SliderPair(int sliderId) const {
    const auto it = links_->sliders.find(sliderId);
    return it == links_->sliders.end() ? nullptr : it->second.pair.get();
}

// Ids with no control on this page are skipped, so a change list may name controls the page lacks.
void CProgramPage::Apply(const ControlChanges& changes) {
    for (const ControlChange& change : changes) {
        wxWindow* control = Control(change.id);
        if (control == nullptr) continue;
        switch (change.what) {
        case ControlChange::Show: control->Show(change.on); break;
        case ControlChange::Enable: control->Enable(change.on); break;
        case ControlChange::Relabel: control->SetLabel(wxString::FromUTF8(change.text)); break;
        }
    }
}

// RunRules calls every rule that equal_range finds under the id; an id with no rule does nothing.
void CProgramPage::AddRule(int id, std::function<void()> rule) { rules_.emplace(id, std::move(rule)); }

void CProgramPage::RunRules(int id) {
    const auto [from, to] = rules_.equal_range(id);
    for (auto it = from; it != to; ++it) it->second();
}

// The table's param is relative to the page: with base 100, param 5 is stored as parameter 105,
// with notify 1.
void CProgramPage::Store(int param, int32_t value) { program_.SetParam(base_ + param, value, 1); }

void CProgramPage::CreateControl(const PageControl& row) {
    const wxRect rect(ConvertDialogToPixels(wxPoint(row.x, row.y)),
                      ConvertDialogToPixels(wxSize(row.w, row.h)));
    // Rows without an id get wxID_ANY and, below, no entry in controls_, so Apply and the bindings
    // cannot reach them.
    const wxWindowID id = row.id == kNoControlId ? wxID_ANY : row.id;
    const wxString text = wxString::FromUTF8(row.text);
    wxWindow* window = nullptr;
    switch (row.kind) {
    case PageControlKind::Label:
    case PageControlKind::LabelTop:
    case PageControlKind::LabelCentred: {
        // wxST_NO_AUTORESIZE keeps the label at the table's width, whatever its text.
        const long align = row.kind == PageControlKind::LabelCentred ? wxALIGN_CENTRE_HORIZONTAL : 0;
        auto* label =
            new wxStaticText(this, id, text, rect.GetPosition(), rect.GetSize(), align | wxST_NO_AUTORESIZE);
        // A row label sits in the middle of its row; the row is at least as
        // high as a GTK drop-down, which is what usually stands beside it. A
        // centred label (a channel number) sits in the middle of its own
        // rectangle, which the controls under it start right below.
        if (row.kind != PageControlKind::LabelTop) {
            const int natural = LabelHeight(*label, text);
            const int band = row.kind == PageControlKind::LabelCentred
                                 ? rect.height
                                 : std::max(rect.height, kGtkChoiceHeight);
            // A label of natural height 17 in a band of 34 moves down (34 - 17) / 2 = 8 px and
            // shrinks to 17; a label as high as its band or higher keeps the table rectangle.
            if (natural < band) label->SetSize(rect.x, rect.y + (band - natural) / 2, rect.width, natural);
        }
        window = label;
        break;
    }
    case PageControlKind::GroupBox:
        window = new wxStaticBox(this, id, text, rect.GetPosition(), rect.GetSize());
        break;
    case PageControlKind::Choice: {
        wxArrayString items;
        for (const char* item : row.items) items.Add(wxString::FromUTF8(item));
        // The width comes from the table, the height from the once-measured drop-down.
        window = new wxChoice(this, id, rect.GetPosition(), wxSize(rect.width, ChoiceHeight(*this)), items);
        SetListSizedByShownItem(*window);
        break;
    }
    case PageControlKind::WaveChoice: {
        // Height -1 leaves the height to wx; read-only, so only the listed items can be chosen.
        auto* list = new wxBitmapComboBox(this, id, wxString(), rect.GetPosition(), wxSize(rect.width, -1), 0,
                                          nullptr, wxCB_READONLY);
        // An item past the end of the image list passes -1 as its image.
        for (std::size_t i = 0; i < row.items.size(); ++i)
            list->Append(wxString::FromUTF8(row.items[i]),
                         velk::VelkWaveBitmap(i < row.images.size() ? row.images[i] : -1));
        window = list;
        break;
    }
    case PageControlKind::Edit:
        window = new wxTextCtrl(this, id, wxString(), rect.GetPosition(), rect.GetSize(), wxTE_CENTRE);
        break;
    case PageControlKind::Slider:
    case PageControlKind::VSlider:
        window = new wxSlider(this, id, 0, 0, 1, rect.GetPosition(), rect.GetSize(),
                              row.kind == PageControlKind::VSlider ? wxSL_VERTICAL : wxSL_HORIZONTAL);
        break;
    case PageControlKind::CheckBox:
        window = new wxCheckBox(this, id, text, rect.GetPosition(), rect.GetSize());
        break;
    case PageControlKind::Knob: window = new CDial(this, id, rect.GetPosition(), rect.GetSize()); break;
    case PageControlKind::TwoStateButton:
        window = new C2StateButton(this, id, rect.GetPosition(), rect.GetSize());
        break;
    case PageControlKind::EnvelopeGraph:
        window = new CWiredPts(this, id, rect.GetPosition(), rect.GetSize());
        break;
    }
    if (row.id != kNoControlId) controls_[row.id] = window;
}

void CProgramPage::SetUpBinding(const PageBinding& row) {
    wxWindow* control = Control(row.control);
    if (control == nullptr) return;
    // The partner (the edit or list beside a trackbar or knob) maps to the same row, so its events
    // find the binding too.
    rowOfControl_[row.control] = &row;
    if (row.partner != kNoControlId) rowOfControl_[row.partner] = &row;
    // The parameter number on the program object: the row's param shifted by the page's base.
    const int id = base_ + row.param;
    switch (row.kind) {
    case PageBindingKind::Choice:
    case PageBindingKind::Check:
    case PageBindingKind::OnOffButton: break;
    case PageBindingKind::StepButtons:
        // Step buttons take consecutive ids from row.control; each id maps to the one row that
        // holds the whole pattern.
        for (int step = 0; step < StepButtonCount(row); ++step) rowOfControl_[row.control + step] = &row;
        break;
    case PageBindingKind::SliderPair:
    case PageBindingKind::PanSliderPair:
    case PageBindingKind::HexSliderPair:
    case PageBindingKind::HoldSliderPair: {
        auto* slider = dynamic_cast<wxSlider*>(control);
        auto* edit = ControlAs<wxTextCtrl>(row.partner);
        // A missing or mistyped control returns before ShowStored, so the row is bound to nothing
        // and shows nothing.
        if (slider == nullptr || edit == nullptr) return;
        Links::Slider& link = links_->sliders[row.control];
        link.pair = MakeSliderPair(row.kind);
        link.pair->Bind(program_, id);
        link.link = std::make_unique<CWxSliderEditPair>(*link.pair, *slider, *edit);
        break;
    }
    case PageBindingKind::PanDialEdit: {
        auto* knob = dynamic_cast<CDial*>(control);
        auto* edit = ControlAs<wxTextCtrl>(row.partner);
        if (knob == nullptr || edit == nullptr) return;
        Links::DialEdit& link = links_->dialEdits[row.control];
        link.pair = MakeDialEditPair(row.kind);
        link.pair->Bind(program_, id);
        link.link = std::make_unique<CWxDialEditPair>(*link.pair, *knob, *edit);
        break;
    }
    case PageBindingKind::DialChoice: {
        auto* knob = dynamic_cast<CDial*>(control);
        auto* list = ControlAs<wxChoice>(row.partner);
        if (knob == nullptr || list == nullptr) return;
        Links::DialChoice& link = links_->dialChoices[row.control];
        link.pair = MakeDialComboPair(row.kind);
        link.pair->Bind(program_, id);
        link.link = std::make_unique<CWxDialComboPair>(*link.pair, *knob, *list);
        break;
    }
    case PageBindingKind::Envelope: {
        auto* graph = dynamic_cast<CWiredPts*>(control);
        // An envelope needs exactly four edits, all present; it binds four consecutive parameters
        // starting at id.
        if (graph == nullptr || row.edits.size() != 4) return;
        wxTextCtrl* edits[4] = {};
        for (int i = 0; i < 4; ++i)
            if ((edits[i] = ControlAs<wxTextCtrl>(row.edits[i])) == nullptr) return;
        Links::Envelope& link = links_->envelopes[row.control];
        link.group = std::make_unique<CAdsrGroupPrgParam>();
        link.group->Bind(program_, id, id + 1, id + 2, id + 3);
        link.link =
            std::make_unique<CWxAdsrGroup>(*link.group, *graph, *edits[0], *edits[1], *edits[2], *edits[3]);
        break;
    }
    }
    // Shows the stored value, which for pair kinds means running the link's Setup with the row's
    // range.
    ShowStored(row);
}

namespace {

// The setup of the row's pair, when its link was made.
template <class Links>
void SetUpPair(Links& links, const PageBinding& row) {
    // A row whose link was never made finds nothing and is skipped.
    if (const auto it = links.find(row.control); it != links.end())
        it->second.link->Setup(row.first, row.last, row.offset);
}

}  // namespace

void CProgramPage::ShowStored(const PageBinding& row) {
    wxWindow* control = Control(row.control);
    if (control == nullptr) return;
    const int id = base_ + row.param;
    switch (row.kind) {
    // ChoiceItemOf turns the stored value into an item; if that item is outside the list, the list
    // shows no selection.
    case PageBindingKind::Choice: SelectItem(control, ChoiceItemOf(row, program_.GetParam(id))); return;
    case PageBindingKind::Check:
        if (auto* box = dynamic_cast<wxCheckBox*>(control)) box->SetValue(program_.GetParam(id) != 0);
        return;
    case PageBindingKind::OnOffButton:
        if (auto* button = dynamic_cast<C2StateButton*>(control))
            button->SetState(OnOffButtonState(program_.GetParam(id)));
        return;
    case PageBindingKind::StepButtons: {
        // One parameter holds the whole pattern; StepButtonState reads each step's state from it.
        const int32_t pattern = program_.GetParam(id);
        for (int step = 0; step < StepButtonCount(row); ++step)
            if (auto* button = ControlAs<C2StateButton>(row.control + step))
                button->SetState(StepButtonState(pattern, step));
        return;
    }
    case PageBindingKind::SliderPair:
    case PageBindingKind::PanSliderPair:
    case PageBindingKind::HexSliderPair:
    case PageBindingKind::HoldSliderPair: SetUpPair(links_->sliders, row); return;
    case PageBindingKind::PanDialEdit: SetUpPair(links_->dialEdits, row); return;
    case PageBindingKind::DialChoice: SetUpPair(links_->dialChoices, row); return;
    case PageBindingKind::Envelope:
        if (const auto it = links_->envelopes.find(row.control); it != links_->envelopes.end())
            it->second.link->Setup();
        return;
    }
}

// One value per row, four for an envelope: rows of a choice, a pair and an envelope give six
// values, in table order.
std::vector<int32_t> CProgramPage::BoundValues() const {
    std::vector<int32_t> values;
    values.reserve(spec_.bindings.size());
    for (const PageBinding& row : spec_.bindings) {
        const int count = row.kind == PageBindingKind::Envelope ? 4 : 1;
        for (int i = 0; i < count; ++i) values.push_back(program_.GetParam(base_ + row.param + i));
    }
    return values;
}

void CProgramPage::NoteShownValues() { shownValues_ = BoundValues(); }

void CProgramPage::ShowProgramValues() {
    // Setting ~60 controls up again is a few milliseconds of a tab change.
    if (BoundValues() == shownValues_) return;
    for (const PageBinding& row : spec_.bindings) ShowStored(row);
    // The rules run after all rows are refreshed, so they read the new values.
    ApplyRules();
    NoteShownValues();
}

void CProgramPage::OnChoice(wxCommandEvent& event) {
    // Skipped so the event also reaches any other handler for it.
    event.Skip();
    const auto it = rowOfControl_.find(event.GetId());
    if (it == rowOfControl_.end()) return;
    const PageBinding& row = *it->second;
    if (row.kind == PageBindingKind::DialChoice) {
        RunRules(event.GetId());  // the pair's link has handled the change
        return;
    }
    if (row.kind != PageBindingKind::Choice) return;
    // The rules run before the store and read the control, not the stored parameter.
    RunRules(event.GetId());
    if (const wxItemContainer* list = ItemsOf(Control(row.control)))
        Store(row.param, ChoiceStoredValue(row, list->GetSelection()));
}

void CProgramPage::OnCheck(wxCommandEvent& event) {
    event.Skip();
    const auto it = rowOfControl_.find(event.GetId());
    // Only checkboxes of Check rows store; a checkbox that belongs to another kind of row is
    // ignored.
    if (it == rowOfControl_.end() || it->second->kind != PageBindingKind::Check) return;
    RunRules(event.GetId());
    if (const auto* box = ControlAs<wxCheckBox>(event.GetId()))
        Store(it->second->param, CheckStoredValue(box->GetValue()));
}

void CProgramPage::OnButton(wxCommandEvent& event) {
    event.Skip();
    const auto it = rowOfControl_.find(event.GetId());
    if (it == rowOfControl_.end()) return;
    const PageBinding& row = *it->second;
    if (row.kind == PageBindingKind::OnOffButton) {
        RunRules(event.GetId());
        if (const auto* button = ControlAs<C2StateButton>(row.control))
            Store(row.param, OnOffButtonStoredValue(button->State()));
    } else if (row.kind == PageBindingKind::StepButtons) {
        RunRules(event.GetId());
        // The whole pattern is stored from every button's current state, not just the clicked one.
        Store(row.param, StepPattern(row));
    }
}

int32_t CProgramPage::StepPattern(const PageBinding& row) const {
    std::vector<int> states;
    for (int step = 0; step < StepButtonCount(row); ++step) {
        const auto* button = ControlAs<C2StateButton>(row.control + step);
        // A missing button counts as state 0.
        states.push_back(button != nullptr ? button->State() : 0);
    }
    return StepPatternOf(states);
}

void CProgramPage::OnPairChanged(wxCommandEvent& event) {
    event.Skip();
    // Stores nothing itself; trackbar and edit changes only trigger the rules under their id.
    RunRules(event.GetId());
}

void CProgramPage::OnKnobClicked(wxCommandEvent& event) {
    const auto it = rowOfControl_.find(event.GetId());
    // Only a click on the knob itself, not on its partner, counts; the event is not skipped, so it
    // stops here.
    if (it == rowOfControl_.end() || it->second->control != event.GetId()) return;
    const PageBindingKind kind = it->second->kind;
    if (kind != PageBindingKind::DialChoice && kind != PageBindingKind::PanDialEdit) return;
    // Focus moves to the knob's edit or list.
    if (wxWindow* partner = Control(it->second->partner)) partner->SetFocus();
}

namespace {

std::string WindowName(const wxWindow& window) {
    // Controls with a positive id are named by it, as #12; others, such as those given wxID_ANY,
    // by their quoted label.
    return window.GetId() > 0 ? "#" + std::to_string(window.GetId())
                              : "\"" + std::string(window.GetLabel().utf8_str()) + "\"";
}

// The text a control would crop, or nothing.
std::optional<wxString> CroppedText(const wxWindow& control) {
    const int width = control.GetSize().x;
    if (const auto* edit = dynamic_cast<const wxTextCtrl*>(&control)) {
        const wxString text = edit->GetValue();
        // GTK's entry frame: 8 px of padding and 1 px of border on each
        // side. (GetSizeFromTextSize adds a theme-dependent minimum on top,
        // which says nothing about whether the text shows.)
        constexpr int kEntryFrame = 2 * (8 + 1);
        // With a 60 px entry, a 45 px text needs 45 + 18 = 63 px and counts as cropped.
        if (edit->GetTextExtent(text).x + kEntryFrame > width) return text;
        return std::nullopt;
    }
    if (const auto* list = dynamic_cast<const wxItemContainerImmutable*>(&control)) {
        // A list's best width is that of its widest item.
        if (list->GetCount() == 0 || control.GetBestSize().x <= width) return std::nullopt;
        // The best width is a quick test; only when it exceeds the width is each item measured,
        // keeping the widest.
        wxString widest;
        for (unsigned i = 0; i < list->GetCount(); ++i)
            if (control.GetTextExtent(list->GetString(i)).x > control.GetTextExtent(widest).x)
                widest = list->GetString(i);
        // Returns the widest item, not necessarily the one selected.
        return widest;
    }
    if (dynamic_cast<const wxStaticText*>(&control) != nullptr ||
        dynamic_cast<const wxCheckBox*>(&control) != nullptr) {
        // wxST_NO_AUTORESIZE keeps the size; the best size is the caption's.
        if (control.GetBestSize().x > width) return control.GetLabel();
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::string> CheckWindowTexts(const wxWindow& page) {
    std::vector<std::string> problems;
    // Hidden children are skipped; each cropped control gives one line such as #12 crops "text".
    for (const wxWindow* child : page.GetChildren())
        if (child->IsShown())
            if (const auto text = CroppedText(*child))
                problems.push_back(WindowName(*child) + " crops \"" + std::string(text->utf8_str()) + "\"");
    return problems;
}

std::vector<std::string> CheckWindowLayout(const wxWindow& page) {
    std::vector<PlacedControl> placed;
    for (const wxWindow* child : page.GetChildren()) {
        if (!child->IsShown()) continue;
        const std::string name = WindowName(*child);
        const wxRect r = child->GetRect();
        // Each shown child goes in with its name, whether it is a group box, and its rectangle.
        placed.push_back(
            {name, dynamic_cast<const wxStaticBox*>(child) != nullptr, {r.x, r.y, r.width, r.height}});
    }
    const wxSize size = page.GetClientSize();
    // The rectangles are checked against the page's client area from origin 0,0.
    return CheckLayout(placed, {0, 0, size.x, size.y});
}
