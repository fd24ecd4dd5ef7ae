#pragma once
// One gun or armour piece of a stored player record with what upgrades,
// repair and level-up read and change: the table row and values it started
// from, its stored values, upgrade counts, level and skills. Attributes go
// by their upgrade type (1 damage, its second value the PVP damage; 2 rate
// of fire; 3 defence; 4 move speed), as both sides name them.
#include <cstdint>
#include <vector>

#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"

class CTableMng;
struct json_object;

class CEquipRecord {
 public:
  struct SSkill {
    int32_t type = 0;
    int32_t value1 = 0;
    int32_t value2 = 0;
  };

  // The piece with the id in "gun_list", else in "armor_list", with its
  // merchandise row and base values; false when there is none or its
  // merchandise row does not read.
  bool Open(json_object* record, int64_t userPropId, const CTableMng& tables);
  bool IsGun() const { return m_bGun; }
  json_object* Entry() const { return m_pEntry; }
  int64_t UserPropId() const { return m_nUserPropId; }
  const SMerchandiseDesc& Row() const { return m_Row; }
  // "mup_lvl", at least 1.
  int32_t Level() const;
  void SetLevel(int32_t level);
  // 1 and 2 for a gun, 3 and 4 for armour.
  bool HasType(int type) const;
  int32_t Count(int type) const;
  int32_t Base(int type, bool second = false) const;
  // While the piece's upgrade of this type is frozen its last values are
  // in force.
  void SetFrozenType(int type) { m_nFrozenType = type; }
  // The value in force: the base before any upgrade or without a stored
  // value, the last value while frozen, else the stored value.
  int32_t InForce(int type, bool second = false) const;
  // What the upgrade screens show and price from: an armour piece's value
  // in force times its level factor (the base when that comes to nothing),
  // a gun's value in force. Call inside a formula scope.
  int32_t Shown(int type) const;
  // The type's count and values; keepLast first stores the values in force
  // as the last ones.
  void SetUpgrade(int type, int32_t count, int32_t value1, int32_t value2, bool keepLast);
  // The row's skills, then the stored ones over them, in that order.
  std::vector<SSkill> Skills() const;
  void SetSkill(const SSkill& skill);
  // In one of the record's bags.
  bool IsEquipped(json_object* record) const;
  // Every bag slot that holds the piece becomes empty.
  void TakeOffEverywhere(json_object* record) const;
  // Takes the piece's entry out of its list.
  void RemoveFrom(json_object* record) const;

 private:
  void ReadBase(const CTableMng& tables);

  json_object* m_pEntry = nullptr;
  int64_t m_nUserPropId = 0;
  bool m_bGun = false;
  SMerchandiseDesc m_Row;
  int32_t m_anBase[3] = {0, 0, 0};  // first value, second value (PVP damage), rate of fire or move speed
  std::vector<SSkill> m_RowSkills;
  int m_nFrozenType = 0;
};
