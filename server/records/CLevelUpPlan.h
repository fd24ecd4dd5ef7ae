#pragma once
// What a level up of one piece by its materials gives and costs, computed
// from the stored record as the level-up screens compute it: the player
// experience of the materials' levels, the coin price of the piece's level
// and the material count, the refund of the materials' timed gun parts, the
// skills the piece receives, and the chances (per cent) of one more upgrade
// step per attribute. Call inside a formula scope.
#include <cstdint>
#include <map>
#include <vector>

#include "server/records/CEquipRecord.h"

class CTableMng;
struct json_object;

class CLevelUpPlan {
 public:
  struct SSkillValues {
    int32_t value1 = 0;
    int32_t value2 = 0;
    bool operator==(const SSkillValues& other) const { return value1 == other.value1 && value2 == other.value2; }
  };

  // `materials` are open pieces of the record, in ascending id order.
  void Compute(const CEquipRecord& object, const std::vector<CEquipRecord>& materials, const CTableMng& tables,
               int64_t now);

  int64_t experience = 0;
  int64_t price = 0;
  int64_t refundCoins = 0;
  int64_t refundCredits = 0;
  // Skill type to its values: the first best offer in id order.
  std::map<int32_t, SSkillValues> skills;
  // The client takes the first best offer in the order of its slots, which
  // the request does not carry: the same types and first values, each
  // second value one of a best offer's.
  bool AcceptsSkills(const std::map<int32_t, SSkillValues>& sent) const;
  // Upgrade type (1 to 4) to its chance in per cent.
  std::map<int, int32_t> chances;

 private:
  void AddPartRefunds(const CEquipRecord& material, const CTableMng& tables, int64_t now);
  void MergeSkills(const CEquipRecord& object, const std::vector<CEquipRecord>& materials);

  // Skill type to the second values of the offers that tie its best.
  std::map<int32_t, std::vector<int32_t>> m_TiedSeconds;
};
