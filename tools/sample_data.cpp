/*
 * Builds three linked tables of pseudo-random text from one seed and writes them as code page 932
 * files. makeSampleTexts makes the skills first, then the monsters, then the rules, because the
 * rules pick their skill ids and link keys from the first two. A single Random runs through all of
 * it, so a draw that is added, dropped or moved changes what is generated after it. LineWriter
 * puts the items into the output strings, and writeSampleData stores nothing until all three texts
 * are complete.
 */
#include "sample_data.h"

#include <array>
#include <string_view>
#include <vector>

#include "db/cp932.h"
#include "db/file_writer.h"
#include "db/reference_tables.h"
#include "db/skill_database.h"
#include "sample_words.h"

namespace sample {
namespace {

// splitmix64: small, fast, and the same numbers on every platform for a seed.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t next() {
    // The state only moves on by a fixed step, wrapping at 64 bits; the lines below scramble a
    // copy of it.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // A whole number from low to high, both included.
  int64_t between(int64_t low, int64_t high) {
    // For 1 to 10 the remainder is 0 to 9, then shifted up by 1. high must not be below low, so a
    // list indexed with size() - 1 needs at least one entry. A draw is used up even when low
    // equals high.
    return low + static_cast<int64_t>(next() % static_cast<uint64_t>(high - low + 1));
  }
  bool chance(int percent) { return between(1, 100) <= percent; }

 private:
  uint64_t state_;
};

// What a rule needs of a skill: the id as the text to be written, and the maximum that bounds the
// rule's level.
struct Skill {
  std::string id;
  int maxLevel;
};

// Appends items joined by "," and ends the line with CR LF.
class LineWriter {
 public:
  // Keeps a reference, so the string must outlive the writer.
  explicit LineWriter(std::string& out) : out_(out) {}
  LineWriter& item(std::string_view text) {
    // The comma goes before an item, not after it, so a line has none at its end; the flag, unlike
    // a test for empty output, also works after an empty item and on later lines.
    if (!first_) out_ += ',';
    out_ += text;
    first_ = false;
    return *this;
  }
  LineWriter& item(int64_t number) { return item(std::to_string(number)); }
  void end() {
    out_ += "\r\n";
    first_ = true;
  }

