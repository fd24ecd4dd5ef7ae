/*
 * Checks how waiting notices and reached achievements are read, confirmed and reported. Both are
 * queues in my record: the first entry is handed out, and it stays in front until it is confirmed
 * or, for an achievement, reported by the refresh. Tests fill the queues directly, then compare
 * what is left in them with the server calls in m_calls.
 */
#include <gtest/gtest.h>

#include "GameSystem/records/RecordFixture.h"
#include "GameSystem/src/records/functions/PlayerRecordNotices.h"

namespace {

class PlayerRecordNoticesTest : public RecordTest {
 protected:
  // Takes the next id from the record's own counter, so queued notices have distinct ids and
  // GLI_ConfirmNotice can tell them apart.
  void Queue(int32_t kind, int32_t merchandiseId, int32_t userItemId, int32_t valueB) {
    SNoticeEntry notice;
    notice.m_nId = m_pMine->m_nNextNoticeId++;
    notice.m_nKind = kind;
    notice.m_nMerchandiseId = merchandiseId;
    notice.m_nUserItemId = userItemId;
    notice.m_nValueB = valueB;
    m_pMine->m_Notices.push_back(notice);
  }
};

TEST_F(PlayerRecordNoticesTest, TheFirstNoticeComesAsACopyWithItsText) {
  SPendingNotice notice;
  // Stale values go in first, since the output has to be preset even when no notice is waiting.
  notice.m_nKind = 7;
  notice.m_sText = "old";
  EXPECT_EQ(GLI_GetFirstNotice(&notice), 0);
  EXPECT_EQ(notice.m_nId, -1) << "preset";
  EXPECT_EQ(notice.m_nKind, 0);
  EXPECT_EQ(notice.m_sText, "");
  // Kind 11 brings its count in m_nValueB and it comes out as text; kind 6 brings a user item id,
  // which comes out as the parameter.
  Queue(11, -1, 0, 3);
  Queue(6, 100, 7, 0);
  ASSERT_EQ(GLI_GetFirstNotice(&notice), 1);
  EXPECT_EQ(notice.m_nKind, 11);
  EXPECT_EQ(notice.m_sText, "3") << "the waiting requests, as text";
  GLI_ConfirmNotice(notice.m_nId);
  ASSERT_EQ(GLI_GetFirstNotice(&notice), 1);
  EXPECT_EQ(notice.m_nKind, 6);
  EXPECT_EQ(notice.m_nMerchandiseId, 100);
  EXPECT_EQ(notice.m_nParameter, 7);
  EXPECT_EQ(notice.m_sText, "");
  m_store.LogOut();
  EXPECT_EQ(GLI_GetFirstNotice(&notice), 0) << "no user, no notices";
}

TEST_F(PlayerRecordNoticesTest, ConfirmingANoticeTakesTheOnesAboutTheSameThing) {
  Queue(6, 100, 7, 0);
  Queue(7, 100, 7, 0);
  Queue(8, 200, 9, 0);
  m_calls.clear();
  // The first two share merchandise 100 and item 7, so both go, in one server call that lists
  // them. The third differs in both ids and stays.
  GLI_ConfirmNotice(m_pMine->m_Notices[0].m_nId);
  ASSERT_EQ(m_pMine->m_Notices.size(), 1u);
  EXPECT_EQ(m_pMine->m_Notices[0].m_nKind, 8);
  EXPECT_EQ(m_calls, (CallList{"server ConfirmNotices 6:-1 7:-1"}));
}

TEST_F(PlayerRecordNoticesTest, TheFirstReachedAchievementIsReportedWithTheCountingOnes) {
  EXPECT_EQ(GLI_RefreshProgressAchievements(), 0);
  EXPECT_TRUE(m_calls.empty()) << "nothing pending, nothing sent";
  SWebSaveAchievementList& list = m_pMine->m_Achievements;
  // 20 reached (target 2); 44, 45 and 46 (targets 1 to 3) count it and
  // each other first.
  list.UpdateProgress(20, 2);
  // Reaching 20 gives 44 its one, 44 makes two for 45, and 45 makes three for 46. They are listed
  // before 20 for that reason.
  ASSERT_EQ(list.m_Unreported, (std::vector<int32_t>{44, 45, 46, 20}));
  m_calls.clear();
  EXPECT_EQ(GLI_RefreshProgressAchievements(), 44);
  // The reported achievement is sent first and then 44, 45 and 46 follow, so 44 appears twice when
  // it is itself the reported one.
  EXPECT_EQ(m_calls, (CallList{"server UpdateAchievement 44 1 1", "server UpdateAchievement 44 1 1",
                               "server UpdateAchievement 45 2 1", "server UpdateAchievement 46 3 1"}));
  EXPECT_EQ(GLI_RefreshProgressAchievements(), 45);
  EXPECT_EQ(GLI_RefreshProgressAchievements(), 46);
  m_calls.clear();
  EXPECT_EQ(GLI_RefreshProgressAchievements(), 20);
  EXPECT_EQ(m_calls.front(), "server UpdateAchievement 20 2 1");
  EXPECT_EQ(list.m_Achievements.at(20).m_nDone, 1);
  EXPECT_TRUE(list.m_Unreported.empty());
  EXPECT_EQ(GLI_RefreshProgressAchievements(), 0);
}

TEST_F(PlayerRecordNoticesTest, AShopTabConfirmsTheNoticesOfItsKinds) {
  // Different things, so that confirming one takes no other with it.
  Queue(8, 200, 9, 0);
  Queue(6, 100, 7, 0);
  Queue(9, 201, 10, 0);
  // Tab 205 has no kinds, 206 takes kinds 8 and 9, and 201 takes kind 6.
  GLI_ConfirmNoticesOfShopTab(205);
  EXPECT_EQ(m_pMine->m_Notices.size(), 3u) << "a tab without kinds";
  GLI_ConfirmNoticesOfShopTab(206);
  ASSERT_EQ(m_pMine->m_Notices.size(), 1u);
  EXPECT_EQ(m_pMine->m_Notices[0].m_nKind, 6);
  GLI_ConfirmNoticesOfShopTab(201);
  EXPECT_TRUE(m_pMine->m_Notices.empty());
}

}  // namespace
