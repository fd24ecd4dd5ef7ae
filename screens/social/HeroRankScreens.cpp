/*
 * Registers the arena hero rank dialog's scene under its screen name, through a builder that
 * ignores the screen arguments.
 */
#include "screens/social/HeroRankScreens.h"

#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/social/CGameUI_Dialog_ArenaHeroRank.h"

namespace {

cocos2d::CCScene* BuildArenaHeroRank(const SScreenArgs&) { return CGameUI_Dialog_ArenaHeroRank::scene(); }

}  // namespace

void RegisterHeroRankScreens() { RegisterScreenBuilder(kScreenArenaHeroRank, &BuildArenaHeroRank); }
