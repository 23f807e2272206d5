#pragma once
// How long the window's event loop goes without running, for the benchmarks
// (bench/run-benchmarks): a save or an add must not freeze the window, and a
// timer on the window's thread that should beat every 5 ms shows how long it did.
// Off unless SKILLDB_HEARTBEAT_LOG names a file.
//
// The beats are only counted in memory, so that measuring does not slow the loop
// down. Each SIGUSR1 appends one line to the file, "N LONGEST busy|idle": the
// report's number (1, 2, …), the longest gap in microseconds since the report
// before, and whether a command holds the database file; the measure then starts
// again.
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/heartbeat_gaps.h"

namespace app {

inline constexpr char kHeartbeatLogVariable[] = "SKILLDB_HEARTBEAT_LOG";

class Heartbeat {
 public:
  // The heartbeat when the variable names a file it can append to; nullptr
  // without the variable, and with a warning when the file cannot be opened.
  // busy tells whether a command holds the database file.
  static std::unique_ptr<Heartbeat> fromEnvironment(std::function<bool()> busy);

  // Beats from the next turn of the event loop on and answers SIGUSR1; one
  // heartbeat at a time in a process.
  Heartbeat(std::unique_ptr<QFile> log, std::function<bool()> busy);
  ~Heartbeat();
  Heartbeat(const Heartbeat&) = delete;
  Heartbeat& operator=(const Heartbeat&) = delete;

  // Appends the report line and starts a new measure (what SIGUSR1 does).
  void report();

 private:
  std::unique_ptr<QFile> log_;
  std::function<bool()> busy_;
  HeartbeatGaps gaps_;
  QTimer timer_;
  std::unique_ptr<QSocketNotifier> asked_;
  int reports_ = 0;
};

}  // namespace app
