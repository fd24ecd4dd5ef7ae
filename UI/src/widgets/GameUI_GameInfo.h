#pragma once
// The battle's notices (match events the room prepared) as up to four lines
// on the left, newest at the bottom, each over a black shadow one step down
// and right. Notices come from other players and the room: they are shown
// as plain text. Rebuilt every drawn frame. Main thread only.
#include <deque>

#include "screens/framework/widgets/CBattleInfoWidget.h"

namespace cocos2d {
class CCLabelTTF;
}
struct SBattleNotice;

class GameUI_GameInfo : public CBattleInfoWidget {
 public:
  static constexpr int kRows = 4;

  static GameUI_GameInfo* create() { return Create<GameUI_GameInfo>(); }
  // The battle scene's factory of the notice slot.
  static cocos2d::CCNode* CreateForFightScene();

  // Notice i (0 the newest) goes to row 3 - i, a fifth or later to row 0.
  void RefreshNotices(const std::deque<SBattleNotice>& notices);
  // Row 0 is the top line.
  cocos2d::CCLabelTTF* GetText(int row) const { return row >= 0 && row < kRows ? m_pText[row] : nullptr; }
  cocos2d::CCLabelTTF* GetShadow(int row) const { return row >= 0 && row < kRows ? m_pShadow[row] : nullptr; }

 protected:
  bool BuildNodes() override;
  void Refresh() override;

 private:
  cocos2d::CCLabelTTF* m_pText[kRows] = {};
  cocos2d::CCLabelTTF* m_pShadow[kRows] = {};
};