 private:
  std::string& out_;
  bool first_ = true;
};

// A word made unique by a number once the word list is used up.
std::string numbered(std::string_view word, int32_t index, size_t wordCount,
                     std::string_view separator) {
  std::string text(word);
  // With 40 words, indexes 0 to 39 give round 0 and the plain word; index 40 gives round 1 and the
  // number 2, as in "BLUE_SLIME_2".
  const int32_t round = index / static_cast<int32_t>(wordCount);
  if (round > 0) text += std::string(separator) + std::to_string(round + 1);
  return text;
}

std::vector<Skill> makeSkills(const Options& options, Random& random, std::string& out) {
  std::vector<Skill> skills;
  LineWriter line(out);
  // Ids 1, 2, 3, ... and, in a larger table, a few far above the rest.
  const int32_t highIds = options.skills >= 10 ? 3 : 0;
  for (int32_t i = 0; i < options.skills; ++i) {
    // With 80 skills, i from 0 to 76 gives ids 1 to 77, and the last three give 10001 to 10003.
    const int32_t id =
        i < options.skills - highIds ? i + 1 : 10001 + (i - (options.skills - highIds));
    std::string name = numbered(kSkillWords[i % kSkillWords.size()], i, kSkillWords.size(), "");
    if (i % 7 == 3) name += "～改";  // 0x8160
    // Both endings can meet: i = 38 leaves 3 by 7 and 5 by 11, so that name ends in "～改①".
    if (i % 11 == 5) name += "①";    // an NEC special character
    // The first skill has a fixed maximum, which the level edge case in edgeRule builds on; no
    // number is drawn for it.
    const int maxLevel = i == 0 ? 5 : static_cast<int>(random.between(1, 10));
    skills.push_back({std::to_string(id), maxLevel});
    line.item(skills.back().id).item(name).item(maxLevel).end();
  }
  return skills;
}

// Returns the link keys for the rules to refer to. The items of each line must match
// kMonsterHeader in number and order, 29 in all. Chained item calls are evaluated from left to
// right, so the draws fall in column order too.
std::vector<std::string> makeMonsters(const Options& options, Random& random, std::string& out) {
  std::vector<std::string> links;
  LineWriter line(out);
  for (std::string_view item : kMonsterHeader) line.item(item);
  line.end();
  for (int32_t i = 0; i < options.monsters; ++i) {
    const MonsterWord& word = kMonsterWords[i % kMonsterWords.size()];
    links.push_back(numbered(word.link, i, kMonsterWords.size(), "_"));
    std::string name = numbered(word.name, i, kMonsterWords.size(), "");
    if (i % 13 == 1) name += "①";
    if (i % 17 == 2) name += "～";
    const int64_t level = random.between(1, 99);
    line.item(1001 + i).item(links.back()).item(name);
    line.item(level).item(random.between(10, 1000000)).item(random.between(0, 10000));
    line.item(random.between(0, 500000)).item(random.between(0, 300000));
    line.item(random.between(1, 14));  // attack range
    // The low attack is kept so that the high one can be built on top of it and is never smaller.
    const int64_t attack = random.between(1, 5000);
    line.item(attack).item(attack + random.between(0, 2000));
    line.item(random.between(0, 100)).item(random.between(0, 100));
    for (int stat = 0; stat < 6; ++stat) line.item(random.between(1, 120));
    line.item(random.between(1, 14)).item(random.between(1, 14));  // sight and chase range
    line.item(random.between(0, 2)).item(random.between(0, 9)).item(random.between(20, 89));
    line.item(random.between(0, 0x3FFF)).item(random.between(50, 1000));
    line.item(random.between(100, 4000)).item(random.between(100, 2000));
    line.item(random.between(100, 1000));
    line.end();
  }
  return links;
}

// A condition value that suits the condition code.
std::string conditionValue(std::string_view condition, const std::vector<Skill>& skills,
                           Random& random) {
  // Now and then a Japanese text stands here whatever the condition, even for "0".
  if (random.chance(4))
    return std::string(kJapaneseValues[random.between(0, kJapaneseValues.size() - 1)]);
  // Codes are compared exactly, capitals included. This value is a multiple of ten from 10 to 90.
  if (condition == "IF_HP" || condition == "IF_COMRADEHP")
    return std::to_string(random.between(1, 9) * 10);
  if (condition == "IF_SLAVENUM") return std::to_string(random.between(0, 5));
  if (condition == "IF_CONDITION" || condition == "IF_COMRADECONDITION")
    return std::to_string(random.between(0, 10));
  if (condition == "IF_SKILLUSE") return skills[random.between(0, skills.size() - 1)].id;
  if (condition == "IF_ENEMYCOUNT") return std::to_string(random.between(2, 6));
  // Conditions without a branch above, such as IF_HIDING, and "0" itself end here.
  return "0";
}

const std::array<int64_t, 10> kRoundDelays = {0,    500,   1000,  2000,  3000,
                                              5000, 10000, 30000, 60000, 300000};

// All fields are text, so that an edge case can put any spelling into any column.
struct Rule {
  std::string link, state, skillId, level, rate, castTime, delay, cancelable, condition, value;
};

// The order must stay that of kSkillDatabaseHeader.
void writeRule(LineWriter& line, const Rule& rule) {
  line.item(rule.link).item(rule.state).item(rule.skillId).item(rule.level).item(rule.rate);
  line.item(rule.castTime).item(rule.delay).item(rule.cancelable).item(rule.condition);
  line.item(rule.value).end();
}

Rule randomRule(const std::vector<std::string>& links, const std::vector<Skill>& skills,
                Random& random) {
  const Skill& skill = skills[random.between(0, skills.size() - 1)];
  Rule rule;
  // Options may ask for no monsters; the rules then name a key that the monster table lacks.
  rule.link = links.empty() ? std::string(kMonsterWords[0].link)
                            : links[random.between(0, links.size() - 1)];
  rule.state = kStateCodes[random.between(0, kStateCodes.size() - 1)];
  rule.skillId = skill.id;
  rule.level = std::to_string(random.between(1, skill.maxLevel));
  // Mostly the round values real tables use, now and then anything in range.
  rule.rate =
      std::to_string(random.chance(80) ? random.between(0, 100) * 100 : random.between(0, 10000));
  // Six in ten are 0; the rest are multiples of 100 up to 10000.
  rule.castTime = std::to_string(random.chance(60) ? 0 : random.between(0, 100) * 100);
  rule.delay =
      std::to_string(random.chance(80) ? kRoundDelays[random.between(0, kRoundDelays.size() - 1)]
                                       : random.between(0, 3600000));
  rule.cancelable = random.chance(70) ? "0" : "NO_DISPEL";
  // Starts at index 1 because entry 0 is the "0" already chosen in the other branch.
  rule.condition =
      random.chance(40) ? "0" : kConditionCodes[random.between(1, kConditionCodes.size() - 1)];
  // Must come after the condition is set, since the value depends on it.
  rule.value = conditionValue(rule.condition, skills, random);
  return rule;
}

// The edge cases listed in sample_data.h, each a variant of an ordinary rule.
Rule edgeRule(int which, const std::vector<std::string>& links, const std::vector<Skill>& skills,
              Random& random) {
  // Any field the chosen case leaves alone keeps its random value. The cases run from 0 to
  // kEdgeRecords - 1, so a new one is reached only if that constant grows as well.
  Rule rule = randomRule(links, skills, random);
  switch (which) {
    case 0:
      rule.state = "idle_st";
      rule.cancelable = "no_dispel";
      rule.condition = "if_hp";
      rule.value = "50";
      break;
    case 1:
      rule.skillId = skills[0].id;  // its maximum level is 5
      // One above the maximum: 5 + 1 gives level 6.
      rule.level = std::to_string(skills[0].maxLevel + 1);
      break;
    case 2:
      rule.link = kUnknownMonsterLink;
      break;
    case 3:
      rule.state = kUnknownStateCode;
      break;
    case 4:
      rule.link = kMonsterHeader[1];
      break;
  }
  return rule;
}

}  // namespace

