#pragma once
// The words the sample data is made of: monster link keys with their Japanese
// names, Japanese skill names, and the codes the editor's choice lists know.
#include <array>
#include <string_view>

namespace sample {

struct MonsterWord {
  std::string_view link;
  std::string_view name;
};

extern const std::array<MonsterWord, 40> kMonsterWords;
extern const std::array<std::string_view, 40> kSkillWords;
extern const std::array<std::string_view, 9> kStateCodes;
extern const std::array<std::string_view, 12> kConditionCodes;
extern const std::array<std::string_view, 8> kJapaneseValues;
extern const std::array<std::string_view, 29> kMonsterHeader;
extern const std::array<std::string_view, 10> kSkillDatabaseHeader;

}  // namespace sample
