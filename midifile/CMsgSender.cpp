/*
 * Keeps the listening windows in `windows_` and delivers both notices through Broadcast. Broadcast
 * walks a copy of the list, skips entries removed meanwhile (found by serial) and windows already
 * destroyed, then folds the answers into 1 or 0.
 */
#include "midifile/CMsgSender.h"

#include <algorithm>

void CMsgSender::AddWnd(CMsgTarget& window) {
    // The fresh serial tells this entry apart from an earlier entry of the same window, even one
    // removed and added again.
    windows_.push_back({&window, window.lifetime_, nextSerial_++});
}

void CMsgSender::RemoveWnd(const CMsgTarget& window) {
    windows_.erase(std::remove_if(windows_.begin(), windows_.end(),
                                  [&window](const Entry& e) { return e.key == &window; }),
                   windows_.end());
}

bool CMsgSender::StillListed(uint64_t serial) const {
    return std::any_of(windows_.begin(), windows_.end(),
                       [serial](const Entry& e) { return e.serial == serial; });
}

int CMsgSender::Broadcast(const std::function<bool(CMsgTarget&)>& notice) {
    // A copy: the handlers may change the list.
    const std::vector<Entry> snapshot = windows_;
    int result = 1;
    for (const Entry& entry : snapshot) {
        // Removed by an earlier handler of this notice: skipped without changing the result.
        if (!StillListed(entry.serial)) continue;
        // Expired: the window was destroyed while listed.
        const std::shared_ptr<CMsgTarget> target = entry.target.lock();
        // A destroyed window is not called and counts as unanswered. For example, three entries
        // with one destroyed give 0, while the other two are still told.
        const bool answered = target && notice(*target);
        if (!answered) result = 0;
    }
    return result;
}

int CMsgSender::PostMidiInMsg(int paramId, int value) {
    return Broadcast([paramId, value](CMsgTarget& target) { return target.OnMidiInMsg(paramId, value); });
}

int CMsgSender::SendDevDescUpdatedProgram() {
    return Broadcast([](CMsgTarget& target) { return target.OnDevDescUpdatedProgram(); });
}
