#pragma once
// The team score at the top of the battle screen, in the colour of the
// local player's team: its own side's "value / limit" and bar over the
// other side's. In team kill (rules 108) the values are each team's living
// players against its size, in the other team modes (101, 10, 11, 105)
// the team scores against the score limit. A transparent button over the
// bar opens the in-battle score chart. Outside team modes, or for a player
// of neither team, no bar shows and the button is off. Refreshed every
// drawn frame. Main thread only.
#include "screens/framework/widgets/CBattleInfoWidget.h"

namespace cocos2d {
class CCNode;
class CCObject;
}  // namespace cocos2d

class CGameUI_ScoreBar;
class GameUI_customBtn;

class GameUI_PlayerInfo : public CBattleInfoWidget {
 public:
  static GameUI_PlayerInfo* create() { return Create<GameUI_PlayerInfo>(); }
  // The battle scene's factory of the team-score slot.
  static cocos2d::CCNode* CreateForFightScene();

  GameUI_PlayerInfo();
  ~GameUI_PlayerInfo() override;

  static bool IsTeamScoreMode();
  void RefreshScores();
  void OnScoreChart(cocos2d::CCObject* sender, unsigned int event);

  CGameUI_ScoreBar* GetRedBar() const { return m_pRedBar; }
  CGameUI_ScoreBar* GetBlueBar() const { return m_pBlueBar; }
  GameUI_customBtn* GetChartButton() const { return m_pChartButton; }

 protected:
  bool BuildNodes() override;
  void Refresh() override;

 private:
  // One bar shown (1 red, 2 blue) or none (any other team), the button on
  // with it.
  void ShowTeamBar(int team);

  CGameUI_ScoreBar* m_pRedBar = nullptr;
  CGameUI_ScoreBar* m_pBlueBar = nullptr;
  GameUI_customBtn* m_pChartButton = nullptr;
};
