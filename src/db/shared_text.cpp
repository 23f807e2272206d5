#include "db/shared_text.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace db {

namespace {
constexpr size_t kHugePage = size_t{2} << 20;
}  // namespace

std::shared_ptr<char> SharedText::storage(size_t size) {
  if (size < 2 * kHugePage)
    return std::shared_ptr<char>(new char[size], std::default_delete<char[]>());
  // posix_memalign, not aligned_alloc: the size need not be a whole number of pages.
  void* bytes = nullptr;
  if (::posix_memalign(&bytes, kHugePage, size) != 0) throw std::bad_alloc();
  // Advice only: without huge pages the storage is the same, in small pages. The
  // part after the last whole huge page stays in small pages, so that the text
  // costs its own size and not up to 2 MiB more.
  ::madvise(bytes, size / kHugePage * kHugePage, MADV_HUGEPAGE);
  return std::shared_ptr<char>(static_cast<char*>(bytes), [](char* p) { std::free(p); });
}

}  // namespace db
