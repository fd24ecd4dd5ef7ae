#pragma once
// One large text in the middle of the battle screen, 120 points below the
// centre: the battle scene writes the round announcement into it while
// multi-round rules count down, and shows or hides it. Created hidden; no
// refresh of its own. Main thread only.
#include <cstdint>

#include "cocos2d/scene/CCLayer.h"

namespace cocos2d {
class CCLabelTTF;
}

class GameUI_CountDownInfo : public cocos2d::CCLayer {
 public:
  // The rules' count-down state (rules states count 0 invalid, 1 waiting,
  // 2 count-down, 3 playing).
  static constexpr int kRulesCountDown = 2;

  static GameUI_CountDownInfo* create();
  // The battle scene's factory of the count-down slot.
  static cocos2d::CCNode* CreateForFightScene();

  bool init() override;

  // The scene's round step: hidden, unless rules count down a match of two
  // rounds or more; then shown with "GAMEUI_FIGHTSCENE_ROUND" of the round
  // and the rounds. Without rules the state is taken as 0.
  void UpdateRoundText();
  void ShowRound(int rulesState, int32_t round, int32_t maxRounds);

  cocos2d::CCLabelTTF* GetLabel() const { return m_pLabel; }

 private:
  cocos2d::CCLabelTTF* m_pLabel = nullptr;
};
