/*
 * Keeps undo and redo as two stacks of whole document states, each stored with an id that travels
 * with it, so the clean mark survives stepping.
 */
#include "core/canvas/history.h"

#include <utility>

namespace gc {

void UndoHistory::Begin(const DocumentState& current) {
    if (!pending_) pending_ = current;
}

bool UndoHistory::End(const DocumentState& current) {
    if (!pending_) return false;
    std::optional<DocumentState> before = std::exchange(pending_, std::nullopt);
    if (*before == current) return false;
    ahead_.clear();
    behind_.push_back({std::move(*before), currentId_});
    if (behind_.size() > kLimit) behind_.pop_front();
    // Ids are not handed out twice, so no later state can pass for a clean one that was dropped.
    currentId_ = nextId_++;
    return true;
}

bool UndoHistory::Step(std::deque<Entry>& from, std::deque<Entry>& to, DocumentState& current) {
    // An unfinished operation that changed something is recorded first, which empties ahead_: a
    // Redo then finds nothing, and an Undo returns to that operation's start.
    End(current);
    if (from.empty()) return false;
    to.push_back({std::move(current), currentId_});
    current = std::move(from.back().state);
    currentId_ = from.back().id;
    from.pop_back();
    return true;
}

bool UndoHistory::Undo(DocumentState& current) { return Step(behind_, ahead_, current); }

bool UndoHistory::Redo(DocumentState& current) { return Step(ahead_, behind_, current); }

void UndoHistory::Seed(const DocumentState& state) {
    Clear();
    behind_.push_back({state, nextId_++});
}

void UndoHistory::Clear() {
    behind_.clear();
    ahead_.clear();
    pending_.reset();
}

}  // namespace gc
