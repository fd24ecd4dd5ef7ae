/*
 * Adds agree and disagree to the shared mail box and sends the choice to the server. The base
 * class owns the list and the selection, and calls the overrides here to build buttons, refresh
 * them and map keys. Buttons and keys both reach AnswerApplication, whose request comes back later
 * as a notification to one of the two confirm handlers. The mail's m_nResult decides which buttons
 * are on: zero means open to an answer, another value answered.
 */
#include "screens/social/mail/CGameUI_Scene_EMail_Apply.h"

#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/scene/CCLayer.h"
#include "net/requests/mail/CGameHttp_Mail_UserReqConfirm.h"
#include "net/wire/ApiNames.h"
#include "screens/framework/base/DialogScene.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"

using cocos2d::extension::CCNotificationCenter;

namespace {

bool MailApplyButtonUsable(GameUI_customBtn* button) {
  return button != nullptr && button->isVisible() && button->isEnabled();
}

void SetMailApplyButton(GameUI_customBtn* button, bool on) {
  if (button != nullptr) button->SetActive(on);
}

}  // namespace

// Filled by position. The three numbers are the z orders of the system, player and application
// tabs, so the player tab lies under its neighbours; the true after them makes the sender a
// button.
const CMailBoxScene::SStyle CGameUI_Scene_EMail_Apply::kStyle = {
    kApplyBox, ApiNames::Mail::kChannelRequest, ApiNames::Mail::kSenderNickname, "GAME_UI_MAIL_TAB_APPLY",
    SGameOption::kUI1stHint_EMailApply, "UI1stHint_EMailApply", {1, 0, 1}, true, kBoxFade, 1};

cocos2d::CCScene* CGameUI_Scene_EMail_Apply::scene(int entryValue) {
  return SceneWithLayer(new CGameUI_Scene_EMail_Apply(entryValue));
}

void CGameUI_Scene_EMail_Apply::BuildSideButtons(float s) {
  // Comes first because it creates the two delete buttons that the loop below switches off.
  CMailBoxScene::BuildSideButtons(s);
  cocos2d::CCLayer* panel = GetRightPanel();
  if (panel == nullptr) return;
  const float x = panel->getContentSize().width / 2;
  // Shares key 9011 with the base's delete button, which works because RefreshActionButtons never
  // switches both on.
  m_pDisagreeButton = AddSideButton("GAME_UI_MAIL_BTN_NEGATIVE", "GameUI_components_shellBtn_1.png",
                                    "GameUI_components_primaryBtn_1.png",
                                    cccontrol_selector(CGameUI_Scene_EMail_Apply::OnDisagreePressed),
                                    cocos2d::CCPoint(x, 110 * s), 9011, s);
  m_pAgreeButton = AddSideButton("GAME_UI_MAIL_BTN_COMFIRM", "GameUI_components_shellBtn_2.png",
                                 "GameUI_components_primaryBtn_1.png",
                                 cccontrol_selector(CGameUI_Scene_EMail_Apply::OnAgreePressed),
                                 cocos2d::CCPoint(x, 30 * s), 9010, s);
  // Nothing can be answered or deleted before a mail is shown, so all four start off. A button
  // that could not be built is null and is skipped.
  for (GameUI_customBtn* button : {m_pDeleteAllButton, m_pDeleteButton, m_pDisagreeButton, m_pAgreeButton}) {
    SetMailApplyButton(button, false);
  }
}

// Called by the base when it shows a mail and by the confirm reply. One pair is on at a time:
// result 0 gives agree and disagree, result 1 gives delete and delete all.
void CGameUI_Scene_EMail_Apply::RefreshActionButtons() {
  const SMailApplication* mail = SelectedMail();
  if (mail == nullptr) return;
  const bool open = mail->m_nResult == 0;
  SetMailApplyButton(m_pAgreeButton, open);
  SetMailApplyButton(m_pDisagreeButton, open);
  SetMailApplyButton(m_pDeleteButton, !open);
  SetMailApplyButton(m_pDeleteAllButton, !open);
}

// Writes into the stored mail and not just the label, so the list reload that follows in the base
// picks up the new subject, and a later showing from the cached body keeps it.
void CGameUI_Scene_EMail_Apply::AdjustShownTitle(SMailApplication& mail) {
  // The relation asked names a friendship; a body saying so does not.
  if (mail.m_nMailType == ApiNames::Relation::kFriend) {
    mail.m_strSubject = GetUITextByKey("GAME_UI_USERINFO_FRIEND_TITLE");
  }
}

// Each name added here must also be taken off in RemoveObservers, since the notification centre
// does not keep its target alive.
void CGameUI_Scene_EMail_Apply::AddObservers() {
  CMailBoxScene::AddObservers();
  CCNotificationCenter* center = CCNotificationCenter::sharedNotificationCenter();
  center->addObserver(this, callfuncO_selector(CGameUI_Scene_EMail_Apply::OnApplicationConfirmReply), kConfirmEvent,
                      nullptr);
  center->addObserver(this, callfuncO_selector(CGameUI_Scene_EMail_Apply::OnApplicationConfirmTimeOut),
                      kConfirmTimeOutEvent, nullptr);
}

