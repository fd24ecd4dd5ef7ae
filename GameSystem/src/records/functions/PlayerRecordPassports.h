#pragma once
// Passports: props (class 1, effect 27) that let the player into a level
// above his own; the effect's first value is the level a passport opens.
#include <cstdint>

struct SWebSavePlayerData;

constexpr int32_t kPassportItemClass = 1;
constexpr int32_t kPassportEffect = 27;

// The passport with uses left whose level is the lowest not below
// neededLevel (the first on a tie): its merchandise id, with its icon id in
// iconId. -1 (and iconId -1) when there is none or no record.
int32_t FindPassportForLevel(const SWebSavePlayerData* record, int32_t neededLevel, int32_t* iconId);
// Records count uses of the prop of the merchandise; nothing when the
// record or the prop is missing or count is below 1.
void UsePlayerItemCount(SWebSavePlayerData* record, int32_t merchandiseId, int32_t count);
