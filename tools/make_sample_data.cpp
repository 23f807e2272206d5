// make-sample-data --out DIR --records N --monsters M --skills S [--seed K]
// Writes skill_npc_db.txt, skillnametable.dat and mob_stat_db.txt into DIR in code
// page 932, CR LF after every line. The same arguments always give the same bytes.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "db/error_number.h"
#include "sample_data.h"

namespace {

// Returns the exit status for a bad command line, so that main can end with "return usage(...)"; a
// failed write ends with 1 instead.
int usage(const char* reason) {
  std::fprintf(stderr,
               "make-sample-data: %s\n"
               "usage: make-sample-data --out DIR --records N --monsters M --skills S [--seed K]\n"
               "  N skill records after the header record (0 or more)\n"
               "  M monsters after the header record, S skills (1 or more each)\n",
               reason);
  return 2;
}

// Accepts text only if the whole of it is a number: from_chars stops at the first foreign
// character, so "12x" fails at ptr == end, while an empty text or a number too large for the type
// fails by its error code. A number below lowest is still stored in value, so the caller must heed
// the result.
template <class Number>
bool parseNumber(const char* text, Number& value, Number lowest) {
  const char* end = text + std::strlen(text);
  auto [ptr, error] = std::from_chars(text, end, value);
  return error == std::errc() && ptr == end && value >= lowest;
}

}  // namespace

int main(int argc, char** argv) {
  sample::Options options;
  std::string out;
  bool haveRecords = false, haveMonsters = false, haveSkills = false;
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    // Each option takes a value, so a name in last place is refused before it is looked up.
    if (i + 1 >= argc) return usage(("missing value after " + name).c_str());
    const char* value = argv[++i];
    bool ok = true;
    if (name == "--out") {
      out = value;
    } else if (name == "--records") {
      // The flag takes the result of the parse, so it marks the option as both given and valid.
      ok = haveRecords = parseNumber<int32_t>(value, options.records, 0);
    } else if (name == "--monsters") {
      ok = haveMonsters = parseNumber<int32_t>(value, options.monsters, 1);
    } else if (name == "--skills") {
      ok = haveSkills = parseNumber<int32_t>(value, options.skills, 1);
    } else if (name == "--seed") {
      ok = parseNumber<uint64_t>(value, options.seed, 0);
    } else {
      return usage(("unknown option " + name).c_str());
    }
    if (!ok) return usage(("bad value for " + name + ": " + value).c_str());
  }
  // The seed may be left out and then keeps the default of 1 from Options.
  if (out.empty() || !haveRecords || !haveMonsters || !haveSkills) {
    return usage("--out, --records, --monsters and --skills are required");
  }
  try {
    sample::writeSampleData(out, options);
  } catch (const db::FileError& error) {
    std::fprintf(stderr, "make-sample-data: %s (error %d)\n", error.what(), error.number());
    return 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "make-sample-data: %s\n", error.what());
    return 1;
  }
  // The cast is needed because %llu expects unsigned long long, and uint64_t is another type on
  // some platforms.
  std::printf("%s: %d skill records, %d monsters, %d skills (seed %llu)\n", out.c_str(),
              options.records, options.monsters, options.skills,
              static_cast<unsigned long long>(options.seed));
  return 0;
}
