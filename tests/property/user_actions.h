#pragma once
// A user at the form, without a display: picks in the drop-down lists and the
// record list, typing into the visible boxes (with the focus moving as it does in
// the window), the paging buttons and menu entries, find, and the update command. Never
// save or add. Every action is described, so that a failing walk can be replayed.
#include <cstdint>
#include <random>
#include <string>

#include "ui/fr_skill_npc.h"

namespace property {

class UserActions {
 public:
  UserActions(ui::FrSkillNPC& form, uint64_t seed) : form_(form), random_(seed) {}

  // Does one random action and returns what it did.
  std::string step();

 private:
  std::string pick(ui::ListBox& list);
  std::string type(ui::TextBox& box);
  std::string typePageNumber();
  std::string find();
  std::string moveFocus(ui::TextBox* to);
  std::string click(ui::Command& command);
  std::string randomText();
  int32_t randomIndex(int32_t count);

  ui::FrSkillNPC& form_;
  std::mt19937_64 random_;
  ui::TextBox* focused_ = nullptr;
};

}  // namespace property
