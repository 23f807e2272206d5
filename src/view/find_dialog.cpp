/*
 * Builds the find dialog's widgets over a form's controls and keeps its showing, hiding and place
 * in step with the form's window. The helper functions each make one widget tied to one control;
 * what the user does goes to the form, and the form's changes come back through observers. The
 * constructor lays everything out once. After that showVisibility does the work whenever the
 * window's Visible property changes: it fits the field lists, places the dialog if it was never
 * placed, and only then shows it, as each step needs the sizes the one before it settled.
 */
#include "view/find_dialog.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>

#include "view/control_bindings.h"
#include "view/drop_down_combo.h"
#include "view/record_list_view.h"
#include "view/text_box_edit.h"

namespace view {

namespace {

// As in the other bound helpers, the parent widget owns and deletes the result, while the control
// is only referred to. The object name is the control's name, so a widget can be found by it.
QLabel* boundLabel(ui::Label& label, QWidget* parent) {
  auto* widget = new QLabel(parent);
  widget->setObjectName(toQString(label.name()));
  bindLabel(label, widget);
  return widget;
}

QPushButton* boundButton(ui::PushButton& button, QWidget* parent) {
  auto* widget = new QPushButton(parent);
  widget->setObjectName(toQString(button.name()));
  bindButton(button, widget);
  return widget;
}

// The list of every match: Return or Enter on a row shows its page again (the
// move onto it showed it already) instead of pressing the dialog's default button.
class MatchListView : public RecordListView {
 public:
  MatchListView(ui::ListBox& list, QWidget* parent) : RecordListView(list, parent), list_(list) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    // Qt names the main key Return and the keypad's Enter. The event is accepted even with no row
    // chosen (listIndex below 0): an ignored key would travel up to the dialog, which would press
    // its default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      if (list_.listIndex() >= 0) list_.Click.raise();
      event->accept();
      return;
    }
    RecordListView::keyPressEvent(event);
  }

 private:
  ui::ListBox& list_;
};

QProgressBar* boundProgress(ui::ProgressBar& progress, QWidget* parent) {
  auto* widget = new QProgressBar(parent);
  widget->setObjectName(toQString(progress.name()));
  widget->setAccessibleName(QStringLiteral("置換の進み具合"));
  auto show = [&progress, widget](ui::Property changed) {
    // Only a Progress change recomputes the bar, while showState below is given every change. A
    // maximum of 0 is raised to 1 so that the division holds. With a maximum of 50000 and a value
    // of 12500 the bar stands at 12500 * 1000 / 50000 = 250 of 1000; the product is taken before
    // the division, which would otherwise round down to 0.
    if (changed == ui::Property::Progress) {
      // QProgressBar counts in int: the steps are scaled to a thousand.
      const int64_t maximum = std::max<int64_t>(progress.maximum(), 1);
      widget->setRange(0, 1000);
      widget->setValue(static_cast<int>(progress.value() * 1000 / maximum));
    }
    showState(progress, widget, changed);
  };
  observe(progress, widget, show);
  // These two calls give the new widget the control's present state without waiting for a first
  // change.
  show(ui::Property::Progress);
  show(ui::Property::Visible);
  return widget;
}

}  // namespace

