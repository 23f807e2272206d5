/*
 * Compares the form's controls with one another and with the record count, and gives the first
 * disagreement as a sentence for the failure message. It only reads, so it can run after each
 * action without disturbing the form. The paired lists come first: once they agree, one list can
 * speak for its whole group in the later checks.
 */
#include "form_invariants.h"

#include <algorithm>
#include <sstream>

namespace property {

namespace {
std::string indexes(std::initializer_list<const ui::ListBox*> lists) {
  std::ostringstream out;
  for (const ui::ListBox* list : lists) out << list->name() << "=" << list->listIndex() << " ";
  return out.str();
}

// Lists that all have nothing selected agree too. The argument must not be empty, since its first
// element is read unconditionally.
bool sameIndex(std::initializer_list<const ui::ListBox*> lists) {
  const int32_t first = (*lists.begin())->listIndex();
  return std::all_of(lists.begin(), lists.end(),
                     [&](const ui::ListBox* l) { return l->listIndex() == first; });
}

// Nine digits at most keep the later number conversion from overflowing; an empty text, " 7" and
// "1.5" give false.
bool allDigits(const std::string& text) {
  return !text.empty() && text.size() <= 9 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}
}  // namespace

std::string brokenInvariant(const ui::FrSkillNPC& f, const db::SkillTable& table,
                            bool monsterShown) {
  const std::initializer_list<std::initializer_list<const ui::ListBox*>> groups = {
      {&f.List1N2, &f.Combo1N, &f.Combo1ID},
      {&f.List1A, &f.Combo1A},
      {&f.List1D, &f.Combo1D},
      {&f.List1E, &f.Combo1E},
      {&f.List1F, &f.Combo1F},
      {&f.List1B, &f.Combo1B, &f.List1C}};
  for (const auto& group : groups)
    if (!sameIndex(group)) return "paired lists differ: " + indexes(group);

  // Entry 0 is refused at any time, but a negative index only once a monster has been shown.
  const int32_t monster = f.List1N2.listIndex();
  if (monster == 0) return "the monster group is at entry 0";
  if (monsterShown && monster < 0) return "the monster group lost its selection";

  if (f.Text1CM.text() != f.List1C.text())
    return "Text1CM reads \"" + f.Text1CM.text() + "\" but the skill's maximum is \"" +
           std::string(f.List1C.text()) + "\"";

  // Record 0 has no page: with 5 records the pages run from 1 to 4.
  const int32_t last = table.recordCount() - 1;
  const int page = f.Slider0.Value();
  if (page < 1 || page > last)
    return "the page " + std::to_string(page) + " is outside 1 … " + std::to_string(last);
  if (f.List1N.listIndex() != page)
    return "the record list has row " + std::to_string(f.List1N.listIndex()) +
           " selected on page " + std::to_string(page);
  // A page number in plain digits has been shown (and corrected into range); other
  // texts leave the display as it was.
  const std::string& typed = f.Text0.text();
  // Compared as numbers, so "007" agrees with page 7, while "99999" left standing on page 4 is
  // reported.
  if (allDigits(typed) && std::stoll(typed) != page)
    return "Text0 reads \"" + typed + "\" but the page is " + std::to_string(page);
  return {};
}

}  // namespace property
