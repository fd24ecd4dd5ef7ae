#pragma once
// One armour slot (helmet, vest or boots) of a bag on the armory bar: the
// piece worn there with its icon and name, a frame whose picture and tint
// follow the piece's wear (the warning frame at 30 % or less, tinted red
// with the worn-out mark once nothing is left), the slot's name when it is
// empty, the piece's repair bar, and a button over the icon that opens the
// armour storage on the slot's category for that bag. Each binding starts
// from the look init gives, so nothing of the previous piece stays. A
// successful repair of the piece redraws it. Main thread only.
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

class GameUI_packEquipBar : public cocos2d::CCLayer, public CRepairBarDelegate {
 public:
  static constexpr int kHelmet = 0;
  static constexpr int kVest = 1;
  static constexpr int kBoots = 2;
  static constexpr const char* kFramePicture = CPackBarWear::kFramePicture;
  static constexpr const char* kWornFramePicture = CPackBarWear::kWornFramePicture;

  // Autoreleased and bound to nothing; null when init fails.
  static GameUI_packEquipBar* create(const cocos2d::CCSize& size, int slotType);
  ~GameUI_packEquipBar() override;
  bool init() override;

  // Shows my piece of that user item id in the slot of that bag (-1: none).
  void SetItem(int32_t bagId, int32_t userItemId);
  // A successful repair of the shown piece redraws it; anything else is
  // ignored.
  void OnRepairResult(int32_t userPropId, int32_t code) override;
  // Pushes the armour storage on the slot's category and the bag.
  void OnOpenStore(cocos2d::CCObject* sender = nullptr, cocos2d::extension::CCControlEvent event = 0);

  int32_t GetBagId() const { return m_nBagId; }
  int GetSlotType() const { return m_nSlotType; }
  int32_t GetUserItemId() const { return m_nUserItemId; }
  cocos2d::CCSprite* GetFrame() { return m_pFrame; }
  cocos2d::CCSprite* GetIcon() { return m_pIcon; }
  cocos2d::CCLabelTTF* GetSlotName() { return m_pSlotName; }
  cocos2d::CCLabelTTF* GetName() { return m_pName; }
  cocos2d::CCLabelTTF* GetWornMark() { return m_pWornMark; }
  GameUI_imgBtn* GetOpenButton() { return m_pOpenButton; }
  GameUI_repairBar* GetRepairBar() { return m_pRepairBar; }

 private:
  GameUI_packEquipBar(const cocos2d::CCSize& size, int slotType) : m_nSlotType(slotType), m_Size(size) {}

  int32_t m_nBagId = -1;
  int m_nSlotType;
  cocos2d::CCSize m_Size;
  int32_t m_nUserItemId = -1;
  cocos2d::CCSprite* m_pFrame = nullptr;
  cocos2d::CCSprite* m_pIcon = nullptr;
  cocos2d::CCLabelTTF* m_pSlotName = nullptr;
  cocos2d::CCLabelTTF* m_pName = nullptr;
  cocos2d::CCLabelTTF* m_pWornMark = nullptr;
  GameUI_imgBtn* m_pOpenButton = nullptr;
  GameUI_repairBar* m_pRepairBar = nullptr;
  CPackBarWear m_Wear;
};
