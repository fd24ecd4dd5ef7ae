#pragma once
// The player mail box ("user"): mails other players wrote, the sender a
// button to his card, and a reply to him besides delete and delete all.
// Its keys act and then reach the menu frame too.
#include "screens/social/mail/CMailBoxScene.h"

class CGameUI_Scene_EMail_Player : public CMailBoxScene {
 public:
  static const SStyle kStyle;

  static cocos2d::CCScene* scene(int entryValue);

  void ReplyToSender();
  void OnReplyPressed(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  GameUI_customBtn* GetReplyButton() const { return m_pReplyButton; }

 protected:
  explicit CGameUI_Scene_EMail_Player(int entryValue) : CMailBoxScene(kStyle, entryValue) {}
  SKeyAction GetKeyAction(int key) const override;
  void DoKeyAction(EKeyAction action) override;
  void BuildSideButtons(float s) override;

 private:
  GameUI_customBtn* m_pReplyButton = nullptr;
};
