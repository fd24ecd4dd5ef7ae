/*
 * Reads gun, gun-modification and gun-part rows into their descriptions, and single gun cells for
 * callers that need just one value. A gun row mixes fixed columns with lists: fire modes, points
 * and skills are cleared and rebuilt on each read, so a desc can be reused. GetGunDescById adds an
 * id range check in front of FillGunDesc. The small helpers at the top read runs of neighbouring
 * columns, and the column types they rely on are set in CExcelGun.cpp and CExcelGunParts.cpp.
 */
#include "GameSystem/src/tables/weapons/GunRowReaders.h"

#include <cstring>

#include "GameSystem/src/config/WorldUnits.h"
#include "GameSystem/src/tables/CTableKeyRow.h"
#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "GameSystem/src/tables/weapons/SGunDesc.h"
#include "GameSystem/src/tables/weapons/SGunModifyDesc.h"
#include "GameSystem/src/tables/weapons/SGunPartsDesc.h"

namespace {

const char kGunTable[] = "GunData.txt";
const char kGunModifyTable[] = "GunModify.txt";
const char kGunPartsTable[] = "GunParts.txt";

// First column of each fire mode; the groups are 16 columns apart and share one layout.
constexpr int kFireModeColumns[] = {12, 28, 44};
constexpr int kPointCountCol = 73;
constexpr int kFirstPointCol = 74;
constexpr int kSkillCountCol = 237;
constexpr int kFirstSkillCol = 238;
// Skill ids at or above this are unknown to the game.
constexpr int32_t kSkillIdLimit = 33;

// All columns are offsets from the mode's first one: for the mode at 28, the rate is in 28, the
// sounds start at 32, the curve kind is in 36 and the curve values start at 37.
void ReadFireMode(const CTableKeyRow& row, int first, SGunFireMode* mode) {
  mode->m_fRate = row.Float(first);
  mode->m_fInterval = row.Float(first + 1);
  mode->m_nDamageBonus = row.Int(first + 2);
  mode->m_nModeType = row.Int(first + 3);
  for (int i = 0; i < SGunFireMode::kSoundCount; ++i) mode->m_anSounds[i] = row.TextHash(first + 4 + i);
  mode->m_nCurveKind = row.Int(first + 8);
  for (int i = 0; i < SGunFireMode::kCurveValueCount; ++i) mode->m_afCurve[i] = row.Float(first + 9 + i);
}

void ReadFloats(const CTableKeyRow& row, int first, int count, float* out) {
  for (int i = 0; i < count; ++i) out[i] = row.Float(first + i);
}

void ReadInts(const CTableKeyRow& row, int first, int count, int32_t* out) {
  for (int i = 0; i < count; ++i) out[i] = row.Int(first + i);
}

void ReadSkills(const CTableKeyRow& row, int32_t gunId, SGunDesc* desc, IDebugConsole* console) {
  // Cleared first, so a zero or refused count leaves no skills from an earlier gun.
  desc->m_Skills.clear();
  const int32_t count = row.Int(kSkillCountCol);
  if (count == 0) return;
  if (count < 1 || count > SGunDesc::kMaxSkills) {
    ConsolePrintf(console, 1, "Error: CExcelGun(), read a invalid nNumOfSkills(=%d) for ItemID(=%d)\n", count, gunId);
    return;
  }
  desc->m_Skills.assign(static_cast<size_t>(count), SGunSkill());
  for (int i = 0; i < count; ++i) {
    // A skill takes three columns, id and two values: skill 0 reads 238 to 240 and skill 1 reads
    // 241 to 243.
    const int col = kFirstSkillCol + 3 * i;
    SGunSkill& skill = desc->m_Skills[static_cast<size_t>(i)];
    const int32_t id = row.Int(col);
    if (id < kSkillIdLimit) {
      skill.m_nID = id;
      skill.m_nValue1 = row.Int(col + 1);
      skill.m_nValue2 = row.Int(col + 2);
    } else {
      // The slot stays in the list, marked -1, so the list keeps the length the row gives and
      // later skills keep their index.
      skill.m_nID = -1;
    }
  }
}

// The fallback is for id -1 and for a table that is not loaded. The key is not compared, so an id
// without a row yields the cell of the defaults row.
int32_t GunCell(const CTableMng* tables, int32_t gunId, int col, int32_t fallback) {
  if (gunId == -1) return fallback;
  CTableKeyRow row(tables, kGunTable, gunId);
  return row.HasTable() ? row.Int(col) : fallback;
}

}  // namespace

