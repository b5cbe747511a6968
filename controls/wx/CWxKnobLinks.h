/*
 * Declares the wx side of the knob and envelope bindings. The two view classes wrap a CDial or a
 * CWiredPts by reference and own nothing. The three link classes each hold a reference to a logic
 * object, the control's id, weak references to the windows they bound handlers on, and the views
 * they pass on in Setup. Copying is deleted, since the handlers are bound to each object's own
 * address.
 */
#pragma once
// Links for the bindings on a knob (CDial) or an envelope graph (CWiredPts):
// the views on those controls, and the routing of their notices, which the
// controls deliver to their parent window with their own id.

#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include "controls/BindingViews.h"
#include "controls/wx/CWxBindingViews.h"
#include "controls/wx/CDial.h"
#include "controls/wx/CWiredPts.h"

class CAdsrGroup;
class CDialComboPair;
class CDialEditPair;

class CWxKnobView final : public KnobView {
public:
    explicit CWxKnobView(CDial& knob) : knob_(knob) {}
    void SetRange(int first, int last, int defaultValue) override;
    int GetValue() const override;
    void SetValue(int value) override;

private:
    // A reference, so the dial must outlive the view.
    CDial& knob_;
};

class CWxEnvelopeView final : public EnvelopeView {
public:
    explicit CWxEnvelopeView(CWiredPts& graph) : graph_(graph) {}
    void SetEnvelope(int attack, int decay, int sustain, int release) override;
    void SetAttack(int value) override;
    void SetDecay(int value) override;
    void SetSustain(int value) override;
    void SetRelease(int value) override;
    int GetAttack() const override;
    int GetDecay() const override;
    int GetSustain() const override;
    int GetRelease() const override;

private:
    CWiredPts& graph_;
};

// A copy would hold no bindings of its own, yet its destructor would unbind the handlers
// registered for the original's address.
class CWxDialEditPair {
public:
    CWxDialEditPair(CDialEditPair& pair, CDial& knob, wxTextCtrl& edit);
    ~CWxDialEditPair();
    CWxDialEditPair(const CWxDialEditPair&) = delete;
    CWxDialEditPair& operator=(const CWxDialEditPair&) = delete;

    void Setup(int a, int b, int offset);

private:
    void OnDial(wxCommandEvent& event);
    void OnText(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);

    CDialEditPair& pair_;
    // The id is kept for both the Bind and the Unbind of the knob's notice on page_.
    const int knobId_;
    // Set to the knob's parent; it reads null if the page is destroyed before the link.
    wxWeakRef<wxWindow> page_;
    wxWeakRef<wxTextCtrl> edit_;
    // Passed by reference to the logic object in Setup, so the link must outlive the logic
    // object's use of them.
    CWxKnobView knobView_;
    CWxEditView editView_;
};

class CWxDialComboPair {
public:
    CWxDialComboPair(CDialComboPair& pair, CDial& knob, wxChoice& list);
    ~CWxDialComboPair();
    CWxDialComboPair(const CWxDialComboPair&) = delete;
    CWxDialComboPair& operator=(const CWxDialComboPair&) = delete;

    void Setup(int minimum, int maximum, int offset);

private:
    void OnDial(wxCommandEvent& event);
    void OnChoice(wxCommandEvent& event);

    // The logic object is not owned; it must outlive this link.
    CDialComboPair& pair_;
    const int knobId_;
    wxWeakRef<wxWindow> page_;
    wxWeakRef<wxChoice> list_;
    CWxKnobView knobView_;
    CWxChoiceView listView_;
};

// The graph's change notice runs SyncFromGraph(true); focus loss of any of
// the four edits runs Refresh.
class CWxAdsrGroup {
public:
    CWxAdsrGroup(CAdsrGroup& group, CWiredPts& graph, wxTextCtrl& attack, wxTextCtrl& decay,
                 wxTextCtrl& sustain, wxTextCtrl& release);
    ~CWxAdsrGroup();
    CWxAdsrGroup(const CWxAdsrGroup&) = delete;
    CWxAdsrGroup& operator=(const CWxAdsrGroup&) = delete;

    void Setup();

private:
    void OnGraph(wxCommandEvent& event);
    void OnText(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);

    CAdsrGroup& group_;
    const int graphId_;
    wxWeakRef<wxWindow> page_;
    // Index 0 to 3 is attack, decay, sustain, release, and OnText relies on that order.
    wxWeakRef<wxTextCtrl> edits_[4];
    CWxEnvelopeView graphView_;
    // Initialised in the constructor's list, because CWxEditView has only a constructor that takes
    // a reference.
    CWxEditView editViews_[4];
};