// The form is held by reference and used from the lambdas below, so it must outlive the dialog. No
// tab order is set here, so Tab follows the order in which the widgets are constructed; moving a
// construction line moves its stop in that order, whatever its cell in the grid.
FindDialog::FindDialog(ui::FindForm& form, QWidget* parent) : QDialog(parent), form_(form) {
  setObjectName(toQString(form.window.name()));
  setModal(false);
  setWindowTitle(toQString(form.window.caption()));

  auto* grid = new QGridLayout(this);
  QLabel* textCaption = boundLabel(form.textCaption, this);
  textEdit_ = new TextBoxEdit(form.text, this);
  textEdit_->setAccessibleName(QStringLiteral("検索する文字列"));
  textCaption->setBuddy(textEdit_);
  QLabel* fieldCaption = boundLabel(form.fieldCaption, this);
  auto* field = new DropDownCombo(form.field, this, std::nullopt);
  field->setAccessibleName(QStringLiteral("検索する項目"));
  fieldCaption->setBuddy(field);
  QLabel* replaceCaption = boundLabel(form.replaceCaption, this);
  auto* replaceEdit = new TextBoxEdit(form.replaceText, this);
  replaceEdit->setAccessibleName(QStringLiteral("置換後の値"));
  replaceCaption->setBuddy(replaceEdit);
  QLabel* replaceFieldCaption = boundLabel(form.replaceFieldCaption, this);
  auto* replaceField = new DropDownCombo(form.replaceField, this, std::nullopt);
  replaceField->setAccessibleName(QStringLiteral("置換する項目"));
  replaceFieldCaption->setBuddy(replaceField);
  grid->addWidget(textCaption, 0, 0);
  grid->addWidget(textEdit_, 0, 1);
  grid->addWidget(fieldCaption, 1, 0);
  grid->addWidget(field, 1, 1);
  grid->addWidget(replaceCaption, 2, 0);
  grid->addWidget(replaceEdit, 2, 1);
  grid->addWidget(replaceFieldCaption, 3, 0);
  grid->addWidget(replaceField, 3, 1);

  auto* buttons = new QHBoxLayout;
  QPushButton* next = boundButton(form.findNext, this);
  next->setDefault(true);  // Return in the text box finds the next match
  buttons->addWidget(next);
  buttons->addWidget(boundButton(form.findPrevious, this));
  buttons->addWidget(boundButton(form.findAll, this));
  buttons->addWidget(boundButton(form.replaceAll, this));
  buttons->addStretch();
  buttons->addWidget(boundButton(form.close, this));
  grid->addLayout(buttons, 4, 0, 1, 2);
  grid->addWidget(boundLabel(form.count, this), 5, 0, 1, 2);
  QLabel* notice = boundLabel(form.notice, this);
  notice->setWordWrap(true);
  grid->addWidget(notice, 6, 0, 1, 2);
  auto* progress = new QHBoxLayout;
  progress->addWidget(boundProgress(form.progress, this), 1);
  QPushButton* cancel = boundButton(form.cancel, this);
  // A child hidden explicitly stays hidden when the dialog is shown; without this, show() would
  // bring it up along with the others. The list of matches below is treated the same way.
  cancel->setVisible(form.cancel.visible());
  progress->addWidget(cancel);
  grid->addLayout(progress, 7, 0, 1, 2);
  auto* results = new MatchListView(form.results, this);
  results->setObjectName(toQString(form.results.name()));
  results->setAccessibleName(QStringLiteral("一致したレコード"));
  results->setMinimumHeight(fontMetrics().height() * 8);
  results->setVisible(form.results.visible());
  grid->addWidget(results, 8, 0, 1, 2);
  // The other rows have no stretch, so height gained by enlarging the dialog goes to the list of
  // matches.
  grid->setRowStretch(8, 1);
  textEdit_->setMinimumWidth(fontMetrics().averageCharWidth() * 32);

  // A QShortcut answers wherever the focus is within the dialog, the list included. Both keys
  // click the form's button instead of searching here, so the form stays the one place that
  // decides what a search does.
  auto* findNext = new QShortcut(QKeySequence(Qt::Key_F3), this);
  connect(findNext, &QShortcut::activated, this, [this] { form_.findNext.click(); });
  auto* findPrevious = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), this);
  connect(findPrevious, &QShortcut::activated, this, [this] { form_.findPrevious.click(); });

  observe(form.window, this, [this](ui::Property changed) {
    if (changed == ui::Property::Visible) showVisibility();
  });
  // Escape and the title bar's close end the dialog: the form's window is closed.
  connect(this, &QDialog::finished, this, [this] { form_.window.setVisible(false); });
}

