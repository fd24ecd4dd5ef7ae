/*
 * Shows how long the local player's revive protection still lasts. BuildNodes makes the label and
 * reads the language's format once; each refresh passes the remaining seconds to ShowTimeLeft,
 * which sets the text or hides the label. A missing local player counts as zero seconds.
 */
#include "UI/src/widgets/GameUI_GodTimeInfo.h"

#include <algorithm>

#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/UIUtilities.h"

using namespace cocos2d;

namespace {

constexpr int kFont = 3;

}  // namespace

CCNode* GameUI_GodTimeInfo::CreateForFightScene() { return create(); }

bool GameUI_GodTimeInfo::BuildNodes() {
  const float s = GetUIScale();
  const CCSize window = GetLandscapeWinSize();
  m_pTimeLabel = CreateUILabel("", kFont, GetUIFontSize(kFont));
  if (m_pTimeLabel == nullptr) return false;
  m_pTimeLabel->setAnchorPoint(CCPoint(0.5f, 0.5f));
  m_pTimeLabel->setPosition(CCPoint(window.width * 0.5f - 40 * s, window.height * 0.25f));
  m_pTimeLabel->setColor(ccc3(0, 200, 0));
  addChild(m_pTimeLabel, 2);
  m_Format = GetUITextByKey("GAME_UI_FIGHT_INVINCIBLE_HINT_FMT");
  return true;
}

std::string GameUI_GodTimeInfo::FormatSeconds(const std::string& format, float seconds) {
  // Truncated toward zero, then counted up; a damaged timer stays in range.
  const std::string number = std::to_string(static_cast<long long>(std::min(seconds, 1.0e9f)) + 1);
  std::string text;
  if (!CheckedFormat(&text, format.c_str(), {number}, CUITexts::kBufferSize - 1)) text = number;
  return text;
}

void GameUI_GodTimeInfo::ShowTimeLeft(float seconds) {
  if (m_pTimeLabel == nullptr) return;
  // A value that is not a number fails this comparison too, so it hides the label and never
  // reaches the cast in FormatSeconds.
  if (seconds > 0.0f) {
    if (!m_pTimeLabel->isVisible()) m_pTimeLabel->setVisible(true);
    m_pTimeLabel->setString(FormatSeconds(m_Format, seconds).c_str());
  } else if (m_pTimeLabel->isVisible()) {
    m_pTimeLabel->setVisible(false);
  }
}

void GameUI_GodTimeInfo::Refresh() {
  CActorPlayer* player = CActorPlayer::GetLocalPlayer();
  ShowTimeLeft(player != nullptr ? player->GetReviveProtection() : 0.0f);
}
