#pragma once
// The control contract: every control of the window, shown or hidden, is a plain
// object that carries the notification rules itself. A view may mirror a control
// through its observer; the observer is told what changed and raises nothing.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace ui {

enum class ControlKind {
  Window,
  Frame,
  Label,
  TextBox,
  ListBox,
  DropDownList,
  PushButton,
  MenuEntry,
  Slider,
  ProgressBar
};

// What a view has to refresh after a change made by code or by the user.
// EntriesAppended: entries were added at the end (the view keeps what it shows);
// EntryText: the text of one entry changed (ListBox::changedEntry).
enum class Property {
  Text,
  TextSelection,
  Entries,
  Selection,
  Caption,
  Enabled,
  Visible,
  Busy,
  EntriesAppended,
  EntryText,
  EntryRemoved,   // one entry left (changedEntry), the others moved up
  EntryInserted,  // one entry came in (changedEntry), the others moved down
  EntryMark,
  EntryMarks,  // the marks of many entries
  Progress,    // a progress bar's value or its maximum
  Notice       // the window says something without being asked (Window::notice)
};

// One notification of one control (Click, Change, GotFocus, ...). It has at most one
// handler and runs it synchronously; a handler may raise further notifications,
// including this one, and they run to their end first.
class Event {
 public:
  void connect(std::function<void()> handler) { handler_ = std::move(handler); }
  void raise() const {
    if (handler_) handler_();
  }
  bool connected() const { return static_cast<bool>(handler_); }

 private:
  std::function<void()> handler_;
};

class Control {
 public:
  using Observer = std::function<void(Property)>;

  Control(std::string name, ControlKind kind) : name_(std::move(name)), kind_(kind) {}
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& name() const { return name_; }
  ControlKind kind() const { return kind_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool visible() const { return visible_; }
  void setVisible(bool visible);

  // The view's hook; one per control.
  void setObserver(Observer observer) { observer_ = std::move(observer); }

 protected:
  void notifyView(Property property) const {
    if (observer_) observer_(property);
  }

 private:
  std::string name_;
  ControlKind kind_;
  bool enabled_ = true;
  bool visible_ = true;
  Observer observer_;
};

inline void Control::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  notifyView(Property::Enabled);
}

inline void Control::setVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  notifyView(Property::Visible);
}

// A control with a caption that code may change: labels, frames, buttons, menu entries.
class CaptionedControl : public Control {
 public:
  using Control::Control;
  const std::string& caption() const { return caption_; }
  void setCaption(std::string_view caption) {
    if (caption_ == caption) return;
    caption_ = caption;
    notifyView(Property::Caption);
  }

 private:
  std::string caption_;
};

class Label : public CaptionedControl {
 public:
  explicit Label(std::string name) : CaptionedControl(std::move(name), ControlKind::Label) {}
};

// A container; hiding it hides its children, which keep working.
class Frame : public CaptionedControl {
 public:
  explicit Frame(std::string name) : CaptionedControl(std::move(name), ControlKind::Frame) {}
};

// A push button or a menu entry: clicked by the user only while enabled.
class Command : public CaptionedControl {
 public:
  Command(std::string name, ControlKind kind) : CaptionedControl(std::move(name), kind) {}
  Event Click;
  // What the user's click or shortcut does.
  void click() {
    if (enabled()) Click.raise();
  }
};

class PushButton : public Command {
 public:
  explicit PushButton(std::string name) : Command(std::move(name), ControlKind::PushButton) {}
};

class MenuEntry : public Command {
 public:
  explicit MenuEntry(std::string name) : Command(std::move(name), ControlKind::MenuEntry) {}
  // "Ctrl+W" and the like; empty for none.
  const std::string& shortcut() const { return shortcut_; }
  void setShortcut(std::string shortcut) { shortcut_ = std::move(shortcut); }

 private:
  std::string shortcut_;
};

// The page holder: a hidden control of two integers. Reading Value gives the value
// last set; nothing clamps it.
class Slider : public Control {
 public:
  explicit Slider(std::string name) : Control(std::move(name), ControlKind::Slider) {}
  int Max() const { return max_; }
  void setMax(int max) { max_ = max; }
  int Value() const { return value_; }
  void setValue(int value) { value_ = value; }

 private:
  int max_ = 10;
  int value_ = 0;
};

// How far a long piece of work has come: value of maximum steps.
class ProgressBar : public Control {
 public:
  explicit ProgressBar(std::string name) : Control(std::move(name), ControlKind::ProgressBar) {}
  int64_t maximum() const { return maximum_; }
  int64_t value() const { return value_; }
  void setProgress(int64_t value, int64_t maximum) {
    if (value_ == value && maximum_ == maximum) return;
    value_ = value;
    maximum_ = maximum;
    notifyView(Property::Progress);
  }

 private:
  int64_t maximum_ = 0;
  int64_t value_ = 0;
};

// The window: a caption, a Load notification raised once before it is shown, and close.
class Window : public CaptionedControl {
 public:
  explicit Window(std::string name) : CaptionedControl(std::move(name), ControlKind::Window) {}
  Event Load;
  void close() {
    if (closed_) return;
    closed_ = true;
    notifyView(Property::Visible);
  }
  bool closed() const { return closed_; }

  // Whether the window's document differs from its file: the caption then shows
  // a mark after it (Qt's [*] placeholder), the caption itself unchanged.
  bool modified() const { return modified_; }
  void setModified(bool modified) {
    if (modified_ == modified) return;
    modified_ = modified;
    notifyView(Property::Caption);
  }

  // Work runs in the background (a save): the window stays usable and shows that
  // it is busy, with this hint once it lasts. Empty when nothing runs.
  // Says text to whoever listens without looking (a screen reader), wherever the
  // focus is: what became unsaved or saved. Each call is said, the same text too.
  const std::string& notice() const { return notice_; }
  void announce(std::string_view text) {
    notice_ = text;
    notifyView(Property::Notice);
  }

  const std::string& busyHint() const { return busyHint_; }
  void setBusyHint(std::string_view hint) {
    if (busyHint_ == hint) return;
    busyHint_ = hint;
    notifyView(Property::Busy);
  }

 private:
  bool closed_ = false;
  bool modified_ = false;
  std::string busyHint_;
  std::string notice_;
};

}  // namespace ui
