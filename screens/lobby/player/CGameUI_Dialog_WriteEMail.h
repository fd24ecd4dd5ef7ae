#pragma once
// The dialog in which the player writes a mail to another player: a
// receiver (typed, chosen from the friend panel, or given by the opener
// with his uid), a subject and a body, sent with "mail/send". A mail goes
// by uid only while the receiver is the one the opener gave; otherwise by
// nickname. Listed words are masked before sending and the masked texts
// shown. Sending keeps the dialog and its texts open. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "screens/framework/base/CGameUI_Dialog_normalDialog.h"
#include "screens/framework/base/GameUI_friend_layer_delegate.h"

namespace cocos2d {
class CCScene;
}
class CMenuFriendPanel;
class GameUI_New_TextBox;
class GameUI_customBtn;

class CGameUI_Dialog_WriteEMail : public CGameUI_Dialog_normalDialog, public GameUI_friend_layer_delegate {
 public:
  static constexpr int kNodeTag = 523;
  // Kind whose receiver and subject ignore touches.
  static constexpr int kKindFixedReceiver = 1;
  // Message boxes by tag: notices answer nobody, the empty-body question sends.
  static constexpr int kBoxNotice = -1;
  static constexpr int kBoxEmptyBody = 0;
  static constexpr const char* kSendEvent = "GAME_EVENT_RESPONSE_MAIL_SEND";
  static constexpr const char* kSendTimeOutEvent = "GAME_EVENT_RESPONSE_MAIL_SEND_TIME_OUT";

  // A scene holding the dialog for the kind, the preset texts (receiver,
  // subject, body; missing ones empty) and the receiver's uid (-1 none);
  // null when the dialog cannot be made. The caller pushes it.
  static cocos2d::CCScene* scene(int kind, const std::vector<std::string>& presets, int64_t uid);
  static cocos2d::CCScene* scene();
  // Registers the dialog's screen builder (text the receiver, id his uid,
  // values[0] the kind).
  static void Register();

  virtual bool InitMail(int kind, const std::vector<std::string>& presets, int64_t uid);
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  bool OnKeyUp(CUIKeyEvent* event) override;
  void OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override;
  void OnFriendLayerClosed(bool cancelled) override;

  void ToggleFriendPanel(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnSend(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnSendReply(cocos2d::CCObject* request);
  void OnSendTimeOut(cocos2d::CCObject* request);
  // Opens the keyboard of the receiver, subject and body boxes in turn.
  void FocusNextBox();
  // Closes the open keyboard; the next focus starts at the receiver.
  void CloseKeyboard();

  GameUI_New_TextBox* GetReceiverBox() const { return m_pReceiverBox; }
  GameUI_New_TextBox* GetSubjectBox() const { return m_pSubjectBox; }
  GameUI_New_TextBox* GetBodyBox() const { return m_pBodyBox; }
  GameUI_customBtn* GetFriendsButton() const { return m_pFriendsButton; }
  GameUI_customBtn* GetSendButton() const { return m_pSendButton; }
  CMenuFriendPanel* GetFriendPanel() const { return m_pFriendPanel; }
  int64_t GetPresetUid() const { return m_nPresetUid; }

 private:
  GameUI_New_TextBox* AddBox(const std::string& text, const cocos2d::CCSize& size, const cocos2d::CCPoint& centre);
  void AddFriendPanel();
  void SendMail();
  void DetachAllBoxes();
  void ShowNotice(const char* titleKey, const char* textKey);
  void ShowError(int32_t code);
  void RemoveObservers();

  GameUI_New_TextBox* m_pReceiverBox = nullptr;
  GameUI_New_TextBox* m_pSubjectBox = nullptr;
  GameUI_New_TextBox* m_pBodyBox = nullptr;
  GameUI_customBtn* m_pFriendsButton = nullptr;
  GameUI_customBtn* m_pSendButton = nullptr;
  CMenuFriendPanel* m_pFriendPanel = nullptr;
  std::string m_strPresetReceiver;
  int64_t m_nPresetUid = -1;
  int32_t m_nKind = 0;
  int32_t m_nFocusBox = 0;
};
