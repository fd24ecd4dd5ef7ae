/*
 * Works out what a level up yields and later checks the skills a client claims against that
 * result. Compute runs over the materials once for the sums, with AddPartRefunds adding what gun
 * materials give back, and then lets MergeSkills build the skill map and the list of tied second
 * values. AcceptsSkills reads those two, so it only makes sense on a plan that Compute has filled.
 */
#include "server/records/CLevelUpPlan.h"

#include <json-c/json.h>

#include <algorithm>

#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "net/wire/ApiNames.h"
#include "server/records/RecordFields.h"

namespace Record = ApiNames::Record;

// Starts from a blank plan, so the sums of an earlier call do not leak into this one.
void CLevelUpPlan::Compute(const CEquipRecord& object, const std::vector<CEquipRecord>& materials,
                           const CTableMng& tables, int64_t now) {
  *this = CLevelUpPlan();
  price = GetEquipmentAddLvlPrice(object.Level(), static_cast<int32_t>(materials.size()));
  // A piece has two neighbouring upgrade types, a gun from kTypeDamage on and any other piece from
  // kTypeDefence on. Both get an entry of 0 here, so they are in the map even without materials.
  const int first = object.IsGun() ? ApiNames::Upgrade::kTypeDamage : ApiNames::Upgrade::kTypeDefence;
  for (int type = first; type <= first + 1; ++type) chances[type] = 0;
  for (const CEquipRecord& material : materials) {
    experience += GetEquipmentAddLvlExp(material.Level());
    if (material.IsGun()) AddPartRefunds(material, tables, now);
    for (int type = first; type <= first + 1; ++type) {
      chances[type] += GetUpgradeResourceHeight(material.Count(type), object.Count(type));
    }
  }
  MergeSkills(object, materials);
}

void CLevelUpPlan::AddPartRefunds(const CEquipRecord& material, const CTableMng& tables, int64_t now) {
  json_object* parts = RecordFields::List(material.Entry(), Record::kGunPartList);
  for (size_t i = 0; parts != nullptr && i < json_object_array_length(parts); ++i) {
    json_object* part = json_object_array_get_idx(parts, i);
    if (!json_object_is_type(part, json_type_object)) continue;
    // A part without an expiry reads as 0 and so has no time left, which means that it gives no
    // refund, just like a part that has run out.
    const int64_t left = RecordFields::Int(part, Record::kExpiryTime, 0) - now;
    const int64_t id = RecordFields::Int(part, Record::kRid, -1);
    SMerchandiseDesc row;
    // The order of the tests matters: the id is known to fit an int before the cast, and the row
    // is read only after the table lookup has filled it.
    if (left < 1 || id < 1 || id > INT32_MAX || FillMerchandiseDesc(&tables, static_cast<int>(id), &row) != kTableOk)
      continue;
    const int32_t seconds = static_cast<int32_t>(RecordFields::Clamp32(left));
    // A row with both columns set is refunded in credits only; a row with neither gives nothing.
    if (row.m_nColumn8 >= 1) {
      refundCredits += GetRetrieveModifyPrice(row.m_nColumn8, seconds, row.m_nLicenceValue);
    } else if (row.m_nColumn7 >= 1) {
      refundCoins += GetRetrieveModifyPrice(row.m_nColumn7, seconds, row.m_nLicenceValue);
    }
  }
}

// Keeps the best first value offered per skill type. Offers of 10/60, 12/30 and 12/90 for one type
// leave 12/30 in the map and 30 and 90 as its tied second values.
void CLevelUpPlan::MergeSkills(const CEquipRecord& object, const std::vector<CEquipRecord>& materials) {
  const std::vector<CEquipRecord::SSkill> own = object.Skills();
  auto ownValue = [&own](int32_t type, int32_t* value1) {
    for (const CEquipRecord::SSkill& skill : own) {
      if (skill.type == type) {
        *value1 = skill.value1;
        return true;
      }
    }
    return false;
  };
  for (const CEquipRecord& material : materials) {
    for (const CEquipRecord::SSkill& skill : material.Skills()) {
      int32_t mine = 0;
      // Only an offer below the piece's own value is dropped; an equal one stays, since its second
      // value may differ.
      if (ownValue(skill.type, &mine) && mine > skill.value1) continue;
      auto found = skills.find(skill.type);
      // Strictly larger, so among equal offers the earliest material wins. A better offer also
      // restarts the tied list, as the old second values belong to a beaten first value.
      if (found == skills.end() || skill.value1 > found->second.value1) {
        skills[skill.type] = {skill.value1, skill.value2};
        m_TiedSeconds[skill.type] = {skill.value2};
      } else if (skill.value1 == found->second.value1) {
        m_TiedSeconds[skill.type].push_back(skill.value2);
      }
    }
  }
  // A piece with five skills only strengthens the ones it has.
  if (own.size() < 5) return;
  // Erasing yields the next iterator, so the loop must not advance by itself. Tied values of
  // erased types stay behind unread, because AcceptsSkills looks up only types still in the map.
  for (auto it = skills.begin(); it != skills.end();) {
    int32_t mine = 0;
    it = ownValue(it->first, &mine) ? std::next(it) : skills.erase(it);
  }
}

bool CLevelUpPlan::AcceptsSkills(const std::map<int32_t, SSkillValues>& sent) const {
  // Equal sizes plus every planned type being found in the request mean that the request holds no
  // extra type.
  if (sent.size() != skills.size()) return false;
  for (const auto& skill : skills) {
    auto asked = sent.find(skill.first);
    if (asked == sent.end() || asked->second.value1 != skill.second.value1) return false;
    auto tied = m_TiedSeconds.find(skill.first);
    if (tied == m_TiedSeconds.end() ||
        std::find(tied->second.begin(), tied->second.end(), asked->second.value2) == tied->second.end()) {
      return false;
    }
  }
  return true;
}
