#include "screens/social/friends/FriendScreens.h"

#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/rewards/ComJumpToUI.h"
#include "screens/social/friends/CGameUI_Dialog_Friends.h"

namespace {

constexpr int32_t kFriendsDialogMark = 503;
constexpr float kFriendsDialogFade = 0.5f;

cocos2d::CCScene* BuildFriendsDialog(const SScreenArgs&) { return CGameUI_Dialog_Friends::scene(); }

void JumpToFriendsDialog(int32_t, int32_t) { PushScreen(kScreenFriends, SScreenArgs(), kFriendsDialogFade); }

}  // namespace

void RegisterFriendScreens() {
  RegisterScreenBuilder(kScreenFriends, &BuildFriendsDialog);
  RegisterJumpTarget(kFriendsDialogMark, &JumpToFriendsDialog);
}
