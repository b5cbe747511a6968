#pragma once
// A window that takes the device's change notices, as CMsgSender sees it:
// the editors implement it; tests use fakes. Every call comes on the
// user-interface thread.

#include <memory>

class CMsgTarget {
public:
    CMsgTarget() = default;
    // A copy is another window, listed nowhere yet.
    CMsgTarget(const CMsgTarget&) : CMsgTarget() {}
    CMsgTarget& operator=(const CMsgTarget&) { return *this; }
    virtual ~CMsgTarget() = default;

    // "CMsgSender_DevDescUpdatedProgram": a program or the global object
    // changed. Handled now, before the change's caller goes on; true when
    // the window handled it.
    virtual bool OnDevDescUpdatedProgram() = 0;
    // "CMsgSender_MidiInMsg": the synthesizer moved a parameter to a value.
    // True when the window took it.
    virtual bool OnMidiInMsg(int paramId, int value) = 0;

private:
    friend class CMsgSender;
    // Owns nothing and expires with the window: the lists hold it weakly,
    // so they skip a window destroyed while it still stood in them.
    std::shared_ptr<CMsgTarget> lifetime_{this, [](CMsgTarget*) {}};
};
