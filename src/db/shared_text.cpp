#include "db/shared_text.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <new>

namespace db {

namespace {
constexpr size_t kHugePage = size_t{2} << 20;

size_t pageSize() {
  const long size = ::sysconf(_SC_PAGESIZE);
  return size > 0 ? static_cast<size_t>(size) : 4096;
}
}  // namespace

std::shared_ptr<char> SharedText::storage(size_t size) {
  if (size < 2 * kHugePage)
    return std::shared_ptr<char>(new char[size], std::default_delete<char[]>());
  // A mapping of its own between two inaccessible pages, starting on a huge page:
  // no other mapping of the process can merge with it. While the threads of a load
  // fault its pages in, the window's thread maps memory of its own (the toolkit's
  // libraries, the allocator's blocks); one placed next to the text would join it,
  // and the system would make that mapping wait until the faults end.
  const size_t page = pageSize();
  const size_t length = (size + page - 1) / page * page;
  const size_t reserved = length + kHugePage + page;
  void* reservation = ::mmap(nullptr, reserved, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (reservation == MAP_FAILED) throw std::bad_alloc();
  const auto first = reinterpret_cast<uintptr_t>(reservation) + page;
  char* bytes = reinterpret_cast<char*>((first + kHugePage - 1) / kHugePage * kHugePage);
  if (::mmap(bytes, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1,
             0) == MAP_FAILED) {
    ::munmap(reservation, reserved);
    throw std::bad_alloc();
  }
  // Advice only: without huge pages the storage is the same, in small pages. The
  // part after the last whole huge page stays in small pages, so that the text
  // costs its own size and not up to 2 MiB more.
  ::madvise(bytes, size / kHugePage * kHugePage, MADV_HUGEPAGE);
  return std::shared_ptr<char>(bytes,
                               [reservation, reserved](char*) { ::munmap(reservation, reserved); });
}

}  // namespace db
