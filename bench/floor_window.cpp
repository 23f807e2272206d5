// The floor of the start-to-window figure: the least a Qt Widgets program with a
// window like the editor's does before its window shows — the application, a menu
// bar, a few widgets with Japanese text, nothing read from a file. bench/run-benchmarks
// starts and times it exactly as it starts and times the editor.
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("skilldb floor window"));

  QMenu* file = window.menuBar()->addMenu(QStringLiteral("ファイル"));
  file->addAction(QStringLiteral("上書き保存(&W)"));
  window.menuBar()->addMenu(QStringLiteral("機能"))->addAction(QStringLiteral("次の候補へ移動"));

  auto* client = new QWidget(&window);
  auto* layout = new QGridLayout(client);
  layout->addWidget(new QLabel(QStringLiteral("モンスター名"), client), 0, 0);
  auto* names = new QComboBox(client);
  names->addItems({QStringLiteral("青いモチモチ"), QStringLiteral("赤いモチモチ")});
  layout->addWidget(names, 0, 1);
  layout->addWidget(new QLabel(QStringLiteral("スキル使用確立"), client), 1, 0);
  layout->addWidget(new QLineEdit(QStringLiteral("9000"), client), 1, 1);
  auto* rows = new QListWidget(client);
  rows->addItems({QStringLiteral("Link ID Name"), QStringLiteral("BLUE_MOCHI  1")});
  layout->addWidget(rows, 2, 0, 1, 2);
  layout->addWidget(new QPushButton(QStringLiteral("データベースへ保存"), client), 3, 1);
  window.setCentralWidget(client);

  window.show();
  return QApplication::exec();
}
