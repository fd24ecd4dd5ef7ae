#pragma once
// Prices and previews the screens compute from my record and the
// configuration: immediate finishes, energy purchases, repairs, the
// equipment level-up and the killer's card. Without my record they answer
// -1 or 0 as noted; none sends a request. Main thread only.
#include <cstdint>
#include <map>
#include <vector>

#include "GameSystem/src/records/functions/SInheritableSkill.h"

struct SKillerCardInfo;
struct SWebSaveGunInfo;

// Credits to finish the piece's timer now; -1 without record or piece.
int32_t GLI_GetGunImmediatelyPrice(int32_t userItemId);
int32_t GLI_GetArmorImmediatelyPrice(int32_t userItemId);
// The same for my licence of the merchandise (its upgrade timer).
int32_t GLI_GetLicenceImmediatelyPrice(int32_t merchandiseId);
// Credits to end my upgrade freeze now; -1 without record.
int32_t GLI_GetUpgradeImmediatelyPrice();

// A promotion's price: the list price at the per cent, rounded up in whole
// units (10 at 70 is 7); 0 for no price. The server charges it, the client
// only shows it.
int32_t GLI_GetPromotionPrice(int32_t listPrice, int32_t percent);

bool GLI_CanBuyStamina();
// The VIP row's daily purchases minus today's, at least 0.
int32_t GLI_GetStaminaBuysLeft();
// The next energy purchase; -1 when none is left today or without record.
int32_t GLI_GetStaminaPrice();

// -1 without record or piece, without its merchandise row or when the row
// does not repair (column 14 below 1).
int32_t GLI_GetGunRepairPrice(int32_t userItemId);
int32_t GLI_GetArmorRepairPrice(int32_t userItemId);
// 0 without record.
int32_t GLI_GetBrokeragePrice(int32_t a, int32_t b);

// The level-up price at the piece's level for `count` materials; 0 without
// the piece or for a count below 1.
int32_t GLI_GetAddLevelPrice(int32_t userItemId, int32_t count);
// The summed experience of the values; 0 for none.
int32_t GLI_GetAddLevelExp(const std::vector<int32_t>& values);
// The upgrade values the materials carry over to the target.
void GLI_GetGunAddLevelGains(int32_t targetUserItemId, const std::vector<int32_t>& materials, int32_t* gainA,
                             int32_t* gainB);
void GLI_GetArmorAddLevelGains(int32_t targetUserItemId, const std::vector<int32_t>& materials, int32_t* gainA,
                               int32_t* gainB);
// The refund of the live timed parts the material guns own, fitted or not:
// sum2 from parts sold for column-8 prices, sum1 from column-7 prices.
// False for no materials.
bool GLI_GetPartsRefund(const std::vector<int32_t>& materials, int32_t* sum1, int32_t* sum2);
// Skill type -> what the target may inherit of the materials' skills.
void GLI_GetInheritableSkills(int32_t targetUserItemId, const std::vector<int32_t>& materials,
                              std::map<int32_t, SInheritableSkill>* skills);

// The card from my bag's gun (master, else slave, else any of mine).
void GLI_FillKillerCardFromMyGun(SKillerCardInfo* card);
// The card from another player's gun; null fills the offers only.
void GLI_FillKillerCardFromGun(SKillerCardInfo* card, const SWebSaveGunInfo* gun);
