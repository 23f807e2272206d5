#pragma once
// Work started on a thread of its own, or, where no thread can be had, run by the
// first get() of its future instead: the caller's result is the same either way.
#include <future>
#include <system_error>
#include <utility>

namespace db {

template <class Work, class... Args>
auto startOnOwnThread(Work work, Args... args) {
  try {
    return std::async(std::launch::async, work, args...);
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, work, std::move(args)...);
  }
}

}  // namespace db
