#pragma once
// Background work on threads of a private pool; the finishing part of each task
// comes back to the window's thread through its event loop. The pool is waited
// for when the object goes, so that no write is cut off when the program ends.
#include <QObject>
#include <QThreadPool>

#include "ui/background_work.h"

namespace view {

class QtBackgroundWork : public QObject, public ui::BackgroundWork {
  Q_OBJECT

 public:
  explicit QtBackgroundWork(QObject* parent = nullptr);
  ~QtBackgroundWork() override;

  void run(std::function<void()> work, std::function<void()> finished) override;

 private:
  QThreadPool pool_;
};

}  // namespace view
