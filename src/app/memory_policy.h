#pragma once
// How the program's allocator hands memory back to the system.

namespace app {

// Large blocks go back to the system as soon as they are freed, for the whole run.
// By default the C library raises its threshold for that after the first large
// block is freed (at startup, a file's read buffer) and from then on keeps every
// later large block, and the free tops of the reading threads' arenas, resident
// for good: megabytes of a large database's load the program never uses again.
// Call before any thread starts.
void returnLargeBlocksWhenFreed();

}  // namespace app
