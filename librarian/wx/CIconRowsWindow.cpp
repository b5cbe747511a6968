/*
 * Draws the rows of a wxListCtrl as a grid of large icons, or as small icons flowing in rows or in
 * columns, while every selection and focus state stays in the list itself through GetItemState and
 * SetItemState. Labels, images and colours come from the item source; CIconGrid places the cells,
 * Arrange sizes them and the scrolled area, and PartsOf places icon and label inside a cell for
 * painting, hit testing and item rectangles alike. Mouse and keys change the list's states and
 * then repaint. Drags and label edits go out as wxListEvents processed by the list's own handler,
 * so the list's handlers serve this window too.
 */
#include "librarian/wx/CIconRowsWindow.h"

#include <wx/control.h>
#include <wx/dcclient.h>
#include <wx/imaglist.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/textctrl.h>
#include <wx/time.h>

#include <algorithm>

#include "librarian/CVelkViewModel.h"
#include "resources/wx/VelkArt.h"

namespace {

// Room around a label's text, inside its box.
constexpr int kExtraWidth = 6;
constexpr int kExtraHeight = 4;
// Room between an image and its label, and between cells.
constexpr int kGap = 4;
// The widest label a small icon or list cell is made for, in characters:
// a longer one is shortened where drawn.
constexpr int kWidestLabelChars = 40;

// Still content coordinates, as the grid keeps them; Shown moves a rectangle into the scrolled
// window.
wxRect ToWx(const CIconGrid::Rect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

}  // namespace

CIconRowsWindow::CIconRowsWindow(wxWindow* parent, wxListCtrl& list, ItemSource items, wxImageList& large,
                                 wxImageList& small)
    : wxScrolledCanvas(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxHSCROLL | wxVSCROLL | wxWANTS_CHARS | wxBORDER_NONE),
      list_(list),
      items_(std::move(items)),
      large_(large),
      small_(small),
      renameTimer_(this) {
    // With this style the paint handler must cover the whole update area itself, which OnPaint
    // does by filling the update box first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // Colours and font follow the list, and label widths are measured in that font.
    SetBackgroundColour(list.GetBackgroundColour());
    SetForegroundColour(list.GetForegroundColour());
    SetFont(list.GetFont());
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) { OnPaint(); });
    // Cells per row or column depend on the client size, so each resize lays them out again.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        Arrange();
    });
    Bind(wxEVT_LEFT_DOWN, &CIconRowsWindow::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CIconRowsWindow::OnLeftUp, this);
    // The first click of a double click may have armed a rename in OnLeftUp; the second one drops
    // it before the timer fires.
    Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& event) {
        event.Skip();
        renameTimer_.Stop();
        renameRow_ = -1;
    });
    Bind(wxEVT_MOTION, &CIconRowsWindow::OnMotion, this);
    Bind(wxEVT_RIGHT_DOWN, &CIconRowsWindow::OnRightDown, this);
    Bind(wxEVT_MOUSEWHEEL, &CIconRowsWindow::OnWheel, this);
    Bind(wxEVT_KEY_DOWN, &CIconRowsWindow::OnKeyDown, this);
    Bind(wxEVT_CHAR, &CIconRowsWindow::OnChar, this);
    // Selected rows take other colours and the focus rectangle only shows with focus, so both
    // changes repaint.
    for (const auto type : {wxEVT_SET_FOCUS, wxEVT_KILL_FOCUS})
        Bind(type, [this](wxFocusEvent& event) {
            event.Skip();
            Refresh();
        });
    // Fires once after the double click interval: the edit opens only if the row still exists, is
    // still selected and no edit is open, and the pending row is cleared either way.
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        if (renameRow_ >= 0 && renameRow_ < list_.GetItemCount() && IsSelected(renameRow_) &&
            edit_ == nullptr)
            EditLabel(renameRow_);
        renameRow_ = -1;
    });
}

CIconRowsWindow::~CIconRowsWindow() {
    // No rename can start on a window that is going away.
    renameTimer_.Stop();
    // An open edit goes with the window, renaming nothing (its focus loss
    // would end it).
    edit_ = nullptr;
}

wxImageList& CIconRowsWindow::Images() const { return style_ == kStyleIcon ? large_ : small_; }

