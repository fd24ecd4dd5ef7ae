/*
 * Registers the builder that turns screen arguments into a chat scene; without values[0] at 1 and
 * an id of at least 1, the partner is dropped.
 */
#include "screens/social/chat/ChatScreens.h"

#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/social/chat/CGameUI_Dialog_Chat.h"

namespace {

cocos2d::CCScene* BuildChatDialog(const SScreenArgs& args) {
  if (args.values[0] == 1 && args.id >= 1) return CGameUI_Dialog_Chat::scene(args.text.c_str(), args.id, 1);
  return CGameUI_Dialog_Chat::scene();
}

}  // namespace

void RegisterChatScreens() { RegisterScreenBuilder(kScreenChat, &BuildChatDialog); }
