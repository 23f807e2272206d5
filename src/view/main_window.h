#pragma once
// The real window of the form FrSkillNPC: a fixed-size main window with the menu
// bar and, below it, the client area laid out from the layout table. Every widget
// mirrors its control; the form must outlive the window.
#include <QMainWindow>
#include <functional>
#include <string_view>

#include "ui/fr_skill_npc.h"
#include "view/form_widgets.h"

namespace view {

class BusyIndicator;
class FindDialog;
class ScreenReaderNotice;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(ui::FrSkillNPC& form, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The widget of a visible control by its name, or nullptr.
  QWidget* widget(std::string_view name) const;
  // The action of a menu entry by its name, or nullptr.
  QAction* action(std::string_view name) const;
  // The find window, opened by 検索 in the edit menu.
  FindDialog* findDialog() const { return find_; }

  // Shows the window centred on its screen with the focus on the first control
  // of the tab order.
  void showCentred();
  // Another launch asked for this window: restore it when minimized and bring it
  // to the front, without changing its size.
  void bringToFront();

  // Asked before the window closes (the title bar, the system menu, the window
  // manager); the window stays open when it answers false.
  void setCloseGuard(std::function<bool()> mayClose) { mayClose_ = std::move(mayClose); }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildMenus();
  void showCaption();

  ui::FrSkillNPC& form_;
  WidgetsByName widgets_;
  std::map<std::string, QAction*, std::less<>> actions_;
  std::function<bool()> mayClose_;
  bool askingToClose_ = false;
  BusyIndicator* busy_ = nullptr;
  ScreenReaderNotice* notice_ = nullptr;
  FindDialog* find_ = nullptr;
};

}  // namespace view
