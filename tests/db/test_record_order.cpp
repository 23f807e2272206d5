// The order of a table's records: taking records out and putting them back at any
// position keeps every other record's identity, costs runs rather than records,
// and the save writes the records in the order they stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "db/record_order.h"
#include "db/skill_database.h"
#include "db/skill_table.h"
#include "linked_records.h"
#include "named_cases.h"
#include "records_by_number.h"
#include "sample_data.h"
#include "saved_text.h"
#include "skill_table_peer.h"
#include "test_files.h"

namespace {

using db::RecordId;
using db::RecordOrder;
using testsupport::heldWholeRecords;
using testsupport::linked;
using testsupport::linksOf;
using testsupport::PrintTo;
using testsupport::savedLinks;
using testsupport::tableOfLinks;

std::vector<uint32_t> identities(const RecordOrder& order) {
  std::vector<uint32_t> ids;
  for (size_t p = 0; p < order.size(); ++p) ids.push_back(db::indexOf(order.at(p)));
  return ids;
}

// Steps: "-p" takes out the record at position p, "+p:i" puts identity i at p.
struct OrderCase {
  const char* name;
  size_t loaded;
  std::vector<std::string> steps;
  std::vector<uint32_t> order;
  size_t runs;
};

class OrderSteps : public testing::TestWithParam<OrderCase> {};

TEST_P(OrderSteps, HoldTheIdentitiesInTheirPlaces) {
  const OrderCase& c = GetParam();
  RecordOrder order;
  order.assignFirst(c.loaded);
  for (const std::string& step : c.steps) {
    const size_t position = std::stoul(step.substr(1));
    if (step[0] == '-') {
      order.remove(position);
    } else {
      order.insert(position, RecordId{uint32_t(std::stoul(step.substr(step.find(':') + 1)))});
    }
  }
  EXPECT_EQ(identities(order), c.order);
  EXPECT_EQ(order.runCount(), c.runs);
  for (size_t p = 0; p < c.order.size(); ++p) EXPECT_EQ(order.find(RecordId{c.order[p]}), p);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, OrderSteps,
    testing::Values(OrderCase{"AsLoadedIsOneRun", 5, {}, {0, 1, 2, 3, 4}, 1},
                    OrderCase{"OutOfTheMiddle", 5, {"-2"}, {0, 1, 3, 4}, 2},
                    OrderCase{"OutFromTheFirstAndTheLast", 5, {"-0", "-3"}, {1, 2, 3}, 1},
                    OrderCase{"BackWhereItWasJoinsTheRuns", 5, {"-2", "+2:2"}, {0, 1, 2, 3, 4}, 1},
                    OrderCase{"ToTheEnd", 4, {"-1", "+3:1"}, {0, 2, 3, 1}, 3},
                    OrderCase{"ToTheFront", 4, {"-3", "+0:3"}, {3, 0, 1, 2}, 2},
                    OrderCase{"AnAddedOneAtTheEndExtendsTheRun", 3, {"+3:3"}, {0, 1, 2, 3}, 1},
                    OrderCase{"EveryRecordOutAndBackInReverse",
                              3,
                              {"-0", "-0", "-0", "+0:2", "+0:1", "+0:0"},
                              {0, 1, 2},
                              1},
                    OrderCase{"IntoTheMiddleOfARun", 6, {"-5", "+2:5"}, {0, 1, 5, 2, 3, 4}, 3}),
    testsupport::caseName);

// Many steps at random places against a plain list of identities.
TEST(RecordOrderSteps, AgreeWithAPlainListOverManyRandomSteps) {
  RecordOrder order;
  order.assignFirst(200);
  std::vector<uint32_t> plain(200);
  for (uint32_t i = 0; i < 200; ++i) plain[i] = i;
  std::vector<uint32_t> out;
  std::mt19937 random(20);
  for (int step = 0; step < 3000; ++step) {
    const bool takeOut = out.empty() || (!plain.empty() && random() % 2 == 0);
    if (takeOut) {
      const size_t p = random() % plain.size();
      ASSERT_EQ(db::indexOf(order.remove(p)), plain[p]);
      out.push_back(plain[p]);
      plain.erase(plain.begin() + static_cast<std::ptrdiff_t>(p));
    } else {
      const size_t k = random() % out.size();
      const size_t p = random() % (plain.size() + 1);
      order.insert(p, RecordId{out[k]});
      plain.insert(plain.begin() + static_cast<std::ptrdiff_t>(p), out[k]);
      out.erase(out.begin() + static_cast<std::ptrdiff_t>(k));
    }
    ASSERT_EQ(order.size(), plain.size());
  }
  EXPECT_EQ(identities(order), plain);
  for (uint32_t id : out) EXPECT_EQ(order.find(RecordId{id}), order.size());
}

TEST(RecordOrderSteps, RefusesAnIdentityItHoldsAndPlacesItDoesNotHave) {
  RecordOrder order;
  order.assignFirst(3);
  EXPECT_THROW(order.insert(1, RecordId{2}), std::invalid_argument);
  EXPECT_THROW(order.insert(4, RecordId{7}), std::out_of_range);
  EXPECT_THROW(order.remove(3), std::out_of_range);
  EXPECT_THROW(order.at(3), std::out_of_range);
  EXPECT_EQ(identities(order), (std::vector<uint32_t>{0, 1, 2}));
}

// A table of header H and records A B C D, each one line in the text, plus E added.
db::SkillTable fiveAndOneAdded() {
  db::SkillTable table = tableOfLinks({"H", "A", "B", "C", "D"});
  table.appendRecord(linked("E"));
  return table;
}

// The records by number, by identity, and as the save writes them, after
// records moved: an update names a record, not a place.
TEST(TableOrder, NumbersFollowTheOrderAndTheSaveWalksIt) {
  db::SkillTable table = fiveAndOneAdded();
  const RecordId c = table.idAt(4);
  table.setValues(table.idAt(4), linked("c"));
  const RecordId a = testsupport::removeAt(table, 2);
  EXPECT_EQ(linksOf(table), "HBcDE");
  EXPECT_EQ(table.numberOf(c), 3);
  EXPECT_EQ(table.numberOf(a), 0);
  EXPECT_EQ(heldWholeRecords(table), (std::vector<int32_t>{3, 5}));
  table.insertRecord(a, 6);  // after the added one
  EXPECT_EQ(linksOf(table), "HBcDEA");
  EXPECT_EQ(savedLinks(table), "HBcDEA");
  const RecordId e = testsupport::removeAt(table, 5);
  table.insertRecord(e, 1);
  EXPECT_EQ(linksOf(table), "EHBcDA");
  EXPECT_EQ(savedLinks(table), "EHBcDA");
  EXPECT_EQ(testsupport::fieldAt(table, 1, db::kMonsterLink), "E");
  EXPECT_EQ(table.textField(table.idAt(4), db::kMonsterLink), "C");  // as loaded: the update aside
  EXPECT_THROW(table.insertRecord(a, 2), std::invalid_argument);
  EXPECT_THROW(table.giveTextBack(e), std::invalid_argument);  // no text of its own
  EXPECT_THROW((void)table.textField(e, db::kMonsterLink), std::invalid_argument);
}

// A record is read by its identity wherever it stands, out of the order too, and
// taken out by it: the number it stood at comes back, and an identity the order
// does not hold (taken out already, or never the table's) is refused.
TEST(TableOrder, RecordsAreReadAndTakenOutByIdentity) {
  db::SkillTable table = fiveAndOneAdded();
  const RecordId b = table.idAt(3);
  const RecordId e = table.idAt(6);
  table.setValues(b, linked("b"));
  EXPECT_EQ(table.removeRecord(b), 3);
  EXPECT_EQ(linksOf(table), "HACDE");
  EXPECT_EQ(table.removeRecord(table.idAt(2)), 2);
  EXPECT_EQ(linksOf(table), "HCDE");
  // Out of the order, its values stay and read as before: the set one and the added one.
  EXPECT_EQ(table.field(b, db::kMonsterLink), "b");
  EXPECT_EQ(table.record(b), linked("b"));
  EXPECT_EQ(table.removeRecord(e), 4);
  EXPECT_EQ(table.fields(e)[db::kMonsterLink], "E");
  EXPECT_THROW(table.removeRecord(b), std::out_of_range);
  const RecordId stranger{99};
  EXPECT_THROW(table.removeRecord(stranger), std::out_of_range);
  EXPECT_THROW((void)table.field(stranger, db::kMonsterLink), std::out_of_range);
  EXPECT_THROW((void)table.record(stranger), std::out_of_range);
  EXPECT_THROW((void)table.field(b, db::kSkillFieldCount), std::out_of_range);
  EXPECT_THROW(table.insertRecord(stranger, 1), std::out_of_range);
  EXPECT_THROW(table.insertRecord(b, 5), std::out_of_range);  // past the end
  table.insertRecord(b, 1);
  EXPECT_EQ(linksOf(table), "bHCD");
}

// A thousand deletions spread over a file of twenty thousand records, the first
// and the last among them: the save writes exactly the other lines, byte for byte.
TEST(TableOrder, ASaveAfterAThousandDeletionsWritesExactlyTheOtherLines) {
  testsupport::TempDir dir;
  sample::writeSampleData(dir.path(), {20000, 50, 50, 9});
  const std::filesystem::path file = dir.path() / db::kSkillDatabaseFile;
  db::SkillTable table;
  db::loadSkillTable(file, table);
  const std::string bytes = testsupport::readBytes(file);
  std::vector<std::string> lines;  // each with its CR LF
  for (size_t at = 0; at < bytes.size();) {
    const size_t end = bytes.find("\r\n", at) + 2;
    lines.push_back(bytes.substr(at, end - at));
    at = end;
  }
  ASSERT_EQ(static_cast<int32_t>(lines.size()), table.recordCount());

  std::vector<int32_t> deleted{2, table.recordCount()};  // the first page and the last
  for (int32_t k = 1; k < 999; ++k) deleted.push_back(2 + k * 20 + k % 7);
  std::sort(deleted.begin(), deleted.end(), std::greater<>());
  for (int32_t record : deleted) {
    testsupport::removeAt(table, record);
    lines.erase(lines.begin() + (record - 1));
  }
  EXPECT_EQ(table.order().runCount(), deleted.size()) << "a run before each deletion";

  const std::filesystem::path saved = dir.path() / "saved.txt";
  db::saveSkillTable(saved, table);
  std::string expected;
  for (const std::string& line : lines) expected += line;
  EXPECT_EQ(testsupport::readBytes(saved), expected);
}

}  // namespace
