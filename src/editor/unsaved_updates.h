#pragma once
// Whether the table holds updates that the file does not: every update counts
// until a save writes it or an add replaces the table by the file's content. A
// save remembers which updates it wrote, so that an update made while it runs
// stays unsaved. A listener hears each change of any() (the window's unsaved mark).
#include <cstdint>
#include <functional>

namespace editor {

class UnsavedUpdates {
 public:
  using Mark = uint64_t;

  bool any() const { return made_ != held_; }

  // Told whenever any() changes. Listening changes nothing of the state, so a
  // holder that hands out the state read-only still lets one listen.
  void listen(std::function<void(bool unsaved)> listener) const { listener_ = std::move(listener); }

  // An update stored values into the table.
  void updated() {
    const bool before = any();
    ++made_;
    tell(before);
  }
  // The updates made so far, for a save to name once it has written them.
  Mark mark() const { return made_; }
  // The file holds every update up to the mark (a save of the table as it stood).
  void written(Mark mark) {
    const bool before = any();
    if (mark > held_) held_ = mark;
    tell(before);
  }
  // The table is the file's content again (the reload after an add), or the user
  // gave the updates up: none is unsaved.
  void dropped() {
    const bool before = any();
    held_ = made_;
    tell(before);
  }

 private:
  void tell(bool before) const {
    if (listener_ && any() != before) listener_(any());
  }

  Mark made_ = 0;
  Mark held_ = 0;
  mutable std::function<void(bool)> listener_;
};

}  // namespace editor
