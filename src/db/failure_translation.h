#pragma once
// Failures turned into error numbers, in one place for every layer: memory that
// runs out while a file is read becomes a file error, and any failure has the
// number the user is shown.
#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

#include "db/error_number.h"

namespace db {

// Runs work; a table or buffer that cannot grow on the way (std::bad_alloc,
// std::length_error) becomes the FileError kOutOfMemory with reason.
template <typename Work>
decltype(auto) translatingOutOfMemory(const std::string& reason, Work&& work) {
  try {
    return std::forward<Work>(work)();
  } catch (const std::bad_alloc&) {
    throw FileError(kOutOfMemory, reason);
  } catch (const std::length_error&) {
    throw FileError(kOutOfMemory, reason);
  }
}

// The number a failure carries: a file error's own, kOutOfMemory for exhausted
// memory, 0 for anything else.
inline int errorNumberOf(const std::exception& failure) {
  if (const auto* error = dynamic_cast<const FileError*>(&failure)) return error->number();
  if (dynamic_cast<const std::bad_alloc*>(&failure)) return kOutOfMemory;
  return 0;
}

}  // namespace db
