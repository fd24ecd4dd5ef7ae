/*
 * Shows the team score from the local player's side. A red and a blue bar lie on the same spot,
 * and ShowTeamBar shows at most the one of his team, with the chart button active only alongside
 * it. Each refresh first asks IsTeamScoreMode: in a team mode RefreshScores collects the numbers
 * and fills the visible bar, otherwise both bars are hidden. The bars and the button are used
 * untested, so BuildNodes must have succeeded first.
 */
#include "UI/src/widgets/GameUI_PlayerInfo.h"

#include "GameSystem/src/player/CPlayerManager.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "UI/src/hud/HudScales.h"
#include "UI/src/widgets/BattleScoreQueries.h"
#include "UI/src/widgets/BattleWidgetNodes.h"
#include "UI/src/widgets/CGameUI_ScoreBar.h"
#include "ai/rules/CCompetitionRulesBase.h"
#include "ai/rules/CompetitionTypes.h"
#include "cocos2d/sprites/CCSprite.h"
#include "screens/framework/bridge/GameUIBridge.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"

using namespace cocos2d;

namespace {

const char kRedBar[] = "FightUI_icon_score_bar_red.png";
const char kBlueBar[] = "FightUI_icon_score_bar_blue.png";
const char kRedProgress[] = "FightUI_icon_progress_red.png";
const char kBlueProgress[] = "FightUI_icon_progress_blue.png";
const char kTransparent[] = "GameUI_components_RankList_transparent.png";
constexpr int kChartClosesOnBack = 1;

CGameUI_ScoreBar* AddBar(CCNode* parent, const char* background, const char* progressA, const char* progressB,
                         const CCSize& size, float ss, const CCPoint& position) {
  CGameUI_ScoreBar* bar = CGameUI_ScoreBar::create(background, size, ss, 0, 0, 0, CreateUIPicture("icon", progressA),
                                                   CreateUIPicture("icon", progressB), "icon");
  if (bar == nullptr) return nullptr;
  bar->ignoreAnchorPointForPosition(false);
  // The anchor is the middle of the left edge, so the position gives the bar's vertical centre.
  bar->setAnchorPoint(CCPoint(0, 0.5f));
  bar->setPosition(position);
  parent->addChild(bar, 3);
  return bar;
}

}  // namespace

CCNode* GameUI_PlayerInfo::CreateForFightScene() { return create(); }

GameUI_PlayerInfo::GameUI_PlayerInfo() : CBattleInfoWidget(nullptr, CCSize()) {}

GameUI_PlayerInfo::~GameUI_PlayerInfo() = default;

bool GameUI_PlayerInfo::BuildNodes() {
  const float ss = GetHudSpriteScale();
  const float s = GetUIScale();
  const CCSize win = GetLandscapeWinSize();
  const CCSize size(240 * ss, 60 * ss);
  // Half the bar's width left of the screen's middle: with both scales 1 on a screen 1000 by 700
  // this is (380, 550), and a bar spans x 380 to 620 and y 520 to 580.
  const CCPoint at(win.width * 0.5f - 120 * ss, win.height - 120 * s - 30 * ss);
  // Each bar takes its own team's progress picture first, matching the order in which
  // RefreshScores passes the values.
  m_pRedBar = AddBar(this, kRedBar, kRedProgress, kBlueProgress, size, ss, at);
  m_pBlueBar = AddBar(this, kBlueBar, kBlueProgress, kRedProgress, size, ss, at);
  m_pChartButton = GameUI_customBtn::create("", kTransparent, kTransparent, this,
                                            cccontrol_selector(GameUI_PlayerInfo::OnScoreChart), size,
                                            GetUIFontName(3), GetUIFontSize(3));
  if (m_pRedBar == nullptr || m_pBlueBar == nullptr || m_pChartButton == nullptr) return false;
  m_pChartButton->ignoreAnchorPointForPosition(false);
  m_pChartButton->setAnchorPoint(CCPoint(0, 0));
  m_pChartButton->setPosition(at);
  addChild(m_pChartButton, 4);
  return true;
}

bool GameUI_PlayerInfo::IsTeamScoreMode() {
  const CCompetitionRulesBase* rules = GetBattleScoreRules();
  if (rules == nullptr) return false;
  // A mode not listed here counts as having no team score, so a new team mode needs its own case
  // or its bar stays hidden.
  switch (rules->GetType()) {
    case kModeTDM:
    case kModeArenaVS:
    case kModeArenaHero:
    case kModeVIP:
    case kModeTeamKill:
      return true;
    default:
      return false;
  }
}

void GameUI_PlayerInfo::Refresh() {
  if (IsTeamScoreMode()) {
    RefreshScores();
  } else {
    ShowTeamBar(0);
  }
}

void GameUI_PlayerInfo::ShowTeamBar(int team) {
  ShowNode(m_pRedBar, team == kTeamRed);
  ShowNode(m_pBlueBar, team == kTeamBlue);
  m_pChartButton->SetActive(team == kTeamRed || team == kTeamBlue);
}

void GameUI_PlayerInfo::RefreshScores() {
  const CCompetitionRulesBase* rules = GetBattleScoreRules();
  const CActorPlayer* local = CActorPlayer::GetLocalPlayer();
  // Without a local player there is no side to show, so the bars stay as they were.
  if (rules == nullptr || local == nullptr) return;
  const int team = local->GetTeam();
  int32_t red = 0, redLimit = 0, blue = 0, blueLimit = 0;
  // This mode shows players alive out of the team's size instead of points: 3 of 5 red players
  // alive gives red 3 and redLimit 5. Without a player manager all four values stay 0.
  if (rules->GetType() == kModeTeamKill) {
    const CPlayerManager* players = CPlayerManager::GetSingleton();
    if (players != nullptr) {
      red = players->GetRedTeamAliveCount();
      redLimit = players->GetRedTeamCount();
      blue = players->GetBlueTeamAliveCount();
      blueLimit = players->GetBlueTeamCount();
    }
  } else {
    red = rules->GetRedScore();
    blue = rules->GetBlueScore();
    // Both teams play to the same limit here, while above each has its own.
    redLimit = blueLimit = rules->GetScoreLimit();
  }
  ShowTeamBar(team);
  // The own side always comes first. With red 12, blue 9 and a limit of 50, a red player's bar
  // gets 50, 50, 12, 9 and a blue player's 50, 50, 9, 12.
  if (team == kTeamRed) m_pRedBar->SetValues(kRedBar, redLimit, blueLimit, red, blue);
  if (team == kTeamBlue) m_pBlueBar->SetValues(kBlueBar, blueLimit, redLimit, blue, red);
}

void GameUI_PlayerInfo::OnScoreChart(CCObject*, unsigned int) {
  const CGameSystem* system = ActiveGameSystem();
  const int mode = system != nullptr ? system->GetGameMode() : -1;
  const CCompetitionRulesBase* rules = GetBattleScoreRules();
  const int rulesType = rules != nullptr ? rules->GetType() : -1;
  // -1 stands for a missing game system or missing rules; the press then does nothing.
  if (mode != -1 && rulesType != -1) OpenInBattleChart(mode, rulesType, kChartClosesOnBack);
}
