/*
 * Turns one row of the monster table into a description record and answers two single-cell
 * questions about a monster. FillMonsterDesc first makes sure the row exists, then reads the cells
 * through CMonsterRow, which binds the table and the key. Lengths become world units, angles
 * radians and names hashes on the way, and some values are clamped. The helpers for sight, melee
 * and animations fill parts of the same local record, which is moved to the caller only when
 * complete.
 */
#include "ai/monster/MonsterDescReaders.h"

#include <algorithm>

#include "GameSystem/src/config/WorldUnits.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/tables/levels/MonsterTableReaders.h"
#include "GameSystem/src/tables/TableLookup.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "VoEngine/src/core/VoHashName.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRadiansPerDegree = kPi / 180.0f;

// The cells of one row.
class CMonsterRow {
 public:
  // Borrows the tables, so a row must not outlive them. It does not check the key; HasRow has to
  // be asked first.
  CMonsterRow(const CTableMng* tables, int32_t id) : m_pTables(tables), m_uKey(static_cast<uint32_t>(id)) {}

  int32_t Int(int col) const { return m_pTables->GetIntByKey(kMonstersTableName, 0, m_uKey, col); }
  float Float(int col) const { return m_pTables->GetFloatByKey(kMonstersTableName, 0, m_uKey, col); }
  float Length(int col) const { return Float(col) * kWorldUnitsPerMetre; }
  const char* Text(int col) const { return m_pTables->GetStringByKey(kMonstersTableName, 0, m_uKey, col); }
  std::string String(int col) const {
    // Building a std::string from a null pointer is undefined, so an absent cell becomes an empty
    // string.
    const char* text = Text(col);
    return text != nullptr ? std::string(text) : std::string();
  }
  // A name's hash; none for an empty or absent cell.
  uint32_t Name(int col) const {
    const char* text = Text(col);
    return text != nullptr && text[0] != '\0' ? Engine::HashName(text) : SMonsterDesc::kNoName;
  }
  // Keeps chances usable as percentages: a cell of 130 reads as 100, one of -5 as 0.
  int32_t Percent(int col) const { return std::clamp(Int(col), 0, 100); }

  // Three (name, weight) pairs from col on; a pair with an empty name is
  // left out, but for the first `keepEmpty` pairs whose cell exists.
  void Pairs(int col, int keepEmpty, std::vector<SMonsterDesc::SWeightedName>* list) const {
    // The column moves on in the loop header, so a skipped pair does not shift the later ones:
    // from column 33 the names are always at 33, 35 and 37 and the weights at 34, 36 and 38.
    for (int pair = 0; pair < 3; ++pair, col += 2) {
      const char* text = Text(col);
      if (text == nullptr) continue;
      if (text[0] == '\0' && pair >= keepEmpty) continue;
      list->push_back({Engine::HashName(text), Int(col + 1)});
    }
  }

 private:
  const CTableMng* m_pTables;
  uint32_t m_uKey;
};

bool HasRow(const CTableMng* tables, int32_t id) {
  if (id < 1 || FindTable(tables, kMonstersTableName) == nullptr) return false;
  // Column 0 repeats the id. Comparing it with the key tells a real row from whatever number the
  // getter gives for an absent one.
  return tables->GetIntByKey(kMonstersTableName, 0, static_cast<uint32_t>(id), 0) == id;
}

void ReadSight(const CMonsterRow& row, SMonsterDesc::SSight* sight) {
  sight->m_nMode = row.Int(65);
  // The near distance stays above zero and the far one is never below it: 10 m and 5 m in the row
  // both end up as 640 units.
  sight->m_fNearDistance = std::max(row.Length(66), 0.0001f);
  sight->m_fFarDistance = std::max(row.Length(67), sight->m_fNearDistance);
  sight->m_fViewAngle = std::clamp(row.Float(68), 0.001f, 360.0f) * kRadiansPerDegree;
}

void ReadMelee(const CMonsterRow& row, SMonsterDesc::SMelee* melee) {
  const float range = row.Length(11);
  // -1 marks a range that is not set. The square gets the same mark, since squaring -1 would turn
  // it into a valid looking 1. A cell of 1.8 m gives 115.2 and 13271.04.
  melee->m_fRange = range > 0.0f ? range : -1.0f;
  melee->m_fRangeSq = range > 0.0f ? range * range : -1.0f;
  const float angle = row.Float(12);
  // The row holds the whole angle, the record half of it: 90 degrees become 0.785 radians to
  // either side.
  melee->m_fHalfAngle = angle > 0.0f ? angle * kRadiansPerDegree * 0.5f : -1.0f;
  melee->m_fTopHeight = row.Length(13);
  melee->m_fBottomHeight = row.Length(14);
  melee->m_fHitDelay = row.Float(15);
  melee->m_fAttackTime = row.Float(16);
  melee->m_nDamage = row.Int(17);
  melee->m_nValue = row.Int(18);
  melee->m_nKind = row.Int(19);
  row.Pairs(20, 0, &melee->m_Animations);
}

