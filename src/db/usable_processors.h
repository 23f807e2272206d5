#pragma once
// How many processors this process may keep busy at once, and the one way work is
// split over them: every job that runs on several threads asks threadsFor (or
// partsFor) with its kind, so the caps of all of them stand here, side by side.
// std::thread::hardware_concurrency counts the machine's processors, which is too many under
// taskset or in a container limited to a few: threads beyond the usable ones only compete with the
// window's own.
//
// Two limits count, the smaller wins: the processors the process may run on
// (sched_getaffinity) and, in a cgroup v2 hierarchy, the CPU quota of the process's
// cgroup and of each cgroup above it (cpu.max, "quota period" or "max period"; a
// quota of 150000 per 100000 lets a process keep two processors partly busy, so it
// counts as two).
#include <sched.h>

#include <cstdint>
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

// The jobs that run on several threads, and why each takes what it takes:
//
//   Load         the skill database read at the start (db/parallel_cut.h): a
//                processor stays the window's, which is built meanwhile, except on
//                two, where one reading thread would make the load as slow as the
//                one-pass reading; eight at most, where the reading and the memory
//                it fills are as fast as they get.
//   ListIndex    the folded index of a reference table's codes, also built at the
//                start: a processor stays the window's even on two, where the parts
//                and their merge cost more than they save; four at most, as every
//                part adds a merge on the thread that waits for them.
//   Search       every record searched for 次を検索 and すべて検索, the window
//                waiting: every usable processor, eight at most (the memory the
//                records are read from is as fast as it gets by then).
//   LabelFolding the labels of a reference list folded for the search's first
//                look, the window waiting: as Search.
//   Check        the checker's look at every record, a program of its own with
//                nothing else to serve: as Search.
enum class SplitWork { Load, ListIndex, Search, LabelFolding, Check };

// The threads work of that kind takes on usable processors: at least 1.
unsigned threadsFor(SplitWork work, unsigned usable);
// The same on the processors of this process (usableProcessors()).
unsigned threadsFor(SplitWork work);

// How many parts units of work are cut into: one for each unitsPerPart whole units
// (below that a thread costs more than it saves), at least 1, at most threadsFor.
int64_t partsFor(SplitWork work, int64_t units, int64_t unitsPerPart);

}  // namespace db