int32_t FillGunDesc(const CTableMng* tables, int32_t gunId, SGunDesc* desc, IDebugConsole* console) {
  if (gunId == -1 || desc == nullptr) return kTableInvalidArgument;
  CTableKeyRow row(tables, kGunTable, gunId);
  if (!row.HasTable()) return kTableFail;
  // A key no row holds would read the defaults row as this gun.
  if (!row.KeyMatches()) return kTableFail;

  desc->m_nGunID = row.Int(0);
  ReadInts(row, 2, 3, desc->m_anIdentity);
  desc->m_nIconID = row.Int(5);
  desc->m_fIdentityValue = row.Float(7);
  desc->m_nGunType = row.Int(8);
  row.CopyText(6, desc->m_szModelName, sizeof(desc->m_szModelName), "unknown");
  desc->m_nClipCapacity = row.Int(9);
  desc->m_fIdentityValue2 = row.Float(10);
  desc->m_nBulletID = row.Int(11);

  // Modes 2 and 3 exist only when their rate is not negative; each is read
  // over the previous one.
  desc->m_FireModes.clear();
  SGunFireMode mode;
  for (int first : kFireModeColumns) {
    // The first mode is exempt from the test, so a gun has at least one mode even when its rate is
    // negative.
    if (first != kFireModeColumns[0] && row.Float(first) < 0.0f) continue;
    ReadFireMode(row, first, &mode);
    desc->m_FireModes.push_back(mode);
  }

  ReadFloats(row, 60, 6, desc->m_afCol60);
  desc->m_nCol66 = row.Int(66);
  ReadFloats(row, 67, 2, desc->m_afCol67);
  desc->m_nCol69 = row.Int(69);
  desc->m_fCol70 = row.Float(70);
  desc->m_nReserveCapacity = row.Int(71);
  desc->m_fCol72 = row.Float(72);

  // The row has room for four points; a larger count would read the
  // columns after them.
  desc->m_Points.clear();
  int32_t points = row.Int(kPointCountCol);
  if (points > SGunDesc::kMaxPoints) points = SGunDesc::kMaxPoints;
  // A zero or negative count leaves the list empty. Point i starts at column 74 + 3 * i, so the
  // fourth ends at 85, just before the flags at 86.
  for (int i = 0; i < points; ++i) {
    const int col = kFirstPointCol + 3 * i;
    desc->m_Points.push_back(SGunPoint{row.Float(col), row.Float(col + 1), row.Float(col + 2)});
  }

  // Has to precede the first SetFlag: the flags are gathered from columns between 86 and 251, and
  // a later clear would wipe those already set.
  std::memset(desc->m_abyFlags, 0, sizeof(desc->m_abyFlags));
  desc->SetFlag(5, row.Int(86) != 0);
  desc->SetFlag(7, row.Int(87) != 0);
  desc->SetFlag(6, row.Int(88) != 0);
  desc->SetFlag(4, row.Int(89) != 0);
  // Only element 0 belongs to this read. The list is grown when empty so that the element exists,
  // and further elements are kept.
  if (desc->m_Ints.empty()) desc->m_Ints.push_back(-1);
  desc->m_Ints[0] = row.TextHash(90);
  const int kPairFlagBits[3] = {3, 2, 1};
  for (int i = 0; i < 3; ++i) {
    // Value and flag alternate: values in 91, 93 and 95, flags in 92, 94 and 96, going to bits 3,
    // 2 and 1. Column 96 is also kept as a number below.
    desc->m_anCol91[i] = row.Int(91 + 2 * i);
    desc->SetFlag(kPairFlagBits[i], row.Int(92 + 2 * i) != 0);
  }
  desc->m_nCol96 = row.Int(96);
  ReadFloats(row, 97, 9, desc->m_afCol97);
  for (int i = 0; i < 4; ++i) {
    // The blocks start at 106, 116, 126 and 136, each with one kind and nine floats, four and then
    // five.
    const int first = 106 + 10 * i;
    SGunValueBlock& block = desc->m_aBlocks[i];
    block.m_nKind = row.Int(first);
    ReadFloats(row, first + 1, 4, block.m_afFirst);
    ReadFloats(row, first + 5, 5, block.m_afSecond);
  }
  desc->m_nCol146 = row.Int(146);
  ReadFloats(row, 147, 4, desc->m_afCol147);
  // Column 150 is the last of the four just read and is kept a second time on its own.
  desc->m_fCol150 = desc->m_afCol147[3];
  for (int i = 0; i < 5; ++i) {
    ReadFloats(row, 151 + 5 * i, 5, desc->m_aafCol151[i]);
    // Both arrays start out with the same 25 values from columns 151 to 175.
    std::memcpy(desc->m_aafCol151Copy[i], desc->m_aafCol151[i], sizeof(desc->m_aafCol151[i]));
  }
  ReadFloats(row, 176, 2, desc->m_afCol176);
  for (int i = 0; i < 6; ++i) {
    ReadFloats(row, 178 + 4 * i, 4, desc->m_aafCol178[i]);
    // The companion repeats the fourth value of each group, which comes from columns 181, 185 and
    // so on up to 201.
    desc->m_afCol178Companion[i] = desc->m_aafCol178[i][3];
  }
  desc->m_nCol202 = row.Int(202);
  desc->m_nDamagePVE = row.Int(203);
  desc->m_nDamagePVP = row.Int(204);
  ReadFloats(row, 205, 4, desc->m_afCol205);
  ReadInts(row, 209, 4, desc->m_anCol209);
  desc->SetFlag(0, row.Int(213) != 0);
  desc->m_nCol214 = row.Int(214);
  desc->m_nNameHash215 = row.TextHash(215);
  desc->SetFlag(15, row.Int(216) != 0);
  ReadFloats(row, 217, 3, desc->m_afCol217);
  desc->m_nCol220 = row.Int(220);
  ReadFloats(row, 221, 2, desc->m_afCol221);
  ReadInts(row, 223, 9, desc->m_anCol223);
  for (int i = 0; i < 2; ++i) desc->m_afDistance232[i] = row.Float(232 + i) * kWorldUnitsPerMetre;
  desc->m_fCol234 = row.Float(234);
  // The cell is a percentage change: 0 gives a factor of 1, 10 gives 1.1 and -20 gives 0.8.
  desc->m_fMoveSpeedFactor = static_cast<float>(row.Int(235)) * 0.01f + 1.0f;
  desc->m_nCol236 = row.Int(236);
  desc->m_nCol236Copy = desc->m_nCol236;

  ReadSkills(row, gunId, desc, console);

  desc->m_nCol250 = row.Int(250);
  desc->SetFlag(14, row.Int(251) != 0);
  return kTableOk;
}