void ReadAnimations(const CMonsterRow& row, SMonsterDesc* desc) {
  desc->m_uFireAnimation = row.Name(28);
  desc->m_uHitAnimation1 = row.Name(31);
  desc->m_uHitAnimation2 = row.Name(32);
  // The first two pairs stay in the list even with an empty name, so their weights still count.
  // Such an entry holds the hash of the empty string, not kNoName.
  row.Pairs(33, 2, &desc->m_DeathAnimations);
  desc->m_uHeadShotDeathAnimation = row.Name(39);
  row.Pairs(40, 0, &desc->m_IdleAnimations);
  desc->m_uWalkAnimation = row.Name(46);
  desc->m_uRunAnimation = row.Name(47);
  desc->m_fWalkAnimationDistance = row.Length(56);
  desc->m_fRunAnimationDistance = row.Length(57);
  desc->m_strSpawnSound = row.String(48);
  // Two groups of three columns, starting at 49 and 52: name, interval, weight. Groups without a
  // name are left out.
  for (int col = 49; col <= 52; col += 3) {
    const char* name = row.Text(col);
    if (name == nullptr || name[0] == '\0') continue;
    // The weight column is kept as a float by the table.
    desc->m_AmbientSounds.push_back({name, row.Float(col + 1), static_cast<int32_t>(row.Float(col + 2))});
  }
}

}  // namespace

int32_t FillMonsterDesc(const CTableMng* tables, int32_t id, SMonsterDesc* desc) {
  if (desc == nullptr || !HasRow(tables, id)) return kTableFail;
  const CMonsterRow row(tables, id);
  // Starts from the struct's defaults and is filled apart from the caller's record.
  SMonsterDesc read;
  read.m_nId = id;
  read.m_strActorFile = row.String(2);
  read.m_nValueA = row.Int(3);
  read.m_nMonsterType = row.Int(4);
  read.m_fHP = row.Float(5);
  read.m_nMovementKind = row.Int(6);
  read.m_fWalkSpeed = row.Float(7);
  read.m_fRunSpeed = row.Length(8);
  // The table gives degrees a second: 360 becomes 6.283.
  read.m_fTurnRate = row.Float(9) * kRadiansPerDegree;
  read.m_fValueF = row.Float(73);
  read.m_strTurretActorFile = row.String(74);
  read.m_nRetaliateChance = row.Percent(62);
  read.m_nAccuracy = row.Percent(63);
  read.m_nValueE = row.Int(64);
  read.m_fReactionDelay[0] = row.Float(75);
  read.m_fReactionDelay[1] = row.Float(76);
  read.m_nHeadShotChance = row.Int(77);
  read.m_nStrafeSwitch = row.Int(79);
  read.m_nCrouchSwitch = row.Int(80);
  const float stroll = row.Length(78);
  read.m_fStrollRadiusSq = stroll * stroll;
  read.m_fLifetime = row.Float(81);
  read.m_nInstantVanish = row.Int(82);
  ReadSight(row, &read.m_Sight);
  read.m_nValueB = row.Int(10);
  ReadMelee(row, &read.m_Melee);
  read.m_nWeaponEquipId = row.Int(26);
  read.m_nWeaponDamage = row.Int(27);
  read.m_nLevel = row.Int(71);
  read.m_nDefence = row.Int(72);
  read.m_nDropSwitch = row.Int(83);
  read.m_nValueG = row.Int(84);
  read.m_nValueH = row.Int(85);
  read.m_nTargetMode = row.Int(30);
  read.m_nValueC = row.Int(29);
  ReadAnimations(row, &read);
  read.m_nKillScore = row.Int(55);
  read.m_fHitReactionTime = row.Float(58);
  read.m_uHeadBloodEffect = row.Name(59);
  read.m_uBodyBloodEffect = row.Name(60);
  read.m_nExactAimPoints = row.Int(61);
  read.m_fCapsuleRadius = row.Length(69);
  read.m_fCapsuleHeight = row.Length(70);
  *desc = std::move(read);
  return kTableOk;
}

int32_t GetMonsterTypeById(const CTableMng* tables, int32_t id) {
  int32_t type = -1;
  // The condition is evaluated before either result is picked, so type already holds the cell when
  // it is returned.
  return id >= 1 && ReadMonsterColumn4(tables, id, &type) == kTableOk ? type : -1;
}

int32_t GetMonsterScore(const CTableMng* tables, int32_t id) {
  // Without this check an absent row would hand out whatever the getter falls back to as a score.
  if (!HasRow(tables, id)) return 0;
  return tables->GetIntByKey(kMonstersTableName, 0, static_cast<uint32_t>(id), 55);
}

// 1234 splits into id 123 and sub-level 4. Either output may be null when the caller needs just
// the other. Negative ids are refused because % would give a negative sub-level: -13 % 10 is -3.
bool SplitMonsterId(int32_t compoundId, int32_t* id, int32_t* subLevel) {
  if (compoundId < 0) return false;
  if (id != nullptr) *id = compoundId / 10;
  if (subLevel != nullptr) *subLevel = compoundId % 10;
  return true;
}
