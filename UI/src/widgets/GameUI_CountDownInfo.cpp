/*
 * Writes the round announcement into one label and decides whether it is seen. UpdateRoundText
 * takes state, round and number of rounds from the battle and hands them to ShowRound, which fills
 * and shows the layer.
 */
#include "UI/src/widgets/GameUI_CountDownInfo.h"

#include <string>

#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "UI/src/widgets/BattleWidgetNodes.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/CBattleInfoWidget.h"

using namespace cocos2d;

namespace {

// The language's seventh font (kit numbers count from 0).
constexpr int kFont = 6;

}  // namespace

GameUI_CountDownInfo* GameUI_CountDownInfo::create() { return CBattleInfoWidget::Create<GameUI_CountDownInfo>(); }

CCNode* GameUI_CountDownInfo::CreateForFightScene() { return create(); }

bool GameUI_CountDownInfo::init() {
  if (!CCLayer::init()) return false;
  const CCSize win = CCDirector::sharedDirector()->getWinSize();
  setContentSize(win);
  // The label's box is as large as the window and its text is centred in it, so moving the box's
  // centre moves the text.
  m_pLabel = AddWidgetLabel(this, "CountDownInfoUI", win, kCCTextAlignmentCenter, kCCVerticalTextAlignmentCenter,
                            kFont, GetUIFontSize(kFont), CCPoint(0.5f, 0.5f),
                            CCPoint(win.width * 0.5f, win.height * 0.5f - 120 * GetUIScale()), 17);
  return true;
}

void GameUI_CountDownInfo::UpdateRoundText() {
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  if (battle == nullptr || battle->GetRulesType() < 0) {
    // State 0 is not the count-down state, so this hides the layer.
    ShowRound(0, 0, 0);
    return;
  }
  ShowRound(battle->GetRulesState(), battle->GetRulesRound(), battle->GetRulesMaxRounds());
}

void GameUI_CountDownInfo::ShowRound(int rulesState, int32_t round, int32_t maxRounds) {
  // Hidden first, so that the early return below leaves it hidden.
  ShowNode(this, false);
  // A match of one round gets no announcement.
  if (rulesState != kRulesCountDown || m_pLabel == nullptr || maxRounds < 2) return;
  std::string text;
  CheckedFormat(&text, GetUITextByKey("GAMEUI_FIGHTSCENE_ROUND").c_str(), {round, maxRounds});
  m_pLabel->setString(text.c_str());
  ShowNode(this, true);
}
