#pragma once
// The winner tab, the second screen after a versus battle (arena challenge,
// arena versus and real-time versus): the three best players on a podium by
// their places (place, portrait, rank, title and nickname in their team's
// colour, coins earned), after a real-time versus battle also my result,
// and a continue button (any key but Y) that leads on to the versus chart.
// The battle is still active behind it. Main thread only.
#include <vector>

#include "cocos2d/extensions/CCControl.h"
#include "screens/report/CChartSceneBase.h"

namespace cocos2d {
class CCLabelTTF;
class CCNode;
class CCScene;
}  // namespace cocos2d
class CActorPlayer;
class CLivingObj;
class GameUI_customBtn;
struct SBattleStatistics;

// The battle's players (remote ones, the local one, then AI players) by
// ascending place of their battle statistics; of players on one place only
// the later one stays. The list is emptied first; null players are left out.
void CollectPlayersByPlace(std::vector<CLivingObj*>* out);

class CGameUI_Scene_BattleReport_Winner : public CChartSceneBase {
 public:
  static constexpr int kNodeTag = 8;
  static constexpr int kPodiumPlaces = 3;
  // The key of the share button, which does not continue.
  static constexpr int kShareKey = 9021;

  // (game mode, my result, death-screen flag); null when no scene can be made.
  static cocos2d::CCScene* scene(int mode, int result, bool dead);
  static CGameUI_Scene_BattleReport_Winner* create();
  // The coins a podium shows: base, level reward, boost-item and team coins.
  static int32_t PodiumCoins(const SBattleStatistics& statistics);

  bool OnKeyDown(CUIKeyEvent* event) override;
  void OnBtnNext(cocos2d::CCObject* sender = nullptr, cocos2d::extension::CCControlEvent event = 0);

  // The podium's cells by place (first, second, third), null where no
  // player stands.
  cocos2d::CCNode* GetPodiumCell(int place) const;
  cocos2d::CCLabelTTF* GetResultLabel() { return m_pResultLabel; }
  GameUI_customBtn* GetContinueButton() { return m_pContinueButton; }

 protected:
  void BuildChart() override;

 private:
  CGameUI_Scene_BattleReport_Winner() = default;
  cocos2d::CCNode* AddPodiumCell(int place, CActorPlayer* player, const cocos2d::CCPoint& at);

  cocos2d::CCNode* m_apPodium[kPodiumPlaces] = {};
  cocos2d::CCLabelTTF* m_pResultLabel = nullptr;
  GameUI_customBtn* m_pContinueButton = nullptr;
};
