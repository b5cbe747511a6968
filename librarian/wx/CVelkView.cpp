#include "librarian/wx/CVelkView.h"

#include <wx/settings.h>

#include <vector>

#include "librarian/CItemPath.h"
#include "librarian/CVelkDoc.h"
#include "librarian/wx/CIconRowsWindow.h"
#include "librarian/wx/VelkViewInput.h"
#include "resources/wx/VelkArt.h"

CVelkView::CVelkView(wxWindow* parent, CVelkDoc& doc, CVelkPreference& preference, VelkLauncher* launcher)
    : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_EDIT_LABELS | wxBORDER_SUNKEN),
      doc_(doc),
      model_(doc, preference),
      commands_(model_, doc, launcher),
      largeImages_(velk::CreateVelkListImageList(velk::kVelkLargeIconSize)),
      smallImages_(velk::CreateVelkListImageList(velk::kVelkSmallIconSize)) {
    SetImageList(largeImages_.get(), wxIMAGE_LIST_NORMAL);
    SetImageList(smallImages_.get(), wxIMAGE_LIST_SMALL);
    // Columns go in while the control is in the details style (wx asserts
    // otherwise); the first fill then applies the stored style.
    for (int column = 0; column < CVelkViewModel::kColumnCount; ++column)
        InsertColumn(column, wxString::FromUTF8(model_.ColumnTitle(column)), wxLIST_FORMAT_LEFT,
                     model_.ColumnWidth(column));
    model_.SetSink(this);

    Bind(wxEVT_LIST_COL_CLICK, [this](wxListEvent& event) { model_.SortBy(event.GetColumn()); });
    Bind(wxEVT_LIST_COL_END_DRAG, [this](wxListEvent& event) {
        event.Skip();
        CallAfter([this] { StoreWidths(); });
    });
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        if (iconRows_ != nullptr && iconRows_->IsShown()) iconRows_->SetSize(GetClientSize());
        model_.OnSize();
    });
    // The control hands its focus to its own rows window, hidden outside
    // the details style.
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        if (InReportView()) event.Skip();
        else iconRows_->SetFocus();
    });
    Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) {
        if (syncing_ == 0) model_.SetSelected(static_cast<int>(event.GetIndex()), true);
    });
    Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent& event) {
        if (syncing_ == 0) model_.SetSelected(static_cast<int>(event.GetIndex()), false);
    });
    // The model keeps the item an edit began on: the control names it by
    // its row, which may hold another item by the time the edit ends.
    Bind(wxEVT_LIST_BEGIN_LABEL_EDIT, [this](wxListEvent& event) {
        if (!model_.BeginLabelEdit(static_cast<int>(event.GetIndex()))) event.Veto();
    });
    Bind(wxEVT_LIST_END_LABEL_EDIT, [this](wxListEvent& event) {
        // The old text stays; a rename that succeeds sets the new one.
        event.Veto();
        model_.EndLabelEdit(event.GetLabel().utf8_string(), event.IsEditCancelled());
    });
    velkview::KeepLabelEditsWideEnough(*this);
    BindInput();
    BindCommands();
}

CVelkView::~CVelkView() {
    model_.SetSink(nullptr);
    // It reads the model and the image lists, which go before the children.
    iconRows_->Destroy();
    iconRows_ = nullptr;
    SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
    SetImageList(nullptr, wxIMAGE_LIST_SMALL);
}

wxColour CVelkView::CutTextColour() { return wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT); }

wxColour CVelkView::DropHighlightColour() { return wxColour(0xCC, 0xE4, 0xF7); }

