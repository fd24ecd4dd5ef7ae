/*
 * Registers a builder for the quest screen that passes the first screen argument on as the scene's
 * context.
 */
#include "screens/rewards/quest/QuestScreens.h"

#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/rewards/quest/CGameUI_Scene_Quest_Main.h"

namespace {

cocos2d::CCScene* BuildQuestMain(const SScreenArgs& args) { return CGameUI_Scene_Quest_Main::scene(args.values[0]); }

}  // namespace

void RegisterQuestScreens() { RegisterScreenBuilder(kScreenQuestMain, &BuildQuestMain); }
