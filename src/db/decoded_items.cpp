#include "db/decoded_items.h"

#include "db/cp932.h"

namespace db {

std::string_view DecodedItems::of(std::string_view item, size_t offset) {
  const std::lock_guard<std::mutex> lock(mutex_);
  auto found = decoded_.find(offset);
  if (found == decoded_.end()) found = decoded_.emplace(offset, cp932::decode(item)).first;
  return found->second;
}

}  // namespace db
