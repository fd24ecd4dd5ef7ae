/*
 * Registers a builder under kScreenRanking that makes a new ranking list scene and ignores the
 * screen arguments.
 */
#include "screens/social/ranking/RankingScreens.h"

#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/social/ranking/CGameUI_Dialog_RankingList.h"

namespace {

cocos2d::CCScene* BuildRankingDialog(const SScreenArgs&) { return CGameUI_Dialog_RankingList::scene(); }

}  // namespace

void RegisterRankingScreens() { RegisterScreenBuilder(kScreenRanking, &BuildRankingDialog); }
