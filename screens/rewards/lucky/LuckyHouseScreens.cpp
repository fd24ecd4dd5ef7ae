/*
 * Registers the builders of three lucky house screens and moves the prize list through the generic
 * screen arguments. The list travels as a flat array of integers, five per gift, so the writer and
 * the reader must agree on count and order.
 */
#include "screens/rewards/lucky/LuckyHouseScreens.h"

#include "GameSystem/src/system/functions/GameLog.h"
#include "cocos2d/scene/CCScene.h"
#include "screens/rewards/lucky/CGameUI_Dialog_LuckyHousePassGift.h"
#include "screens/rewards/lucky/CGameUI_Scene_Lottery_Luck_Main.h"
#include "screens/rewards/lucky/CGameUI_Scene_Lottery_Luck_Play.h"

namespace {

constexpr size_t kPassGiftFields = 5;
// The top prizes an opening hands over, at most.
constexpr size_t kMaxPassGifts = 20;

cocos2d::CCScene* BuildLuckyHouseMain(const SScreenArgs&) { return CGameUI_Scene_Lottery_Luck_Main::scene(); }

cocos2d::CCScene* BuildLuckyHousePlay(const SScreenArgs& args) {
  return CGameUI_Scene_Lottery_Luck_Play::scene(args.values[0]);
}

}  // namespace

void RegisterLuckyHouseScreens() {
  RegisterScreenBuilder(kScreenLuckyHouse, &BuildLuckyHouseMain);
  RegisterScreenBuilder(kScreenLuckyHousePlay, &BuildLuckyHousePlay);
  RegisterScreenBuilder(kScreenLuckyHousePassGift, &CGameUI_Dialog_LuckyHousePassGift::BuildFromScreenArgs);
}

SScreenArgs PassGiftScreenArgs(int house, const std::vector<SLuckyHouseGift>& gifts) {
  SScreenArgs args;
  args.values[0] = house;
  for (const SLuckyHouseGift& gift : gifts) {
    // The order written here is the order PassGiftListFromArgs reads back; a new field needs both
    // sides and kPassGiftFields changed.
    args.ids.insert(args.ids.end(),
                    {gift.m_nGiftId, gift.m_nGiftType, gift.m_nResId, gift.m_nCnt, gift.m_nPlace});
  }
  return args;
}

std::vector<SLuckyHouseGift> PassGiftListFromArgs(const SScreenArgs& args) {
  // A partial last gift is logged and the whole ones are still used: 12 values give 2 gifts and
  // the last 2 values are ignored.
  if (args.ids.size() % kPassGiftFields != 0) {
    GameLog("Warning: lucky house: %zu pass-list fields are not whole gifts; the rest dropped", args.ids.size());
  }
  std::vector<SLuckyHouseGift> gifts;
  // Needs a whole gift left before it reads, so ids[at + 4] stays in range; gifts beyond
  // kMaxPassGifts are left out without a log line.
  for (size_t at = 0; at + kPassGiftFields <= args.ids.size() && gifts.size() < kMaxPassGifts; at += kPassGiftFields) {
    SLuckyHouseGift gift;
    gift.m_nGiftId = args.ids[at];
    gift.m_nGiftType = args.ids[at + 1];
    gift.m_nResId = args.ids[at + 2];
    gift.m_nCnt = args.ids[at + 3];
    gift.m_nPlace = args.ids[at + 4];
    gifts.push_back(gift);
  }
  return gifts;
}