// Must run before show() and after the minimum widths are set, since the place is worked out from
// the size adjustSize gives. Without a parent or a screen the position is left to the window
// system.
void FindDialog::placeBesideParent() {
  const QWidget* parent = parentWidget();
  if (!parent || !screen()) return;
  adjustSize();
  const QRect owner = parent->frameGeometry();
  const QRect room = screen()->availableGeometry();
  const QSize size = frameGeometry().size();
  // Below the main window, else right of it, else above, else left: the record and
  // the page controls stay in sight while the user goes through the matches. Where
  // the screen has room for none, the place on it that hides the least of them.
  const QPoint places[] = {{owner.left(), owner.bottom() + 1},
                           {owner.right() + 1, owner.top()},
                           {owner.left(), owner.top() - size.height()},
                           {owner.left() - size.width(), owner.top()}};
  // Take a main window of 800 by 600 at (100, 100) on a free area of 1920 by 1080. A dialog of 400
  // by 400 below it would start at y 700, but is clamped to 680 and hides 20 rows of 400 pixels,
  // an area of 8000. Right of it, at (900, 100), it hides nothing, so that place wins and the
  // search ends.
  QPoint best;
  qint64 leastHidden = -1;
  for (const QPoint& wanted : places) {
    // QRect's right and bottom are the last pixels inside, hence the + 1. The inner max keeps the
    // upper bound from falling under the lower one, which std::clamp does not allow; a dialog
    // larger than the screen is thus held to its left or top edge.
    const QPoint at(
        std::clamp(wanted.x(), room.left(), std::max(room.left(), room.right() + 1 - size.width())),
        std::clamp(wanted.y(), room.top(),
                   std::max(room.top(), room.bottom() + 1 - size.height())));
    const QRect hidden = QRect(at, size).intersected(owner);
    const qint64 area = hidden.isEmpty() ? 0 : qint64(hidden.width()) * hidden.height();
    // The -1 means no place was tried yet. The comparison is strict, so of two places that hide
    // equally much the earlier one in the list is kept.
    if (leastHidden < 0 || area < leastHidden) {
      leastHidden = area;
      best = at;
    }
    if (area == 0) break;
  }
  move(best);
}

namespace {
// A field list as wide as its longest caption: the captions of the window's fields
// are long (スキル再使用可能までの時間(ms単位)), and a few, so measuring them costs nothing.
void fitToEntries(QComboBox* box) {
  // Stays 0 for an empty list, which leaves the box the width of its frame and arrow.
  int widest = 0;
  for (int row = 0; row < box->count(); ++row)
    widest = std::max(widest, box->fontMetrics().horizontalAdvance(box->itemText(row)));
  // The style adds its own frame, margins and arrow to the text's width, so the result fits under
  // each theme. The popup list gets the same minimum as the box.
  QStyleOptionComboBox option;
  option.initFrom(box);
  const QSize needed = box->style()->sizeFromContents(
      QStyle::CT_ComboBox, &option, QSize(widest, box->fontMetrics().height()), box);
  box->setMinimumWidth(needed.width());
  box->view()->setMinimumWidth(needed.width());
}
}  // namespace

void FindDialog::showVisibility() {
  // Also reached when the user closed the dialog, as that makes the form's window invisible;
  // hide() then has nothing left to do. QDialog emits no finished() for a plain hide(), so a close
  // begun by the form does not come back to it.
  if (!form_.window.visible()) {
    hide();
    return;
  }
  // Done at each opening, so that the widths follow the entries the lists hold by then, and before
  // placing, which measures the dialog.
  for (auto* box : findChildren<QComboBox*>()) fitToEntries(box);
  // Later openings skip this, so the dialog stays where the user moved it.
  if (!placed_) {
    placeBesideParent();
    placed_ = true;
  }
  show();
  raise();
  activateWindow();
  textEdit_->setFocus(Qt::OtherFocusReason);
}

}  // namespace view
