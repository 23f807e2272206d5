#include "launcher/folder_question.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QTreeView>

namespace launcher {

namespace {
const QString kLastFolderKey = QStringLiteral("lastFolder");
}  // namespace

std::unique_ptr<QSettings> launcherSettings() {
  return std::make_unique<QSettings>(QStringLiteral("skill-npc-editor"),
                                     QStringLiteral("launcher"));
}

QString startFolder(const QSettings& settings) {
  const QString last = settings.value(kLastFolderKey).toString();
  if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
  return QDir::homePath();
}

std::unique_ptr<QFileDialog> folderDialog(const QString& startFolder) {
  auto dialog =
      std::make_unique<QFileDialog>(nullptr, QString::fromUtf8(kFolderQuestionTitle), startFolder);
  // Qt's own dialog: a desktop's native one would speak the desktop's language.
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setFileMode(QFileDialog::Directory);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  // The files stay in sight (greyed), so that the three data files show which
  // folder is the right one.
  dialog->setLabelText(QFileDialog::LookIn, QStringLiteral("場所:"));
  dialog->setLabelText(QFileDialog::FileName, QStringLiteral("フォルダ:"));
  dialog->setLabelText(QFileDialog::FileType, QStringLiteral("種類:"));
  dialog->setLabelText(QFileDialog::Accept, QStringLiteral("このフォルダで起動"));
  dialog->setLabelText(QFileDialog::Reject, QStringLiteral("キャンセル"));
  // The columns of size, type and date fit what they show ("15.2 KiB", a date in
  // Japanese), the name takes the rest: Qt's own widths cut them short.
  dialog->setViewMode(QFileDialog::Detail);
  if (auto* details = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
    QHeaderView* header = details->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
  }
  dialog->resize(dialog->fontMetrics().averageCharWidth() * 110,
                 dialog->fontMetrics().height() * 28);
  return dialog;
}

std::optional<QString> askForFolder(QSettings& settings) {
  const auto dialog = folderDialog(startFolder(settings));
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return std::nullopt;
  const QString folder = QDir(dialog->selectedFiles().constFirst()).absolutePath();
  settings.setValue(kLastFolderKey, folder);
  settings.sync();
  return folder;
}

}  // namespace launcher
