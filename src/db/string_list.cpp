/*
 * Keeps the bytes and the ends of the entries in step by sending insert, erase and set through
 * replaceBytes, which edits the buffer and then shifts each end from the changed entry on.
 */
#include "db/string_list.h"

#include <limits>
#include <stdexcept>

namespace db {

void StringList::checkRoomFor(size_t moreBytes) const {
  if (bytes_.size() + moreBytes > std::numeric_limits<uint32_t>::max())
    throw std::length_error("list text exceeds 4 GiB");
}

void StringList::append(std::string_view text) {
  checkRoomFor(text.size());
  bytes_.append(text);  // the library copes with text inside bytes_
  ends_.push_back(static_cast<uint32_t>(bytes_.size()));
}

void StringList::replaceBytes(int32_t first, uint32_t length, std::string_view text) {
  // The text may point into our own buffer, which the replacement moves.
  const bool aliased = !bytes_.empty() && text.data() >= bytes_.data() &&
                       text.data() < bytes_.data() + bytes_.size();
  // The copy lies outside bytes_, so the call recurses only once.
  if (aliased) {
    replaceBytes(first, length, std::string(text));
    return;
  }
  // Guarded because the unsigned difference would wrap for a shorter text.
  if (text.size() > length) checkRoomFor(text.size() - length);
  bytes_.replace(startOf(first), length, text.data(), text.size());
  // Going from 5 bytes to 2 adds 2^32 - 3, which turns an end of 10 into 7.
  const auto grown = static_cast<uint32_t>(text.size()) - length;  // modulo 2^32: also shrinks
  for (size_t j = static_cast<size_t>(first); j < ends_.size(); ++j) ends_[j] += grown;
}

void StringList::insert(int32_t i, std::string_view text) {
  // The entry starts out empty, then grows: inserting 2 bytes at 1 takes ends 3, 7 to 3, 3, 7 and
  // then 3, 5, 9.
  ends_.insert(ends_.begin() + i, startOf(i));
  replaceBytes(i, 0, text);
}

void StringList::erase(int32_t i) {
  const uint32_t length = ends_[static_cast<size_t>(i)] - startOf(i);
  // The bytes go first, while the entry's end still exists to locate them.
  replaceBytes(i, length, {});
  ends_.erase(ends_.begin() + i);
}

void StringList::set(int32_t i, std::string_view text) {
  replaceBytes(i, ends_[static_cast<size_t>(i)] - startOf(i), text);
}

void StringList::clear() {
  bytes_.clear();
  ends_.clear();
}

void StringList::reserve(int32_t entries, size_t bytes) {
  ends_.reserve(static_cast<size_t>(entries));
  bytes_.reserve(bytes);
}

}  // namespace db
