/*
 * Holds the window-side helpers of the tree and the list. CMenuOnce defers a context menu to the
 * event loop and drops repeat requests until it runs. BindCommand wires an update handler and a
 * command handler that both run `before` first, then consult `enabled`. BindEditCommands routes
 * Copy, Cut and Paste to an open label edit or to the view's items. CViewDropTarget hands each
 * drag move and drop to its handlers, together with the in-process drag.
 */
#include "librarian/wx/VelkViewInput.h"

#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/window.h>

#include "librarian/VelkClipboard.h"
#include "librarian/wx/CWxClipboard.h"
#include "resources/VelkCommandIds.h"
#include "resources/wx/VelkMenuBuilder.h"

namespace velkview {

void CMenuOnce::Request(wxEvtHandler& owner, std::function<void()> show) {
    // A second request is dropped while one waits. The flag clears before `show` runs, so a
    // request made from inside the menu is deferred again.
    if (pending_) return;
    pending_ = true;
    owner.CallAfter([this, show = std::move(show)] {
        pending_ = false;
        show();
    });
}

void BindCommand(wxWindow& view, int id, Enabled enabled, Action run, Action before) {
    view.Bind(
        wxEVT_UPDATE_UI,
        [enabled, before](wxUpdateUIEvent& event) {
            // Running `before` first lets `enabled` judge the selection just read back from the
            // control.
            if (before) before();
            event.Enable(enabled());
        },
        velk::ToWxCommandId(id));
    view.Bind(
        wxEVT_MENU,
        [enabled, run, before](wxCommandEvent&) {
            if (before) before();
            if (enabled()) run();
        },
        velk::ToWxCommandId(id));
}

void BindEditCommands(wxWindow& view, std::function<wxTextCtrl*()> edit, ItemClipboard items, Action before) {
    // One loop binds both commands: false binds ID_EDIT_COPY and true binds ID_EDIT_CUT. `edit()`
    // is asked again at every update and command, so the target follows whether an edit is open at
    // that moment.
    for (const bool cut : {false, true}) {
        BindCommand(
            view, cut ? velk::ID_EDIT_CUT : velk::ID_EDIT_COPY,
            [edit, items, cut] {
                if (wxTextCtrl* text = edit()) return cut ? text->CanCut() : text->CanCopy();
                return items.canCopy(cut);
            },
            [edit, items, cut] {
                if (wxTextCtrl* text = edit()) cut ? text->Cut() : text->Copy();
                else items.copy(cut);
            },
            before);
    }
    BindCommand(
        view, velk::ID_EDIT_PASTE,
        [edit, items] {
            if (wxTextCtrl* text = edit()) return text->CanPaste();
            return items.canPaste();
        },
        [edit, items] {
            if (wxTextCtrl* text = edit()) text->Paste();
            else items.paste();
        },
        before);
}

// Only a single bit maps: kDropCopy or kDropMove. Any other value, including both bits set
// together, becomes wxDragNone.
wxDragResult ToDragResult(int effect) {
    switch (effect) {
    case kDropCopy: return wxDragCopy;
    case kDropMove: return wxDragMove;
    default: return wxDragNone;
    }
}

int ToEffect(wxDragResult result) {
    switch (result) {
    case wxDragCopy: return kDropCopy;
    case wxDragMove: return kDropMove;
    default: return kDropNone;
    }
}

namespace {

// Read anew at each call, so every move and drop sees the payload and allowed effects of the drag
// running now.
OfferedDrag RunningDrag() { return {CWxClipboard::GetDragPayload(), CWxClipboard::GetDragEffects()}; }

// At least the frame and padding of an entry around one character.
void Widen(wxTextCtrl& edit) {
    // The control's outer width needed for a text area one average character wide. The edit is
    // only widened, never narrowed.
    const int least = edit.GetSizeFromTextSize(edit.GetCharWidth()).x;
    if (edit.GetSize().x < least) edit.SetSize(least, wxDefaultCoord);
}

}  // namespace

void KeepLabelEditsWideEnough(wxWindow& view) {
    // The edit is made and shown inside the control's own call: its
    // creation event reaches the view before the control sizes it, and
    // every size the control gives it after is widened as it is given,
    // before GTK gives the entry its room.
    view.Bind(wxEVT_CREATE, [](wxWindowCreateEvent& event) {
        event.Skip();
        // Other windows created under the view pass on untouched.
        auto* edit = dynamic_cast<wxTextCtrl*>(event.GetWindow());
        if (edit == nullptr) return;
        Widen(*edit);
        edit->Bind(wxEVT_SIZE, [edit](wxSizeEvent& size) {
            size.Skip();
            Widen(*edit);
        });
    });
}

CViewDropTarget::CViewDropTarget(Handlers handlers)
    : wxDropTarget(new wxCustomDataObject(CWxClipboard::GetFormat())), handlers_(std::move(handlers)) {}

wxDragResult CViewDropTarget::OnDragOver(wxCoord x, wxCoord y, wxDragResult) {
    // The Ctrl state is read from the keyboard at each move; wx's suggested result is not used.
    return handlers_.over(wxPoint(x, y), wxGetKeyState(WXK_CONTROL), RunningDrag());
}

wxDragResult CViewDropTarget::OnEnter(wxCoord x, wxCoord y, wxDragResult def) {
    return OnDragOver(x, y, def);
}

void CViewDropTarget::OnLeave() { handlers_.leave(); }

wxDragResult CViewDropTarget::OnData(wxCoord x, wxCoord y, wxDragResult def) {
    // A drop the handler takes reports wx's suggested effect unchanged; a refused one reports
    // wxDragNone.
    return handlers_.drop(wxPoint(x, y), def, RunningDrag()) ? def : wxDragNone;
}

}  // namespace velkview
