/*
 * Checks the timed passes over the player's record and the small lists kept beside it. NoticeTick
 * looks for upgrades, deliveries, licences and friend requests that have come due and puts a
 * notice into m_Notices; confirming one marks its source, tells the server and removes it from the
 * list. The mark is what stops a later pass from raising the same notice again.
 * DailyLevelCountTick works in a similar rhythm, once a minute, and clears play counts after a
 * change of day. The remaining tests cover level records, online gifts, relations and the promoted
 * deal.
 */
#include <gtest/gtest.h>

#include "GameSystem/records/RecordFixture.h"

namespace {

class NoticesTest : public RecordTest {
 protected:
  // Gun 7 with both upgrade freezes ending now.
  SWebSaveGunInfo* FrozenGun() {
    SWebSaveGunInfo gun = Made<SWebSaveGunInfo>(100, 7);
    // An end equal to now already counts as reached, so the first pass raises both notices.
    gun.m_nDamageFreezeEnd = static_cast<int32_t>(m_clock.m_nNow);
    gun.m_nROFFreezeEnd = static_cast<int32_t>(m_clock.m_nNow);
    m_pMine->AddGun(gun);
    // Hands out the gun held by the record, not the local one, so that tests see the marks set on
    // it.
    return m_pMine->FindGun(7);
  }
  std::vector<int32_t> Kinds() const {
    std::vector<int32_t> kinds;
    for (const SNoticeEntry& notice : m_pMine->m_Notices) kinds.push_back(notice.m_nKind);
    return kinds;
  }
};

TEST_F(NoticesTest, TwoFreezeEndsOfOneGunQueueTwoNoticesOnce) {
  FrozenGun();
  m_pMine->Update(0.5f);
  EXPECT_TRUE(m_pMine->m_Notices.empty()) << "no notice pass before a second has passed";
  // Adds up to 1.1 seconds, enough for the first pass.
  m_pMine->Update(0.6f);
  EXPECT_EQ(Kinds(), (std::vector<int32_t>{6, 7}));
  EXPECT_EQ(CallsStartingWith("ui NotifyNewMessage").size(), 2u);
  // The ends are still reached and the gun is unmarked, so only the entries already queued keep
  // this pass from adding two more.
  m_pMine->Update(1.0f);
  EXPECT_EQ(Kinds(), (std::vector<int32_t>{6, 7})) << "not queued twice";
  EXPECT_EQ(m_pMine->m_Notices[0].m_nId, 0);
  EXPECT_EQ(m_pMine->m_Notices[1].m_nId, 1);
  EXPECT_EQ(m_pMine->m_Notices[0].m_nUserItemId, 7);
  // Confirming marks the gun and tells the server.
  m_calls.clear();
  // Naming notice 0 also confirms notice 1, and both go to the server in one message as pairs of
  // kind and user item id.
  m_pMine->ConfirmNoticeGroup(0, true);
  EXPECT_TRUE(m_pMine->m_Notices.empty()) << "the same merchandise went with it";
  EXPECT_EQ(m_pMine->FindGun(7)->m_nDamageFreezeNotice, 1);
  EXPECT_EQ(m_pMine->FindGun(7)->m_nROFFreezeNotice, 1);
  EXPECT_EQ(m_calls, (CallList{"server ConfirmNotices 6:7 7:7"}));
  // The end times still lie in the past; it is the marks on the gun that keep this pass quiet.
  m_pMine->Update(1.0f);
  EXPECT_TRUE(m_pMine->m_Notices.empty());
}

TEST_F(NoticesTest, AnAutoConfirmSwitchConfirmsInsteadOfQueueing) {
  g_RecordSwitches.m_bConfirmGunUpgrades = true;
  SWebSaveGunInfo* gun = FrozenGun();
  m_pMine->NoticeTick(1.0f);
  EXPECT_TRUE(m_pMine->m_Notices.empty());
  EXPECT_EQ(gun->m_nDamageFreezeNotice, 1);
  // Confirming sets the mark and leaves the end time as it was.
  EXPECT_EQ(gun->m_nDamageFreezeEnd, m_clock.m_nNow);
  // Each upgrade is sent by itself here, while a confirmed group shares one message.
  EXPECT_EQ(m_calls, (CallList{"server ConfirmNotices 6:7", "server ConfirmNotices 7:7"}));
}

TEST_F(NoticesTest, FriendRequestsWaitForAnEmptyList) {
  m_pMine->SetUnreadMailCounts(2, 5, 1);
  EXPECT_EQ(m_pMine->GetUnreadMailCounts().m_nRequest, 1);
  // Makes the request notice due. Confirming it later sets this back to 0.
  m_pMine->m_UnreadMail.m_nRequestNotice = 1;
  FrozenGun();
  m_pMine->NoticeTick(1.0f);
  EXPECT_EQ(Kinds(), (std::vector<int32_t>{6, 7}));
  // Empties the list, which the friend request was waiting for; the next pass can queue kind 11.
  m_pMine->ConfirmNoticesOfKinds({6, 7});
  m_pMine->NoticeTick(1.0f);
  EXPECT_EQ(Kinds(), (std::vector<int32_t>{11}));
  EXPECT_EQ(m_pMine->m_Notices[0].m_nValueB, 1);
  m_calls.clear();
  // Id 99 is not queued and is skipped, so the message holds one pair. Its -1 stands where other
  // notices have a user item id.
  m_pMine->ConfirmNotices({m_pMine->m_Notices[0].m_nId, 99});
  EXPECT_EQ(m_pMine->m_UnreadMail.m_nRequestNotice, 0);
  EXPECT_EQ(m_calls, (CallList{"server ConfirmNotices 11:-1"}));
}

TEST_F(NoticesTest, ALicenceNoticeConfirmsAlone) {
  m_pMine->AddLicence(700, 31, static_cast<int32_t>(m_clock.m_nNow), 0);
  m_pMine->AddLicence(701, 32, static_cast<int32_t>(m_clock.m_nNow), 0);
  SWebSaveArmorInfo armor = Made<SWebSaveArmorInfo>(200, 8);
  armor.m_nEffectiveTime = static_cast<int32_t>(m_clock.m_nNow - 1);
  m_pMine->AddArmor(armor);
  m_pMine->NoticeTick(1.0f);
  // The armour comes before the licences although it was added last: the order follows the pass,
  // not the time of adding.
  EXPECT_EQ(Kinds(), (std::vector<int32_t>{2, 10, 10}));
  m_calls.clear();
  m_pMine->ConfirmNoticeGroup(m_pMine->m_Notices[1].m_nId, true);
  EXPECT_EQ(Kinds(), (std::vector<int32_t>{2, 10}));
  // A licence is reported by its merchandise number 700, not by its user item id 31, and the
  // second licence of the same kind stays queued.
  EXPECT_EQ(m_calls, (CallList{"server ConfirmNotices 10:700"}));
  EXPECT_EQ(m_pMine->m_Licences[0].m_nEffectiveNotice, 1);
  m_pMine->ConfirmNoticeGroup(1234, true);
  EXPECT_EQ(m_calls.size(), 1u) << "an id not queued sends nothing";
}

TEST_F(NoticesTest, LevelPlayCountsResetOnceANewDayComes) {
  g_RecordServerConfig.m_nEntryServerTime = LocalTime(0, 22, 0);
  m_clock.m_nNow = LocalTime(0, 23, 0);
  // The last two arguments are the grade and the plays of today, so 3 of 3 plays are used up.
  m_pMine->SetLevelRecord(0, 1001, 2, 3);  // a daily limit of 3
  m_pMine->SetLevelRecord(0, 1004, 2, 3);  // no limit
  int32_t times = 0;
  int32_t allowed = 0;
  ASSERT_TRUE(m_pMine->GetLevelPlayTimes(1001, &times, &allowed));
  EXPECT_EQ(times, 3);
  EXPECT_EQ(allowed, 3);
  EXPECT_TRUE(m_pMine->IsLevelPlayLimitReached(1001));
  EXPECT_FALSE(m_pMine->GetLevelPlayTimes(1004, &times, &allowed));
  // Long enough for a pass, but the day is still the same and the count stays.
  m_pMine->DailyLevelCountTick(61.0f);
  EXPECT_EQ(m_pMine->GetLevelRecord(1001)->m_nTimesToday, 3);
  m_clock.m_nNow = LocalTime(1, 0, 10);
  m_pMine->DailyLevelCountTick(30.0f);
  EXPECT_EQ(m_pMine->GetLevelRecord(1001)->m_nTimesToday, 3) << "passes run once a minute";
  // 30 + 31 = 61 seconds since the last pass, so this one runs and sees the new day. Level 1004
  // has no daily limit and keeps its 3.
  m_pMine->DailyLevelCountTick(31.0f);
  EXPECT_EQ(m_pMine->GetLevelRecord(1001)->m_nTimesToday, 0);
  EXPECT_EQ(m_pMine->GetLevelRecord(1004)->m_nTimesToday, 3);
  // Played again the same day: the count stays.
  m_pMine->m_LevelRecords[1001].m_nTimesToday = 1;
  m_clock.m_nNow = LocalTime(1, 5, 0);
  // The new day has been dealt with already, so this pass must not wipe the play made since.
  m_pMine->DailyLevelCountTick(61.0f);
  EXPECT_EQ(m_pMine->GetLevelRecord(1001)->m_nTimesToday, 1);
}

TEST_F(NoticesTest, LevelRecordsKeepTheBestGrade) {
  m_pMine->SetLevelRecord(0, 1001, 3, 2);
  // A worse grade is ignored together with its count: the 5 plays are not taken over and 2
  // remains. The better grade 4 below brings its count along.
  m_pMine->SetLevelRecord(0, 1001, 2, 5);
  EXPECT_EQ(m_pMine->GetLevelRecord(1001)->m_nGrade, 3);
  EXPECT_EQ(m_pMine->GetLevelRecord(1001)->m_nTimesToday, 2);
  m_pMine->SetLevelRecord(0, 1001, 4, 5);
  EXPECT_EQ(m_pMine->GetLevelRecord(1001)->m_nTimesToday, 5);
  m_pMine->SetLevelRecord(0, 1005, 1, 0);
  m_pMine->SetLevelRecord(0, 1002, 1, 0);
  // Grade 0 does not count as passed, so 1003 is absent from the list below.
  m_pMine->SetLevelRecord(0, 1003, 0, 0);
  std::vector<const SLevelRecord*> group;
  m_pMine->GetLevelRecordsOfGroup(101, &group);
  ASSERT_EQ(group.size(), 2u);
  EXPECT_EQ(group[1]->m_nLevelId, 1005);
  std::vector<int32_t> passed;
  m_pMine->GetPassedLevelIds(&passed);
  // Sorted by level id, although 1005 was entered before 1002.
  EXPECT_EQ(passed, (std::vector<int32_t>{1001, 1002, 1005}));
}

TEST_F(NoticesTest, GiftsRelationsAndDeals) {
  for (int32_t seconds : {300, 600, 900}) m_pMine->AddOnlineGift(seconds, 1, 1, 500);
  EXPECT_EQ(m_pMine->GetNextOnlineGiftSeconds(0), 300);
  // The argument is the time of the gift last received: after 600 comes 900, and after the last
  // one 0. A time that matches no gift, such as 10, gives 0 too.
  EXPECT_EQ(m_pMine->GetNextOnlineGiftSeconds(600), 900);
  EXPECT_EQ(m_pMine->GetNextOnlineGiftSeconds(900), 0);
  EXPECT_EQ(m_pMine->GetNextOnlineGiftSeconds(10), 0);
  m_pMine->ClearOnlineGifts();
  EXPECT_EQ(m_pMine->GetNextOnlineGiftSeconds(0), 0);
  SWebSaveRelationInfo a;
  a.m_nType = 1;
  a.m_nUid = 5;
  SWebSaveRelationInfo b = a;
  b.m_nUid = 6;
  m_pMine->AddRelation(a);
  m_pMine->AddRelation(b);
  a.m_nLevel = 9;
  // Uid and type together identify a relation, so this replaces the first entry. The new one with
  // level 9 stands at the back.
  m_pMine->AddRelation(a);
  ASSERT_EQ(m_pMine->m_Relations.size(), 2u);
  EXPECT_EQ(m_pMine->m_Relations.back().m_nLevel, 9);
  EXPECT_TRUE(m_pMine->HasRelation(5, 1));
  m_pMine->RemoveRelation(5, 1);
  EXPECT_FALSE(m_pMine->HasRelation(5, 1));
  m_pMine->SetPromotedDeal(800, 70, 1);
  EXPECT_EQ(m_pMine->GetPromotedDeal().m_nDiscount, 70);
  m_pMine->ClearPromotedDeal();
  EXPECT_EQ(m_pMine->GetPromotedDeal().m_nMerchandiseId, 0);
}

}  // namespace
