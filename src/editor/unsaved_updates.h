#pragma once
// Whether the table holds updates that the file does not: every update counts
// until a save writes it or an add replaces the table by the file's content. A
// save remembers which updates it wrote, so that an update made while it runs
// stays unsaved.
#include <cstdint>

namespace editor {

class UnsavedUpdates {
 public:
  using Mark = uint64_t;

  bool any() const { return made_ != held_; }

  // An update stored values into the table.
  void updated() { ++made_; }
  // The updates made so far, for a save to name once it has written them.
  Mark mark() const { return made_; }
  // The file holds every update up to the mark (a save of the table as it stood).
  void written(Mark mark) {
    if (mark > held_) held_ = mark;
  }
  // The table is the file's content again (the reload after an add), or the user
  // gave the updates up: none is unsaved.
  void dropped() { held_ = made_; }

 private:
  Mark made_ = 0;
  Mark held_ = 0;
};

}  // namespace editor
