/*
 * Places the menus' rolling text frame near the top of the battle screen and steps it on each
 * refresh.
 */
#include "UI/src/widgets/GameUI_RollLabelFrameInfo.h"

#include "UI/src/hud/HudScales.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_RollFrame.h"

using namespace cocos2d;

namespace {

// The menus' gap between lines and speed.
constexpr float kGap = 100.0f;
constexpr float kSpeed = 60.0f;

}  // namespace

CCNode* GameUI_RollLabelFrameInfo::CreateForFightScene() { return create(); }

bool GameUI_RollLabelFrameInfo::BuildNodes() {
  const float ss = GetHudSpriteScale();
  const CCSize window = GetLandscapeWinSize();
  // Centred below, this width leaves 140 * ss free on each side of the window.
  const CCSize size(window.width - 280 * ss, 20 * ss);
  m_pFrame = GameUI_RollFrame::create(size, kGap, kSpeed, 1);
  // A missing frame doesn't fail the widget: it stays in its slot with nothing to show, and
  // Refresh skips it.
  if (m_pFrame == nullptr) return true;
  m_pFrame->ignoreAnchorPointForPosition(false);
  m_pFrame->setAnchorPoint(CCPoint(0.5f, 0.5f));
  m_pFrame->setPosition(CCPoint(window.width * 0.5f, window.height - 65 * GetUIScale()));
  addChild(m_pFrame, 2);
  ScaleNodeToSize(m_pFrame, size);
  return true;
}

void GameUI_RollLabelFrameInfo::Refresh() {
  if (m_pFrame != nullptr) m_pFrame->Update(nullptr);
}
