#pragma once
// The co-operative chart after a real-time co-operative battle: one list of
// every player of the battle (both teams and bots, in the battle's order)
// with his card and his kills, deaths, coins and experience, under the
// chart's title; a tap on another player's card opens his card. Close leaves
// the battle, lets the room take its next level and goes back to the
// co-operative room (to the arena lobby after an arena battle). Opened with
// the death-screen flag it also offers to leave the room for the real-time
// lobby and shows how many revive items the player holds. Main thread only.
#include "cocos2d/extensions/CCControl.h"
#include "screens/report/CChartSceneBase.h"

namespace cocos2d {
class CCLabelTTF;
class CCScene;
namespace extension {
class CCTableViewCell;
}
}  // namespace cocos2d
class GameUI_customBtn;
class GameUI_picker;

class CGameUI_Scene_BattleReport_ChartCoop : public CChartSceneBase {
 public:
  static constexpr int kNodeTag = 4;
  // The keys of the exit button (the left shoulder's two codes).
  static constexpr int kExitKey = 9050;
  static constexpr int kExitKey2 = 9040;

  // (game mode, my result, death-screen flag); null when no scene can be made.
  static cocos2d::CCScene* scene(int mode, int result, bool dead);
  static CGameUI_Scene_BattleReport_ChartCoop* create();

  void UpdateFrame(float dt) override;
  bool OnKeyDown(CUIKeyEvent* event) override;

  void CreateChartCell(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell, int index);
  void OnPlayerInfoClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnBtnClose(cocos2d::CCObject* sender = nullptr, cocos2d::extension::CCControlEvent event = 0);
  // Only after a real-time co-operative battle: the real-time lobby, then
  // the battle and the room left.
  void OnBtnExit(cocos2d::CCObject* sender = nullptr, cocos2d::extension::CCControlEvent event = 0);

  GameUI_picker* GetList() { return m_pList; }
  GameUI_customBtn* GetCloseButton() { return m_pCloseButton; }
  GameUI_customBtn* GetExitButton() { return m_pExitButton; }
  cocos2d::CCLabelTTF* GetReviveCountLabel() { return m_pReviveCount; }

 protected:
  void BuildChart() override;

 private:
  CGameUI_Scene_BattleReport_ChartCoop() = default;
  void BuildDeathLayout();

  GameUI_picker* m_pList = nullptr;
  GameUI_customBtn* m_pCloseButton = nullptr;
  GameUI_customBtn* m_pExitButton = nullptr;
  cocos2d::CCLabelTTF* m_pReviveCount = nullptr;
};
