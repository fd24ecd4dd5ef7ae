#pragma once
// The wear of one gun or armour piece of mine beside it: a repair icon and a
// durability bar whose fill is the share left, in the warning pictures at
// 30 % or less. It shows only for a worn item that is not time-limited and
// only outside a battle; a tap repairs it in full for coins through
// "prop/repair" and tells the delegate the reply's code. While a repair is
// in flight the request holds the bar, so an owner that leaves first does
// not take the callback's target with it. Main thread only.
#include <cstdint>

#include "cocos2d/core/CCSize.h"
#include "cocos2d/extensions/CCControl.h"
#include "cocos2d/scene/CCLayer.h"

namespace cocos2d {
class CCSprite;
}
class CRepairBarDelegate;
class GameUI_control;

class GameUI_repairBar : public cocos2d::CCLayer {
 public:
  // Autoreleased; null when init fails. No item is bound yet.
  static GameUI_repairBar* create(const cocos2d::CCSize& size);
  bool init() override;

  // Binds the bar to my gun or armour piece and redraws it; an id without a
  // record leaves it hidden and disabled.
  void SetItem(int32_t userPropId);
  // Starts a full repair of the bound item (the touch area's action).
  void OnRepair(cocos2d::CCObject* sender = nullptr, cocos2d::extension::CCControlEvent event = 0);
  bool IsRepairButtonEnabled() const;
  // 30 % or less of the maximum left, in whole numbers: 30 of 100 is worn,
  // 31 is not.
  static bool IsWornDown(int32_t durability, int32_t maximum);
  // The repair reply's callback (code 0 or 1000 and above).
  void httpRepair_SEL(cocos2d::CCObject* request);

  int32_t GetUserPropId() const { return m_nUserPropId; }
  float GetDurabilityRatio() const { return m_fRatio; }
  cocos2d::CCSprite* GetIcon() { return m_pIcon; }
  cocos2d::CCSprite* GetFill() { return m_pFill; }
  cocos2d::CCSprite* GetBackground() { return m_pBackground; }
  GameUI_control* GetTouchControl() { return m_pControl; }

  // Not owned; set by the owner right after create.
  CRepairBarDelegate* delegate = nullptr;

 private:
  explicit GameUI_repairBar(const cocos2d::CCSize& size) : m_Size(size) {}
  void Hide();
  void SetPictures(bool warn);

  int32_t m_nUserPropId = -1;
  float m_fRatio = 0.5f;
  int32_t m_nPaid = 0;
  cocos2d::CCSize m_Size;
  cocos2d::CCSize m_BarSize;
  cocos2d::CCSprite* m_pIcon = nullptr;
  cocos2d::CCSprite* m_pFill = nullptr;
  cocos2d::CCSprite* m_pBackground = nullptr;
  GameUI_control* m_pControl = nullptr;
};
