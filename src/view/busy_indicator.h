#pragma once
// Shows that work runs in the background: the busy cursor at once (the window
// still answers), and the hint in a line at the foot of the client area once the
// work has lasted long enough to make the user wonder.
#include <QLabel>
#include <QTimer>
#include <string_view>

namespace view {

class BusyIndicator : public QLabel {
  Q_OBJECT

 public:
  explicit BusyIndicator(QWidget* client);
  ~BusyIndicator() override;

  // The hint of the work now running; empty when none runs.
  void setHint(std::string_view hint);
  bool busy() const { return cursorSet_; }

  // How long work runs before its hint shows.
  static constexpr int kHintDelayMs = 400;

 private:
  void showHint();

  QTimer delay_;
  bool cursorSet_ = false;
};

}  // namespace view
