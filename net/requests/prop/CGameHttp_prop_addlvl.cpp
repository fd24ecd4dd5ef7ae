/*
 * Sends a level-up that uses up pieces to improve another, and writes the server's outcome into
 * the player's record. The object, materials and proposed figures are set beforehand and turned
 * into the request's lists. On the reply the materials leave the bags and the record first, then
 * the object gets its level, skills and drawn upgrades. The object and materials are read again at
 * that point, so they must stay as sent until the reply is applied.
 */
#include "net/requests/prop/CGameHttp_prop_addlvl.h"

#include <algorithm>
#include <cstdint>

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/hooks/GameFlowHooks.h"
#include "net/requests/CReplyFieldReader.h"
#include "net/requests/CReplyValues.h"
#include "net/wire/CWireWriter.h"

namespace Upgrade = ApiNames::Upgrade;

namespace {

// Skill types a piece can carry at most, with room to spare.
constexpr unsigned int kMaxReplySkills = 64;

// Adds in 64 bits and clamps, so a counter at 2147483647 stays there instead of overflowing.
int32_t Sum(int32_t a, int64_t b) { return static_cast<int32_t>(std::clamp<int64_t>(a + b, INT32_MIN, INT32_MAX)); }

// One drawn step: the new values hold at once, the ones in force before
// become the last ones, and the attribute counts one upgrade more.
void ApplyStep(SWebSavePlayerData* mine, int32_t userPropId, int32_t type, int32_t value1, int32_t value2) {
  // The id is tried as a gun first and as armor only when no gun has it. A type that does not fit
  // the piece found changes nothing.
  if (SWebSaveGunInfo* gun = mine->FindGun(userPropId)) {
    if (type == Upgrade::kTypeDamage) {
      int32_t pve = 0;
      int32_t pvp = 0;
      // The values in force must be read before the new ones are set. With 40 in force and a step
      // to 45, the last value becomes 40 and the new one 45. Damage alone uses both values of a
      // step: the first for PVE, the second for PVP.
      gun->GetDamage(&pve, &pvp);
      gun->m_LastDamagePVE.Set(pve);
      gun->m_LastDamagePVP.Set(pvp);
      gun->m_DamagePVE.Set(value1);
      gun->m_DamagePVP.Set(value2);
      gun->m_nDamageUpgrades = Sum(gun->m_nDamageUpgrades, 1);
    } else if (type == Upgrade::kTypeRateOfFire) {
      gun->m_LastROF.Set(gun->GetROF());
      gun->m_ROF.Set(value1);
      gun->m_nROFUpgrades = Sum(gun->m_nROFUpgrades, 1);
    }
  } else if (SWebSaveArmorInfo* armor = mine->FindArmor(userPropId)) {
    if (type == Upgrade::kTypeDefence) {
      armor->m_LastDefence.Set(armor->GetDefenceInForce());
      armor->m_Defence.Set(value1);
      armor->m_nDefenceUpgrades = Sum(armor->m_nDefenceUpgrades, 1);
    } else if (type == Upgrade::kTypeMoveSpeed) {
      armor->m_LastMoveSpeed.Set(armor->GetMoveSpeedInForce());
      armor->m_MoveSpeed.Set(value1);
      armor->m_nMoveSpeedUpgrades = Sum(armor->m_nMoveSpeedUpgrades, 1);
    }
  }
}

}  // namespace

// Clears only what is to be asked. The last reply's drawn upgrades and gained experience stay
// until the next reply is applied.
void CGameHttp_prop_addlvl::Reset() {
  m_nObject = 0;
  m_Materials.clear();
  m_Skills.clear();
  m_Upgrades.clear();
  m_nExp = 0;
  m_nRefundCoins = 0;
  m_nRefundCredits = 0;
  m_nCost = 0;
}

bool CGameHttp_prop_addlvl::Request() {
  // Refused before the base shows the waiting overlay, so no overlay is left without a request to
  // end it.
  if (m_nObject < 1 || m_Materials.empty()) return false;
  return CArmoryRequest::Request();
}

void CGameHttp_prop_addlvl::FillFields(CWireWriter& fields) {
  CWireWriter destroy = CWireWriter::Array();
  // Each material becomes an object of its own holding just the id. The temporary writer lives
  // until the end of the statement, so it can be moved from here.
  for (int32_t material : m_Materials) destroy.AppendValue(std::move(CWireWriter().SetInt(Upgrade::kUserPropId, material)));
  CWireWriter skills = CWireWriter::Array();
  for (const auto& skill : m_Skills) {
    skills.AppendValue(std::move(CWireWriter()
                                     .SetInt(Upgrade::kSkillType, skill.second.m_nType)
                                     .SetInt(Upgrade::kSkillVal1, skill.second.m_nValue1)
                                     .SetInt(Upgrade::kSkillVal2, skill.second.m_nValue2)));
  }
  CWireWriter upgrades = CWireWriter::Array();
  for (const auto& upgrade : m_Upgrades) {
    upgrades.AppendValue(std::move(CWireWriter()
                                       .SetInt(Upgrade::kUpgradeType, upgrade.second.m_nType)
                                       .SetInt(Upgrade::kUpgradeVal1, upgrade.second.m_nValue1)
                                       .SetInt(Upgrade::kUpgradeVal2, upgrade.second.m_nValue2)));
  }
  // The three lists go out even when empty, as arrays without entries.
  fields.SetInt(Upgrade::kUserPropId, m_nObject)
      .SetValue(Upgrade::kDestroyList, std::move(destroy))
      .SetValue(Upgrade::kSkillList, std::move(skills))
      .SetValue(Upgrade::kStrengthenList, std::move(upgrades))
      .SetInt(Upgrade::kGetExp, m_nExp)
      .SetInt(Upgrade::kRecoverGold, m_nRefundCoins)
      .SetInt(Upgrade::kRecoverPoint, m_nRefundCredits)
      .SetInt(Upgrade::kUseGold, m_nCost);
}

