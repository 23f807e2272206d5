#pragma once
// The editor as the fault tests drive it: a form, scripted message boxes and the
// editor on a folder, started; and the first lines of what it showed.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "editor/skill_editor.h"
#include "ui/fr_skill_npc.h"
#include "ui/message_box.h"

namespace fault {

struct EditorSession {
  explicit EditorSession(const std::filesystem::path& dir) : editor(form, messages, dir) {
    editor.startup();
  }
  // Shows page, types rate into its box and commits the record with 更新.
  void updateRate(std::string_view page, std::string_view rate);

  ui::FrSkillNPC form;
  ui::ScriptedMessageBoxes messages;
  editor::SkillEditor editor;
};

std::string firstLine(const std::string& text);
// The first line of each message shown, in order.
std::vector<std::string> firstLines(const std::vector<ui::Message>& shown);

}  // namespace fault
