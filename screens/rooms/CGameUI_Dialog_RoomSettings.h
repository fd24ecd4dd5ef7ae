#pragma once
// The three switches of a real-time room: automatic team balance (BAL), aim
// assist (AA) and a room password (PWD) with its masked text box. Every
// switch is written at once into the pending room settings and passed to
// the current room (the room functions act for its owner only); the
// password is read from its box when the dialog closes, then sent, then the
// dialog's scene is popped. On the TV channel there is no password row.
// Main thread only.
#include <cstdint>

#include "screens/framework/base/CGameUI_Dialog_normalDialog.h"
#include "screens/framework/widgets/CCheckBoxDelegate.h"

namespace cocos2d {
class CCScene;
}
class CGameUI_CheckBox;
class GameUI_TextBox;

class CGameUI_Dialog_RoomSettings : public CGameUI_Dialog_normalDialog, public CCheckBoxDelegate {
 public:
  static constexpr int kNodeTag = 521;
  enum ESwitch { kBalance = 0, kAimAssist = 1, kPassword = 2, kSwitchCount };
  static constexpr int kPasswordBytes = 20;

  static cocos2d::CCScene* scene();
  static CGameUI_Dialog_RoomSettings* create();

  CGameUI_Dialog_RoomSettings();
  bool init() override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  void OnCloseButton() override;
  void OnCheckBoxChanged(CGameUI_CheckBox* box, int32_t identifier, bool checked) override;

  CGameUI_CheckBox* GetSwitch(int id) { return id >= 0 && id < kSwitchCount ? m_pSwitches[id] : nullptr; }
  GameUI_TextBox* GetPasswordBox() { return m_pPasswordBox; }

 private:
  // Flips the switch as a tap would; false when it is not available.
  bool FlipByKey(int id);
  bool IsPasswordBoxEditing();

  GameUI_TextBox* m_pPasswordBox = nullptr;
  CGameUI_CheckBox* m_pSwitches[kSwitchCount] = {};
};
