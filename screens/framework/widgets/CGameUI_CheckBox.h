#pragma once
// A two-state switch: an on picture, an off picture and an invisible touch
// area over both. A tap toggles, clicks and tells the delegate; SetChecked
// from code is silent. Placed by its lower-left corner. Main thread only.
#include <cstdint>

#include "cocos2d/core/CCSize.h"
#include "cocos2d/scene/CCLayer.h"

namespace cocos2d {
class CCSprite;
}
class CCheckBoxDelegate;
class GameUI_control;

class CGameUI_CheckBox : public cocos2d::CCLayer {
 public:
  // Null, building nothing, when a picture name or the folder is null. The
  // delegate is not owned (may be null). Autoreleased.
  static CGameUI_CheckBox* create(const char* checkedPicture, const char* uncheckedPicture,
                                  CCheckBoxDelegate* delegate, int32_t identifier, const cocos2d::CCSize& size,
                                  const char* folder, bool checked);

  void SetChecked(bool checked);
  bool IsChecked() const { return m_bChecked; }
  int32_t GetIdentifier() const { return m_nIdentifier; }
  GameUI_control* GetTouchArea() const { return m_pTouchArea; }

  // Touch-up inside the touch area.
  void OnTapped(cocos2d::CCObject* sender, unsigned int event);

 private:
  CCheckBoxDelegate* m_pDelegate = nullptr;
  int32_t m_nIdentifier = 0;
  bool m_bChecked = true;
  GameUI_control* m_pTouchArea = nullptr;
  cocos2d::CCSprite* m_pCheckedPicture = nullptr;
  cocos2d::CCSprite* m_pUncheckedPicture = nullptr;
};
