#pragma once
// The players one chart list shows, in list order, kept by the list's picker
// as its user object (so it lives exactly as long as the picker). Each frame
// the list gathers the battle's players of its team again and tells whether
// they are still the ones it shows: the same objects with the same user
// ids, so that a player who left and another who joined in the same frame
// (a freed actor's place taken, even at the same address) count as a change;
// the user id compared is the one the player's statistics carry.
// A kept player is only read after the gathering of that frame found it
// still in the battle (whose list of players holds player actors only). It also keeps the record of each row the list
// built last (retained), so that a frame reaches the rows' labels without looking the cells up. The gathering reuses
// its storage: a frame of an unchanged list allocates nothing. Main thread only.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "cocos2d/core/CCObject.h"

class CActorPlayer;
class CCellContext;
class CLivingObj;

class CChartPlayerList : public cocos2d::CCObject {
 public:
  struct SEntry {
    CLivingObj* object = nullptr;
    // Null for an object that is not a player actor (an empty row).
    CActorPlayer* player = nullptr;
    uint64_t uid = 0;
  };

  // Autoreleased; never null.
  static CChartPlayerList* create();
  ~CChartPlayerList() override;

  // Of the battle's players (remote ones, the local one, then AI players,
  // as GetAllPlayers lists them) those of team 1 or 2, or all for any other
  // team, in that order; true when they differ from the kept ones.
  bool Gather(int team, const std::vector<CLivingObj*>& battlePlayers);
  // The gathered players become the kept ones; no row is built for them yet.
  void KeepGathered();
  // The record of the row built last for a kept player (retained), or null.
  void SetRowRecord(int index, CCellContext* record);
  CCellContext* GetRowRecord(int index) const;
  // Every built row shows its kept player's numbers as they are now; only
  // after this frame's Gather found the players unchanged or kept them.
  void ShowRowNumbers();

  size_t GetCount() const { return m_Kept.size(); }
  // The kept player of the row; null outside the list or for an empty row.
  CActorPlayer* GetPlayer(int index) const;

 private:
  CChartPlayerList() = default;
  void ReleaseRowRecords();

  std::vector<SEntry> m_Gathered;
  std::vector<SEntry> m_Kept;
  std::vector<CCellContext*> m_Rows;
};
