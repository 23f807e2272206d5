#pragma once
// The handlers an object connects to the form's notifications, taken away again
// when the object goes, so that a form that outlives its editor never calls into
// a destroyed one.
#include <functional>
#include <vector>

#include "ui/control.h"

namespace editor {

class Connections {
 public:
  Connections() = default;
  Connections(const Connections&) = delete;
  Connections& operator=(const Connections&) = delete;
  ~Connections() {
    for (ui::Event* event : events_) event->connect({});
  }

  void connect(ui::Event& event, std::function<void()> handler) {
    event.connect(std::move(handler));
    events_.push_back(&event);
  }

 private:
  std::vector<ui::Event*> events_;
};

}  // namespace editor
