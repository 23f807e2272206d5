#pragma once
// Parameterized tests over a table of cases that each carry a name (a member
// `name`): the test is named after the case, and a failure prints the name
// instead of the case's bytes. A test file says
//
//   using testsupport::PrintTo;   // in the namespace of its case type
//   INSTANTIATE_TEST_SUITE_P(Group, Test, testing::Values(...), testsupport::caseName);
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace testsupport {

template <typename Case>
concept NamedCase = requires(const Case& c) {
  std::string_view(c.name);
};

template <NamedCase Case>
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

inline constexpr auto caseName = []<NamedCase Case>(const testing::TestParamInfo<Case>& info) {
  return std::string(info.param.name);
};

}  // namespace testsupport
