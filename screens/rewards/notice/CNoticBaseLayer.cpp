/*
 * Common ground for the notice layers: the stage callbacks pass straight to CCLayer, a counter
 * tracks how many layers exist, and AddSideButton gives panels a uniform button on their right
 * edge.
 */
#include "screens/rewards/notice/CNoticBaseLayer.h"

#include <string>

#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIScaleAndPictures.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"

namespace {
// Made and destroyed on the main thread only.
int g_nLiveNoticeLayers = 0;
}  // namespace

// Counted in constructor and destructor, so a layer whose init fails is still taken off when
// deleted.
CNoticBaseLayer::CNoticBaseLayer() { ++g_nLiveNoticeLayers; }

CNoticBaseLayer::~CNoticBaseLayer() { --g_nLiveNoticeLayers; }

int CNoticBaseLayer::LiveLayers() { return g_nLiveNoticeLayers; }

bool CNoticBaseLayer::init() { return cocos2d::CCLayer::init(); }

void CNoticBaseLayer::onEnter() { cocos2d::CCLayer::onEnter(); }

void CNoticBaseLayer::onEnterTransitionDidFinish() { cocos2d::CCLayer::onEnterTransitionDidFinish(); }

void CNoticBaseLayer::onExit() { cocos2d::CCLayer::onExit(); }

GameUI_customBtn* CNoticBaseLayer::AddSideButton(const char* captionKey, int hintKey, float y,
                                                 cocos2d::extension::SEL_CCControlHandler handler, int z) {
  const float s = GetUIScale();
  const std::string caption = GetUITextByKey(captionKey);
  GameUI_customBtn* button = GameUI_customBtn::create(
      caption.c_str(), "GameUI_components_normalBtn_0.png", "GameUI_components_normalBtn_1.png", this, handler,
      cocos2d::CCSize(180 * s, 50 * s), GetUIFontName(1), GetUIFontSize(1));
  if (button == nullptr) return nullptr;
  button->setAnchorPoint(cocos2d::CCPoint(1, 0.5f));
  // Anchored by its right edge, 20 scaled units inside the layer; y is the button's centre. The
  // content size must already be set, or the button lands left of the origin.
  button->setPosition(cocos2d::CCPoint(getContentSize().width - 20 * s, y));
  addChild(button, z);
  if (IUIKit* kit = GetUIKit()) {
    // The icon sits at the button's left end, and 25 is half the height of 50, so it is centred
    // vertically.
    kit->CreateGamepadKeyIcon(hintKey, button, cocos2d::CCPoint(4 * s, 25 * s), cocos2d::CCPoint(0, 0.5f),
                              cocos2d::CCSize(32 * s, 32 * s), 0, nullptr);
  }
  return button;
}
