#pragma once
// The player-record store: every player record the game server has sent,
// keyed by 64-bit user id, with the guest record for offline play (the
// no-user id 4294967295: low 32 bits set, not the 64-bit -1), the
// logged-in user's record, the records of other players queued for removal
// after a battle, the daily energy schedule and the item flags of the
// server entry. The game system creates it, starts it and updates it on a
// timer; everything else reaches it through GetWebSaveSystem. Pointers to
// records stay valid until the record is removed. Main thread only.
#include <cstdint>
#include <map>
#include <vector>

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/CSingleton.h"
#include "GameSystem/src/system/hooks/IPlayerRecordStore.h"

struct SPlayerEquipInfo;

class CWebSaveSystem : public CSingleton<CWebSaveSystem>, public IPlayerRecordStore {
 public:
  static constexpr int64_t kNoUserUid = 4294967295LL;

  // One daily time of an energy supply.
  struct SDailySupply {
    int32_t m_nHour = 0;
    int32_t m_nMinute = 0;
    int32_t m_bDone = 0;
  };

  CWebSaveSystem();
  ~CWebSaveSystem() override;

  // The first call makes the guest record; later calls change nothing. 0.
  int Init() override;
  // Drops every record and the guest's; the store is empty afterwards.
  void Shutdown() override;
  void Start() {}
  // My record's periodic update, while a user is logged in.
  void Update(float elapsed) override;
  // My online record drops the values of a battle left without a report.
  void DiscardMyPendingBattleValues() override;
  void RemoveQueuedRecords() override { FlushRemovals(); }

  // A fresh record unless one exists. makeCurrent makes a record made here
  // mine and logs the user in; without it any uid but the no-user one is
  // queued for removal (again when queued already).
  void AddPlayerData(int64_t uid, bool makeCurrent);
  void RemovePlayerData(int64_t uid);
  void FlushRemovals();
  // Logs the user out: my uid is the no-user uid again; records stay.
  void LogOut();

  SWebSavePlayerData* GetPlayerDataPtr(int64_t uid);
  const SWebSavePlayerData* GetPlayerDataPtr(int64_t uid) const;
  // My record while a user is logged in, else null.
  SWebSavePlayerData* GetMyOnlinePlayerDataPtr();
  const SWebSavePlayerData* GetMyOnlinePlayerDataPtr() const;
  // Offline the guest record, else my online record.
  SWebSavePlayerData* GetMyPlayerDataPtr();
  const SWebSavePlayerData* GetMyPlayerDataPtr() const;
  // The no-user uid offline, else my uid.
  int64_t GetMyUid() const;
  bool IsLoggedIn() const { return m_bLoggedIn; }

  // A daily supply time; one already there stays. It counts as done today
  // when its time of day has passed.
  void AddDailySchedule(int32_t hour, int32_t minute, int32_t done);
  bool HasDailySchedule() const { return !m_DailySchedule.empty(); }
  const std::vector<SDailySupply>& GetDailySchedule() const { return m_DailySchedule; }
  // The supplies due at the server time and not given today, marked as
  // given; a new day clears the marks first.
  int TakeDueDailySupplies(int64_t now);

  void SetItemFlag(int32_t id, int32_t flag) { m_ItemFlags[id] = flag; }
  void ClearItemFlags() { m_ItemFlags.clear(); }
  const std::map<int32_t, int32_t>& GetItemFlags() const { return m_ItemFlags; }

  // The merchandise's goods into my record with its unit count: 1, or 0
  // without my record or the row.
  int GrantMerchandiseToMe(int32_t merchandiseId);
  // What the uid's participant carries into the battle: 1, or 0 without
  // its record.
  int BuildBattleLoadout(int64_t uid, SPlayerEquipInfo* equip) const;
  // Back from the background: power, energy and construction catch up.
  void CatchUpAfterBackground(float seconds);

 private:
  int m_bInitialised = 0;
  int64_t m_nMyUid = kNoUserUid;
  bool m_bLoggedIn = false;
  std::map<int64_t, SWebSavePlayerData> m_Records;
  std::vector<int64_t> m_RemovalQueue;
  std::map<int32_t, int32_t> m_ItemFlags;
  std::vector<SDailySupply> m_DailySchedule;
  // The day of the schedule's marks; -1 none.
  int32_t m_nScheduleDay = -1;
};

// The store, or null while none exists.
CWebSaveSystem* GetWebSaveSystem();
