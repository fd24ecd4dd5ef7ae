#include "screens/social/guide/AssistantScreens.h"

#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/social/guide/CGameUI_Dialog_Assistant.h"

namespace {


cocos2d::CCScene* BuildAssistantDialog(const SScreenArgs&) { return CGameUI_Dialog_Assistant::scene(); }

}  // namespace

void RegisterAssistantScreens() {
  RegisterScreenBuilder(kScreenAssistant, &BuildAssistantDialog);
}
