// The window as built from the layout table: size, border, what is shown and
// what is not, places, fonts, colours, accessible names and the tab order.
#include <QAccessible>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

#include "gui_test_support.h"
#include "ui/form_layout.h"
#include "view/form_widgets.h"
#include "view/twips_scale.h"

namespace gui_test {
namespace {

// Builds the scale from the primary screen's logical DPI, so the pixel sizes the tests expect
// follow the display they run on.
view::TwipsScale screenScale() {
  return view::TwipsScale(QGuiApplication::primaryScreen()->logicalDotsPerInch());
}

TEST_F(WindowTest, ClientAreaIs8940By3810TwipsBelowTheMenuBarAndCannotBeResized) {
  showActive();
  const view::TwipsScale scale = screenScale();
  const QWidget* client = window->centralWidget();
  EXPECT_EQ(client->size(), QSize(scale.px(8940), scale.px(3810)));
  // A twip is 1/1440 inch, so at 96 DPI one pixel is 15 twips: 8940 / 15 = 596 and 3810 / 15 =
  // 254. These literals check the scale itself, which the comparison above uses on its expected
  // side.
  if (QGuiApplication::primaryScreen()->logicalDotsPerInch() == 96) {
    EXPECT_EQ(client->size(), QSize(596, 254));
  }
  // QRect::bottom() is the last row inside the rectangle, so the first row under the menu bar is
  // one more.
  EXPECT_EQ(client->y(), window->menuBar()->geometry().bottom() + 1);
  // Equal minimum and maximum sizes are what stop the user from resizing the window.
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  EXPECT_EQ(window->size(), window->minimumSize());

  const Qt::WindowFlags flags = window->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);

  EXPECT_EQ(window->windowTitle(), "Kelmo ZodudoZarav Database Editor");
  EXPECT_FALSE(window->windowIcon().pixmap(32, 32).isNull());
  // QIcon may hand back a pixmap smaller than the one asked for, so a non-null pixmap does not
  // prove that the icon holds a real 32 by 32 image. This line does.
  EXPECT_TRUE(window->windowIcon().availableSizes().contains(QSize(32, 32)));

  const QRect screen = window->screen()->availableGeometry();
  // QRect::center() rounds to whole pixels, so a centred window may be off by one when the widths
  // differ in parity.
  EXPECT_LE(std::abs(window->geometry().center().x() - screen.center().x()), 1);
  EXPECT_LE(std::abs(window->geometry().center().y() - screen.center().y()), 1);
  // Qt reports no focus widget while the application has no active window, so this check depends
  // on the window being active by now.
  EXPECT_EQ(QApplication::focusWidget(), window->widget("List1N"));
}

TEST_F(WindowTest, EveryVisibleControlHasOneWidgetInItsPlaceAndTheHiddenOnesNone) {
  const view::TwipsScale scale = screenScale();
  for (const ui::LayoutEntry& e : ui::formLayout()) {
    SCOPED_TRACE(std::string(e.name));
    const QString name = QString::fromUtf8(e.name.data(), e.name.size());
    // findChildren searches the whole tree and returns every match, so a control built twice shows
    // up here as a size of 2.
    const auto found = window->findChildren<QWidget*>(name);
    if (view::hiddenByDesign(e)) {
      EXPECT_TRUE(found.isEmpty());
      EXPECT_EQ(window->widget(e.name), nullptr);
      continue;
    }
    // An ASSERT, because front() on an empty list is undefined. It ends the whole test, so later
    // layout entries are not checked after such a failure.
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.front(), window->widget(e.name));
    // A widget's geometry is relative to its parent, so the place is only right if the parent is
    // too, which is checked next.
    EXPECT_EQ(found.front()->geometry(), scale.rect(e));
    const QWidget* parent = found.front()->parentWidget();
    // Controls placed directly on the window have the client area as parent, not the main window
    // itself, whose origin lies above the menu bar.
    EXPECT_EQ(parent->objectName(), e.container == ui::kWindowName
                                        ? QString("clientArea")
                                        : QString::fromUtf8(e.container.data()));
  }
  // Spelled out by name so that this check does not depend on hiddenByDesign, which decides both
  // branches of the loop above. Searching for QObject also catches an object that is not a widget.
  for (const char* hidden :
       {"Frame1D", "Slider0", "List1N2", "Text1N2", "Label1N", "List1A", "List1B", "Text1B",
        "Label1B", "Text1C", "List1C", "List1D", "Text1D", "List1E", "Text1E", "List1F"})
    EXPECT_EQ(window->findChild<QObject*>(hidden), nullptr) << hidden;
}

