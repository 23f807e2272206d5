#pragma once
// Where the parts of a check hand their findings, one at a time as they are found.
#include <functional>

#include "check/finding.h"

namespace check {

using FindingSink = std::function<void(const Finding&)>;

}  // namespace check
