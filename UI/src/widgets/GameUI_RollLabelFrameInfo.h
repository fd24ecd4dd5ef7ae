#pragma once
// The menus' rolling line of chat and broadcast messages near the top of
// the battle screen, with its background, stepped every drawn frame. Main
// thread only.
#include "screens/framework/widgets/CBattleInfoWidget.h"

class GameUI_RollFrame;

class GameUI_RollLabelFrameInfo : public CBattleInfoWidget {
 public:
  static GameUI_RollLabelFrameInfo* create() { return Create<GameUI_RollLabelFrameInfo>(); }
  // The battle scene's factory of the rolling-line slot.
  static cocos2d::CCNode* CreateForFightScene();

  GameUI_RollFrame* GetFrame() const { return m_pFrame; }

 protected:
  bool BuildNodes() override;
  void Refresh() override;

 private:
  GameUI_RollFrame* m_pFrame = nullptr;
};