void CIconRowsWindow::SetStyle(int style) {
    style_ = style;
    // A Shift click or Shift arrow after the change starts its range from the row clicked or from
    // the current row.
    anchor_ = -1;
    // Another layout: from the top, with the focused item in view.
    Scroll(0, 0);
    Arrange();
    EnsureVisible(Current());
}

void CIconRowsWindow::Rearrange() { Arrange(); }

// Only the row's cell is repainted; in the small icon and list styles a new label may change the
// widest label and thus every cell's width.
void CIconRowsWindow::RowChanged(int row) {
    if (row < 0 || row >= grid_.Count()) return;
    RefreshRect(Shown(ToWx(grid_.CellOf(row))));
    // Only the small icon and list cells take the widest label's width.
    if (style_ == kStyleIcon || arrangeDue_) return;
    // The flag folds many changed rows in one pass into a single deferred Arrange; an Arrange that
    // runs first clears it, and the deferred call then does nothing.
    arrangeDue_ = true;
    CallAfter([this] {
        if (arrangeDue_) Arrange();
    });
}

// The sum of cached widths of single characters, without kerning: each distinct character is
// measured once, however many labels Arrange scans.
int CIconRowsWindow::LabelWidthEstimate(const wxString& label) {
    int width = 0;
    for (const wxUniChar c : label) {
        const wxChar key = static_cast<wxChar>(c.GetValue());
        auto found = charWidths_.find(key);
        if (found == charWidths_.end()) {
            int w = 0;
            int h = 0;
            GetTextExtent(wxString(c), &w, &h);
            found = charWidths_.emplace(key, w).first;
        }
        width += found->second;
    }
    return width;
}

void CIconRowsWindow::Arrange() {
    arrangeDue_ = false;
    const int count = list_.GetItemCount();
    const int textHeight = GetCharHeight();
    const int charWidth = std::max(GetCharWidth(), 1);
    if (style_ == kStyleIcon) {
        // Icon cells have one size for all rows: the large icon with gaps or twelve characters,
        // whichever is wider, over a label box and gaps.
        cellWidth_ = std::max(velk::kVelkLargeIconSize + 4 * kGap, 12 * charWidth);
        cellHeight_ = kGap + velk::kVelkLargeIconSize + kGap + textHeight + kExtraHeight + 2 * kGap;
    } else {
        // Every label is measured on each Arrange in these styles, which is why the widths are
        // cached.
        int widest = 0;
        for (int row = 0; row < count; ++row)
            widest = std::max(widest, LabelWidthEstimate(items_(row).label));
        // For example a character width of 8 caps the label part at 320 pixels; the cell adds the
        // small icon, its margin, the label padding and two gaps.
        widest = std::min(widest, kWidestLabelChars * charWidth);
        cellWidth_ = 2 + velk::kVelkSmallIconSize + kGap / 2 + widest + kExtraWidth + 2 * kGap;
        cellHeight_ = std::max(velk::kVelkSmallIconSize, textHeight + kExtraHeight) + 2;
    }
    // The list style fills a column top to bottom, then the next column; the other styles fill
    // rows left to right.
    const CIconGrid::Flow flow = style_ == kStyleList ? CIconGrid::Flow::kColumns : CIconGrid::Flow::kRows;
    // Rows scroll down only and columns sideways only: GTK would otherwise
    // show an indicator for the other direction too.
    if (flow == CIconGrid::Flow::kRows) ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_DEFAULT);
    else ShowScrollbars(wxSHOW_SB_DEFAULT, wxSHOW_SB_NEVER);
    // A scroll bar that comes or goes changes the room: laid out once more.
    for (int pass = 0; pass < 2; ++pass) {
        const wxSize view = GetClientSize();
        grid_.Arrange(flow, count, cellWidth_, cellHeight_, view.x, view.y);
        if (flow == CIconGrid::Flow::kRows) {
            SetScrollRate(0, std::max(textHeight, 1));
            // Scrolled a text line per unit, and no wider than the view so no sideways scrolling
            // appears.
            SetVirtualSize(std::min(grid_.ContentWidth(), view.x), grid_.ContentHeight());
        } else {
            // Scrolled a whole column per unit, and no taller than the view.
            SetScrollRate(cellWidth_, 0);
            SetVirtualSize(grid_.ContentWidth(), std::min(grid_.ContentHeight(), view.y));
        }
        // An unchanged client size means no scroll bar came or went, so the layout fits; at most
        // two passes run.
        if (GetClientSize() == view) break;
    }
    Refresh();
}

