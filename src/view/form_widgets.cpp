/*
 * Turns the form's layout table into Qt widgets. One pass over the table makes each widget, inside
 * the widget of its container, and gives it its place, font, colours and accessible name; the map
 * from name to widget serves that pass to find parents and is the result handed back. Linking
 * captions to editors and chaining the focus come after the pass, because they look up both ends
 * by name and need the whole map.
 */
#include "view/form_widgets.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <optional>

#include "view/accessible_names.h"
#include "view/control_bindings.h"
#include "view/drop_down_combo.h"
#include "view/font_substitution.h"
#include "view/record_list_view.h"
#include "view/text_box_edit.h"

namespace view {

namespace {

// No value means the design sets no colour, and the widget then keeps what its palette has.
std::optional<QColor> colour(const ui::Colour& c, const QPalette& palette) {
  switch (c.source) {
    case ui::Colour::Source::Rgb:
      return QColor(c.red, c.green, c.blue);
    case ui::Colour::Source::SystemButtonText:
      return palette.color(QPalette::ButtonText);
    case ui::Colour::Source::Default:
      break;
  }
  return std::nullopt;
}

void applyColours(const ui::LayoutEntry& e, QWidget* widget) {
  QPalette palette = widget->palette();
  // Labels and frames draw with WindowText and Window, edits and lists with Text and Base. Setting
  // both of each pair lets one function serve them all.
  if (const auto fg = colour(e.foreground, palette)) {
    palette.setColor(QPalette::WindowText, *fg);
    palette.setColor(QPalette::Text, *fg);
  }
  if (const auto bg = colour(e.background, palette)) {
    palette.setColor(QPalette::Window, *bg);
    palette.setColor(QPalette::Base, *bg);
  }
  widget->setPalette(palette);
}

QLabel* makeLabel(const ui::LayoutEntry& e, ui::Label& label, QWidget* parent) {
  auto* widget = new QLabel(parent);
  // Left to itself QLabel guesses the format, and a caption that looks like markup would be shown
  // as rich text.
  widget->setTextFormat(Qt::PlainText);
  widget->setAlignment((e.align == ui::Align::Right ? Qt::AlignRight : Qt::AlignLeft) |
                       Qt::AlignTop);
  // A label paints its own background unless the design makes it transparent.
  widget->setAutoFillBackground(!e.transparent);
  bindLabel(label, widget);
  return widget;
}

QGroupBox* makeFrame(ui::Frame& frame, QWidget* parent) {
  auto* widget = new QGroupBox(parent);
  bindFrame(frame, widget);
  return widget;
}

QPushButton* makeButton(ui::PushButton& button, QWidget* parent) {
  auto* widget = new QPushButton(parent);
  widget->setAutoDefault(false);
  bindButton(button, widget);
  return widget;
}

// The entry's own font, or none: the widget takes its parent's.
std::optional<QFont> fontOf(const ui::LayoutEntry& e) {
  if (e.fontSize > 0) return controlFont(e.fontSize);
  return std::nullopt;
}

// The casts are unchecked: an entry's kind in the table must agree with the type of the form's
// control of that name. The kinds that get no widget here are listed instead of caught by a
// default, so a compiler can warn of a kind added later. They give null, which the caller skips.
QWidget* makeWidget(const ui::LayoutEntry& e, ui::Control& control, QWidget* parent) {
  switch (e.kind) {
    case ui::ControlKind::Frame:
      return makeFrame(static_cast<ui::Frame&>(control), parent);
    case ui::ControlKind::Label:
      return makeLabel(e, static_cast<ui::Label&>(control), parent);
    case ui::ControlKind::TextBox:
      return new TextBoxEdit(static_cast<ui::TextBox&>(control), parent);
    case ui::ControlKind::ListBox:
      return new RecordListView(static_cast<ui::ListBox&>(control), parent);
    case ui::ControlKind::DropDownList:
      return new DropDownCombo(static_cast<ui::ListBox&>(control), parent, fontOf(e));
    case ui::ControlKind::PushButton:
      return makeButton(static_cast<ui::PushButton&>(control), parent);
    case ui::ControlKind::Window:
    case ui::ControlKind::MenuEntry:
    case ui::ControlKind::Slider:
    case ui::ControlKind::ProgressBar:
      break;
  }
  return nullptr;
}

// The caption label is its editor's buddy: screen readers read the label as what
// labels the editor.
void connectCaptionLabels(const WidgetsByName& widgets) {
  for (const auto& [editor, caption] : editorCaptions()) {
    const auto label = widgets.find(caption.label);
    const auto edit = widgets.find(editor);
    if (label == widgets.end() || edit == widgets.end()) continue;
    if (auto* labelWidget = qobject_cast<QLabel*>(label->second))
      labelWidget->setBuddy(edit->second);
  }
}

// Names without a widget are passed over and previous stays at the last one found: for A, B, C
// with B missing, C follows A directly.
void chainTabOrder(const WidgetsByName& widgets) {
  QWidget* previous = nullptr;
  for (std::string_view name : ui::tabOrder()) {
    const auto found = widgets.find(name);
    if (found == widgets.end()) continue;
    if (previous) QWidget::setTabOrder(previous, found->second);
    previous = found->second;
  }
}

}  // namespace

bool hiddenByDesign(const ui::LayoutEntry& entry) {
  // Climbs from the entry through its containers until findLayout knows no further one, so a
  // control deep inside a hidden frame counts as hidden even if its own entry is not.
  for (const ui::LayoutEntry* e = &entry; e; e = ui::findLayout(e->container))
    if (e->hidden) return true;
  return false;
}

WidgetsByName buildFormWidgets(ui::FrSkillNPC& form, QWidget* client, const TwipsScale& scale) {
  WidgetsByName widgets;
  const auto& captions = editorCaptions();
  for (const ui::LayoutEntry& e : ui::formLayout()) {
    if (hiddenByDesign(e)) continue;
    ui::Control* control = form.control(e.name);
    if (!control) continue;
    // A container has to come before its contents in the table. If its widget is not in the map
    // yet, the content becomes a child of the client area and its position is taken from there.
    const auto container = widgets.find(e.container);
    QWidget* parent = container != widgets.end() ? container->second : client;
    QWidget* widget = makeWidget(e, *control, parent);
    if (!widget) continue;
    widget->setObjectName(toQString(e.name));
    widget->setGeometry(scale.rect(e));
    if (const auto font = fontOf(e)) widget->setFont(*font);
    applyColours(e, widget);
    if (const auto caption = captions.find(e.name); caption != captions.end())
      widget->setAccessibleName(toQString(caption->second.caption));
    // A control the design shows may still be invisible at this moment; hiding its widget
    // explicitly keeps it hidden when the window is shown.
    widget->setVisible(control->visible());
    widgets.emplace(std::string(e.name), widget);
  }
  connectCaptionLabels(widgets);
  chainTabOrder(widgets);
  return widgets;
}

}  // namespace view
