/*
 * Generates the data set in the folder that the base class has already made when this constructor
 * body runs.
 */
#include "sample_folder.h"

#include "sample_data.h"

namespace testsupport {

SampleFolder::SampleFolder(int32_t records, int32_t monsters, int32_t skills) {
  sample::Options options;
  options.records = records;
  options.monsters = monsters;
  options.skills = skills;
  sample::writeSampleData(path(), options);
}

}  // namespace testsupport
