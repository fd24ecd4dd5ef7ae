/*
 * Connects the three mail box screen names to builders that create their scenes. A builder passes
 * on values[0] alone, so nothing else in SScreenArgs reaches a mail box, and the registration has
 * to run before a screen is opened by one of these names.
 */
#include "screens/social/mail/MailScreens.h"

#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/social/mail/CGameUI_Scene_EMail_Apply.h"
#include "screens/social/mail/CGameUI_Scene_EMail_Player.h"
#include "screens/social/mail/CGameUI_Scene_EMail_System.h"

namespace {


cocos2d::CCScene* BuildMailSystem(const SScreenArgs& args) { return CGameUI_Scene_EMail_System::scene(args.values[0]); }
cocos2d::CCScene* BuildMailPlayer(const SScreenArgs& args) { return CGameUI_Scene_EMail_Player::scene(args.values[0]); }
cocos2d::CCScene* BuildMailApply(const SScreenArgs& args) { return CGameUI_Scene_EMail_Apply::scene(args.values[0]); }

}  // namespace

void RegisterMailBoxScreens() {
  RegisterScreenBuilder(kScreenMailSystem, &BuildMailSystem);
  RegisterScreenBuilder(kScreenMailPlayer, &BuildMailPlayer);
  RegisterScreenBuilder(kScreenMailApply, &BuildMailApply);
}