// Moves a content rectangle by the scroll offset into window coordinates, size unchanged.
wxRect CIconRowsWindow::Shown(const wxRect& rect) const {
    return {CalcScrolledPosition(rect.GetPosition()), rect.GetSize()};
}

// Where a row's icon and label box lie in content coordinates, and the label text as drawn. The
// icon stays empty when the image index is not in the current image list. A label wider than its
// room is cut with an ellipsis at the end. Icon style centres the icon and the label box below it
// in the cell; the other styles put the icon at the left and the label after it, both centred
// vertically.
CIconRowsWindow::Parts CIconRowsWindow::PartsOf(wxDC& dc, int row, const Item& item) const {
    Parts parts;
    const wxRect cell = ToWx(grid_.CellOf(row));
    int imageWidth = 0;
    int imageHeight = 0;
    wxImageList& images = Images();
    if (item.image >= 0 && item.image < images.GetImageCount())
        images.GetSize(item.image, imageWidth, imageHeight);
    // Measuring must use the drawing font; HitTest and ItemRect pass a fresh client DC.
    dc.SetFont(GetFont());
    const int textHeight = GetCharHeight();
    const bool icons = style_ == kStyleIcon;
    const int labelX = icons ? cell.x : cell.x + 2 + velk::kVelkSmallIconSize + kGap / 2;
    // Example in icon style: a cell at x 0 and 80 wide gives 80 - 0 - 6 - 8, so the text gets 66
    // pixels.
    const int room = cell.GetRight() + 1 - labelX - kExtraWidth - (icons ? 2 * kGap : kGap);
    parts.text = item.label;
    int textWidth = 0;
    if (!parts.text.empty()) {
        textWidth = dc.GetTextExtent(parts.text).x;
        if (textWidth > room) {
            parts.text = wxControl::Ellipsize(parts.text, dc, wxELLIPSIZE_END, room);
            textWidth = dc.GetTextExtent(parts.text).x;
        }
    }
    const int boxWidth = textWidth + kExtraWidth;
    const int boxHeight = textHeight + kExtraHeight;
    if (icons) {
        if (imageWidth > 0)
            parts.icon =
                wxRect(cell.x + (cell.width - imageWidth) / 2, cell.y + kGap, imageWidth, imageHeight);
        parts.label = wxRect(cell.x + (cell.width - boxWidth) / 2,
                             cell.y + kGap + velk::kVelkLargeIconSize + kGap, boxWidth, boxHeight);
    } else {
        if (imageWidth > 0)
            parts.icon =
                wxRect(cell.x + 2, cell.y + (cell.height - imageHeight) / 2, imageWidth, imageHeight);
        parts.label = wxRect(labelX, cell.y + (cell.height - boxHeight) / 2, boxWidth, boxHeight);
    }
    return parts;
}

// Fills only the damaged box with the background, then draws the cells the grid finds in it.
void CIconRowsWindow::OnPaint() {
    wxPaintDC dc(this);
    const wxRect update = GetUpdateRegion().GetBox();
    dc.SetBrush(GetBackgroundColour());
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(update);
    const wxPoint origin = CalcUnscrolledPosition(update.GetPosition());
    auto [first, end] = grid_.ItemsIn({origin.x, origin.y, update.width, update.height});
    // The list can hold fewer rows than the grid was last arranged for.
    end = std::min(end, list_.GetItemCount());
    const int current = Current();
    const bool hasFocus = HasFocus();
    for (int row = first; row < end; ++row)
        if (Shown(ToWx(grid_.CellOf(row))).Intersects(update)) PaintItem(dc, row, row == current, hasFocus);
}

