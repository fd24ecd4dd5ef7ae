#pragma once
// The attribute figures of guns and armour and their bar fills. Tables
// default to the records' tables (RecordTables); a missing row leaves the
// summary cleared. Accuracy and recoil are rated through the weapon code's
// measures (IGunMeasures); without them those two figures stay 0 unless
// the gun type fixes them.
#include <cstdint>

#include "GameSystem/src/weapons/SGunAttribute.h"

class CTableMng;
struct SGunDesc;
struct SGunPartsInfo;
struct SWebSaveArmorInfo;
struct SWebSaveGunInfo;

// 1 + (level - 1) x k from level 1 on, else 1.
float EquipmentLevelFactor(int32_t level, float k);

// A damage or rate argument of -1 or less takes the gun's own value; part
// merchandise ids that name no part change nothing. The parts are those of
// the sight, magazine and muzzle slots; a magazine with a clip size sets the
// clip and scales the reserve by new clip / old clip (kept for a clip of 0).
void BuildGunAttribute(SGunAttribute* out, int32_t merchandiseId, int32_t level, int32_t damagePve,
                       int32_t damagePvp, int32_t rateOfFire, int32_t tableValue9, int32_t tableValue71,
                       int32_t partMerchandise1, int32_t partMerchandise2, int32_t partMerchandise3,
                       const CTableMng* tables = nullptr);
// The saved gun's damage pair, rate of fire, table values and installed
// parts; a level of 0 or less takes the gun's own.
void BuildGunAttributeFromSave(SGunAttribute* out, const SWebSaveGunInfo* gun, int32_t level,
                               const CTableMng* tables = nullptr);
// A gun as a battle holds it: its merchandise, its two damage values (0 or
// less: the description's) and its part block.
void BuildGunAttributeFromRecord(SGunAttribute* out, int32_t merchandiseId, int32_t damagePve, int32_t damagePvp,
                                 const SGunPartsInfo& parts, const CTableMng* tables = nullptr);

void BuildArmorAttributeFromMerchandise(SArmorAttribute* out, int32_t merchandiseId,
                                        const CTableMng* tables = nullptr);
// The saved armour's defence and move-speed bonus with upgrades; a level of
// 0 or less takes the armour's own; null leaves the summary cleared.
void BuildArmorAttribute(SArmorAttribute* out, const SWebSaveArmorInfo* armor, int32_t level,
                         const CTableMng* tables = nullptr);

// Bar fills: clamp(sqrt(value) / sqrt(maximum), 0, 1) with the maximum 400
// (A), 2000 (B), 120 (C) for guns and 100 for armour.
float GetGunAttrRatioA(int32_t value);
float GetGunAttrRatioB(int32_t value);
float GetGunAttrRatioC(int32_t value);
float GetArmorAttrRatioA(int32_t value);
float GetArmorAttrRatioB(int32_t value);
// Accuracy (D) and recoil (E): value / 100 clamped to 0..1, so an
// attribute above 100 fills its bar and none drains it below empty.
float GetGunAttrRatioD(int32_t value);
float GetGunAttrRatioE(int32_t value);
float GetPercentRatio(int32_t value);
