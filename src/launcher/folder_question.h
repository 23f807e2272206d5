#pragma once
// The launcher's question, started from the desktop menu without a file: which
// folder the editor works in. A folder chooser in Japanese opens at the folder
// chosen last time, which the launcher keeps in its own settings
// ($XDG_CONFIG_HOME/skill-npc-editor/launcher.conf); cancelling it starts nothing.
#include <QSettings>
#include <QString>
#include <memory>
#include <optional>

class QFileDialog;

namespace launcher {

inline constexpr char kFolderQuestionTitle[] =
    "作業フォルダの選択（skill_npc_db.txt などのあるフォルダ）";

// The launcher's settings in the user's configuration folder.
std::unique_ptr<QSettings> launcherSettings();

// The folder the question opens at: the one chosen last time while it still is a
// folder, else the home folder.
QString startFolder(const QSettings& settings);

// The chooser itself, not yet shown: Qt's own dialog with Japanese texts, so that
// it reads the same on every desktop.
std::unique_ptr<QFileDialog> folderDialog(const QString& startFolder);

// Shows the chooser and waits for the answer: the chosen folder, kept in the
// settings for the next launch, or nothing when the user cancelled.
std::optional<QString> askForFolder(QSettings& settings);

}  // namespace launcher
