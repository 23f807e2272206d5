/*
 * Appends each new text to the end of one buffer and records its place as a span, so inserting or
 * erasing an entry moves spans, never text. Replaced and erased bytes stay in the buffer, merely
 * counted, until clear.
 */
#include "ui/string_list.h"

#include <limits>
#include <stdexcept>

namespace ui {

StringList::Span StringList::store(std::string_view text) {
  // The text may point into our own buffer, which append may move.
  const bool aliased = !bytes_.empty() && text.data() >= bytes_.data() &&
                       text.data() < bytes_.data() + bytes_.size();
  // The copy lies outside the buffer, so the second call takes the plain path.
  if (aliased) return store(std::string(text));
  // Spans hold 32-bit offsets; throwing before the append leaves the list as it was.
  if (bytes_.size() + text.size() > std::numeric_limits<uint32_t>::max())
    throw std::length_error("list text exceeds 4 GiB");
  Span span{static_cast<uint32_t>(bytes_.size()), static_cast<uint32_t>(text.size())};
  bytes_.append(text);
  return span;
}

void StringList::append(std::string_view text) {
  spans_.push_back(store(text));
}

void StringList::insert(int32_t i, std::string_view text) {
  const Span span = store(text);
  spans_.insert(spans_.begin() + i, span);
}

void StringList::erase(int32_t i) {
  unusedBytes_ += spans_[static_cast<size_t>(i)].length;
  spans_.erase(spans_.begin() + i);
}

void StringList::set(int32_t i, std::string_view text) {
  // Stored first, so that if this throws the old entry still stands.
  const Span span = store(text);
  unusedBytes_ += spans_[static_cast<size_t>(i)].length;
  spans_[static_cast<size_t>(i)] = span;
}

void StringList::clear() {
  bytes_.clear();
  spans_.clear();
  unusedBytes_ = 0;
}

void StringList::reserve(int32_t entries, size_t bytes) {
  spans_.reserve(static_cast<size_t>(entries));
  bytes_.reserve(bytes);
}

}  // namespace ui
