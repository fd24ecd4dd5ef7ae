#include "screens/social/guide/AssistantScreens.h"

#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/rewards/ComJumpToUI.h"
#include "screens/social/guide/CGameUI_Dialog_Assistant.h"

namespace {

constexpr int32_t kAssistantDialogMark = 504;
constexpr float kAssistantJumpFade = 0.5f;

cocos2d::CCScene* BuildAssistantDialog(const SScreenArgs&) { return CGameUI_Dialog_Assistant::scene(); }

void JumpToAssistantDialog(int32_t, int32_t) { PushScreen(kScreenAssistant, SScreenArgs(), kAssistantJumpFade); }

}  // namespace

void RegisterAssistantScreens() {
  RegisterScreenBuilder(kScreenAssistant, &BuildAssistantDialog);
  RegisterJumpTarget(kAssistantDialogMark, &JumpToAssistantDialog);
}