void CGameUI_Scene_EMail_Apply::RemoveObservers() {
  CMailBoxScene::RemoveObservers();
  CCNotificationCenter* center = CCNotificationCenter::sharedNotificationCenter();
  center->removeObserver(this, kConfirmEvent);
  center->removeObserver(this, kConfirmTimeOutEvent);
}

void CGameUI_Scene_EMail_Apply::AnswerApplication(int result) {
  const SMailApplication* mail = SelectedMail();
  if (mail == nullptr) return;
  CGameHttp_Mail_UserReqConfirm* confirm = CGameHttp_Mail_UserReqConfirm::GetSharedInstance();
  // The reply picks its agree or disagree text by this value.
  m_nPendingAnswer = result;
  confirm->SetMailId(mail->m_nMailId);
  confirm->SetResult(result);
  confirm->SetSuccessNotification(kConfirmEvent);
  confirm->SetFailNotification(kConfirmTimeOutEvent);
  if (!confirm->Send()) GameLog("Warning: CGameUI_Scene_EMail_Apply::AnswerApplication() an answer is in flight");
}

void CGameUI_Scene_EMail_Apply::OnApplicationConfirmReply(cocos2d::CCObject* request) {
  auto* confirm = dynamic_cast<CGameHttp_Mail_UserReqConfirm*>(request);
  if (confirm == nullptr) return;
  if (confirm->GetCode() != ApiNames::kCodeOk) {
    GameLog("Warning: CGameUI_Scene_EMail_Apply::OnApplicationConfirmReply() code=%d, msg='%s'", confirm->GetCode(),
            confirm->GetMsg().c_str());
    ShowCodeBox("GAMEUI_SHELL_NORMALLOGIN_LOGIN_ERR_TITLE", confirm->GetCode());
    return;
  }
  const std::string title = GetUITextByKey("GAME_UI_RECHARGE_LAB_MSG_TIPS");
  const std::string text =
      GetUITextByKey(m_nPendingAnswer == 1 ? "GAME_UI_EMAIL_APPLY_AGREE" : "GAME_UI_EMAIL_APPLY_DISAGREE");
  CGameUI_messagebox::MessageBox(this, kNoticeBoxTag, this, title.c_str(), text.c_str(), 0);
  // The answer belongs to the application it was sent for, wherever the
  // selection went meanwhile.
  if (SMailApplication* mail = FindMail(confirm->GetMailId())) mail->m_nResult = 1;
  // Works on the mail selected now, which need not be the one just answered. The 1 stored above
  // serves both answers, also a disagree that was sent as 2, because this box only tests the
  // result against zero.
  RefreshActionButtons();
}

// Cast to the common request base because just the code is needed; without a request object the
// no-reply code is shown.
void CGameUI_Scene_EMail_Apply::OnApplicationConfirmTimeOut(cocos2d::CCObject* request) {
  auto* confirm = dynamic_cast<CGameHttpBase*>(request);
  ShowCodeBox("GAMEUI_SHELL_NORMALLOGIN_LOGIN_ERR_TITLE",
              confirm != nullptr ? confirm->GetCode() : ApiNames::kCodeNoReply);
}

void CGameUI_Scene_EMail_Apply::OnAgreePressed(cocos2d::CCObject*, cocos2d::extension::CCControlEvent) {
  AnswerApplication(1);
}

void CGameUI_Scene_EMail_Apply::OnDisagreePressed(cocos2d::CCObject*, cocos2d::extension::CCControlEvent) {
  AnswerApplication(2);
}

// A key whose button is hidden or disabled yields no action, and the base's OnKeyDown then hands
// the event to the menu frame.
CMailBoxScene::SKeyAction CGameUI_Scene_EMail_Apply::GetKeyAction(int key) const {
  switch (key) {
    case 9010:
      return {MailApplyButtonUsable(m_pAgreeButton) ? kKeyAgree : kNoKeyAction, false};
    case 9011:
      // Delete is asked first. On an open application it is off, so 9011 falls through to
      // disagree; on an answered one 9011 deletes.
      if (MailApplyButtonUsable(m_pDeleteButton)) return {kKeyDelete, false};
      return {MailApplyButtonUsable(m_pDisagreeButton) ? kKeyDisagree : kNoKeyAction, false};
    case 9020:
      return {kKeyWriteMail, false};
    case 9040:
    case 9050:
      return {MailApplyButtonUsable(m_pDeleteAllButton) ? kKeyAskDeleteAll : kNoKeyAction, false};
    case 9042:
    case 9052:
      // The only keys here that also go on to the frame after acting. An empty list has no sender
      // to show.
      return {GetMails().empty() ? kNoKeyAction : kKeySenderCard, true};
    default:
      return CMailBoxScene::GetKeyAction(key);
  }
}

// Takes just the two actions this class adds, with the same 1 and 2 as the buttons, and leaves the
// rest to the base.
void CGameUI_Scene_EMail_Apply::DoKeyAction(EKeyAction action) {
  if (action == kKeyAgree) {
    AnswerApplication(1);
  } else if (action == kKeyDisagree) {
    AnswerApplication(2);
  } else {
    CMailBoxScene::DoKeyAction(action);
  }
}
