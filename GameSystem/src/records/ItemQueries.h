#pragma once
// Small questions about data-table rows and my own player record that
// several parts of the game ask: whether an item drops at death, which
// monster an item summons, which quest list a quest id is in, whether the
// armory's level-up is open and whether a gun can be levelled up.
#include <cstdint>

struct SWebSaveGunInfo;

// True unless the merchandise's quality grade is 4 or 5.
bool CanDropAtDeath(int32_t merchandiseId);
// The code's monster id (code / 10) is at least 1 and of kind 101.
bool IsKind101MonsterCode(int32_t monsterCode);
// The monster of the item's column 9 when both rows exist; -1 otherwise.
int32_t GetItemMonsterID(int32_t itemId);
// 0 main quests, 1 daily quests, -2 neither.
int32_t GetQuestListOfId(int32_t questId);
// My record exists and my level reaches "n_ArmoryAddLevel_RankLevel".
bool IsArmoryAddLevelOpen();
// My guns of the class (1 primary, 0 secondary) that are effective and not
// expired; 0 without my record.
int32_t CountMyActiveGunsOfClass(int32_t gunClass);
// The gun is usable now, not expired, the level-up is open and another gun
// of its class remains.
bool CanLevelUpGun(const SWebSaveGunInfo* gun, int32_t gunClass);
// My level; 1 without my record.
int32_t GetMyLevel();
