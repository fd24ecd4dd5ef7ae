/*
 * Exercises the record store: which record counts as mine, which ones are queued for removal, how
 * login state and game mode choose the record returned, and how daily schedules and item flags are
 * kept. Most tests work on the fixture's m_store and on m_pMine, the record of kMyUid, comparing
 * pointers to show that a record was kept and not rebuilt. Tests that need a store without a login
 * build a local CWebSaveSystem and call Init on it themselves.
 */
#include <gtest/gtest.h>

#include "GameSystem/records/RecordFixture.h"

namespace {

class StoreTest : public RecordTest {};

TEST_F(StoreTest, ASecondInitChangesNothing) {
  const SWebSavePlayerData* guest = m_store.GetPlayerDataPtr(CWebSaveSystem::kNoUserUid);
  ASSERT_NE(guest, nullptr);
  EXPECT_EQ(m_store.Init(), 0);
  EXPECT_EQ(m_store.GetPlayerDataPtr(CWebSaveSystem::kNoUserUid), guest);
  EXPECT_EQ(m_store.GetMyUid(), kMyUid);
  EXPECT_EQ(m_store.GetMyOnlinePlayerDataPtr(), m_pMine);
}

TEST_F(StoreTest, AddingAnExistingRecordKeepsItAndMyUid) {
  m_pMine->m_Role.SetCoins(77);
  m_store.AddPlayerData(12, true);  // a new record becomes mine
  EXPECT_EQ(m_store.GetMyUid(), 12);
  // The flag asks to make this record mine, but the uid already has one, so uid 12 stays. The 77
  // coins show that the old record was not reset either.
  m_store.AddPlayerData(kMyUid, true);
  EXPECT_EQ(m_store.GetMyUid(), 12) << "an existing record does not become mine";
  EXPECT_EQ(m_store.GetPlayerDataPtr(kMyUid), m_pMine);
  EXPECT_EQ(m_pMine->m_Role.GetCoins(), 77);
}

TEST_F(StoreTest, OpponentsAreQueuedEachTimeAndRemovedOnce) {
  m_store.AddPlayerData(6, false);
  m_store.AddPlayerData(6, false);
  // A uid above 2^32 is its own record, not the one of its low half.
  const int64_t wide = (int64_t{1} << 32) + 6;
  // wide is 4294967302, whose low 32 bits are 6. A store that cut uids to 32 bits would hand back
  // one pointer for both.
  m_store.AddPlayerData(wide, false);
  SWebSavePlayerData* narrow = m_store.GetPlayerDataPtr(6);
  SWebSavePlayerData* far = m_store.GetPlayerDataPtr(wide);
  ASSERT_NE(narrow, nullptr);
  ASSERT_NE(far, nullptr);
  EXPECT_NE(narrow, far);
  // From here the records are looked up by uid again, because narrow and far no longer point to
  // records held by the store.
  m_store.FlushRemovals();
  EXPECT_EQ(m_store.GetPlayerDataPtr(6), nullptr);
  EXPECT_EQ(m_store.GetPlayerDataPtr(wide), nullptr);
  // Mine and the guest's stay; the guest is never queued.
  m_store.AddPlayerData(CWebSaveSystem::kNoUserUid, false);
  m_store.FlushRemovals();
  EXPECT_EQ(m_store.GetPlayerDataPtr(kMyUid), m_pMine);
  EXPECT_NE(m_store.GetPlayerDataPtr(CWebSaveSystem::kNoUserUid), nullptr);
}

TEST_F(StoreTest, OfflineIsTheGuestAndNoOnlineRecordWithoutALogin) {
  CWebSaveSystem fresh;
  fresh.Init();
  EXPECT_FALSE(fresh.IsLoggedIn());
  EXPECT_EQ(fresh.GetMyOnlinePlayerDataPtr(), nullptr);
  EXPECT_EQ(fresh.GetMyPlayerDataPtr(), nullptr) << "online modes use the logged-in record only";
  // The mode belongs to the active game system and not to the store, so the same store answers
  // null before this line and the guest's record after it.
  ActiveGameSystem()->SetGameMode(CGameSystem::kModeSinglePlayerOffline);
  EXPECT_EQ(fresh.GetMyPlayerDataPtr(), fresh.GetPlayerDataPtr(CWebSaveSystem::kNoUserUid));
  EXPECT_NE(fresh.GetMyPlayerDataPtr(), nullptr);
  EXPECT_EQ(fresh.GetMyUid(), CWebSaveSystem::kNoUserUid);
  EXPECT_EQ(fresh.GetMyOnlinePlayerDataPtr(), nullptr);
}

TEST_F(StoreTest, AnAccountWhoseIdIsTheGuestIdIsStillLoggedIn) {
  CWebSaveSystem fresh;
  // The server entry drops the record of the uid and makes it afresh.
  fresh.Init();
  // Init has already made a record for this uid, and adding an existing one does not make it mine.
  // The removal must therefore come before the add.
  fresh.RemovePlayerData(CWebSaveSystem::kNoUserUid);
  fresh.AddPlayerData(CWebSaveSystem::kNoUserUid, true);
  EXPECT_TRUE(fresh.IsLoggedIn());
  EXPECT_NE(fresh.GetMyOnlinePlayerDataPtr(), nullptr);
  fresh.LogOut();
  EXPECT_FALSE(fresh.IsLoggedIn());
  EXPECT_EQ(fresh.GetMyOnlinePlayerDataPtr(), nullptr);
}

TEST_F(StoreTest, UpdateRunsMyRecordOnlyWhileLoggedIn) {
  m_pMine->m_Role.m_nPower = 0;
  m_pMine->m_Role.m_fPowerCountdown = 1.0f;
  m_store.Update(3.0f);
  EXPECT_EQ(m_pMine->m_Role.m_nPower, 10);
  m_store.LogOut();
  // The countdown is set again so that this update would also be due. Otherwise an unchanged 10
  // could merely mean that the time had not run out.
  m_pMine->m_Role.m_fPowerCountdown = 1.0f;
  m_store.Update(3.0f);
  EXPECT_EQ(m_pMine->m_Role.m_nPower, 10);
}

TEST_F(StoreTest, LeavingABattleDropsMyPendingValues) {
  m_pMine->m_Role.m_PendingCoins.Set(30);
  IPlayerRecordStore* store = &m_store;
  store->DiscardMyPendingBattleValues();
  EXPECT_EQ(m_pMine->m_Role.m_PendingCoins.Get(), 0);
  m_store.AddPlayerData(6, false);
  store->RemoveQueuedRecords();
  EXPECT_EQ(m_store.GetPlayerDataPtr(6), nullptr);
  // Shutdown drops even the guest's record, which FlushRemovals leaves alone. The Init that
  // follows has to build it anew.
  store->Shutdown();
  EXPECT_EQ(m_store.GetPlayerDataPtr(CWebSaveSystem::kNoUserUid), nullptr);
  EXPECT_EQ(store->Init(), 0);
  EXPECT_NE(m_store.GetPlayerDataPtr(CWebSaveSystem::kNoUserUid), nullptr);
}

TEST_F(StoreTest, DailySchedulesCompareWholeMinutesOfTheDay) {
  struct SCase {
    int hour;
    int minute;
    int entryHour;
    int entryMinute;
    int done;
  };
  // In minutes of the day, 13:10 is 790 and 12:30 is 750, so the entry is done although minute 10
  // is below minute 30. Comparing hours and minutes separately would get this row wrong.
  const SCase cases[] = {
      {13, 10, 12, 30, 1},  // 12:30 has passed at 13:10
      {13, 45, 12, 30, 1},
      {12, 30, 12, 30, 0},  // not yet passed at the minute itself
      {11, 59, 12, 30, 0},
  };
  for (const SCase& c : cases) {
    CWebSaveSystem store;
    m_clock.m_nNow = LocalTime(0, c.hour, c.minute);
    store.AddDailySchedule(c.entryHour, c.entryMinute, 0);
    // The last argument differs from the first call, yet one entry remains, so hour and minute
    // alone decide what counts as a duplicate.
    store.AddDailySchedule(c.entryHour, c.entryMinute, 7);  // the same time stays once
    ASSERT_EQ(store.GetDailySchedule().size(), 1u);
    EXPECT_EQ(store.GetDailySchedule()[0].m_bDone, c.done) << c.hour << ":" << c.minute;
  }
}

TEST_F(StoreTest, ItemFlagsAndGrants) {
  m_store.SetItemFlag(30002, 1);
  m_store.SetItemFlag(30002, 0);
  // Clearing a flag keeps its entry with the value 0; at() would throw if the entry had been
  // erased.
  EXPECT_EQ(m_store.GetItemFlags().at(30002), 0);
  EXPECT_EQ(m_store.GrantMerchandiseToMe(500), 1);
  EXPECT_EQ(m_pMine->GetItemCount(500), 5);
  EXPECT_EQ(m_store.GrantMerchandiseToMe(12345), 0);
}

}  // namespace
