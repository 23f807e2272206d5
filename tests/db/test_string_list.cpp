// A string list gives back what a vector of strings given the same operations
// holds: entries appended, inserted, erased and replaced anywhere, longer or
// shorter than before, empty, and copied from the list's own entries.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "db/string_list.h"

namespace {

void expectSame(const db::StringList& list, const std::vector<std::string>& model) {
  ASSERT_EQ(list.size(), static_cast<int32_t>(model.size()));
  for (int32_t i = 0; i < list.size(); ++i)
    ASSERT_EQ(list.at(i), model[size_t(i)]) << "entry " << i;
}

TEST(StringList, EveryOperationAnywhereGivesWhatAVectorGives) {
  std::mt19937 random(11);
  const std::vector<std::string> texts = {"", "a", "青いモチモチ", "LONGER_ENTRY_TEXT_0123456789",
                                          "xy"};
  db::StringList list;
  std::vector<std::string> model;
  for (int step = 0; step < 3000; ++step) {
    const int32_t size = list.size();
    const auto at = [&](int32_t n) { return n == 0 ? 0 : int32_t(random() % uint32_t(n)); };
    // Now and then the text is one of the list's own entries.
    const bool own = size > 0 && random() % 4 == 0;
    const int32_t from = at(size);
    const std::string text = own ? model[size_t(from)] : texts[random() % texts.size()];
    const std::string_view given = own ? list.at(from) : std::string_view(text);
    switch (random() % 5) {
      case 0:
      case 1:
        list.append(given);
        model.push_back(text);
        break;
      case 2: {
        const int32_t i = at(size + 1);
        list.insert(i, given);
        model.insert(model.begin() + i, text);
        break;
      }
      case 3:
        if (size == 0) continue;
        list.erase(from);
        model.erase(model.begin() + from);
        break;
      case 4: {
        if (size == 0) continue;
        const int32_t i = at(size);
        list.set(i, given);
        model[size_t(i)] = text;
        break;
      }
    }
    expectSame(list, model);
  }
  list.clear();
  expectSame(list, {});
  list.append("again");
  expectSame(list, {"again"});
}

}  // namespace
