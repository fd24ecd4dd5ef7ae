#pragma once
// What the arena and real-time lobbies share beyond their icons: the chosen
// mode, the controller's focus on the icons or the shop column and its walk
// with the d-pad (left of the leftmost icon lies the shop column, right
// leads back), the confirm key on the enter button, the short left-trigger
// press onto a neighbouring lobby, and the key hints that hide while the
// left trigger or shoulder is held. Main thread only.
#include <vector>

#include "cocos2d/core/CCPoint.h"
#include "screens/framework/base/GameUI_normalScene.h"

namespace cocos2d {
class CCNode;
class CCSprite;
}  // namespace cocos2d
class GameUI_customBtn;

class CModeLobbyScene : public GameUI_normalScene {
 public:
  static constexpr int kFocusIcons = 0;
  static constexpr int kFocusTopBar = 1;
  static constexpr int kConfirmKey = 9010;

  // Marks the mode (-1: none) chosen, with the click when asked.
  virtual void SelectMode(int mode, bool sound) = 0;
  // The focus frame onto the shop button of the tag, shown or hidden.
  void SetShopButtonFocus(int tag, bool focused);

  bool OnKeyDown(CUIKeyEvent* event) override;
  bool OnKeyUp(CUIKeyEvent* event) override;
  void UpdateFrame(float dt) override;
  void SetTopBarEnabled(bool enabled) override;

  int GetSelectedMode() const { return m_nSelectedMode; }
  int GetFocusArea() const { return m_nFocusArea; }
  int GetFocusedShopTag() const { return m_nFocusedShopTag; }
  GameUI_customBtn* GetEnterButton() { return m_pEnterButton; }
  cocos2d::CCNode* GetConfirmKeyIcon() { return m_pConfirmKeyIcon; }
  cocos2d::CCSprite* GetShopFocusFrame() { return m_pShopFocusFrame; }

 protected:
  // The icons' places as fractions of the main area, in mode order.
  CModeLobbyScene(const cocos2d::CCPoint* places, int count);

  // The mode nearest to `from` on the side of the d-pad key; -1 for none.
  int FindNeighbour(int from, int keyCode) const;
  // Only with a controller: the hidden frame on the shop column.
  void BuildShopFocusFrame();
  // The lobby's keys while neither the left trigger nor shoulder is held;
  // by default the confirm key and the focus walk.
  virtual bool HandleOwnKeyDown(int code);
  // The d-pad over the icons and the shop column; false for other keys.
  bool HandleFocusKey(int code);
  // The enter button as a touch would press it.
  virtual void PressEnterButton() = 0;
  // A short left-trigger press: true when it opened something.
  virtual bool OnTriggerTap() = 0;
  void SetEnterButtonActive(bool active);

  int m_nFocusArea = kFocusIcons;
  int m_nFocusedShopTag = kUAVShopTag;
  int m_nSelectedMode = -1;
  GameUI_customBtn* m_pEnterButton = nullptr;
  cocos2d::CCNode* m_pConfirmKeyIcon = nullptr;
  cocos2d::CCSprite* m_pShopFocusFrame = nullptr;

 private:
  bool HandleTopBarKey(int code);

  std::vector<cocos2d::CCPoint> m_vecPlaces;
};
