/*
 * Adds a reply to the shared mail box. The button and key 9010 both reach ReplyToSender, which
 * opens the write-mail screen with the selected mail's sender handed over; list, selection,
 * deleting and the sender's card stay with the base class.
 */
#include "screens/social/mail/CGameUI_Scene_EMail_Player.h"

#include "GameSystem/src/saves/SGameOption.h"
#include "cocos2d/scene/CCLayer.h"
#include "net/wire/ApiNames.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/base/DialogScene.h"

namespace {

// The write-mail dialog's kind of a reply.
constexpr int kMailPlayerReplyKind = 2;

}  // namespace

// The z orders 0, 1, 0 raise this box's own tab above both neighbours.
const CMailBoxScene::SStyle CGameUI_Scene_EMail_Player::kStyle = {
    kPlayerBox, ApiNames::Mail::kChannelUser, ApiNames::Mail::kSenderNickname, "GAME_UI_MAIL_TAB_PLAYER",
    SGameOption::kUI1stHint_EMailPlayer, "UI1stHint_EMailPlayer", {0, 1, 0}, true, kBoxFade, 1};

cocos2d::CCScene* CGameUI_Scene_EMail_Player::scene(int entryValue) {
  return SceneWithLayer(new CGameUI_Scene_EMail_Player(entryValue));
}

void CGameUI_Scene_EMail_Player::BuildSideButtons(float s) {
  CMailBoxScene::BuildSideButtons(s);
  cocos2d::CCLayer* panel = GetRightPanel();
  if (panel == nullptr) return;
  m_pReplyButton = AddSideButton("GAME_UI_MAIL_BTN_REPLY", "GameUI_components_normalBtn_0.png",
                                 "GameUI_components_normalBtn_1.png",
                                 cccontrol_selector(CGameUI_Scene_EMail_Player::OnReplyPressed),
                                 cocos2d::CCPoint(panel->getContentSize().width / 2, 30 * s), 9010, s);
}

void CGameUI_Scene_EMail_Player::ReplyToSender() {
  const SMailApplication* mail = SelectedMail();
  // An empty box has no selection, so neither the button nor the key opens the screen.
  if (mail == nullptr) return;
  SScreenArgs args;
  args.values[0] = kMailPlayerReplyKind;
  args.text = mail->m_strSenderNickname;
  PushScreen(kScreenWriteMail, args, 0);
}

void CGameUI_Scene_EMail_Player::OnReplyPressed(cocos2d::CCObject*, cocos2d::extension::CCControlEvent) {
  ReplyToSender();
}

// No button is checked here, unlike in the application box, because the actions guard themselves:
// reply, delete and sender card return at once without a selected mail. The true lets the event go
// on to the frame after the action.
CMailBoxScene::SKeyAction CGameUI_Scene_EMail_Player::GetKeyAction(int key) const {
  switch (key) {
    case 9010:
      return {kKeyReply, true};
    case 9011:
      return {kKeyDelete, true};
    case 9020:
      return {kKeyWriteMail, true};
    case 9040:
    case 9050:
      return {kKeyAskDeleteAll, true};
    case 9042:
    case 9052:
      return {kKeySenderCard, true};
    default:
      return CMailBoxScene::GetKeyAction(key);
  }
}

void CGameUI_Scene_EMail_Player::DoKeyAction(EKeyAction action) {
  if (action == kKeyReply) {
    ReplyToSender();
  } else {
    CMailBoxScene::DoKeyAction(action);
  }
}
