#pragma once
// A fresh temporary folder with a small data set from the sample generator: the
// three files the editor starts on.
#include <cstdint>

#include "test_files.h"

namespace testsupport {

class SampleFolder : public TempDir {
 public:
  // records skill records, monsters monsters, skills skill names; the same sizes
  // give the same files.
  SampleFolder(int32_t records, int32_t monsters, int32_t skills);
};

}  // namespace testsupport