void CGameHttp_prop_addlvl::ApplyResponse(cocos2d::CCDictionary* reply) {
  // Cleared before the record is looked up, so an earlier reply's results never pass for this
  // one's, even without a record.
  m_Drawn.clear();
  m_nGotExp = 0;
  SWebSavePlayerData* mine = MyRecord();
  if (mine == nullptr) return;
  // The server's figures stand; what was sent was only asked for. Coins
  // and credits follow the reply's balances in the base.
  CReplyFieldReader answer(reply, GetPath());
  int64_t experience = 0;
  int32_t level = 0;
  answer.Int32(Upgrade::kGetExp, &m_nGotExp);
  // Experience may be 0 but a level starts at 1; a figure below that, or a missing one, leaves the
  // record's own.
  if (answer.Int64(Upgrade::kExp, &experience) && experience >= 0) mine->m_Role.SetExp(experience);
  if (answer.Int32(Upgrade::kLevel, &level) && level >= 1) mine->m_Role.SetLevel(level);
  for (int32_t material : m_Materials) {
    // A bag that wore the material is left with the slot empty, as the
    // server left it.
    for (auto& bag : mine->m_Bags) {
      // Pointers to the slots let one loop both compare and empty them. No early exit, so a
      // material worn in several bags is taken out of each.
      for (int32_t* slot : {&bag.second.m_nMasterGun, &bag.second.m_nSlaveGun, &bag.second.m_nHelmet,
                            &bag.second.m_nVest, &bag.second.m_nShoes}) {
        if (*slot == material) *slot = ApiNames::Player::kEmptySlot;
      }
    }
    // A result of 0 means no gun was removed, so the id is then tried as armor.
    if (mine->RemoveGun(material) == 0) mine->RemoveArmor(material);
  }
  // Looked up after the removals, so none of them can invalidate the pointer.
  SWebSaveEquipBaseInfo* object = mine->FindGun(m_nObject);
  if (object == nullptr) object = mine->FindArmor(m_nObject);
  if (object != nullptr) {
    int32_t objectLevel = 0;
    if (answer.Int32(Upgrade::kObjectLevel, &objectLevel) && objectLevel >= 1) object->SetLevel(objectLevel);
    CReplyFieldReader::ForEachEntry(CReplyValues::Array(reply, Upgrade::kSkillList), Upgrade::kSkillList,
                                    kMaxReplySkills, [&](const CReplyFieldReader& skill) {
                                      int32_t type = 0;
                                      int32_t value1 = 0;
                                      int32_t value2 = 0;
                                      // The type and first value are required and an entry without
                                      // them is skipped. The second is optional: type 3 with only
                                      // a first value of 12 is set as 3, 12, 0.
                                      if (!skill.Int32(Upgrade::kSkillType, &type) ||
                                          !skill.Int32(Upgrade::kSkillVal1, &value1)) {
                                        return;
                                      }
                                      skill.Int32(Upgrade::kSkillVal2, &value2);
                                      object->SetSkill(type, value1, value2);
                                    });
    CReplyFieldReader::ForEachEntry(CReplyValues::Array(reply, Upgrade::kStrengthenList), Upgrade::kStrengthenList,
                                    Upgrade::kMaxMaterials, [&](const CReplyFieldReader& step) {
                                      int32_t type = 0;
                                      int32_t value1 = 0;
                                      int32_t value2 = 0;
                                      if (!step.Int32(Upgrade::kUpgradeType, &type) ||
                                          !step.Int32(Upgrade::kUpgradeVal1, &value1)) {
                                        return;
                                      }
                                      step.Int32(Upgrade::kUpgradeVal2, &value2);
                                      // Steps are applied in the reply's order, so a second one of
                                      // the same type takes the first one's result as its last
                                      // value.
                                      ApplyStep(mine, m_nObject, type, value1, value2);
                                      // Kept by type for the result: with two steps of one type
                                      // the later replaces the earlier here, though the record has
                                      // counted both.
                                      m_Drawn[type] = {type, value1, value2};
                                    });
  }
  // Done even when the object was not found, since the player's level and experience may have
  // changed.
  NotifyUI_RefreshPlayerBar();
}
