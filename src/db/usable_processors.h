#pragma once
// How many processors this process may keep busy at once: the threads of a load or
// a check are sized by it. std::thread::hardware_concurrency counts the machine's
// processors, which is too many under taskset or in a container limited to a few:
// threads beyond the usable ones only compete with the window's own.
//
// Two limits count, the smaller wins: the processors the process may run on
// (sched_getaffinity) and, in a cgroup v2 hierarchy, the CPU quota of the process's
// cgroup and of each cgroup above it (cpu.max, "quota period" or "max period"; a
// quota of 150000 per 100000 lets a process keep two processors partly busy, so it
// counts as two).
#include <sched.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace db {

// The processors of this process, at least 1.
unsigned usableProcessors();

// The same from what the system said: the affinity set and the text of each cpu.max
// found from the process's cgroup up to the root (none outside cgroup v2). An empty
// set counts as one processor.
unsigned usableProcessors(const cpu_set_t& affinity, std::span<const std::string> cpuMaxTexts);

// The processors a cpu.max text allows, rounded up; nothing for "max" (no quota) or
// a text that is not "quota period" with positive whole numbers.
std::optional<unsigned> processorsOfQuota(std::string_view cpuMax);

}  // namespace db
