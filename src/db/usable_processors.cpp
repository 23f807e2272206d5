#include "db/usable_processors.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <limits>
#include <thread>
#include <vector>

namespace db {
namespace {

std::optional<uint64_t> wholeNumber(std::string_view text) {
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string firstLineOf(const std::string& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

// The cgroup v2 path of this process ("0::/user.slice/…"), or nothing.
std::optional<std::string> ownCgroup() {
  std::ifstream in("/proc/self/cgroup");
  for (std::string line; std::getline(in, line);)
    if (line.starts_with("0::/")) return line.substr(3);
  return std::nullopt;
}

// cpu.max of the process's cgroup and of those above it, up to the root of the
// hierarchy the process sees (in a container, its own cgroup); a cgroup without one
// (the machine's root, or a controller not enabled) adds nothing.
std::vector<std::string> cpuMaxTexts() {
  std::vector<std::string> texts;
  const std::optional<std::string> cgroup = ownCgroup();
  if (!cgroup) return texts;
  std::string path = *cgroup == "/" ? std::string() : *cgroup;
  for (;;) {
    std::string text = firstLineOf("/sys/fs/cgroup" + path + "/cpu.max");
    if (!text.empty()) texts.push_back(std::move(text));
    if (path.empty()) break;
    path.resize(path.rfind('/'));
  }
  return texts;
}

}  // namespace

std::optional<unsigned> processorsOfQuota(std::string_view cpuMax) {
  const size_t blank = cpuMax.find(' ');
  if (blank == std::string_view::npos) return std::nullopt;
  const std::optional<uint64_t> quota = wholeNumber(cpuMax.substr(0, blank));
  const std::optional<uint64_t> period = wholeNumber(cpuMax.substr(blank + 1));
  if (!quota || !period || *quota == 0 || *period == 0) return std::nullopt;
  const uint64_t processors = (*quota + *period - 1) / *period;
  return static_cast<unsigned>(
      std::min<uint64_t>(processors, std::numeric_limits<unsigned>::max()));
}

unsigned usableProcessors(const cpu_set_t& affinity, std::span<const std::string> cpuMaxTexts) {
  unsigned usable = std::max(CPU_COUNT(&affinity), 1);
  for (const std::string& text : cpuMaxTexts)
    if (const std::optional<unsigned> quota = processorsOfQuota(text))
      usable = std::min(usable, std::max(*quota, 1u));
  return usable;
}

unsigned usableProcessors() {
  cpu_set_t affinity;
  CPU_ZERO(&affinity);
  if (sched_getaffinity(0, sizeof affinity, &affinity) != 0) {
    // More processors than a cpu_set_t holds, or no answer: the machine's count stands.
    const unsigned machine = std::max(std::thread::hardware_concurrency(), 1u);
    for (unsigned cpu = 0; cpu < machine && cpu < CPU_SETSIZE; ++cpu) CPU_SET(cpu, &affinity);
  }
  const std::vector<std::string> texts = cpuMaxTexts();
  return usableProcessors(affinity, texts);
}

unsigned threadsFor(SplitWork work, unsigned usable) {
  usable = std::max(usable, 1u);
  switch (work) {
    case SplitWork::Load:
      return std::min(usable <= 2 ? usable : usable - 1, 8u);
    case SplitWork::ListIndex:
      return std::clamp(usable - 1, 1u, 4u);
    case SplitWork::Search:
    case SplitWork::LabelFolding:
    case SplitWork::Check:
      return std::min(usable, 8u);
  }
  return 1;
}

unsigned threadsFor(SplitWork work) {
  return threadsFor(work, usableProcessors());
}

int64_t partsFor(SplitWork work, int64_t units, int64_t unitsPerPart) {
  const int64_t whole = units / std::max<int64_t>(unitsPerPart, 1);
  return std::clamp<int64_t>(whole, 1, threadsFor(work));
}

}  // namespace db
