/*
 * Checks how CUpdatePlan turns an update list, an array of string dictionaries, into package
 * plans. Each test builds entries with PlanEntry, which starts from one good entry and changes
 * single values, so a refusal can be traced to that value. A refusal of 0 means the entry is
 * usable, while codes 2 to 4 name the step that cannot run. Objects that are no entry at all are
 * marked as skipped instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCDictionary.h"
#include "cocos2d/core/CCString.h"
#include "net/requests/CUpdatePlan.h"

using cocos2d::CCArray;
using cocos2d::CCDictionary;
using cocos2d::CCString;

namespace update_plan_test {

const char* const kMd5 = "0123456789abcdef0123456789abcdef";

struct SPlanRow {
  const char* what;
  std::vector<std::pair<const char*, const char*>> changed;
  int32_t refusal;
};

// A good entry with the row's values in place of its own ("" removes one).
CCDictionary* PlanEntry(const std::vector<std::pair<const char*, const char*>>& changed) {
  // create() returns an autoreleased object, so the callers neither retain nor release the entry.
  auto* entry = CCDictionary::create();
  const std::vector<std::pair<const char*, const char*>> good = {
      {"url", "http://127.0.0.1:1/a/files/lvl_2.zip"}, {"name", "lvl_2.zip"}, {"md5", kMd5},
      {"size", "292"}, {"unzip_size", "73"}};
  for (const auto& value : good) entry->setObject(CCString::create(value.second), value.first);
  for (const auto& value : changed) {
    if (*value.second == '\0') {
      entry->removeObjectForKey(value.first);
    } else {
      entry->setObject(CCString::create(value.second), value.first);
    }
  }
  return entry;
}

TEST(UpdatePlanTest, EachEntryIsRefusedWithTheCodeOfTheStepThatNeedsItsValue) {
  // A bad name, url or size gives 2, a bad md5 gives 3 and a bad unzip_size gives 4. The 19-digit
  // size would still fit in 64 bits, so it is the digit count that refuses it, and "73kB" is
  // refused rather than read as 73.
  const SPlanRow rows[] = {
      {"good", {}, 0},
      {"upper-case md5: compared later, and fails then", {{"md5", "0123456789ABCDEF0123456789ABCDEF"}}, 0},
      {"name with a folder", {{"name", "a/lvl_2.zip"}}, 2},
      {"name of dots", {{"name", ".."}}, 2},
      {"no name", {{"name", ""}}, 2},
      {"another scheme", {{"url", "file:///etc/passwd"}}, 2},
      {"negative size", {{"size", "-5"}}, 2},
      {"size past 18 digits", {{"size", "1234567890123456789"}}, 2},
      {"short md5", {{"md5", "0123"}}, 3},
      {"md5 of other letters", {{"md5", "0123456789abcdef0123456789abcdeg"}}, 3},
      {"no unpacked size", {{"unzip_size", ""}}, 4},
      {"unpacked size with a tail", {{"unzip_size", "73kB"}}, 4},
  };
  for (const SPlanRow& row : rows) {
    SCOPED_TRACE(row.what);
    const SUpdatePackagePlan package = CUpdatePlan::FromEntry(PlanEntry(row.changed));
    EXPECT_FALSE(package.skipped);
    EXPECT_EQ(package.refusal, row.refusal);
  }
  const SUpdatePackagePlan good = CUpdatePlan::FromEntry(PlanEntry({}));
  EXPECT_EQ(good.size, 292);
  EXPECT_EQ(good.unzipSize, 73);
}

TEST(UpdatePlanTest, EmptyObjectsAndOtherValuesArePassedOverInTheirPlaces) {
  auto* list = CCArray::create();
  list->addObject(CCDictionary::create());
  list->addObject(CCString::create("not an entry"));
  list->addObject(PlanEntry({}));
  const CUpdatePlan plan = CUpdatePlan::FromList(list);
  // Skipped objects keep their index, so the one good entry is found at 2 and not at 0.
  ASSERT_EQ(plan.Count(), 3) << "ordinals count the list as it came";
  EXPECT_TRUE(plan.Packages()[0].skipped);
  EXPECT_TRUE(plan.Packages()[1].skipped);
  EXPECT_FALSE(plan.Packages()[2].skipped);
  // A null list is an empty plan, not an error.
  EXPECT_EQ(CUpdatePlan::FromList(nullptr).Count(), 0);
}

}  // namespace update_plan_test