void CVelkView::ShowSelection(int row) {
    const bool selected = model_.Rows()[row].selected;
    if ((GetItemState(row, wxLIST_STATE_SELECTED) != 0) != selected)
        SetItemState(row, selected ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
}

void CVelkView::ShowRow(int row) {
    ShowSelection(row);
    if (InReportView()) RefreshItem(row);
    else iconRows_->RowChanged(row);
}

void CVelkView::RefreshRows() {
    if (InReportView()) Refresh();
    else iconRows_->Refresh();
}

void CVelkView::Populate() {
    velkview::SyncScope sync(syncing_);
    const bool sameFolder = doc_.GetCurrentPath() == shownFolder_;
    const int rows = model_.RowCount();
    Freeze();
    if (!sameFolder || rows == 0) DeleteAllItems();
    // Its texts come from the model as it draws.
    if (GetItemCount() != rows) SetItemCount(rows);
    for (int row = 0; row < rows; ++row) ShowSelection(row);
    // The focus stays with its item, wherever the item went.
    if (sameFolder && !focusedLeaf_.empty()) {
        const int row = model_.FindItem(focusedLeaf_);
        if (row >= 0 && row < GetItemCount() && GetItemState(row, wxLIST_STATE_FOCUSED) == 0)
            SetItemState(row, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    }
    focusedLeaf_.clear();
    shownFolder_ = doc_.GetCurrentPath();
    if (InReportView()) {
        Refresh();
    } else {
        iconRows_->Rearrange();
        if (!sameFolder) iconRows_->Scroll(0, 0);
    }
    Thaw();
}

void CVelkView::FinishLabelEdit() {
    // The control ends its edit by the row it began on: it must end while
    // that row still stands there (ending it later, on focus loss, reached
    // for a row that was gone). The typed name is kept.
    if (finishingEdit_ || GetEditControl() == nullptr) return;
    velkview::SyncScope finishing(finishingEdit_);
    EndEditLabel(false);
}

void CVelkView::OnRowsChanging() {
    FinishLabelEdit();
    // The control's selection and focus are read back before the rows move.
    SyncSelection();
    RememberFocus();
}

void CVelkView::RememberFocus() {
    const long focused = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    focusedLeaf_.clear();
    if (focused >= 0 && GetItemCount() == model_.RowCount())
        focusedLeaf_ = itempath::GetLeafName(model_.GetItemPath(static_cast<int>(focused)));
}

void CVelkView::SyncSelection() {
    if (syncing_ != 0 || GetItemCount() != model_.RowCount()) return;
    std::vector<bool> selected(static_cast<std::size_t>(model_.RowCount()), false);
    for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        selected[static_cast<std::size_t>(row)] = true;
    for (int row = 0; row < model_.RowCount(); ++row)
        model_.SetSelected(row, selected[static_cast<std::size_t>(row)]);
}

void CVelkView::OnRowsReset() {
    FinishLabelEdit();
    Populate();
}

void CVelkView::OnRowsInserted(int, int) {
    FinishLabelEdit();
    Populate();
}

void CVelkView::OnRowDeleted(int) {
    FinishLabelEdit();
    Populate();
}

void CVelkView::OnRowChanged(int row) {
    velkview::SyncScope sync(syncing_);
    ShowRow(row);
}

wxString CVelkView::OnGetItemText(long item, long column) const {
    if (item < 0 || item >= model_.RowCount() || column < 0 || column >= CVelkViewModel::kColumnCount)
        return {};
    return wxString::FromUTF8(model_.Rows()[item].texts[column]);
}

int CVelkView::OnGetItemImage(long item) const {
    if (item < 0 || item >= model_.RowCount()) return -1;
    const CListRow& r = model_.Rows()[item];
    return r.cut ? velk::VelkListGhost(r.image) : r.image;
}

wxItemAttr* CVelkView::OnGetItemAttr(long item) const {
    if (item < 0 || item >= model_.RowCount()) return nullptr;
    const CListRow& r = model_.Rows()[item];
    if (!r.cut && !r.dropHighlight) return nullptr;
    markAttr_ = wxItemAttr(r.cut ? CutTextColour() : wxNullColour,
                           r.dropHighlight ? DropHighlightColour() : wxNullColour, wxNullFont);
    return &markAttr_;
}

void CVelkView::ApplyColumns() {
    if (!InReportView()) return;
    for (int column = 0; column < CVelkViewModel::kColumnCount; ++column) {
        wxListItem item;
        item.SetMask(wxLIST_MASK_TEXT);
        item.SetText(wxString::FromUTF8(model_.ColumnTitle(column)));
        SetColumn(column, item);
        SetColumnWidth(column, model_.ColumnWidth(column));
    }
}

void CVelkView::StoreWidths() {
    if (!InReportView()) return;
    for (int column = 0; column < CVelkViewModel::kColumnCount; ++column)
        model_.SetColumnWidth(column, GetColumnWidth(column));
}

void CVelkView::OnColumnsChanged() { ApplyColumns(); }

void CVelkView::OnStyleChanged(int style) {
    const int wanted = style >= kStyleIcon && style <= kStyleList ? style : kStyleIcon;
    if (wanted == style_) return;
    FinishLabelEdit();
    StoreWidths();
    style_ = wanted;
    Freeze();
    ShowRowsWindow();
    if (InReportView()) ApplyColumns();
    else iconRows_->SetStyle(style_);
    Thaw();
    RefreshRows();
}

void CVelkView::ShowRowsWindow() {
    const bool details = InReportView();
    bool focused = false;
    for (wxWindow* w = FindFocus(); w != nullptr && !focused; w = w->GetParent()) focused = w == this;
    for (wxWindow* child : GetChildren())
        if (child != iconRows_) child->Show(details);
    iconRows_->Show(!details);
    // The list's own bars belong to the details rows: over the icon rows
    // they would scroll nothing.
    const wxScrollbarVisibility own = details ? wxSHOW_SB_DEFAULT : wxSHOW_SB_NEVER;
    ShowScrollbars(own, own);
    if (!details) iconRows_->SetSize(GetClientSize());
    else SendSizeEvent();
    if (focused) SetFocus();
}

wxWindow* CVelkView::GetRowsWindow() const {
    return InReportView() ? listRows_ : static_cast<wxWindow*>(iconRows_);
}

CIconRowsWindow::Item CVelkView::IconItem(int row) const {
    if (row < 0 || row >= model_.RowCount()) return {};
    const CListRow& r = model_.Rows()[row];
    return {wxString::FromUTF8(r.texts[0]), r.cut ? velk::VelkListGhost(r.image) : r.image,
            r.cut ? CutTextColour() : wxColour(), r.dropHighlight ? DropHighlightColour() : wxColour()};
}

bool CVelkView::GetItemRect(long item, wxRect& rect, int code) const {
    if (InReportView()) return wxListCtrl::GetItemRect(item, rect, code);
    if (item < 0 || item >= GetItemCount()) return false;
    rect = iconRows_->ItemRect(static_cast<int>(item), code);
    rect.Offset(iconRows_->GetPosition());
    return true;
}

long CVelkView::HitTest(const wxPoint& point, int& flags, long* subItem) const {
    if (InReportView()) return wxListCtrl::HitTest(point, flags, subItem);
    const int row = iconRows_->HitTest(point - iconRows_->GetPosition());
    flags = row >= 0 ? wxLIST_HITTEST_ONITEM : wxLIST_HITTEST_NOWHERE;
    if (subItem != nullptr) *subItem = 0;
    return row >= 0 ? row : wxNOT_FOUND;
}

bool CVelkView::EnsureVisible(long item) {
    if (InReportView()) return wxListCtrl::EnsureVisible(item);
    iconRows_->EnsureVisible(static_cast<int>(item));
    return true;
}

wxPoint CVelkView::GetViewStart() const {
    return InReportView() ? wxListCtrl::GetViewStart() : iconRows_->GetViewStart();
}

wxTextCtrl* CVelkView::EditLabel(long item) {
    return InReportView() ? wxListCtrl::EditLabel(item) : iconRows_->EditLabel(static_cast<int>(item));
}

bool CVelkView::EndEditLabel(bool cancel) {
    return InReportView() ? wxListCtrl::EndEditLabel(cancel) : iconRows_->EndEditLabel(cancel);
}

wxTextCtrl* CVelkView::GetEditControl() const {
    return InReportView() ? wxListCtrl::GetEditControl() : iconRows_->GetEditControl();
}

void CVelkView::SetFocus() {
    if (InReportView()) wxListCtrl::SetFocus();
    else iconRows_->SetFocus();
}

void CVelkView::OnStartLabelEdit(int row) {
    // Once the command that asked for it is done: a popup menu that is
    // still closing takes the focus back to where it was (the tree, say),
    // which would end the edit at once. The row is found again by its
    // item, in the folder still shown.
    const std::string folder = doc_.GetCurrentPath();
    const std::string leaf = itempath::GetLeafName(model_.GetItemPath(row));
    CallAfter([this, folder, leaf] {
        if (doc_.GetCurrentPath() != folder) return;
        const int found = model_.FindItem(leaf);
        if (found < 0 || found >= GetItemCount()) return;
        SetFocus();
        EditLabel(found);
    });
}
