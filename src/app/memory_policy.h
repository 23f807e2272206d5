#pragma once
// How the program's allocator holds memory and hands it back to the system.

namespace app {

// Call before any thread starts. Large blocks go back to the system as soon as
// they are freed, for the whole run: by default the C library raises its threshold
// for that after the first large block is freed (at startup, a file's read buffer)
// and from then on keeps every later large block resident for good. And every
// thread allocates from one arena: the program's threads are the load's few,
// which allocate a few large blocks each, and an arena of its own keeps each
// thread's leftovers resident after it has ended.
void keepFreedMemoryOutOfTheProcess();

}  // namespace app