// Draws one cell: selection or background colour, image, label text, then the focus rectangle.
void CIconRowsWindow::PaintItem(wxDC& dc, int row, bool current, bool hasFocus) {
    const Item item = items_(row);
    const Parts parts = PartsOf(dc, row, item);
    const bool selected = IsSelected(row);
    // The highlight covers the label box, or the icon for a row whose label is empty.
    const wxRect highlight = Shown(item.label.empty() && !parts.icon.IsEmpty() ? parts.icon : parts.label);
    if (selected) {
        int flags = wxCONTROL_SELECTED;
        if (hasFocus) flags |= wxCONTROL_FOCUSED;
        if (current) flags |= wxCONTROL_CURRENT;
        wxRendererNative::Get().DrawItemSelectionRect(this, dc, highlight, flags);
    } else if (item.back.IsOk()) {
        dc.SetBrush(item.back);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawRectangle(highlight);
    }
    if (!parts.icon.IsEmpty()) {
        const wxRect icon = Shown(parts.icon);
        Images().Draw(item.image, dc, icon.x, icon.y, wxIMAGELIST_DRAW_TRANSPARENT);
    }
    if (!parts.text.empty()) {
        wxColour text;
        if (selected)
            text = wxSystemSettings::GetColour(hasFocus ? wxSYS_COLOUR_HIGHLIGHTTEXT
                                                        : wxSYS_COLOUR_LISTBOXHIGHLIGHTTEXT);
        else text = item.text.IsOk() ? item.text : GetForegroundColour();
        dc.SetTextForeground(text);
        const wxRect label = Shown(parts.label);
        // The text sits inside the box by half of each padding.
        dc.DrawText(parts.text, label.x + kExtraWidth / 2, label.y + kExtraHeight / 2);
    }
    // The focus rectangle marks the current row only while the window has focus.
    if (current && hasFocus)
        wxRendererNative::Get().DrawFocusRect(this, dc, highlight,
                                              selected ? static_cast<int>(wxCONTROL_SELECTED) : 0);
}

// Only the icon or the label box counts, so a click beside a short label in its cell finds no row
// and gives -1.
int CIconRowsWindow::HitTest(const wxPoint& point) const {
    const wxPoint at = CalcUnscrolledPosition(point);
    const int row = grid_.ItemAt(at.x, at.y);
    if (row < 0 || row >= list_.GetItemCount()) return -1;
    // The label must be measured, and wxClientDC needs a non-const window.
    wxClientDC dc(const_cast<CIconRowsWindow*>(this));
    const Parts parts = PartsOf(dc, row, items_(row));
    return parts.icon.Contains(at) || parts.label.Contains(at) ? row : -1;
}

// Window coordinates: wxLIST_RECT_BOUNDS gives the whole cell, wxLIST_RECT_ICON the icon, any
// other code the label box; a row outside the grid gives an empty rectangle.
wxRect CIconRowsWindow::ItemRect(int row, int code) const {
    if (row < 0 || row >= grid_.Count()) return {};
    if (code == wxLIST_RECT_BOUNDS) return Shown(ToWx(grid_.CellOf(row)));
    wxClientDC dc(const_cast<CIconRowsWindow*>(this));
    const Parts parts = PartsOf(dc, row, items_(row));
    return Shown(code == wxLIST_RECT_ICON ? parts.icon : parts.label);
}

// Scrolls each axis only when the cell is not wholly in view, and only along axes with a scroll
// unit.
void CIconRowsWindow::EnsureVisible(int row) {
    if (row < 0 || row >= grid_.Count()) return;
    const wxRect cell = ToWx(grid_.CellOf(row));
    const wxPoint top = CalcUnscrolledPosition(wxPoint(0, 0));
    const wxSize view = GetClientSize();
    int unitX = 0;
    int unitY = 0;
    GetScrollPixelsPerUnit(&unitX, &unitY);
    // Whole units, rounded so that the whole cell shows.
    const auto start = [](int from, int size, int viewFrom, int viewSize, int unit) {
        if (unit <= 0) return -1;
        if (from < viewFrom) return from / unit;
        if (from + size > viewFrom + viewSize) return (from + size - viewSize + unit - 1) / unit;
        return -1;
    };
    // -1 leaves an axis as it is. Example: unit 16, view 200 high, cell at y 300 and 20 high past
    // the end: (320 - 200 + 15) / 16 = 8, so the view starts at 128 and ends at 328, past the
    // cell's end.
    const int x = start(cell.x, cell.width, top.x, view.x, unitX);
    const int y = start(cell.y, cell.height, top.y, view.y, unitY);
    if (x >= 0 || y >= 0) Scroll(x, y);
}