Texts makeSampleTexts(const Options& options) {
  Texts texts;
  Random random(options.seed);
  const std::vector<Skill> skills = makeSkills(options, random, texts.skillNames);
  const std::vector<std::string> links = makeMonsters(options, random, texts.monsters);

  // An estimate of 48 bytes a record to save regrowth; a wrong guess costs only time or memory.
  // The cast comes before the product, which would overflow 32 bits from about 45 million records.
  texts.skillDatabase.reserve(static_cast<size_t>(options.records) * 48 + 128);
  LineWriter line(texts.skillDatabase);
  for (std::string_view item : kSkillDatabaseHeader) line.item(item);
  line.end();
  for (int32_t i = 0; i < options.records; ++i) {
    // With 3 records only the first three edge cases appear; with 300, records 5 to 299 are
    // ordinary.
    writeRule(line, i < kEdgeRecords ? edgeRule(i, links, skills, random)
                                     : randomRule(links, skills, random));
  }
  return texts;
}

void writeSampleData(const std::filesystem::path& dir, const Options& options) {
  // An existing directory is fine; a failure here throws std::filesystem::filesystem_error rather
  // than db::FileError.
  std::filesystem::create_directories(dir);
  const Texts texts = makeSampleTexts(options);
  // The files are replaced one after another, so an exception at a later one leaves the earlier
  // ones already new.
  db::replaceFileContents(dir / db::kSkillDatabaseFile, db::cp932::encode(texts.skillDatabase));
  db::replaceFileContents(dir / db::kSkillNameTableFile, db::cp932::encode(texts.skillNames));
  db::replaceFileContents(dir / db::kMonsterTableFile, db::cp932::encode(texts.monsters));
}

}  // namespace sample
