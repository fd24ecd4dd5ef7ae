#pragma once
// The part block of a gun: the three installed parts, one per modification
// slot, whose multipliers change the gun's attributes, and five integers
// kept and transmitted as they are. It travels in game messages as eight
// little-endian 32-bit integers: the five integers, then the part ids of
// groups 1, 2 and 3.
#include <cstdint>

#include "GameSystem/src/tables/weapons/SGunPartsDesc.h"

class CSerializer;
class CTableMng;
struct SGunDesc;

struct SGunPartsInfo {
  static constexpr int kGroupCount = 3;
  static constexpr int kValueCount = 5;
  static constexpr int kMultiplierCount = 5;

  SGunPartsInfo() { Reset(); }
  // The three groups empty, then 0, 100, 0, 33, 33.
  void Reset();
  static void ResetPart(SGunPartsDesc* part) { *part = SGunPartsDesc(); }

  // The group from the part row of the merchandise's item; reset when there
  // is none. The tables default to the records' tables.
  void SetPart1(int32_t merchandiseId, const CTableMng* tables = nullptr) { SetPartByMerchandise(0, merchandiseId, tables); }
  void SetPart2(int32_t merchandiseId, const CTableMng* tables = nullptr) { SetPartByMerchandise(1, merchandiseId, tables); }
  void SetPart3(int32_t merchandiseId, const CTableMng* tables = nullptr) { SetPartByMerchandise(2, merchandiseId, tables); }
  // The group from the "GunParts.txt" row of the part id; -1 or a part
  // without a row resets it.
  void SetPartById(int group, int32_t partId, const CTableMng* tables = nullptr);

  bool HasPart1() const { return m_aParts[0].m_nPartID != -1; }
  bool HasPart2() const { return m_aParts[1].m_nPartID != -1; }
  bool HasAnyPart() const { return HasPart1() || HasPart2() || m_aParts[2].m_nPartID != -1; }
  int32_t GetPart1Id() const { return m_aParts[0].m_nPartID; }
  int32_t GetPart2Id() const { return m_aParts[1].m_nPartID; }
  int32_t GetPart3Id() const { return m_aParts[2].m_nPartID; }
  int32_t GetPart1SlotValue() const { return m_aParts[0].m_nCol6; }
  int32_t GetPart3Extra() const { return m_aParts[2].m_nCol10; }
  int GetPart3Flag() const { return m_aParts[2].m_nSlotKind == 1 || m_aParts[2].m_nCol6 == 1 ? 1 : 0; }

  // The product of the three groups' k-th multiplier, in the row's order:
  // fire rate, recoil, move speed, spread, damage.
  float GetPartMultiplier1() const { return Multiplier(0); }
  float GetPartMultiplier2() const { return Multiplier(1); }
  float GetPartMultiplier3() const { return Multiplier(2); }
  float GetPartMultiplier4() const { return Multiplier(3); }
  float GetPartMultiplier5() const { return Multiplier(4); }
  float Multiplier(int k) const;

  // Group 1's value when a part is installed and it is above 0, else the
  // gun's.
  float GetPart1Float(const SGunDesc& gun) const;
  // Group 2's clip size when a part is installed and it is not 0, else the
  // gun's clip capacity.
  int32_t GetPart2Int(const SGunDesc& gun) const;
  // The reserve scaled by group 2's clip size over the gun's clip capacity
  // when both are set and a part is in group 2; else the gun's reserve.
  int32_t GetPart2ScaledValue(const SGunDesc& gun) const;

  // The wire form both ways. Reading takes the five integers, then each
  // part id (a missing one counts as -1) and fills its group from it.
  void Serialize(CSerializer& serializer, const CTableMng* tables = nullptr);

  SGunPartsDesc m_aParts[kGroupCount];
  int32_t m_anValues[kValueCount];

 private:
  void SetPartByMerchandise(int group, int32_t merchandiseId, const CTableMng* tables);
};
