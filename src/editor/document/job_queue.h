#pragma once
// The order in which the record commands get the file: one command holds it at a
// time (a save being written, an add from its question to its new last page), and
// what is asked for meanwhile waits and runs afterwards, in the order it came. A
// save asked for while the file is held waits too, ahead of the rest; when it
// comes after a save that already wrote everything, it is not written again and
// those waiting for it are told at once that the file holds the table.
#include <functional>
#include <vector>

namespace editor {

class JobQueue {
 public:
  // startSave starts the save command (it calls saveStarting first); unsaved says
  // whether the table holds anything the file does not.
  JobQueue(std::function<void()> startSave, std::function<bool()> unsaved)
      : startSave_(std::move(startSave)), unsaved_(std::move(unsaved)) {}

  bool busy() const { return busy_; }
  // A command takes the file; release once it has ended: what waits runs then.
  void hold() { busy_ = true; }
  void release();
  // Runs then at once when no command holds the file, otherwise once the running
  // one has ended.
  void whenIdle(std::function<void()> then);

  // A save with then told whether the file holds the table afterwards; it starts
  // at once when the file is free.
  void requestSave(std::function<void(bool saved)> then);
  // The save starts: those who asked for it so far are its own to tell.
  void saveStarting();
  // The save has ended (saved: wrote every update its snapshot held): its own are
  // told, then what waits runs.
  void saveEnded(bool saved);
  // A command other than a save changes the file: a waiting save must write.
  void fileChanging() { lastSaveWroteAll_ = false; }

 private:
  void runWaiting();

  std::function<void()> startSave_;
  std::function<bool()> unsaved_;
  bool busy_ = false;
  bool saveWaiting_ = false;       // a save was asked for while the file was held
  bool lastSaveWroteAll_ = false;  // the last command was a save that succeeded
  std::vector<std::function<void()>> whenIdle_;
  std::vector<std::function<void(bool)>> afterSave_;  // told by the next save
  std::vector<std::function<void(bool)>> savedBy_;    // told by the running save
};

}  // namespace editor
