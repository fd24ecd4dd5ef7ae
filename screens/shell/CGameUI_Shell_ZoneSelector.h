#pragma once
// The zone selector panel: the chosen zone with its status and "new" mark,
// a button that opens the zone list, a return button and the login button,
// which sends the cover on to server entry with the chosen zone. Shown by
// the cover once login has finished and a zone is to be confirmed. Main
// thread only.
#include <cstdint>

#include "screens/shell/GameUI_Shell_normalUI.h"

class CGameUI_Shell_ZoneSelector : public GameUI_Shell_normalUI {
 public:
  // The panel's mark in g_nCurShellPanel.
  static constexpr int32_t kPanelMark = 0;
  // The cover's server-entry state, where the login button sends it.
  static constexpr int kServerEnterState = 300;

  // Autoreleased; null when the panel cannot be made.
  static CGameUI_Shell_ZoneSelector* create();

  void onEnter() override;
  void onExit() override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  void BuildPanel() override;
  void ClearPanel() override;
  void OnConfirmButton() override;
  void OnReturnButton() override;

  // Shows a new zone list over the same parent, this panel its return target.
  void OpenZoneList();

 private:
  void OnZoneButton(cocos2d::CCObject* sender, unsigned int event);
};
