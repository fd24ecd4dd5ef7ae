#pragma once
// The application box ("req"): other players asking to become my friend,
// bodyguard or hirer. An unanswered application shows agree and disagree,
// an answered one delete and delete all; delete all leaves the unanswered
// ones. An application is titled by the relation it asks for, never by
// what its body says. A refused or failed answer leaves it unanswered.
#include "screens/social/mail/CMailBoxScene.h"

class CGameUI_Scene_EMail_Apply : public CMailBoxScene {
 public:
  static const SStyle kStyle;
  static constexpr const char* kConfirmEvent = "GAME_EVENT_RESPONSE_MAIL_REQCONFIRM";
  static constexpr const char* kConfirmTimeOutEvent = "GAME_EVENT_RESPONSE_MAIL_REQCONFIRM_TIME_OUT";

  static cocos2d::CCScene* scene(int entryValue);

  // 1 agree, 2 disagree.
  void AnswerApplication(int result);
  void OnApplicationConfirmReply(cocos2d::CCObject* request);
  void OnApplicationConfirmTimeOut(cocos2d::CCObject* request);
  void OnAgreePressed(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnDisagreePressed(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);

  GameUI_customBtn* GetAgreeButton() const { return m_pAgreeButton; }
  GameUI_customBtn* GetDisagreeButton() const { return m_pDisagreeButton; }
  int GetPendingAnswer() const { return m_nPendingAnswer; }

 protected:
  explicit CGameUI_Scene_EMail_Apply(int entryValue) : CMailBoxScene(kStyle, entryValue) {}
  SKeyAction GetKeyAction(int key) const override;
  void DoKeyAction(EKeyAction action) override;
  void BuildSideButtons(float s) override;
  void RefreshActionButtons() override;
  void AdjustShownTitle(SMailApplication& mail) override;
  bool KeepsOnDeleteAll(const SMailApplication& mail) const override { return mail.m_nResult == 0; }
  void AddObservers() override;
  void RemoveObservers() override;

 private:
  GameUI_customBtn* m_pAgreeButton = nullptr;
  GameUI_customBtn* m_pDisagreeButton = nullptr;
  int m_nPendingAnswer = 0;
};
