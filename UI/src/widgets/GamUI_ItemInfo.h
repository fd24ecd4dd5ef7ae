#pragma once
// The battle items' panel over the "ItemUI" element (which owns the throw
// and arrow keys): the current item's picture and count, a cooldown
// overlay over the lower part of the slot that shrinks as the cooldown
// runs out, a flash when a cooldown ends, one arrow pointing toward the
// screen centre, and on request a 3 x 3 list of item buttons that opens
// toward the centre, item 0 nearest the panel. The panel and the list
// follow named notifications while the widget is on stage. Refreshed once
// per drawn frame from the local player; picture and count change only when
// the item or the count does. Main thread only.
#include <cstdint>
#include <vector>

#include "screens/framework/widgets/CBattleInfoWidget.h"

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
}  // namespace cocos2d
class GameUI_imgBtn;

class GamUI_ItemInfo : public CBattleInfoWidget {
 public:
  static constexpr int kListButtons = 9;
  // The list's button children carry the item picture and count under
  // these tags.
  static constexpr int kButtonPictureTag = 1;
  static constexpr int kButtonCountTag = 2;

  static GamUI_ItemInfo* create() { return Create<GamUI_ItemInfo>(); }
  // The battle scene's factory of the item slot.
  static cocos2d::CCNode* CreateForFightScene();

  GamUI_ItemInfo();
  ~GamUI_ItemInfo() override;

  void onEnter() override;
  void onExit() override;

  // Notification handlers.
  void OnPanelOpen(cocos2d::CCObject* object);
  void OnPanelClose(cocos2d::CCObject* object);
  void OnListOpen(cocos2d::CCObject* object);
  void OnListClose(cocos2d::CCObject* object);
  void OnListSwitch(cocos2d::CCObject* object);
  // A list button picks its item (while battle input is allowed) and the
  // list closes.
  void OnItemButton(cocos2d::CCObject* sender, unsigned int event);

  // The panel and its throw key; the arrows hidden, or the one toward the
  // centre shown. The "ItemUI" keys mirror the state.
  void SetPanelShown(bool shown, bool arrows);
  void PointArrowToCentre();
  // Opening arranges the grid for the widget's quadrant and fills it.
  void SetListOpen(bool open);
  void ArrangeList();
  void FillList();

  // Steps of the frame's refresh.
  void SetItemPicture(int32_t itemId);
  void SetItemCount(int32_t count);
  // The overlay over the lower fraction of the slot, hidden when no more
  // than a millisecond is left.
  void ShowCooldown(float remaining, float length);
  // Remaining over length, within 0..1; 0 for a length that is not above 0.
  static float CooldownFraction(float remaining, float length);
  // "x<n>" with the count cut to the HUD's "n_MaxNum".
  static void FormatCount(char* buffer, size_t size, int32_t count);

  int32_t GetCurrentItemId() const { return m_nCurrentItemId; }
  bool IsListOpen() const { return m_bListOpen != 0; }
  cocos2d::CCLayer* GetPanel() const { return m_pPanel; }
  cocos2d::CCNode* GetThrowKeyIcon() const { return m_pThrowKeyIcon; }
  cocos2d::CCLabelTTF* GetCountLabel() const { return m_pCountLabel; }
  cocos2d::CCSprite* GetItemPicture() const { return m_pItemPicture; }
  cocos2d::CCSprite* GetCooldownPicture() const { return m_pCooldownPicture; }
  cocos2d::CCSprite* GetFlashPicture() const { return m_pFlashPicture; }
  cocos2d::CCSprite* GetLeftArrow() const { return m_pLeftArrow; }
  cocos2d::CCSprite* GetRightArrow() const { return m_pRightArrow; }
  const std::vector<GameUI_imgBtn*>& GetButtons() const { return m_Buttons; }
  // The cooldown picture's untouched size and place.
  const cocos2d::CCSize& GetCooldownSize() const { return m_CooldownSize; }
  const cocos2d::CCPoint& GetCooldownPosition() const { return m_CooldownPosition; }

 protected:
  bool BuildNodes() override;
  void Refresh() override;

 private:
  void BuildPanelNodes(float m);
  void UpdateFlash(int32_t itemId, int32_t flash, float cooldown);

  cocos2d::CCNode* m_pThrowKeyIcon = nullptr;
  cocos2d::CCLayer* m_pPanel = nullptr;
  cocos2d::CCSprite* m_pBackground = nullptr;
  cocos2d::CCLabelTTF* m_pCountLabel = nullptr;
  cocos2d::CCSprite* m_pItemPicture = nullptr;
  cocos2d::CCSprite* m_pCooldownPicture = nullptr;
  cocos2d::CCSprite* m_pFlashPicture = nullptr;
  cocos2d::CCSprite* m_pLeftArrow = nullptr;
  cocos2d::CCSprite* m_pRightArrow = nullptr;
  std::vector<GameUI_imgBtn*> m_Buttons;
  int32_t m_nCurrentItemId = -1;
  int32_t m_nCurrentCount = 0;
  uint8_t m_bListOpen = 0;
  float m_fIconWidth = 0.0f;
  float m_fIconHeight = 0.0f;
  float m_fListWidth = 0.0f;
  float m_fListHeight = 0.0f;
  float m_fSpacing = 0.0f;
  cocos2d::CCSize m_CooldownSize;
  cocos2d::CCPoint m_CooldownPosition;
  // The item and cooldown of the previous refresh, for the flash.
  int32_t m_nLastItemId = -1;
  float m_fLastCooldown = -1.0f;
};
