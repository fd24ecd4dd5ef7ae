/*
 * Moves the director's single post-processing node under a given parent and translates game state
 * into its colour, grey and luminance settings. TakePostProcessingNode does the attaching; the
 * other two functions only write settings, so each call replaces what the previous one left on the
 * shared node.
 */
#include "screens/framework/bridge/BattleScreenEffects.h"

#include <algorithm>
#include <cstdint>

#include "GameSystem/src/system/CGameSystem.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/textures/CCPostProcessing.h"

using namespace cocos2d;

namespace {

// The overlay blend leaves a picture unchanged under mid grey.
constexpr GLubyte kNeutralOverlay = 128;

// Picks the byte at the given shift and scales it: 128 at strength 0.5 gives 64, while 128 at 3
// gives 384 and is capped at 255. The negated test also sends NaN to 0, which must not reach the
// cast to a byte.
GLubyte ScaledChannel(uint32_t colour, int shift, float strength) {
  const float value = static_cast<float>((colour >> shift) & 0xFFu) * strength;
  if (!(value > 0.0f)) return 0;
  return static_cast<GLubyte>(std::min(value, 255.0f));
}

}  // namespace

CCPostProcessing* TakePostProcessingNode(CCNode* parent) {
  CCDirector* director = CCDirector::sharedDirector();
  CCPostProcessing* post = director->getPostProcessing();
  if (post == nullptr || parent == nullptr) return post;
  if (post->getParent() == parent) return post;
  // Keeps the node alive between parents, since leaving the old one drops that parent's reference;
  // the release after addChild balances it.
  post->retain();
  if (post->getParent() != nullptr) post->removeFromParentAndCleanup(false);
  const CCSize window = director->getWinSize();
  const CCSize size = parent->getContentSize();
  // A parent 480 wide in a window 960 wide gives 0.5. A window without size falls back to 1
  // instead of dividing by zero.
  post->setScaleX(window.width > 0.0f ? size.width / window.width : 1.0f);
  post->setScaleY(window.height > 0.0f ? size.height / window.height : 1.0f);
  post->setAnchorPoint(CCPoint(0, 0));
  post->setPosition(CCPoint(0, 0));
  parent->addChild(post, 0);
  post->release();
  return post;
}

void ApplyBattleScreenEffects(CCPostProcessing* post, CGameSystem* game) {
  if (post == nullptr || game == nullptr) return;
  const uint32_t flash = game->GetFlashColor();
  // The lowest byte of the packed colour is red, then green, then blue.
  post->setAddColor(ccColor3B{ScaledChannel(flash, 0, 1.0f), ScaledChannel(flash, 8, 1.0f),
                              ScaledChannel(flash, 16, 1.0f)});
  post->setAddColorAlpha(game->GetFlashIntensity());
  const uint32_t overlay = game->GetSceneOverlayColor();
  const float strength = game->GetSceneOverlayFactor();
  if (strength > 0.0f) {
    post->setOverlayColor(ccColor3B{ScaledChannel(overlay, 0, strength), ScaledChannel(overlay, 8, strength),
                                    ScaledChannel(overlay, 16, strength)});
  } else {
    // A map without an overlay (strength 0, the format's default) and the
    // lobby leave the picture as it is rather than overlaying black.
    post->setOverlayColor(ccColor3B{kNeutralOverlay, kNeutralOverlay, kNeutralOverlay});
  }
  post->setGrayAlpha(game->GetRageEffectLevel());
  post->setLuminance(game->GetSceneBloomLuminance());
}

void SetNeutralScreenEffects(CCPostProcessing* post) {
  if (post == nullptr) return;
  post->setAddColor(ccColor3B{255, 255, 255});
  post->setAddColorAlpha(0.0f);
  post->setOverlayColor(ccColor3B{kNeutralOverlay, kNeutralOverlay, kNeutralOverlay});
  post->setGrayAlpha(0.0f);
  post->setLuminance(0.0f);
}
