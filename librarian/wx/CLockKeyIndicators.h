#pragma once
// The status bar's lock-key panes: "CAP", "NUM" and "SCRL", each shown
// while its lock is on and blank otherwise. The panes follow the lock state
// as the toolkit reports its changes (on GTK the X server tells every client
// of them, whatever window has the focus), so nothing asks the X server on
// each pass of the event loop: a transfer's waiting loop passes hundreds of
// times a second, and each synchronous question stalls the window.

class wxStatusBar;

class CLockKeyIndicators {
public:
    // Panes 1, 2 and 3 of `status`, which outlives this object.
    explicit CLockKeyIndicators(wxStatusBar& status);
    ~CLockKeyIndicators();
    CLockKeyIndicators(const CLockKeyIndicators&) = delete;
    CLockKeyIndicators& operator=(const CLockKeyIndicators&) = delete;

    // Shows the lock state as it is now.
    void Update();

private:
    wxStatusBar& status_;
    void* keymap_ = nullptr;           // the display's GdkKeymap
    unsigned long changeHandler_ = 0;  // its "state-changed" handler
};
