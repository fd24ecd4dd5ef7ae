#pragma once
// Asks for the password of a listed room that has one. Next hands the room
// and the typed text (masked, at most 20 bytes, never logged) to the room
// flow; the room server alone judges it. When it turns the entry away for
// its password, the room client clears the shared notice flag and the
// dialog, checked every frame, tells the player once. Main thread only.
#include <cstdint>

#include "cocos2d/extensions/CCControl.h"
#include "screens/framework/base/CGameUI_Dialog_normalDialog.h"
#include "screens/rooms/SRoomListEntry.h"

namespace cocos2d {
class CCScene;
}
class GameUI_TextBox;
class GameUI_customBtn;

class CGameUI_Dialog_RoomPassword : public CGameUI_Dialog_normalDialog {
 public:
  static constexpr int kNodeTag = 520;
  static constexpr int kPasswordBytes = 20;

  // For the room at the index of the last room-list reply.
  static cocos2d::CCScene* scene(int roomIndex);
  // For the room the list chose, by its own copy.
  static cocos2d::CCScene* scene(const SRoomListEntry& room);
  static CGameUI_Dialog_RoomPassword* create();

  CGameUI_Dialog_RoomPassword();
  bool init() override;
  void UpdateFrame(float dt) override;
  bool OnKeyDown(CUIKeyEvent* event) override;

  void OnNext();
  void CheckWrongPasswordNotice();
  void OnNextButton(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);

  GameUI_TextBox* GetTextBox() { return m_pTextBox; }
  GameUI_customBtn* GetNextButton() { return m_pNextButton; }
  int GetRoomIndex() const { return m_nRoomIndex; }

 private:
  bool IsEditing();

  GameUI_TextBox* m_pTextBox = nullptr;
  int32_t m_nRoomIndex = 0;
  bool m_bHasRoom = false;
  SRoomListEntry m_Room;
  GameUI_customBtn* m_pNextButton = nullptr;
};
