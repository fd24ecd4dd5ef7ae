/*
 * Registers a builder under kScreenArenaHeroRank that makes a new arena hero ranking scene and
 * ignores the screen arguments.
 */
#include "screens/social/ranking/HeroRankScreens.h"

#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/social/ranking/CGameUI_Dialog_ArenaHeroRank.h"

namespace {

cocos2d::CCScene* BuildArenaHeroRank(const SScreenArgs&) { return CGameUI_Dialog_ArenaHeroRank::scene(); }

}  // namespace

void RegisterHeroRankScreens() { RegisterScreenBuilder(kScreenArenaHeroRank, &BuildArenaHeroRank); }