int32_t GetGunDescById(const CTableMng* tables, int32_t itemId, SGunDesc* desc, IDebugConsole* console) {
  // Unlike FillGunDesc, this reports id -1 and a null desc as kTableFail.
  if (itemId == -1 || desc == nullptr) return kTableFail;
  // The caller learns which item was asked for even when it is no gun.
  desc->m_nGunID = itemId;
  // Ids outside the gun range stop here without a table lookup, and only m_nGunID has been
  // written.
  if (itemId < kFirstGunID || itemId > kLastGunID) return kTableFail;
  return FillGunDesc(tables, itemId, desc, console);
}

int32_t FillGunModifyDesc(const CTableMng* tables, int32_t gunId, SGunModifyDesc* desc) {
  if (gunId == -1 || desc == nullptr) return kTableInvalidArgument;
  CTableKeyRow row(tables, kGunModifyTable, gunId);
  if (!row.HasTable()) return kTableFail;
  // The id is taken from the row that was read, not from the argument.
  desc->m_nGunID = row.Int(0);
  for (int slot = 0; slot < SGunModifyDesc::kSlotCount; ++slot) {
    // Each slot takes five columns, an open value and four part ids: slot 0 reads 2 to 6, slot 1
    // reads 7 to 11 and slot 2 reads 12 to 16.
    const int first = 2 + 5 * slot;
    desc->m_aSlots[slot].m_nOpen = row.Int(first);
    ReadInts(row, first + 1, 4, desc->m_aSlots[slot].m_anPartIDs);
  }
  return kTableOk;
}

int32_t FillGunPartsDesc(const CTableMng* tables, int32_t partId, SGunPartsDesc* desc) {
  // Part id 0 is refused as well as -1, while the gun readers refuse only -1.
  if (partId == 0 || partId == -1 || desc == nullptr) return kTableInvalidArgument;
  CTableKeyRow row(tables, kGunPartsTable, partId);
  if (!row.HasTable()) return kTableFail;
  // An id without a row counts as a bad argument here, where FillGunDesc returns kTableFail;
  // callers that compare codes have to allow for both.
  if (!row.KeyMatches()) return kTableInvalidArgument;
  desc->m_nPartID = row.Int(0);
  desc->m_nCol2 = row.Int(2);
  const int32_t partKind = row.Int(3);
  // A kind outside 0 to 2 is not stored, so the field keeps what desc held before the call; the
  // slot kind below works the same way with 0 to 3.
  if (partKind >= 0 && partKind <= 2) desc->m_nPartKind = partKind;
  desc->m_nCol4 = row.Int(4);
  const int32_t slotKind = row.Int(5);
  if (slotKind >= 0 && slotKind <= 3) desc->m_nSlotKind = slotKind;
  desc->m_nCol6 = row.Int(6);
  desc->m_nCol7 = row.Int(7);
  desc->m_fCol8 = row.Float(8);
  desc->m_nClipSize = row.Int(9);
  desc->m_nCol10 = row.Int(10);
  desc->m_fFireRateFactor = row.Float(11);
  desc->m_fRecoilFactor = row.Float(12);
  desc->m_fMoveSpeedFactor = row.Float(13);
  desc->m_fSpreadFactor = row.Float(14);
  desc->m_fDamageFactor = row.Float(15);
  return kTableOk;
}

// These share GunCell and differ in column and fallback: the icon and columns 9 and 71 fall back
// to 0, the type and column 2 to -1.
int32_t GetGunIconID(const CTableMng* tables, int32_t gunId) { return GunCell(tables, gunId, 5, 0); }
int32_t GetGunType(const CTableMng* tables, int32_t gunId) { return GunCell(tables, gunId, 8, -1); }
int32_t GetGunColumn2(const CTableMng* tables, int32_t gunId) { return GunCell(tables, gunId, 2, -1); }
int32_t GetGunColumn9(const CTableMng* tables, int32_t gunId) { return GunCell(tables, gunId, 9, 0); }
int32_t GetGunColumn71(const CTableMng* tables, int32_t gunId) { return GunCell(tables, gunId, 71, 0); }
