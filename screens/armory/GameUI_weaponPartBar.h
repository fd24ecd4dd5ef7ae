#pragma once
// One modification slot of a gun of mine (0 muzzle, 1 magazine, 2 sight):
// the installed part's picture, the slot's name in grey while it is free,
// nothing when the gun's model has no such slot. A clickable bar opens the
// gun's modification on the slot's tab, never during a battle. Main thread
// only.
#include <cstdint>

#include "cocos2d/core/CCSize.h"
#include "cocos2d/extensions/CCControl.h"
#include "cocos2d/scene/CCLayer.h"

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
}  // namespace cocos2d
class GameUI_imgBtn;

class GameUI_weaponPartBar : public cocos2d::CCLayer {
 public:
  static constexpr int kMuzzle = 0;
  static constexpr int kMagazine = 1;
  static constexpr int kSight = 2;

  // Autoreleased; null when init fails.
  static GameUI_weaponPartBar* create(const cocos2d::CCSize& size, int kind, bool clickable);
  bool init() override;

  // Binds the bar to my gun and redraws it.
  void SetGun(int32_t userPropId);
  void OnClick(cocos2d::CCObject* sender = nullptr, cocos2d::extension::CCControlEvent event = 0);
  // The modification's tab of a kind: sight 0, muzzle 1, magazine 2.
  static int ModifyTab(int kind);

  cocos2d::CCSprite* GetBackground() { return m_pBackground; }
  cocos2d::CCSprite* GetPartPicture() { return m_pPart; }
  cocos2d::CCLabelTTF* GetSlotLabel() { return m_pLabel; }
  GameUI_imgBtn* GetButton() { return m_pButton; }

 private:
  GameUI_weaponPartBar(const cocos2d::CCSize& size, int kind, bool clickable)
      : m_nKind(kind), m_Size(size), m_bClickable(clickable) {}

  int32_t m_nGunId = -1;
  int m_nKind;
  cocos2d::CCSize m_Size;
  cocos2d::CCSprite* m_pBackground = nullptr;
  cocos2d::CCSprite* m_pPart = nullptr;
  cocos2d::CCLabelTTF* m_pLabel = nullptr;
  GameUI_imgBtn* m_pButton = nullptr;
  bool m_bClickable;
};
