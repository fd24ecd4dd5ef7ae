#pragma once
// The battle's kill feed: three rows in the lower middle of the screen,
// refilled every drawn frame from the room's kill notices (newest at the
// bottom), so a notice the room drops leaves in the same frame. Main
// thread only.
#include <deque>

#include "screens/framework/widgets/CBattleInfoWidget.h"

class CGameUI_KillInfo;
struct SKillNotice;

class GameUI_KillerInfo : public CBattleInfoWidget {
 public:
  static constexpr int kRows = 3;

  static GameUI_KillerInfo* create() { return Create<GameUI_KillerInfo>(); }
  // The battle scene's factory of the kill-feed slot.
  static cocos2d::CCNode* CreateForFightScene();

  // Notice 0 (the newest) fills row 0, notice 1 row 1, any later one row 2.
  void RefreshKills(const std::deque<SKillNotice>& notices);
  // 0 the lowest row.
  CGameUI_KillInfo* GetRow(int row) const { return row >= 0 && row < kRows ? m_pRows[row] : nullptr; }

 protected:
  bool BuildNodes() override;
  void Refresh() override;

 private:
  CGameUI_KillInfo* m_pRows[kRows] = {};
};
