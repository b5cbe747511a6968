#pragma once
// The list's rows in the large icon, small icon and list styles: a window of
// our own that places the items in cells of one size (CIconGrid), row by
// row in the icon styles, which then scroll down, and column by column in
// the list style, which then scrolls sideways. It draws only the cells a
// paint touches and measures no label to lay them out but through a cache
// of character widths: a sort or a refill of 10,000 items costs no more
// than the cells seen. (wx's generic list lays these styles out in columns
// only, with no vertical scrolling, and measures every label at each
// layout.) The details style stays with the wx list.
//
// The wx list underneath (virtual) keeps the selection and the focused
// item: this window reads and sets them there, and raises the list's own
// events for a label edit and a drag, so the view handles every style alike.

#include <wx/colour.h>
#include <wx/listctrl.h>
#include <wx/scrolwin.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <functional>
#include <unordered_map>
#include <vector>

#include "librarian/CIconGrid.h"

class wxDC;
class wxImageList;
class wxTextCtrl;

class CIconRowsWindow final : public wxScrolledCanvas {
public:
    // What a cell shows of its row.
    struct Item {
        wxString label;
        int image = -1;  // in the style's image list; -1: none
        wxColour text;   // invalid: the window's own
        wxColour back;
    };
    using ItemSource = std::function<Item(int row)>;

    CIconRowsWindow(wxWindow* parent, wxListCtrl& list, ItemSource items, wxImageList& large,
                    wxImageList& small);
    ~CIconRowsWindow() override;

    // kStyleIcon, kStyleSmallIcon or kStyleList.
    void SetStyle(int style);
    // Places the list's items anew: their count or labels changed.
    void Rearrange();
    // A row's text or marks changed: its cell is drawn again, and the cells
    // are sized again once the events in hand are done (a label may be the
    // widest now).
    void RowChanged(int row);

    // In client coordinates: the item under a point (on its image or label;
    // -1 for none), and an item's cell (wxLIST_RECT_BOUNDS), image or label.
    int HitTest(const wxPoint& point) const;
    wxRect ItemRect(int row, int code) const;
    void EnsureVisible(int row);

    // A label edit over the row's label, as the wx list makes one: the list's
    // begin event may veto it; Enter, Escape or the focus moving away end it
    // with the list's end event.
    wxTextCtrl* EditLabel(int row);
    wxTextCtrl* GetEditControl() const { return edit_; }
    bool EndEditLabel(bool cancel);

    const CIconGrid& Grid() const { return grid_; }

private:
    struct Parts {
        wxRect icon;    // empty without an image
        wxRect label;   // the box around the label's text
        wxString text;  // the label, shortened to fit its cell
    };
    Parts PartsOf(wxDC& dc, int row, const Item& item) const;
    wxImageList& Images() const;
    void Arrange();
    int LabelWidthEstimate(const wxString& label);
    void OnPaint();
    void PaintItem(wxDC& dc, int row, bool current, bool hasFocus);
    // From the content's (unscrolled) coordinates to the window's.
    wxRect Shown(const wxRect& rect) const;

    // Selection through the list.
    bool IsSelected(int row) const;
    int Current() const;
    void SelectOnly(int row);
    void SelectRange(int from, int to, bool keepOthers);
    void Toggle(int row);
    void SetCurrent(int row);

    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnWheel(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    // Typed letters select the next item whose name begins with them.
    void OnChar(wxKeyEvent& event);
    // Sends a list event about `row`; false when it was vetoed.
    bool SendListEvent(wxEventType type, int row, const wxString& label = {}, bool cancelled = false);

    wxListCtrl& list_;
    ItemSource items_;
    wxImageList& large_;
    wxImageList& small_;
    int style_ = 0;
    CIconGrid grid_;
    int cellWidth_ = 1;
    int cellHeight_ = 1;
    bool arrangeDue_ = false;
    // Advance widths of the characters met so far, in the window's font.
    std::unordered_map<wxChar, int> charWidths_;
    // The end of a shift-click or shift-arrow range.
    int anchor_ = -1;
    // A press on an item: kept for a drag, or to select only that item on
    // release (a press on a selected item keeps the selection for a drag).
    int pressed_ = -1;
    wxPoint pressPoint_;
    bool selectOnRelease_ = false;
    bool dragging_ = false;
    int moves_ = 0;
    static constexpr int kMovesToDrag = 3;
    // A second, slow click on the one selected item edits its name.
    wxTimer renameTimer_;
    int renameRow_ = -1;
    // The letters typed so far, and when the last came.
    wxString typed_;
    wxLongLong typedAt_ = 0;
    // Fractions of a wheel notch not yet scrolled.
    int wheelRest_ = 0;
    wxTextCtrl* edit_ = nullptr;
    int editRow_ = -1;
    bool ending_ = false;
};
