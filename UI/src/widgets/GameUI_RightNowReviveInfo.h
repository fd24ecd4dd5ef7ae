#pragma once
// The battle's offer to revive at once for credits after the local player
// died in arena challenge, arena versus or real-time versus: a large button
// in the middle of the screen with the revive timer, the credit icon, the
// price (as it was when the widget was built) and the caption. Tapping it,
// or the controller's right shoulder key, sends the revive purchase. The
// battle scene keeps it hidden and decides every frame whether the offer
// shows (UpdateReviveTimer). Main thread only.
#include <cstdint>

#include "cocos2d/scene/CCLayer.h"

namespace cocos2d {
class CCLabelTTF;
}  // namespace cocos2d
class GameUI_customBtn;

class GameUI_RightNowReviveInfo : public cocos2d::CCLayer {
 public:
  // The right shoulder key and its second code.
  static constexpr int32_t kShoulderKey = 9051;
  static constexpr int32_t kShoulderKeyAlt = 9041;

  // Autoreleased; null when init fails.
  static GameUI_RightNowReviveInfo* create();
  // The battle scene's factory of the revive-now slot.
  static cocos2d::CCNode* CreateForFightScene();
  // The scene's per-frame step for its revive-now widget (nothing for a
  // null node or another kind of node).
  static void UpdateReviveTimer(cocos2d::CCNode* widget);
  // Whether the offer may show: a price above 0, a dead local player and
  // more credits than the price.
  static bool IsOfferAffordable(int32_t price, int32_t credits, bool dead);
  // Whole seconds before the player revives by himself: what is left of
  // the death camera and of the count-down (each at least 0), plus 1.
  static int32_t SecondsToRevive(float deathCamera, float countdown);

  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void draw() override;

  // Hides and deactivates, then shows the offer when it stands.
  void UpdateOffer();
  // The button's action: a dead local player takes the offer.
  void OnReviveClicked(cocos2d::CCObject* sender, unsigned int event);
  // "GAME_EVENT_UI_KEY_DOWN": the right shoulder key takes a shown offer.
  void OnKeyDown(cocos2d::CCObject* object);

  GameUI_customBtn* GetButton() const { return m_pButton; }
  cocos2d::CCLabelTTF* GetTimerLabel() const { return m_pTimerLabel; }
  cocos2d::CCLabelTTF* GetPriceLabel() const { return m_pPriceLabel; }
  cocos2d::CCLabelTTF* GetCaptionLabel() const { return m_pCaptionLabel; }

 private:
  GameUI_customBtn* m_pButton = nullptr;
  cocos2d::CCLabelTTF* m_pTimerLabel = nullptr;
  cocos2d::CCLabelTTF* m_pPriceLabel = nullptr;
  cocos2d::CCLabelTTF* m_pCaptionLabel = nullptr;
};
