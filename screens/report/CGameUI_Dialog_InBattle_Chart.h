#pragma once
// The score chart during a battle: the battle's players with their kills,
// deaths, coins and experience so far, a blue (team 2) and a red (team 1)
// list under team rules, one list of everyone otherwise. Pushed over the
// battle by the bridge in a scene of its own (tag 3); in single-player and
// arena battles the game stays paused until it closes, in real-time ones
// the match goes on. The lists follow the battle each frame: a player who
// joins or leaves changes them on the next frame, and the shown numbers are
// read again every frame. Rows do not react to taps. The confirm and other
// face keys close it (when its close-on-back flag is set). Main thread only.
#include <vector>

#include "screens/framework/base/CGameUI_Dialog_normalDialog.h"

namespace cocos2d {
class CCScene;
namespace extension {
class CCTableViewCell;
}
}  // namespace cocos2d
class CLivingObj;
class GameUI_picker;

class CGameUI_Dialog_InBattle_Chart : public CGameUI_Dialog_normalDialog {
 public:
  static constexpr int kSceneTag = 3;

  // (game mode, rules type, close-on-back flag): the scene, with the dialog
  // when it could be made.
  static cocos2d::CCScene* scene(int mode, int rulesType, int closeOnBack);
  static CGameUI_Dialog_InBattle_Chart* create();

  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void UpdateFrame(float dt) override;
  bool OnKeyDown(CUIKeyEvent* event) override;

  // Both lists, or the single one, follow the battle.
  void RefreshCharts();
  void CreateChartCell(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell, int index);

  int GetMode() const { return m_nMode; }
  int GetRulesType() const { return m_nRulesType; }
  bool ClosesOnBack() const { return m_bCloseOnBack; }
  GameUI_picker* GetRedList() { return m_pRedList; }
  GameUI_picker* GetBlueList() { return m_pBlueList; }
  GameUI_picker* GetSingleList() { return m_pSingleList; }

 private:
  CGameUI_Dialog_InBattle_Chart() = default;
  void BuildLists();

  int m_nMode = 301;
  // The battle's players of the frame, gathered once for both lists.
  std::vector<CLivingObj*> m_BattlePlayers;
  int m_nRulesType = 101;
  GameUI_picker* m_pRedList = nullptr;
  GameUI_picker* m_pBlueList = nullptr;
  GameUI_picker* m_pSingleList = nullptr;
};
