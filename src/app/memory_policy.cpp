#include "app/memory_policy.h"

#include <cstdlib>  // defines __GLIBC__ on the GNU C library
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace app {

void keepFreedMemoryOutOfTheProcess() {
#if defined(__GLIBC__)
  // The library's own starting values; setting them fixes them.
  constexpr int kLargeBlock = 128 * 1024;
  mallopt(M_MMAP_THRESHOLD, kLargeBlock);
  mallopt(M_TRIM_THRESHOLD, kLargeBlock);
  mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace app