bool CIconRowsWindow::IsSelected(int row) const {
    return list_.GetItemState(row, wxLIST_STATE_SELECTED) != 0;
}

int CIconRowsWindow::Current() const {
    return static_cast<int>(list_.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED));
}

// Clears the selection of all rows, then selects and focuses this one.
void CIconRowsWindow::SelectOnly(int row) {
    list_.SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    list_.SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                       wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

// Inclusive in either direction; `keepOthers` adds the range to the selection as it stands.
void CIconRowsWindow::SelectRange(int from, int to, bool keepOthers) {
    if (!keepOthers) list_.SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    for (int row = std::min(from, to); row <= std::max(from, to); ++row)
        list_.SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

void CIconRowsWindow::Toggle(int row) {
    list_.SetItemState(row, IsSelected(row) ? 0 : wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

// Moves the focus only; the selection is left alone.
void CIconRowsWindow::SetCurrent(int row) {
    list_.SetItemState(row, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
}

// Presses follow the usual list rules: plain selects one, Ctrl toggles, Shift selects from the
// anchor. Every press stops a pending rename and starts drag tracking anew.
void CIconRowsWindow::OnLeftDown(wxMouseEvent& event) {
    event.Skip();
    // Taken before SetFocus: a rename is armed only by a click into a window that already had
    // focus.
    const bool hadFocus = HasFocus();
    SetFocus();
    renameTimer_.Stop();
    renameRow_ = -1;
    const int row = HitTest(event.GetPosition());
    pressed_ = row;
    pressPoint_ = event.GetPosition();
    selectOnRelease_ = false;
    dragging_ = false;
    moves_ = 0;
    // A press on blank space clears the selection unless Ctrl or Shift is held.
    if (row < 0) {
        if (!event.ControlDown() && !event.ShiftDown()) list_.SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    } else if (event.ShiftDown()) {
        SelectRange(anchor_ >= 0 && anchor_ < grid_.Count() ? anchor_ : row, row, event.ControlDown());
        SetCurrent(row);
    } else if (event.ControlDown()) {
        Toggle(row);
        SetCurrent(row);
        anchor_ = row;
    } else if (IsSelected(row)) {
        // Kept for a drag of the whole selection; a release selects the one.
        const bool onLabel = ItemRect(row, wxLIST_RECT_LABEL).Contains(event.GetPosition());
        // Armed only for a press on the label of the row that was already current and alone
        // selected, as a second, slower click.
        if (hadFocus && onLabel && row == Current() && list_.GetSelectedItemCount() == 1) renameRow_ = row;
        selectOnRelease_ = true;
        SetCurrent(row);
        anchor_ = row;
    } else {
        SelectOnly(row);
        anchor_ = row;
    }
    Refresh();
}

// Acts only for a press on a row that did not turn into a drag; the pressed row is forgotten
// either way.
void CIconRowsWindow::OnLeftUp(wxMouseEvent& event) {
    event.Skip();
    if (pressed_ >= 0 && !dragging_) {
        // A plain press on one of several selected rows leaves just that row selected.
        if (selectOnRelease_ && list_.GetSelectedItemCount() > 1) SelectOnly(pressed_);
        // The edit waits for the double click interval (250 ms when the system gives none), so a
        // double click can cancel it first.
        if (renameRow_ == pressed_) {
            const int wait = wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC);
            renameTimer_.StartOnce(wait > 0 ? wait : 250);
        }
        Refresh();
    }
    pressed_ = -1;
}

// Counts moves with the left button down after a press on a row.
void CIconRowsWindow::OnMotion(wxMouseEvent& event) {
    event.Skip();
    if (!event.LeftIsDown() || pressed_ < 0 || dragging_) return;
    // As wx's list does: the third move with the button down begins a drag,
    // however short the moves.
    if (++moves_ < kMovesToDrag) return;
    dragging_ = true;
    renameTimer_.Stop();
    renameRow_ = -1;
    const int row = pressed_;
    // Cleared before the drag so the release that ends it selects nothing in OnLeftUp.
    pressed_ = -1;
    // The drag runs its own loop until the drop.
    SendListEvent(wxEVT_LIST_BEGIN_DRAG, row);
}

// A right click on blank space changes nothing.
void CIconRowsWindow::OnRightDown(wxMouseEvent& event) {
    event.Skip();
    SetFocus();
    const int row = HitTest(event.GetPosition());
    if (row < 0) return;
    // A selected row keeps the whole selection, so the menu acts on all of it.
    if (!IsSelected(row)) SelectOnly(row);
    else SetCurrent(row);
    anchor_ = row;
    Refresh();
}

// Rotation is summed in wheelRest_ so small turns add up: with a delta of 120, three turns of 40
// make one notch, and the remainder carries over.
void CIconRowsWindow::OnWheel(wxMouseEvent& event) {
    const bool rows = grid_.GetFlow() == CIconGrid::Flow::kRows;
    const bool sideways = event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL;
    if (rows && sideways) return;
    if (event.GetWheelDelta() <= 0) return;
    wheelRest_ += event.GetWheelRotation();
    const int notches = wheelRest_ / event.GetWheelDelta();
    wheelRest_ -= notches * event.GetWheelDelta();
    if (notches == 0) return;
    int x = 0;
    int y = 0;
    GetViewStart(&x, &y);
    // Scroll units are text lines here, so each notch moves by the lines per action.
    if (rows) {
        // Up (a positive turn) shows what is above.
        Scroll(-1, std::max(y - notches * event.GetLinesPerAction(), 0));
    } else {
        // The list style scrolls sideways a column a notch: up or left
        // shows the columns before, down or right those after.
        Scroll(std::max(sideways ? x + notches : x - notches, 0), -1);
    }
}

// Keys map to grid steps and CIconGrid finds the target row; the selection then follows the same
// rules as clicks.
void CIconRowsWindow::OnKeyDown(wxKeyEvent& event) {
    using Step = CIconGrid::Step;
    Step step;
    switch (event.GetKeyCode()) {
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT: step = Step::kLeft; break;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT: step = Step::kRight; break;
    case WXK_UP:
    case WXK_NUMPAD_UP: step = Step::kUp; break;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN: step = Step::kDown; break;
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP: step = Step::kPageUp; break;
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN: step = Step::kPageDown; break;
    case WXK_HOME:
    case WXK_NUMPAD_HOME: step = Step::kHome; break;
    case WXK_END:
    case WXK_NUMPAD_END: step = Step::kEnd; break;
    case WXK_SPACE:
        // Ctrl+Space toggles the current row without moving.
        if (event.ControlDown() && Current() >= 0) {
            Toggle(Current());
            Refresh();
            return;
        }
        event.Skip();
        return;
    default: event.Skip(); return;
    }
    const int from = Current();
    const int to = grid_.Moved(from, step);
    // A step that finds no row leaves everything as it is.
    if (to < 0 || to >= list_.GetItemCount()) return;
    // Without a valid anchor the range starts at the current row, or at the target when nothing is
    // current.
    if (event.ShiftDown()) {
        if (anchor_ < 0 || anchor_ >= grid_.Count()) anchor_ = from >= 0 ? from : to;
        SelectRange(anchor_, to, event.ControlDown());
    } else if (!event.ControlDown()) {
        SelectOnly(to);
        anchor_ = to;
    }
    SetCurrent(to);
    EnsureVisible(to);
    Refresh();
}

// Type-ahead: the first row from the start point, wrapping around, whose lowered label starts with
// the typed prefix becomes the only selection. With no match nothing changes.
void CIconRowsWindow::OnChar(wxKeyEvent& event) {
    const wxChar typed = event.GetUnicodeKey();
    if (typed < ' ' || event.HasModifiers() || list_.GetItemCount() == 0) {
        event.Skip();
        return;
    }
    // Letters typed within half a second of each other make one prefix, as
    // in wx's list.
    const wxLongLong now = wxGetLocalTimeMillis();
    if (now - typedAt_ > 500) typed_.clear();
    typedAt_ = now;
    typed_ += wxString(typed).Lower();
    // The same letter again goes on to the next item with it.
    const bool again = typed_.length() > 1 && typed_.find_first_not_of(typed_[0]) == wxString::npos;
    const wxString prefix = again ? typed_.Left(1) : typed_;
    const int count = list_.GetItemCount();
    const int current = Current();
    // A new first letter or a repeated letter searches from the next row; a longer prefix searches
    // from the current row, which may still match.
    const int start = current < 0 ? 0 : (typed_.length() == 1 || again ? current + 1 : current);
    for (int i = 0; i < count; ++i) {
        const int row = (start + i) % count;
        if (!items_(row).label.Lower().StartsWith(prefix)) continue;
        SelectOnly(row);
        anchor_ = row;
        EnsureVisible(row);
        Refresh();
        return;
    }
}

// Sends the event as if the list raised it: the list's id and object, the row, its text, the
// cancel flag and the last press point.
bool CIconRowsWindow::SendListEvent(wxEventType type, int row, const wxString& label, bool cancelled) {
    wxListEvent event(type, list_.GetId());
    event.SetEventObject(&list_);
    event.SetIndex(row);
    wxListItem item;
    item.SetId(row);
    item.SetText(label);
    event.SetItem(item);
    event.SetEditCanceled(cancelled);
    event.SetPoint(pressPoint_);
    list_.GetEventHandler()->ProcessEvent(event);
    // A handler that vetoes the event makes this false, which stops a label edit from opening.
    return event.IsAllowed();
}

// Opens an edit box over a row's label and returns it, or null for a row out of range or a vetoed
// begin event.
wxTextCtrl* CIconRowsWindow::EditLabel(int row) {
    if (row < 0 || row >= list_.GetItemCount() || row >= grid_.Count()) return nullptr;
    // An edit still open is ended as accepted first.
    EndEditLabel(false);
    const wxString label = items_(row).label;
    if (!SendListEvent(wxEVT_LIST_BEGIN_LABEL_EDIT, row, label)) return nullptr;
    EnsureVisible(row);
    const wxRect box = ItemRect(row, wxLIST_RECT_LABEL);
    const wxRect cell = ItemRect(row, wxLIST_RECT_BOUNDS);
    // As wide as the cell at least, and over the label.
    const int width = std::max(box.width + 4 * GetCharWidth(), cell.width);
    // At least the cell's width: centred on the cell in icon style, from the label's left in the
    // others.
    const int x = style_ == kStyleIcon ? cell.x + (cell.width - width) / 2 : box.x;
    edit_ = new wxTextCtrl(this, wxID_ANY, label, wxPoint(x, box.y), wxSize(width, -1), wxTE_PROCESS_ENTER);
    editRow_ = row;
    // Enter and focus loss accept the text, Escape cancels it.
    edit_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { EndEditLabel(false); });
    edit_->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE) EndEditLabel(true);
        else event.Skip();
    });
    edit_->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        EndEditLabel(false);
    });
    edit_->SetFocus();
    edit_->SelectAll();
    return edit_;
}

// Sends the end of the edit with its text, once, and returns false when no edit is open or one is
// already ending.
bool CIconRowsWindow::EndEditLabel(bool cancel) {
    // Hiding the box or moving the focus fires its focus loss handler, which calls back here; the
    // flag makes that call do nothing.
    if (edit_ == nullptr || ending_) return false;
    ending_ = true;
    wxTextCtrl* edit = edit_;
    const int row = editRow_;
    const wxString text = edit->GetValue();
    // Cleared before the event, so its handler sees no open edit and may start another.
    edit_ = nullptr;
    editRow_ = -1;
    // The keys go back to the rows, unless the focus went elsewhere.
    if (edit->HasFocus()) SetFocus();
    edit->Hide();
    SendListEvent(wxEVT_LIST_END_LABEL_EDIT, row, text, cancel);
    // Not from inside its own handler: once the events in hand are done.
    wxWeakRef<wxTextCtrl> gone(edit);
    CallAfter([gone] {
        if (gone) gone->Destroy();
    });
    ending_ = false;
    Refresh();
    return true;
}
