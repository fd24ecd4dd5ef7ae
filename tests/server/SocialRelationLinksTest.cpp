// The bodyguard limit by the hirer's level.
#include <gtest/gtest.h>

#include "server/records/CRelationLinks.h"

namespace {

// Tries BodyguardLimit on both sides of its steps: none at level 0, one from level 1, then one
// more at 10, 20, 30 and 40.
TEST(SocialRelationLinksTest, BodyguardsAllowedGrowByTenLevelsUpToFive) {
  const struct {
    int64_t level;
    int64_t allowed;
  } rows[] = {{0, 0}, {1, 1}, {9, 1}, {10, 2}, {19, 2}, {20, 3}, {30, 4}, {39, 4}, {40, 5}, {99, 5}};
  for (const auto& row : rows) EXPECT_EQ(CRelationLinks::BodyguardLimit(row.level), row.allowed) << row.level;
}

}  // namespace