TEST_F(WindowTest, ControlsUseTheBoldGothicFaceAtTheirSizes) {
  for (const ui::LayoutEntry& e : ui::formLayout()) {
    QWidget* w = window->widget(e.name);
    // Controls hidden by design have no widget, so there is no font to check.
    if (!w) continue;
    SCOPED_TRACE(std::string(e.name));
    EXPECT_EQ(w->font().family(), "ＭＳ Ｐゴシック");
    EXPECT_DOUBLE_EQ(w->font().pointSizeF(), e.fontSize);
    EXPECT_TRUE(w->font().bold());
    // font() tells what was asked for, while QFontInfo tells which font the system matched to it.
    // The substitute is only checked where IPAPGothic is installed.
    const QFontInfo shown(w->font());
    EXPECT_TRUE(shown.bold());
    if (QFontDatabase::hasFamily("IPAPGothic")) {
      EXPECT_EQ(shown.family(), "IPAPGothic");
    }
  }
}

TEST_F(WindowTest, LabelsAlignAndColourAsDesigned) {
  auto* pageCaption = widget<QLabel>("Label0(0)");
  ASSERT_NE(pageCaption, nullptr);
  EXPECT_EQ(pageCaption->text(), "ページ番号");
  // Alignment flags combine horizontal and vertical parts, so the bit is tested rather than the
  // whole value compared.
  EXPECT_TRUE(pageCaption->alignment() & Qt::AlignRight);
  // Without auto fill the parent's background shows through the label. The next caption does fill
  // its own.
  EXPECT_FALSE(pageCaption->autoFillBackground());

  auto* monsterCaption = widget<QLabel>("Label0(1)");
  ASSERT_NE(monsterCaption, nullptr);
  EXPECT_EQ(monsterCaption->text(), "モンスター名");
  EXPECT_TRUE(monsterCaption->alignment() & Qt::AlignRight);
  EXPECT_TRUE(monsterCaption->autoFillBackground());

  auto* preview = widget<QLabel>("Label1NA");
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(preview->alignment() & Qt::AlignLeft);
  EXPECT_EQ(preview->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  // The preview line's background is the application's button text colour, taken from the palette
  // and not a fixed colour.
  EXPECT_EQ(preview->palette().color(QPalette::Window),
            QApplication::palette().color(QPalette::ButtonText));
  EXPECT_TRUE(preview->autoFillBackground());

  EXPECT_EQ(window->widget("List1N")->palette().color(QPalette::Text), QColor(0, 0, 255));
  EXPECT_EQ(widget<QGroupBox>("Frame1")->title(), "モンスタースキルDB 編集(skill_npc_db.txt)");
  EXPECT_EQ(widget<QPushButton>("Command1")->text(), "更新");
  EXPECT_FALSE(widget<QPushButton>("Command3")->isEnabled());
}

TEST_F(WindowTest, EveryEditorIsNamedByTheCaptionBesideIt) {
  const std::pair<const char*, const char*> names[] = {
      {"Text0", "ページ番号"},
      {"Combo1N", "モンスター名"},
      {"Combo1ID", "ＩＤ"},
      {"Combo1A", "状況"},
      {"List1N", "レコード一覧"},
      {"Combo1B", "使用スキル"},
      {"Combo1C", "スキルレベル"},
      {"Text1CM", "スキル最大レベル"},
      {"Text1P", "スキル使用確立"},
      {"Text1CT", "詠唱時間"},
      {"Text1CD", "スキル再使用可能までの時間(ms単位)"},
      {"Combo1D", "詠唱妨害が可能か否か"},
      {"Combo1E", "使用条件１"},
      {"Text1F", "使用条件２"},
      {"Combo1F", "条件２用スキルリスト"},
  };
  for (const auto& [control, caption] : names) {
    SCOPED_TRACE(control);
    QWidget* w = window->widget(control);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->accessibleName(), QString::fromUtf8(caption));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w);
    ASSERT_NE(accessible, nullptr);
    // The name is read through the accessibility interface as well as from the property, since
    // assistive tools get it from the interface.
    EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(caption));
    // The caption label is what labels the editor for a screen reader.
    QStringList labelledBy;
    for (const auto& [other, relation] : accessible->relations(QAccessible::Label))
      labelledBy << other->text(QAccessible::Name);
    // The list still needs its accessible name, checked above, but is exempt from having a label
    // related to it.
    if (std::string_view(control) != "List1N") {
      EXPECT_TRUE(labelledBy.contains(QString::fromUtf8(caption)))
          << labelledBy.join(", ").toStdString();
    }
  }
  // The preview label has no fixed name: its accessible name must follow the text set through the
  // form.
  form.Label1NA.setCaption("MOB1 IDLE 28 5 10000 0 5000 yes 0 0");
  QAccessibleInterface* preview = QAccessible::queryAccessibleInterface(window->widget("Label1NA"));
  EXPECT_EQ(preview->text(QAccessible::Name), "MOB1 IDLE 28 5 10000 0 5000 yes 0 0");
}

