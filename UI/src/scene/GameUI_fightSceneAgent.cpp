// The battle scene's steps for the real-time matchmaking agent: its host
// marker and its join prompt.
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "UI/src/scene/CGameUI_Dialog_GamePause.h"
#include "UI/src/scene/GameUI_fightScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "platform/services/CNetworkStatus.h"
#include "screens/framework/bridge/IJoinAgent.h"
#include "screens/framework/util/kit/UIUtilities.h"

using namespace cocos2d;

namespace {

// Must stay equal to the number GetAgentMode() reports while hosting, as it is compared as a plain
// int.
constexpr int kAgentHosting = 1;
constexpr int kRulesPlaying = 3;

}  // namespace

// Without an agent the host counts as not hosting, so a marker still showing is hidden. The icon's
// own visible flag serves as the last state, and setVisible runs only on a change.
void GameUI_fightScene::UpdateHostMarker() {
  if (m_pHostIcon == nullptr) return;
  IJoinAgent* agent = GetJoinAgent();
  const bool hosting = agent != nullptr && agent->GetAgentMode() == kAgentHosting;
  if (hosting != m_pHostIcon->isVisible()) m_pHostIcon->setVisible(hosting);
}

// Keeps no state: every condition is tested again on each call, and when one fails the agent
// simply gets no update.
void GameUI_fightScene::UpdateJoinPrompt() {
  IJoinAgent* agent = GetJoinAgent();
  if (agent == nullptr) return;
  // Real-time matches are rooms already.
  CGameSystem* game = ActiveGameSystem();
  // A missing game system does not stop the prompt here, whereas missing battle rules do below.
  if (game != nullptr && game->IsRealTimeOnlineMode()) return;
  if (CGameUI_Dialog_GamePause::GetNetworkStatus() != platform::CNetworkStatus::kLocalNetwork) return;
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  if (battle == nullptr || battle->GetRulesState() != kRulesPlaying) return;
  const CCSize win = GetLandscapeWinSize();
  // The point carries the full landscape width and height, not a centre position.
  agent->UpdatePrompt(this, CCPoint(win.width, win.height));
}
