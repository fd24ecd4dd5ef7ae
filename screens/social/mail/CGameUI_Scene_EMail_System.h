#pragma once
// The system mail box ("sys"): mails of the game, the sender a plain line,
// delete and delete all. Its left trigger leads to the player box.
#include "screens/social/mail/CMailBoxScene.h"

class CGameUI_Scene_EMail_System : public CMailBoxScene {
 public:
  static const SStyle kStyle;

  // A scene holding the box; without it when the box cannot be built.
  static cocos2d::CCScene* scene(int entryValue);

 protected:
  explicit CGameUI_Scene_EMail_System(int entryValue) : CMailBoxScene(kStyle, entryValue) {}
  SKeyAction GetKeyAction(int key) const override;
};
