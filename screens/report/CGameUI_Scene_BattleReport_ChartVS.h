#pragma once
// The versus chart after an arena or real-time versus battle: the blue team
// (2) and the red team (1) side by side, one row per player with his card
// and his kills, deaths, coins and experience of the battle, under the
// title of my result; a tap on another player's card opens his card. Close
// leaves the battle and goes back: to the arena lobby after an arena
// battle, to the co-operative room after a co-operative one, else to the
// versus room, whose next level the room flow takes first. Each step of
// leaving is logged before and after. Main thread only.
#include <vector>

#include "cocos2d/extensions/CCControl.h"
#include "screens/report/CChartSceneBase.h"

namespace cocos2d {
class CCNode;
class CCScene;
namespace extension {
class CCTableViewCell;
}
}  // namespace cocos2d
class CLivingObj;
class GameUI_customBtn;
class GameUI_picker;

class CGameUI_Scene_BattleReport_ChartVS : public CChartSceneBase {
 public:
  static constexpr int kNodeTag = 5;
  static constexpr int kBlueTeam = 2;
  static constexpr int kRedTeam = 1;

  // (game mode, my result, death-screen flag); null when no scene can be made.
  static cocos2d::CCScene* scene(int mode, int result, bool dead);
  static CGameUI_Scene_BattleReport_ChartVS* create();

  void UpdateFrame(float dt) override;
  bool OnKeyDown(CUIKeyEvent* event) override;

  // The lists' row builder and the cards' tap.
  void CreateChartCell(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell, int index);
  void OnPlayerInfoClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  // Close.
  void onBtnNext(cocos2d::CCObject* sender = nullptr, cocos2d::extension::CCControlEvent event = 0);

  GameUI_picker* GetBlueList() { return m_pBlueList; }
  GameUI_picker* GetRedList() { return m_pRedList; }
  GameUI_customBtn* GetCloseButton() { return m_pCloseButton; }

 protected:
  void BuildChart() override;

 private:
  CGameUI_Scene_BattleReport_ChartVS() = default;
  void RefreshCharts();

  GameUI_picker* m_pBlueList = nullptr;
  GameUI_picker* m_pRedList = nullptr;
  GameUI_customBtn* m_pCloseButton = nullptr;
  // The battle's players of the frame, gathered once for both lists.
  std::vector<CLivingObj*> m_BattlePlayers;
};
