#include "view/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>

#include "view/app_icon.h"
#include "view/busy_indicator.h"
#include "view/control_bindings.h"
#include "view/find_dialog.h"
#include "view/font_substitution.h"
#include "view/screen_reader_access.h"

namespace view {

namespace {
double logicalDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->logicalDotsPerInch() : 96.0;
}
}  // namespace

MainWindow::MainWindow(ui::FrSkillNPC& form, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      form_(form) {
  AppIconImages iconImages;
  registerFontSubstitutions();
  setObjectName(toQString(form.window.name()));
  showCaption();
  observe(form.window, this, [this](ui::Property changed) {
    if (changed == ui::Property::Caption) showCaption();
    if (changed == ui::Property::Visible && form_.window.closed()) close();
    if (changed == ui::Property::Busy) busy_->setHint(form_.window.busyHint());
    if (changed == ui::Property::Notice) notice_->announce(toQString(form_.window.notice()));
  });

  const TwipsScale scale(logicalDpi());
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("clientArea"));
  client->setFixedSize(scale.px(ui::kClientWidthTwips), scale.px(ui::kClientHeightTwips));
  setCentralWidget(client);
  widgets_ = buildFormWidgets(form, client, scale);
  busy_ = new BusyIndicator(client);
  notice_ = new ScreenReaderNotice(client);
  buildMenus();
  find_ = new FindDialog(form.findWindow, this);
  setWindowIcon(iconImages.icon());

  // Fixed single border: the window keeps the size of its menu bar and client area.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  adjustSize();
}

MainWindow::~MainWindow() {
  // The form lives on; it must not call into widgets that are going away.
  for (ui::Control* control : form_.controls()) control->setObserver({});
}

void MainWindow::buildMenus() {
  menuBar()->setNativeMenuBar(false);
  QMenu* menu = nullptr;
  for (const ui::MenuLayout& m : ui::menuLayout()) {
    if (ui::isSeparator(m)) {
      menu->addSeparator();
      continue;
    }
    auto* entry = static_cast<ui::MenuEntry*>(form_.control(m.name));
    if (m.parent.empty()) {
      menu = menuBar()->addMenu(toQString(entry->caption()));
      menu->setObjectName(toQString(m.name));
      bindMenuEntry(*entry, menu->menuAction());
      actions_.emplace(std::string(m.name), menu->menuAction());
      continue;
    }
    auto* action = new QAction(this);
    action->setObjectName(toQString(m.name));
    if (!entry->shortcut().empty()) {
      action->setShortcut(QKeySequence(toQString(entry->shortcut()), QKeySequence::PortableText));
      action->setShortcutContext(Qt::WindowShortcut);
    }
    bindMenuEntry(*entry, action);
    menu->addAction(action);
    actions_.emplace(std::string(m.name), action);
  }
}

void MainWindow::showCaption() {
  // Qt's mark of unsaved changes: "[*]" shows as an asterisk while the window is
  // modified. Only then does the title carry it, so that otherwise the title is
  // exactly the caption.
  const QString caption = toQString(form_.window.caption());
  setWindowTitle(form_.window.modified() ? caption + QStringLiteral("[*]") : caption);
  setWindowModified(form_.window.modified());
}

QWidget* MainWindow::widget(std::string_view name) const {
  const auto found = widgets_.find(name);
  return found != widgets_.end() ? found->second : nullptr;
}

QAction* MainWindow::action(std::string_view name) const {
  const auto found = actions_.find(name);
  return found != actions_.end() ? found->second : nullptr;
}

void MainWindow::showCentred() {
  adjustSize();
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (screen)
    setGeometry(
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));
  show();
  // The window's focus child; it takes the keyboard once the window is active.
  if (QWidget* first = widget(ui::tabOrder().front())) first->setFocus(Qt::OtherFocusReason);
}

void MainWindow::bringToFront() {
  if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
  activateWindow();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // A second close while the question is open (the window manager's close
  // pressed again) waits for that question's answer.
  if (askingToClose_) {
    event->ignore();
    return;
  }
  askingToClose_ = true;
  const bool mayClose = !mayClose_ || mayClose_();
  askingToClose_ = false;
  if (mayClose)
    event->accept();
  else
    event->ignore();
}

}  // namespace view
