#include "screens/social/friends/FriendScreens.h"

#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/social/friends/CGameUI_Dialog_Friends.h"

namespace {


cocos2d::CCScene* BuildFriendsDialog(const SScreenArgs&) { return CGameUI_Dialog_Friends::scene(); }

}  // namespace

void RegisterFriendScreens() {
  RegisterScreenBuilder(kScreenFriends, &BuildFriendsDialog);
}
