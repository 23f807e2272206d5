// Failures turned into error numbers: memory that runs out becomes a file error,
// other failures pass unchanged, and each failure has its number.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "db/failure_translation.h"

namespace {

struct Case {
  const char* name;
  std::function<void()> fail;
  int translatedNumber;  // the FileError's number after translatingOutOfMemory; -1: not one
  int number;            // errorNumberOf the original failure
};

TEST(FailureTranslation, MemoryBecomesAFileErrorAndEveryFailureHasItsNumber) {
  const Case cases[] = {
      {"bad_alloc", [] { throw std::bad_alloc(); }, db::kOutOfMemory, db::kOutOfMemory},
      {"length_error", [] { throw std::length_error("too long"); }, db::kOutOfMemory, 0},
      {"file error", [] { throw db::FileError(db::kInputPastEnd, "cut"); }, db::kInputPastEnd,
       db::kInputPastEnd},
      {"logic error", [] { throw std::logic_error("bug"); }, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int translated = -1;
    std::string reason;
    try {
      db::translatingOutOfMemory("no room", c.fail);
    } catch (const db::FileError& error) {
      translated = error.number();
      reason = error.what();
    } catch (const std::exception&) {
    }
    EXPECT_EQ(translated, c.translatedNumber);
    if (c.translatedNumber == db::kOutOfMemory) {
      EXPECT_EQ(reason, "no room");
    }
    try {
      c.fail();
    } catch (const std::exception& failure) {
      EXPECT_EQ(db::errorNumberOf(failure), c.number);
    }
  }
}

TEST(FailureTranslation, AResultPassesThrough) {
  EXPECT_EQ(db::translatingOutOfMemory("no room", [] { return std::string("text"); }), "text");
}

}  // namespace
