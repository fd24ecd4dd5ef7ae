// The local player's battle items from my record: special props of the
// throwable and deployable kinds, owned minus used (merchandise 507 gives
// item 30010, class 2, kind 1; 500 is a class-1 prop and stays out).
#include <gtest/gtest.h>

#include "GameSystem/records/RecordFixture.h"
#include "GameSystem/src/player/fighter/CRecordBattleItems.h"

namespace {

using RecordBattleItemsTest = RecordTest;

TEST_F(RecordBattleItemsTest, SpecialPropsAreTheBattleItems) {
  CRecordBattleItems items;
  m_pMine->AddGoods(507, 3);
  m_pMine->AddGoods(500, 2);
  std::vector<std::pair<int32_t, int32_t>> list;
  items.GetBattleItems(&list);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0], (std::pair<int32_t, int32_t>{30010, 3}));
  items.MarkUsed(30010);
  EXPECT_EQ(items.GetAvailable(30010), 2);
  EXPECT_EQ(m_pMine->GetItemCount(507), 2);
  items.MarkUsed(30002);  // a class-1 prop's item: not a battle item
  EXPECT_EQ(items.GetAvailable(30002), 0);
  for (int i = 0; i < 3; ++i) items.MarkUsed(30010);
  EXPECT_EQ(items.GetAvailable(30010), 0) << "never below none";
}

}  // namespace
