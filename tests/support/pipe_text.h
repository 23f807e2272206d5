#pragma once
// The text a child process hands its parent through a pipe.
#include <string>

namespace testsupport {

// Writes all of text to fd, writes cut short or interrupted going on; stops at
// an error (the reader then sees a short text).
void writeAll(int fd, const std::string& text);

// Reads fd to its end.
std::string readAll(int fd);

}  // namespace testsupport
