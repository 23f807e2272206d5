#pragma once
// The application object of the editor. A failure that escapes a handler after
// startup (memory exhausted while a list grows, say) would otherwise unwind
// through Qt's event loop and end the program with the user's edits; here it is
// reported in the "unknown error" dialog with its number, and the editor goes on.
#include <QApplication>
#include <functional>

#include "ui/message_box.h"

namespace app {

class GuardedApplication : public QApplication {
 public:
  GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}
  // Where failures are reported; without it they are only counted.
  void setMessageBoxes(ui::MessageBoxes* messages) { messages_ = messages; }
  int failuresReported() const { return failures_; }

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  ui::MessageBoxes* messages_ = nullptr;
  int failures_ = 0;
  bool reporting_ = false;
};

}  // namespace app
