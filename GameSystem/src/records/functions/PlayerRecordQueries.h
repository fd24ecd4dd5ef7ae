#pragma once
// The flat functions through which the menus read the logged-in player's
// record and look up its guns and armour. Without the store or my record
// they answer null, false, 0 or -1. Main thread only.
#include <cstdint>

struct SWebSaveArmorInfo;
struct SWebSaveEquipBaseInfo;
struct SWebSaveGunInfo;
struct SWebSavePlayerData;
struct SWebSaveRoleInfo;
struct SWebSaveStatInfo;

SWebSavePlayerData* GLI_GetPlayerSave();
SWebSaveRoleInfo* GLI_GetPlayerAttrInfo();
SWebSaveStatInfo* GLI_GetPlayerTotalInfo();
// "vip.txt" column 11 of my VIP level: not 0 waives the growth factor of
// the upgrade formulas. 0 without record or row.
int32_t GLI_GetVIPUpgradeFlag();
// The free world shouts left today ("chat_global_day_cnt"), never below 0.
int32_t GLI_GetFreeBroadcastCount();
int32_t GetFreeWorldShoutsLeft();
// One free shout fewer: a positive count drops by one, 0 stays.
void ConsumeFreeWorldShout();

SWebSaveGunInfo* GLI_FindPlayerGun(int32_t userItemId);
SWebSaveArmorInfo* GLI_FindPlayerArmor(int32_t userItemId);
// The armour piece, else the gun.
SWebSaveEquipBaseInfo* GLI_FindPlayerEquip(int32_t userItemId);
// The first gun of the merchandise.
SWebSaveGunInfo* GLI_FindPlayerGunByMerch(int32_t merchandiseId);
bool GLI_HasGunByMerch(int32_t merchandiseId);
bool GLI_HasArmorByMerch(int32_t merchandiseId);
// The first gun or armour piece of the merchandise whose timer (the time it
// becomes effective) still runs.
SWebSaveGunInfo* GLI_FindGunInTimeByMerch(int32_t merchandiseId);
SWebSaveArmorInfo* GLI_FindArmorInTimeByMerch(int32_t merchandiseId);
// One of my guns without expiry is of the merchandise.
bool GLI_IsPermanentGun(int32_t merchandiseId);
// A permanent gun of the merchandise whose modification row opens slot 3,
// 2 or 1.
bool GLI_IsModifiableGun(int32_t merchandiseId);
// The merchandise's own modification row opens slot 3, 2 or 1.
bool GLI_HasGunModifySlot(int32_t merchandiseId);
// Removes my gun with the user item id, else my armour piece with it.
void GLI_RemovePlayerEquip(int32_t userItemId);
