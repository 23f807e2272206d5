/*
 * Turns an environment variable into a checked folder path, ending the process with status 2
 * instead of returning a failure.
 */
#include "bench_data.h"

#include <cstdio>
#include <cstdlib>

namespace bench {

std::filesystem::path dataDir() {
  const char* dir = std::getenv("SKILLDB_BENCH_DATA");
  // An empty value counts as unset; joined to the names it would mean the working folder.
  if (dir == nullptr || *dir == '\0') {
    std::fprintf(stderr, "SKILLDB_BENCH_DATA must name a folder with the three data files\n");
    std::exit(2);
  }
  for (const char* file : {"skill_npc_db.txt", "skillnametable.dat", "mob_stat_db.txt"}) {
    if (!std::filesystem::exists(std::filesystem::path(dir) / file)) {
      std::fprintf(stderr, "%s has no %s\n", dir, file);
      std::exit(2);
    }
  }
  return dir;
}

}  // namespace bench
