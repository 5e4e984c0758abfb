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
    currentId_ = nextId_++;
    return true;
}

bool UndoHistory::Undo(DocumentState& current) {
    End(current);
    if (behind_.empty()) return false;
    ahead_.push_back({std::move(current), currentId_});
    current = std::move(behind_.back().state);
    currentId_ = behind_.back().id;
    behind_.pop_back();
    return true;
}

bool UndoHistory::Redo(DocumentState& current) {
    End(current);
    if (ahead_.empty()) return false;
    behind_.push_back({std::move(current), currentId_});
    current = std::move(ahead_.back().state);
    currentId_ = ahead_.back().id;
    ahead_.pop_back();
    return true;
}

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
