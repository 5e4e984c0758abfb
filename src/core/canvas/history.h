// The undo history: up to 100 states of the document behind the current one
// and the states ahead of it after an Undo. A state is the whole document (the
// picture, the file it belongs to, icon or cursor, the hotspot), so stepping
// back over an Open also brings back the file that Save writes to. The images
// kept from an opened file are shared between states, so a state costs about
// the 3 KB of its picture.
//
// An operation is bracketed by Begin and End: Begin remembers the state
// before it, End compares the document with that state and records it only
// when something changed, so a press that changes no pixel adds nothing.
// The history also remembers which state is the one on disk, for Modified.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "core/canvas/canvas.h"
#include "core/canvas/stored_image.h"

namespace gc {

// What one state of the document holds; Document is one of these plus the
// editing state around it.
struct DocumentState {
    // The working image. Replaced whole by the icon reader; never keep a
    // reference across an open.
    Canvas canvas = MakeCanvas();
    // The icon file last opened or saved; empty for none.
    std::string CurrentFileName;
    // CurrentFileName is a cursor: Save writes a cursor with this hotspot
    // (cells 0 to 31) until Save as makes the document an icon.
    bool CurrentFileIsCursor = false;
    int CursorHotspotX = 0;
    int CursorHotspotY = 0;
    // CurrentFileName is an X cursor file: Save asks for the name of a cursor
    // to write instead, never writing over it.
    bool CurrentFileIsXcursor = false;
    // The opened file's images other than 32 by 32, which Save writes again
    // beside the picture, byte for byte, and the place among them where the
    // picture goes. None for a new, imported or extracted picture. Shared,
    // not copied, between the states of the history.
    SharedStoredImages OtherImages;
    std::size_t OtherImagesAt = 0;

    friend bool operator==(const DocumentState&, const DocumentState&) = default;
};

class UndoHistory {
  public:
    // The most states kept behind the current one; a further one drops the oldest.
    static constexpr std::size_t kLimit = 100;

    // Remembers current as the state before the operation now starting. An
    // operation already under way keeps the state from its own start.
    void Begin(const DocumentState& current);
    // Ends the operation under way, if any: when current differs from the state
    // remembered at its start, that state goes behind current (dropping the
    // states ahead, and the oldest beyond kLimit). Returns whether it did.
    bool End(const DocumentState& current);

    // Ends any operation under way, then steps current back (Undo) or
    // forward (Redo) by one state. False, with nothing changed, when there is
    // no state that way.
    bool Undo(DocumentState& current);
    bool Redo(DocumentState& current);
    bool CanUndo() const { return !behind_.empty(); }
    bool CanRedo() const { return !ahead_.empty(); }
    // The state an Undo would bring back, or null.
    const DocumentState* Behind() const {
        return behind_.empty() ? nullptr : &behind_.back().state;
    }

    // The current state is the one on disk (just saved or opened).
    void MarkClean() { cleanId_ = currentId_; }
    // No state is the one on disk.
    void MarkDirty() { cleanId_ = kNoState; }
    // Whether the current state is the one last marked clean. Once that state
    // has been dropped, no state is again until the next MarkClean.
    bool AtClean() const { return cleanId_ == currentId_; }

    // Puts state behind current as the only state (the states ahead dropped).
    void Seed(const DocumentState& state);
    // Drops every state but the current one.
    void Clear();

  private:
    static constexpr std::uint64_t kNoState = UINT64_MAX;

    struct Entry {
        DocumentState state;
        std::uint64_t id;
    };

    // Ends any operation, then moves current onto to and takes from's last state.
    bool Step(std::deque<Entry>& from, std::deque<Entry>& to, DocumentState& current);

    std::deque<Entry> behind_;  // oldest first; back() is the state just behind
    std::deque<Entry> ahead_;   // back() is the state a Redo brings
    std::optional<DocumentState> pending_;
    std::uint64_t currentId_ = 0;
    std::uint64_t nextId_ = 1;
    std::uint64_t cleanId_ = 0;
};

}  // namespace gc
