#pragma once
// The boss bar of the battle scene: it follows one boss of the level's
// target monster, feeds its name, icon and health to the bar every drawn
// frame, and when the boss dies blinks the "killed" mark before going on to
// another living boss (or none). A boss's health notice
// ("GAME_EVENT_UI_BOSS_BLOOD_CHANGE" with its runtime id) makes it follow
// that boss at once. Hidden while no boss is followed. Main thread only.
#include <cstdint>

#include "screens/framework/widgets/CBattleInfoWidget.h"

namespace cocos2d {
class CCNode;
class CCObject;
}  // namespace cocos2d

class CGameUI_BossBloodInfo;

class GameUI_BossReduceBloodInfo : public CBattleInfoWidget {
 public:
  static constexpr const char* kBossHealthEvent = "GAME_EVENT_UI_BOSS_BLOOD_CHANGE";

  static GameUI_BossReduceBloodInfo* create() { return Create<GameUI_BossReduceBloodInfo>(); }
  // The battle scene's factory of the boss slot.
  static cocos2d::CCNode* CreateForFightScene();

  GameUI_BossReduceBloodInfo();
  ~GameUI_BossReduceBloodInfo() override;

  void onEnter() override;
  void onExit() override;
  // The notice's object, a CCInteger holding the boss's runtime id.
  void OnBossHealthChanged(cocos2d::CCObject* object);
  void UpdateBoss();
  void UpdateNoBoss();
  void PlayKilled();
  void OnKilledDone();
  // A living monster of the level's target kind, drawn at random; -1 when
  // there is none.
  static int32_t PickBossMonster();

  CGameUI_BossBloodInfo* GetBar() const { return m_pBar; }
  int32_t GetFollowedBossId() const { return m_nFollowedId; }
  bool IsKilledAnimationRunning() const { return m_bKilledAnimation; }

 protected:
  bool BuildNodes() override;
  void Refresh() override;

 private:
  CGameUI_BossBloodInfo* m_pBar = nullptr;
  int32_t m_nMaxHealth = 0;
  int32_t m_nHealth = 0;
  int32_t m_nFollowedId = -1;
  cocos2d::CCNode* m_pKilledMarkInAction = nullptr;
  bool m_bKilledAnimation = false;
  bool m_bNewBoss = false;
};
