#pragma once
// One material slot of a level-up dialog: a framed button over the whole
// cell that opens the dialog's picker on its slot, the chosen piece's
// picture and quality-coloured name, or a hint while the slot holds no
// piece of mine, and the gamepad X icon on the focused cell. It keeps no
// copy of the slot: every Refresh reads the dialog's. The gun and armour
// cells differ only in what they look up and which picker they open.
// Main thread only.
#include <cstdint>

#include "cocos2d/core/CCSize.h"
#include "cocos2d/scene/CCLayer.h"

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
}  // namespace cocos2d
class GameUI_customBtn;
struct SWebSaveEquipBaseInfo;

class CAddLvlMaterialCell : public cocos2d::CCLayer {
 public:
  bool init() override;
  // Pushes the picker with the slot to write into and, as taken, the
  // dialog's five slot values (zeros and this one's too) and its object.
  void OnClick(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void Refresh(bool focused);

  int GetSlot() const { return m_nSlot; }
  GameUI_customBtn* GetFrameButton() { return m_pFrame; }
  cocos2d::CCSprite* GetPicture() { return m_pPicture; }
  cocos2d::CCLabelTTF* GetNameLabel() { return m_pName; }
  cocos2d::CCLabelTTF* GetHintLabel() { return m_pHint; }
  cocos2d::CCNode* GetKeyIcon() { return m_pKeyIcon; }

 protected:
  CAddLvlMaterialCell(const cocos2d::CCSize& size, int slot) : m_CellSize(size), m_nSlot(slot) {}
  // The dialog's five slots, null without a dialog.
  virtual int32_t* DialogSlots() const = 0;
  virtual int32_t DialogObject() const = 0;
  virtual const SWebSaveEquipBaseInfo* FindPiece(int32_t userPropId) const = 0;
  virtual const char* PickerScreen() const = 0;
  // Where the piece's picture sits, centred in the cell.
  virtual cocos2d::CCSize PictureSize() const = 0;

  cocos2d::CCSize m_CellSize;
  int m_nSlot = 0;

 private:
  GameUI_customBtn* m_pFrame = nullptr;
  cocos2d::CCSprite* m_pBackdrop = nullptr;
  cocos2d::CCSprite* m_pPicture = nullptr;
  cocos2d::CCLabelTTF* m_pName = nullptr;
  cocos2d::CCLabelTTF* m_pHint = nullptr;
  cocos2d::CCNode* m_pKeyIcon = nullptr;
};
