#pragma once
// Registers the lucky house's screens under their names: the main screen
// (kScreenLuckyHouse), the draw screen (kScreenLuckyHousePlay, values[0]
// the house), the winners' dialog (kScreenLuckyHousePassGift) and jump mark 400, whose
// sub-argument is the house (0 primary, 1 advanced, any other primary).
// Main thread only.
#include <vector>

#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/rewards/lucky/SLuckyHouseGift.h"

void RegisterLuckyHouseScreens();

// The winners' dialog's arguments: values[0] the house, `ids` the top
// prizes, five values each (gift id, type, res id, cnt, place).
SScreenArgs PassGiftScreenArgs(int house, const std::vector<SLuckyHouseGift>& gifts);
// The prizes back from such arguments, at most 20; a trailing part entry
// is dropped.
std::vector<SLuckyHouseGift> PassGiftListFromArgs(const SScreenArgs& args);
