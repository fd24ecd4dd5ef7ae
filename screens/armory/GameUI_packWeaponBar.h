#pragma once
// One gun slot (primary or secondary) of a bag on the armory bar: the gun
// worn there with its icon and its name in its quality's colour, the frame
// whose picture and tint follow the gun's wear (shared with the armour
// slots), its three part bars, its repair bar, the slot's name when it is
// empty, and a change button beside the icon that opens the weapon storage
// on the slot's tab for that bag. A bag I do not have shows only the frame.
// Each binding starts from the plain look, so no worn-out mark of an earlier
// gun stays. A successful repair of the gun redraws it. Main thread only.
#include <cstdint>

#include "cocos2d/core/CCSize.h"
#include "cocos2d/extensions/CCControl.h"
#include "cocos2d/scene/CCLayer.h"
#include "screens/armory/CPackBarWear.h"
#include "screens/armory/CRepairBarDelegate.h"

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
}  // namespace cocos2d
class GameUI_imgBtn;
class GameUI_repairBar;
class GameUI_weaponPartBar;

class GameUI_packWeaponBar : public cocos2d::CCLayer, public CRepairBarDelegate {
 public:
  static constexpr int kPrimary = 0;
  static constexpr int kSecondary = 1;
  static constexpr int kPartBars = 3;

  // Autoreleased and bound to nothing; null when init fails.
  static GameUI_packWeaponBar* create(const cocos2d::CCSize& size, int slot);
  ~GameUI_packWeaponBar() override;
  bool init() override;

  // Shows my gun of that user prop id in the slot of that bag (-1: none).
  void SetItem(int32_t bagId, int32_t userPropId);
  // A successful repair of the shown gun redraws it; anything else is
  // ignored.
  void OnRepairResult(int32_t userPropId, int32_t code) override;
  // Pushes the weapon storage on the slot's tab and the bag.
  void OnBtnChange(cocos2d::CCObject* sender = nullptr, cocos2d::extension::CCControlEvent event = 0);

  int32_t GetBagId() const { return m_nBagId; }
  int GetSlot() const { return m_nSlot; }
  int32_t GetUserPropId() const { return m_nUserPropId; }
  cocos2d::CCSprite* GetFrame() { return m_pFrame; }
  cocos2d::CCSprite* GetIcon() { return m_pIcon; }
  cocos2d::CCLabelTTF* GetSlotTitle() { return m_pSlotTitle; }
  cocos2d::CCLabelTTF* GetName() { return m_pName; }
  cocos2d::CCLabelTTF* GetWornLabel() { return m_pWornLabel; }
  GameUI_imgBtn* GetChangeButton() { return m_pChangeButton; }
  GameUI_repairBar* GetRepairBar() { return m_pRepairBar; }
  GameUI_weaponPartBar* GetPartBar(int kind) { return kind >= 0 && kind < kPartBars ? m_apParts[kind] : nullptr; }

 private:
  GameUI_packWeaponBar(const cocos2d::CCSize& size, int slot) : m_nSlot(slot), m_Size(size) {}
  cocos2d::CCSize IconRoom() const;

  int32_t m_nBagId = -1;
  int m_nSlot;
  cocos2d::CCSize m_Size;
  int32_t m_nUserPropId = -1;
  cocos2d::CCLabelTTF* m_pName = nullptr;
  cocos2d::CCLabelTTF* m_pSlotTitle = nullptr;
  cocos2d::CCLabelTTF* m_pWornLabel = nullptr;
  cocos2d::CCSprite* m_pFrame = nullptr;
  cocos2d::CCSprite* m_pIcon = nullptr;
  GameUI_weaponPartBar* m_apParts[kPartBars] = {};
  GameUI_imgBtn* m_pChangeButton = nullptr;
  GameUI_repairBar* m_pRepairBar = nullptr;
  CPackBarWear m_Wear;
};
