/*
 * Shows the Caps, Num and Scroll lock states in status panes 1 to 3, each pane holding its label
 * string while its lock is on and empty text otherwise. On GTK the constructor connects the
 * default display's keymap "state-changed" signal to Update, which reads the keymap's lock states,
 * and the destructor disconnects it. On other toolkits Update reads wxGetKeyState and runs only
 * when called.
 */
#include "librarian/wx/CLockKeyIndicators.h"

#include <wx/statusbr.h>
#include <wx/utils.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

#include "resources/VelkCommandIds.h"
#include "resources/VelkStrings.h"

using namespace velk;

namespace {

enum class Lock { kCaps, kNum, kScroll };

struct Indicator {
    int pane;
    int stringId;
    Lock lock;
};
constexpr Indicator kIndicators[] = {{1, ID_INDICATOR_CAPS, Lock::kCaps},
                                     {2, ID_INDICATOR_NUM, Lock::kNum},
                                     {3, ID_INDICATOR_SCRL, Lock::kScroll}};

#ifdef __WXGTK__
// GDK keeps the locked modifiers from the X keyboard extension's state
// notices; reading them asks the server nothing.
bool IsLocked(GdkKeymap* keymap, Lock lock) {
    switch (lock) {
    case Lock::kCaps: return gdk_keymap_get_caps_lock_state(keymap);
    case Lock::kNum: return gdk_keymap_get_num_lock_state(keymap);
    case Lock::kScroll: return gdk_keymap_get_scroll_lock_state(keymap);
    }
    // Reached only by a Lock value outside the three enumerators.
    return false;
}

extern "C" void OnKeymapStateChanged(GdkKeymap*, gpointer indicators) {
    // The user data is the object pointer passed to g_signal_connect in the constructor.
    static_cast<CLockKeyIndicators*>(indicators)->Update();
}
#else
bool IsLocked(void*, Lock lock) {
    switch (lock) {
    case Lock::kCaps: return wxGetKeyState(WXK_CAPITAL);
    case Lock::kNum: return wxGetKeyState(WXK_NUMLOCK);
    case Lock::kScroll: return wxGetKeyState(WXK_SCROLL);
    }
    return false;
}
#endif

}  // namespace

CLockKeyIndicators::CLockKeyIndicators(wxStatusBar& status) : status_(status) {
#ifdef __WXGTK__
    // Without a default display keymap_ stays null and no handler is connected.
    if (GdkDisplay* display = gdk_display_get_default()) {
        GdkKeymap* keymap = gdk_keymap_get_for_display(display);
        keymap_ = keymap;
        changeHandler_ = g_signal_connect(keymap, "state-changed", G_CALLBACK(OnKeymapStateChanged), this);
    }
#endif
    // The signal reports only changes, so the panes are filled once here.
    Update();
}

CLockKeyIndicators::~CLockKeyIndicators() {
#ifdef __WXGTK__
    if (changeHandler_ != 0) g_signal_handler_disconnect(keymap_, changeHandler_);
#endif
}

void CLockKeyIndicators::Update() {
#ifdef __WXGTK__
    auto* keymap = static_cast<GdkKeymap*>(keymap_);
    // With no keymap the panes keep whatever text they had.
    if (keymap == nullptr) return;
#else
    void* keymap = nullptr;
#endif
    for (const Indicator& indicator : kIndicators) {
        const wxString text =
            IsLocked(keymap, indicator.lock) ? wxString(LoadVelkString(indicator.stringId)) : wxString();
        // Writing only on a difference keeps an unchanged pane from being set and redrawn again.
        if (status_.GetStatusText(indicator.pane) != text) status_.SetStatusText(text, indicator.pane);
    }
}