TEST_F(WindowTest, TabKeyFollowsTheTabOrderAndPassesOverDisabledControls) {
  showActive();
  std::vector<std::string_view> expected;
  for (std::string_view name : ui::tabOrder())
    if (name != "Command3") expected.push_back(name);  // disabled by design
  ASSERT_EQ(QApplication::focusWidget(), window->widget("List1N"));
  // One Tab press per expected stop, so after the last press the focus must be back on the first
  // one.
  for (size_t i = 0; i < expected.size(); ++i) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus, window->widget(expected[i]))
        << "stop " << i << ": " << expected[i] << " expected, focus on "
        << focus->objectName().toStdString();
    // The key goes to the widget that really has the focus, not the expected one, so after a wrong
    // stop the walk goes on from the true place.
    QTest::keyClick(focus, Qt::Key_Tab);
  }
  EXPECT_EQ(QApplication::focusWidget(), window->widget("List1N"));  // round again
}

TEST_F(WindowTest, CodeChangesShowInTheWidgetsAtOnce) {
  showActive();
  // No events are processed between a change on the form and its check, so a change that reached
  // the widget only through the event loop would fail here.
  form.window.setCaption("２重起動");
  EXPECT_EQ(window->windowTitle(), "２重起動");
  form.Label1NA.setCaption("preview line");
  EXPECT_EQ(widget<QLabel>("Label1NA")->text(), "preview line");
  form.Command3.setEnabled(true);
  EXPECT_TRUE(widget<QPushButton>("Command3")->isEnabled());
  form.Command1.setCaption("x");
  EXPECT_EQ(widget<QPushButton>("Command1")->text(), "x");
  form.Command2.setVisible(false);
  // isVisible() is also false when the window itself is hidden, so the check means something only
  // because the window is shown first.
  EXPECT_FALSE(window->widget("Command2")->isVisible());

  form.window.close();
  EXPECT_FALSE(window->isVisible());
}

TEST_F(WindowTest, AButtonClickReachesItsControlOnlyWhileEnabled) {
  showActive();
  int updates = 0, saves = 0;
  form.Command1.Click.connect([&] { ++updates; });
  form.Command3.Click.connect([&] { ++saves; });
  QTest::mouseClick(window->widget("Command1"), Qt::LeftButton);
  QTest::mouseClick(window->widget("Command3"), Qt::LeftButton);
  EXPECT_EQ(updates, 1);
  // The click on the disabled button must be dropped, not kept for later: after enabling, one more
  // click brings the count to exactly 1.
  EXPECT_EQ(saves, 0);
  form.Command3.setEnabled(true);
  QTest::mouseClick(window->widget("Command3"), Qt::LeftButton);
  EXPECT_EQ(saves, 1);
}

TEST(WindowActivation, BringToFrontRestoresAMinimizedWindowWithoutResizingIt) {
  // The form is declared before the window that refers to it, so it is destroyed after the window.
  ui::FrSkillNPC form;
  view::MainWindow window(form);
  window.showCentred();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QSize size = window.size();
  window.showMinimized();
  // The window system carries out minimizing and activation in its own time, so both states are
  // waited for instead of read at once.
  ASSERT_TRUE(waitUntil([&] { return window.isMinimized(); }));
  window.bringToFront();
  EXPECT_TRUE(waitUntil([&] { return !window.isMinimized() && window.isActiveWindow(); }));
  EXPECT_EQ(window.size(), size);
}

}  // namespace
}  // namespace gui_test
