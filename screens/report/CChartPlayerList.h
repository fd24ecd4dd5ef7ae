#pragma once
// The players one chart list shows, in list order, kept by the list's picker
// as its user object (so it lives exactly as long as the picker). Each frame
// the list gathers the battle's players of its team again and tells whether
// they are still the ones it shows: the same objects with the same user
// ids, so that a player who left and another who joined in the same frame
// (a freed actor's place taken, even at the same address) count as a change.
// A kept player is only read after the gathering of that frame found it
// still in the battle. The gathering reuses its storage: a frame of an
// unchanged list allocates nothing. Main thread only.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "cocos2d/core/CCObject.h"

class CActorPlayer;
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

  // The battle's players (remote ones, the local one, then AI players) of
  // team 1 or 2, or all for any other team, in that order; true when they
  // differ from the kept ones.
  bool Gather(int team);
  // The gathered players become the kept ones.
  void KeepGathered();

  size_t GetCount() const { return m_Kept.size(); }
  // The kept player of the row; null outside the list or for an empty row.
  CActorPlayer* GetPlayer(int index) const;

 private:
  CChartPlayerList() = default;

  std::vector<CLivingObj*> m_Found;
  std::vector<SEntry> m_Gathered;
  std::vector<SEntry> m_Kept;
};
