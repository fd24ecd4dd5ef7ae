/*
 * Copies a reply's record object into the player's save record. Read takes the object apart and
 * calls one reader per section, in an order later sections depend on. A list that is present
 * replaces the record's old list, while a missing list or section leaves the old data alone.
 * Within an entry, a missing key keeps the value the target already had. Tables pair reply keys
 * with members, so most plain fields need one table row and no code.
 */
#include "net/requests/CPlayerRecordReader.h"

#include <string>

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCDictionary.h"
#include "net/requests/CReplyFieldReader.h"
#include "net/wire/ApiNames.h"

using cocos2d::CCArray;
using cocos2d::CCDictionary;
namespace Record = ApiNames::Record;

namespace {

using Holder = Engine::CKeyData<int>;

// Calls read with every entry of the list that is an object, up to the cap.
template <class TRead>
void ForEachRecordEntry(const CCArray* list, const char* name, TRead read) {
  // The nested skill and gun part lists arrive here straight from Array without a null test, so
  // ForEachEntry has to accept a missing list.
  CReplyFieldReader::ForEachEntry(list, name, CPlayerRecordReader::kMaxListEntries, read);
}

// A holder is written through Set, not through a plain int pointer, so the number is read into a
// local first. Without the key the holder is left untouched.
void ReadHolder(const CReplyFieldReader& entry, const char* key, Holder* holder) {
  int32_t value = 0;
  if (entry.Int32(key, &value)) holder->Set(value);
}

template <class TRecord>
struct SIntKey {
  const char* key;
  // A pointer to member names a field without an object, so one static table serves every record
  // of the type.
  int32_t TRecord::*field;
};
template <class TRecord>
struct SHolderKey {
  const char* key;
  // Kept apart from SIntKey because holders need Set, which ReadHolder calls.
  Holder TRecord::*field;
};

// The table sizes are deduced, so both arguments must be real arrays with at least one row. Both
// tables must also be declared for exactly the type of record passed in, or the template does not
// match.
template <class TRecord, size_t N, size_t M>
void ReadKeys(const CReplyFieldReader& entry, TRecord* record, const SIntKey<TRecord> (&ints)[N],
              const SHolderKey<TRecord> (&holders)[M]) {
  for (const SIntKey<TRecord>& key : ints) entry.Int32(key.key, &(record->*key.field));
  for (const SHolderKey<TRecord>& key : holders) ReadHolder(entry, key.key, &(record->*key.field));
}

// The merchandise of an owned thing; -1 when the entry names none.
int32_t MerchandiseOf(const CReplyFieldReader& entry, const char* key = Record::kRid) {
  // Int32 writes just on success, so this start value survives when the key is missing. Bags pass
  // their own key in place of the default.
  int32_t merchandiseId = -1;
  entry.Int32(key, &merchandiseId);
  return merchandiseId;
}

// The statistics blocks: each key's block and field (kills, deaths, head
// shots, maximum combo, count, wins, ties, losses).
struct SStatKey {
  SWebSaveStatInfo::EBlock block;
  // An index into kFightStatFields, from 0 to 7.
  int field;
  const char* key;
};
// The order is what the field numbers in kStatKeys refer to: 0 is kills, 4 is count, 5 is wins.
// Moving an entry here sends the replies' numbers to other statistics without a build error.
constexpr int32_t SFightStat::*kFightStatFields[] = {
    &SFightStat::m_nKills, &SFightStat::m_nDeaths, &SFightStat::m_nHeadshots, &SFightStat::m_nMaxCombo,
    &SFightStat::m_nCount, &SFightStat::m_nWins,   &SFightStat::m_nTies,      &SFightStat::m_nLosses};
// Blocks need not use all eight fields: the stage block has 0 to 4, and arena defence has 4 to 7.
// Fields without a row keep what Init gave them.
constexpr SStatKey kStatKeys[] = {
    {SWebSaveStatInfo::kStage, 0, "stage_kills"},
    {SWebSaveStatInfo::kStage, 1, "stage_deaths"},
    {SWebSaveStatInfo::kStage, 2, "stage_headshot"},
    {SWebSaveStatInfo::kStage, 3, "stage_maxcombo"},
    {SWebSaveStatInfo::kStage, 4, "stage_cnt"},
    {SWebSaveStatInfo::kArenaAttack, 0, "arena_kills"},
    {SWebSaveStatInfo::kArenaAttack, 1, "arena_deaths"},
    {SWebSaveStatInfo::kArenaAttack, 2, "arena_headshot"},
    {SWebSaveStatInfo::kArenaAttack, 3, "arena_maxcombo"},
    {SWebSaveStatInfo::kArenaAttack, 4, "arena_attackcnt"},
    {SWebSaveStatInfo::kArenaAttack, 5, "arena_attackwin"},
    {SWebSaveStatInfo::kArenaAttack, 6, "arena_attacktie"},
    {SWebSaveStatInfo::kArenaAttack, 7, "arena_attacklose"},
    {SWebSaveStatInfo::kArenaDefence, 4, "arena_defencecnt"},
    {SWebSaveStatInfo::kArenaDefence, 5, "arena_defencewin"},
    {SWebSaveStatInfo::kArenaDefence, 6, "arena_defencetie"},
    {SWebSaveStatInfo::kArenaDefence, 7, "arena_defencelose"},
    {SWebSaveStatInfo::kTangled, 0, "tangled_kills"},
    {SWebSaveStatInfo::kTangled, 1, "tangled_deaths"},
    {SWebSaveStatInfo::kTangled, 2, "tangled_headshot"},
    {SWebSaveStatInfo::kTangled, 3, "tangled_maxcombo"},
    {SWebSaveStatInfo::kTangled, 4, "tangled_cnt"},
    {SWebSaveStatInfo::kTangled, 5, "tangled_win"},
    {SWebSaveStatInfo::kTangled, 6, "tangled_tie"},
    {SWebSaveStatInfo::kTangled, 7, "tangled_lose"},
    {SWebSaveStatInfo::kMultiFight, 0, "multifight_kills"},
    {SWebSaveStatInfo::kMultiFight, 1, "multifight_deaths"},
    {SWebSaveStatInfo::kMultiFight, 2, "multifight_headshot"},
    {SWebSaveStatInfo::kMultiFight, 3, "multifight_maxcombo"},
    {SWebSaveStatInfo::kMultiFight, 4, "multifight_cnt"},
    {SWebSaveStatInfo::kMultiFight, 5, "multifight_win"},
    {SWebSaveStatInfo::kMultiFight, 6, "multifight_tie"},
    {SWebSaveStatInfo::kMultiFight, 7, "multifight_lose"},
    {SWebSaveStatInfo::kMultiCoop, 0, "multicoop_kills"},
    {SWebSaveStatInfo::kMultiCoop, 1, "multicoop_deaths"},
    {SWebSaveStatInfo::kMultiCoop, 2, "multicoop_headshot"},
    {SWebSaveStatInfo::kMultiCoop, 3, "multicoop_maxcombo"},
    {SWebSaveStatInfo::kMultiCoop, 4, "multicoop_cnt"},
    {SWebSaveStatInfo::kMultiCoop, 5, "multicoop_win"},
    {SWebSaveStatInfo::kMultiCoop, 6, "multicoop_tie"},
    {SWebSaveStatInfo::kMultiCoop, 7, "multicoop_lose"},
};

}  // namespace

// Null for either argument leaves everything as it was. The record is updated in place, section by
// section, so a reply with some sections missing mixes new data with old.
void CPlayerRecordReader::Read(const CCDictionary* object, SWebSavePlayerData* record) {
  if (object == nullptr || record == nullptr) return;
  const CReplyFieldReader top(object, "record");
  if (const CCDictionary* role = top.Object(Record::kRoleInfo)) {
    ReadRole(CReplyFieldReader(role, Record::kRoleInfo), record);
  }
  // Owned things before the bags that name them; units before the licences
  // that set their build periods; achievements before the quests that ask
  // whether one is reached.
  ReadGuns(top.Array(Record::kGunList), record);
  ReadArmor(top.Array(Record::kArmorList), record);
  ReadProps(top.Array(Record::kItemList), record);
  ReadSignatures(top.Array(Record::kSpecialTextList), false, record);
  ReadSignatures(top.Array(Record::kSpecialSoundList), true, record);
  ReadUnits(top.Array(Record::kUavList), record);
  ReadLicences(top.Array(Record::kLicenceList), record);
  ReadBags(top.Array(Record::kBagList), record);
  // Has to follow ReadBags, since the current bag arrives as an id and is turned into a key by
  // asking the record.
  ReadSelections(top, record);
  ReadLevels(top.Array(Record::kLevelList), record);
  if (const CCDictionary* stats = top.Object(Record::kStatInfo)) {
    ReadStats(CReplyFieldReader(stats, Record::kStatInfo), record);
  }
  // A missing list does not clear the achievements, so the quests below are then judged against
  // those already held.
  ReadAchievements(top.Array(Record::kAchieveList), record);
  ReadQuests(top.Array(Record::kQuestList), record);
  ReadRelations(top.Array(Record::kRelationList), record);
  ReadOnlineGifts(top.Array(Record::kOnlineGiftList), record);
  ReadEmploys(top.Array(Record::kEmployList), record);
  if (const CCDictionary* mail = top.Object(Record::kMailUnread)) {
    ReadMail(CReplyFieldReader(mail, Record::kMailUnread), record);
  }
  if (const CCDictionary* offer = top.Object(Record::kPromoteInfo)) {
    ReadPromotion(CReplyFieldReader(offer, Record::kPromoteInfo), record);
  }
}

void CPlayerRecordReader::ReadPromotion(const CReplyFieldReader& offer, SWebSavePlayerData* record) {
  // All three start at 0, so a missing resource id or discount ends in the clearing branch.
  // Resource 501 with discount 30 is kept, as are the limits 1 and 100; discount 0 or 120 clears
  // the deal. A missing third value stays 0 and does not block the offer.
  int32_t resId = 0;
  int32_t discount = 0;
  int32_t first = 0;
  offer.Int32(Record::kResId, &resId);
  offer.Int32(Record::kDiscount, &discount);
  offer.Int32(Record::kFirst, &first);
  // An ended promotion, or a per cent no price can carry, offers nothing.
  if (resId <= 0 || discount < 1 || discount > 100) {
    // An offer object that promotes nothing removes the deal held before. This differs from a
    // reply with no offer object at all, where Read does not come here and the old deal stays.
    record->ClearPromotedDeal();
    return;
  }
  record->SetPromotedDeal(resId, discount, first);
}

// Fields that have a setter go through it, and the plain ones are filled from the table below. A
// key the server leaves out keeps its present value, so a partial role object is accepted.
void CPlayerRecordReader::ReadRole(const CReplyFieldReader& role, SWebSavePlayerData* record) {
  SWebSaveRoleInfo& info = record->m_Role;
  role.Int64(ApiNames::kUid, &info.m_nUid);
  // Shared by the three text reads; each setter runs just when its own read succeeded, so one text
  // cannot end up in another's field.
  std::string text;
  if (role.Text(Record::kNickname, kMaxNameBytes, &text)) info.SetNickname(text.c_str());
  if (role.Text(Record::kUserTitle, kMaxNameBytes, &text)) info.SetUserTitle(text.c_str());
  if (role.Text(Record::kAvatarUrl, kMaxAddressBytes, &text)) info.SetAvatarUrl(text.c_str());
  // Reused in the same way: a failed read skips its setter, and the number left from the line
  // before is not used.
  int32_t value = 0;
  if (role.Int32(Record::kGold, &value)) info.SetCoins(value);
  if (role.Int32(Record::kPoint, &value)) info.SetCredits(value);
  if (role.Int32(Record::kPop, &value)) info.SetPop(value);
  if (role.Int32(Record::kLevel, &value)) info.SetLevel(value);
  // Stored as sent: a level from experience or reports belong to changes,
  // not to the load.
  role.Int64(Record::kExp, &info.m_nExp);
  if (role.Int32(Record::kPowerMarkTime, &value)) info.SetPowerMarkTime(value);
  // To load another plain int32 field of the role, add a row here; a field that needs its setter
  // belongs with the reads above.
  static const SIntKey<SWebSaveRoleInfo> kInts[] = {
      {Record::kPower, &SWebSaveRoleInfo::m_nPower},
      {Record::kEnergy, &SWebSaveRoleInfo::m_nEnergy},
      {Record::kEnergyMarkTime, &SWebSaveRoleInfo::m_nEnergyMarkTime},
      {Record::kVip, &SWebSaveRoleInfo::m_nVIPLevel},
      {Record::kUpgradeUserPropId, &SWebSaveRoleInfo::m_nUpgradeUserItemId},
      {Record::kUpgradeEffectedTime, &SWebSaveRoleInfo::m_nUpgradeEndTime},
      {Record::kUpgradeType, &SWebSaveRoleInfo::m_nUpgradeType},
      {Record::kUpgradeNotice, &SWebSaveRoleInfo::m_nUpgradeNotice},
      {Record::kCapsuleToyFreeUseTime, &SWebSaveRoleInfo::m_nCapsuleToyFreeTime},
      {Record::kWeiboFirst, &SWebSaveRoleInfo::m_nFirstShareDone},
      {Record::kArenaFightDayCnt, &SWebSaveRoleInfo::m_nArenaFightsToday},
      {Record::kArenaFightDayBuyCnt, &SWebSaveRoleInfo::m_nArenaFightsBought},
      {Record::kGuideStep, &SWebSaveRoleInfo::m_nGuideStep},
      {Record::kAgentHost, &SWebSaveRoleInfo::m_nAgentHost},
      {Record::kAgentAutoMatch, &SWebSaveRoleInfo::m_nAgentAutoMatch},
      {Record::kAgentMode, &SWebSaveRoleInfo::m_nAgentMode},
      {Record::kAgentMid, &SWebSaveRoleInfo::m_nAgentMapId},
  };
  // Stops the build when the key list and the counter array differ in length, which would make the
  // loop below run past the keys or miss some. It checks the number, not the order.
  static_assert(sizeof Record::kDailyCounters / sizeof *Record::kDailyCounters ==
                    SWebSaveRoleInfo::kDailyCounterCount,
                "one key per daily counter");
  for (const SIntKey<SWebSaveRoleInfo>& key : kInts) role.Int32(key.key, &(info.*key.field));
  // Position is the sole link between a key and its counter, so the two lists must be kept in the
  // same order.
  for (int i = 0; i < SWebSaveRoleInfo::kDailyCounterCount; ++i) role.Int32(Record::kDailyCounters[i], &info.m_anDaily[i]);
}

// Reads what guns, armour, props, signatures and licences have in common. Callers create or
// initialise the thing from its merchandise first, so that the values sent here overwrite the
// initial ones and not the reverse.
void CPlayerRecordReader::ReadOwned(const CReplyFieldReader& entry, SWebSaveEquipBaseInfo* owned) {
  static const SIntKey<SWebSaveEquipBaseInfo> kInts[] = {
      {Record::kUpid, &SWebSaveEquipBaseInfo::m_nUserItemId},
      {Record::kEffectiveNotice, &SWebSaveEquipBaseInfo::m_nEffectiveNotice},
      {Record::kDurability, &SWebSaveEquipBaseInfo::m_nDurability},
      {Record::kEffectiveTime, &SWebSaveEquipBaseInfo::m_nEffectiveTime},
      {Record::kExpiryTime, &SWebSaveEquipBaseInfo::m_nExpiryTime},
      {Record::kBuyTime, &SWebSaveEquipBaseInfo::m_nBuyTime},
  };
  // The count is a holder and not a plain int, hence a table of its own with a single row.
  static const SHolderKey<SWebSaveEquipBaseInfo> kHolders[] = {{Record::kCnt, &SWebSaveEquipBaseInfo::m_Count}};
  ReadKeys(entry, owned, kInts, kHolders);
  int32_t level = 0;
  // Goes through the setter, and just when a level was sent; otherwise the level the thing already
  // has remains.
  if (entry.Int32(Record::kUpgradeLevel, &level)) owned->SetLevel(level);
  ForEachRecordEntry(entry.Array(Record::kSkillList), Record::kSkillList, [owned](const CReplyFieldReader& skill) {
    int32_t type = 0;
    int32_t value1 = 0;
    int32_t value2 = 0;
    // The type says which skill is meant, so an entry without it is dropped. Missing values do not
    // drop it; they count as 0.
    if (!skill.Int32(Record::kSkillType, &type)) return;
    skill.Int32(Record::kSkillValue1, &value1);
    skill.Int32(Record::kSkillValue2, &value2);
    owned->SetSkill(type, value1, value2);
  });
}

// A missing list leaves the guns alone, whereas a list that is present but empty removes them. The
// other list readers below draw the same line.
void CPlayerRecordReader::ReadGuns(const CCArray* list, SWebSavePlayerData* record) {
  if (list == nullptr) return;
  record->m_Guns.clear();
  // Static, so the lambda below can use it without a capture and it is built once.
  static const SIntKey<SWebSaveGunInfo> kInts[] = {
      {Record::kDamageUpgrades, &SWebSaveGunInfo::m_nDamageUpgrades},
      {Record::kSpeedUpgrades, &SWebSaveGunInfo::m_nROFUpgrades},
  };
  // The speed keys fill m_ROF and m_LastROF for a gun; ReadArmor maps the same keys to move speed.
  static const SHolderKey<SWebSaveGunInfo> kHolders[] = {
      {Record::kDamagePve, &SWebSaveGunInfo::m_DamagePVE},
      {Record::kDamagePvp, &SWebSaveGunInfo::m_DamagePVP},
      {Record::kLastDamagePve, &SWebSaveGunInfo::m_LastDamagePVE},
      {Record::kLastDamagePvp, &SWebSaveGunInfo::m_LastDamagePVP},
      {Record::kSpeed, &SWebSaveGunInfo::m_ROF},
      {Record::kLastSpeed, &SWebSaveGunInfo::m_LastROF},
  };
  ForEachRecordEntry(list, Record::kGunList, [record](const CReplyFieldReader& entry) {
    SWebSaveGunInfo gun;
    // Comes before the reads, which replace the initial values with the server's. An entry without
    // merchandise passes -1.
    gun.InitFromMerchandise(MerchandiseOf(entry));
    ReadOwned(entry, &gun);
    ReadKeys(entry, &gun, kInts, kHolders);
    // The part list sits inside the gun's entry. Capturing the local gun by reference is fine
    // because the parts are walked during this call, before the gun is handed to the record.
    ForEachRecordEntry(entry.Array(Record::kGunPartList), Record::kGunPartList,
                       [&gun](const CReplyFieldReader& part) {
                         int32_t expiry = 0;
                         int32_t equipped = 0;
                         part.Int32(Record::kExpiryTime, &expiry);
                         part.Int32(Record::kEquip, &equipped);
                         // A part without an expiry time or equip flag is set with 0 for it.
                         gun.SetPart(MerchandiseOf(part), expiry, equipped);
                       });
    record->AddGun(gun);
  });
}

// Works like ReadGuns, without a part list: initialise from the merchandise, read the common
// fields, then armour's own.
void CPlayerRecordReader::ReadArmor(const CCArray* list, SWebSavePlayerData* record) {
  if (list == nullptr) return;
  record->m_Armor.clear();
  // The keys for upgrades and speed have meanings that depend on the list: kSpeedUpgrades is
  // m_nMoveSpeedUpgrades here and m_nROFUpgrades for guns.
  static const SIntKey<SWebSaveArmorInfo> kInts[] = {
      {Record::kDefenceUpgrades, &SWebSaveArmorInfo::m_nDefenceUpgrades},
      {Record::kSpeedUpgrades, &SWebSaveArmorInfo::m_nMoveSpeedUpgrades},
  };
  static const SHolderKey<SWebSaveArmorInfo> kHolders[] = {
      {Record::kLastDefence, &SWebSaveArmorInfo::m_LastDefence},
      {Record::kLastSpeed, &SWebSaveArmorInfo::m_LastMoveSpeed},
      {Record::kDefence, &SWebSaveArmorInfo::m_Defence},
      {Record::kSpeed, &SWebSaveArmorInfo::m_MoveSpeed},
  };
  ForEachRecordEntry(list, Record::kArmorList, [record](const CReplyFieldReader& entry) {
    SWebSaveArmorInfo armor;
    armor.InitFromMerchandise(MerchandiseOf(entry));
    ReadOwned(entry, &armor);
    ReadKeys(entry, &armor, kInts, kHolders);
    record->AddArmor(armor);
  });
}

void CPlayerRecordReader::ReadProps(const CCArray* list, SWebSavePlayerData* record) {
  if (list == nullptr) return;
  record->m_Props.clear();
  ForEachRecordEntry(list, Record::kItemList, [record](const CReplyFieldReader& entry) {
    SWebSaveItemInfo prop;
    prop.InitFromMerchandise(MerchandiseOf(entry));
    ReadOwned(entry, &prop);
    // ReadOwned has put the number straight into the holder; passing it through SetCount as well
    // lets the prop's own setter handle it.
    prop.SetCount(prop.m_Count.Get());
    entry.Int32(Record::kItemEndTime, &prop.m_nEffectEndTime);
    // As the server lists them: merging by merchandise is for goods added
    // later.
    record->m_Props.push_back(prop);
  });
}

void CPlayerRecordReader::ReadSignatures(const CCArray* list, bool sounds, SWebSavePlayerData* record) {
  if (list == nullptr) return;
  // Refers to the vector inside the record, not to an element, so it stays valid while the calls
  // below make that vector grow.
  std::vector<SWebSaveEquipBaseInfo>& owned = sounds ? record->m_SpecialSounds : record->m_SpecialTexts;
  owned.clear();
  ForEachRecordEntry(list, sounds ? Record::kSpecialSoundList : Record::kSpecialTextList,
                     [record, sounds, &owned](const CReplyFieldReader& entry) {
                       // The add call may leave the list as it was. The size before it shows
                       // whether there is a new last element to fill.
                       const size_t before = owned.size();
                       if (sounds) {
                         record->AddSpecialSound(MerchandiseOf(entry));
                       } else {
                         record->AddSpecialText(MerchandiseOf(entry));
                       }
                       // With 2 entries before and 3 after, the new one at index 2 is filled. With
                       // 2 before and 2 after, back() would be an older signature, whose data must
                       // not be overwritten. This relies on new entries going to the end.
                       if (owned.size() > before) ReadOwned(entry, &owned.back());
                     });
}

// Units do not share the owned-thing fields, so ReadOwned is not used; the ready count and the
// build state are read one by one.
void CPlayerRecordReader::ReadUnits(const CCArray* list, SWebSavePlayerData* record) {
  if (list == nullptr) return;
  record->m_Units.clear();
  ForEachRecordEntry(list, Record::kUavList, [record](const CReplyFieldReader& entry) {
    SWebSaveConsumableInfo unit;
    unit.SetResID(MerchandiseOf(entry));
    int32_t value = 0;
    // The count has a setter, so it is applied just when sent; build start and progress are plain
    // fields and are written directly.
    if (entry.Int32(Record::kUnitsReady, &value)) unit.SetCount(value);
    entry.Int32(Record::kBuildStart, &unit.m_nBuildStart);
    ReadHolder(entry, Record::kBuilding, &unit.m_Building);
    entry.Float(Record::kBuildProgress, &unit.m_fBuildProgress);
    // Stored once the unit is complete, since the local object is what the record receives.
    record->SetUAVRecord(unit);
  });
}

// Relies on ReadUnits having run, because adding a licence also affects the build periods of units
// already in the record.
void CPlayerRecordReader::ReadLicences(const CCArray* list, SWebSavePlayerData* record) {
  if (list == nullptr) return;
  record->m_Licences.clear();
  ForEachRecordEntry(list, Record::kLicenceList, [record](const CReplyFieldReader& entry) {
    // AddLicence needs these three at once, so they are read ahead of it; a value not sent is
    // passed as 0.
    int32_t userItemId = 0;
    int32_t effectiveTime = 0;
    int32_t notice = 0;
    entry.Int32(Record::kUpid, &userItemId);
    entry.Int32(Record::kEffectiveTime, &effectiveTime);
    entry.Int32(Record::kEffectiveNotice, &notice);
    const size_t before = record->m_Licences.size();
    record->AddLicence(MerchandiseOf(entry), userItemId, effectiveTime, notice);
    // Fills the rest, such as expiry and buy time, just when an entry was really added. Without
    // the size test an older licence at the end would get this entry's data.
    if (record->m_Licences.size() > before) ReadOwned(entry, &record->m_Licences.back());
  });
}

// Bags refer to owned things by id, which is why Read loads those first. A slot the entry does not
// name keeps the bag's initial value.
void CPlayerRecordReader::ReadBags(const CCArray* list, SWebSavePlayerData* record) {
  if (list == nullptr) return;
  record->m_Bags.clear();
  ForEachRecordEntry(list, Record::kBagList, [record](const CReplyFieldReader& entry) {
    SWebSaveBagInfo bag;
    entry.Int32(Record::kBagId, &bag.m_nBagId);
    // Bags name their merchandise under another key than owned things do.
    bag.SetMerchandise(MerchandiseOf(entry, Record::kResId));
    static const SIntKey<SWebSaveBagInfo> kSlots[] = {
        {Record::kMasterGunId, &SWebSaveBagInfo::m_nMasterGun}, {Record::kSlaveGunId, &SWebSaveBagInfo::m_nSlaveGun},
        {Record::kHelmetId, &SWebSaveBagInfo::m_nHelmet},       {Record::kVestId, &SWebSaveBagInfo::m_nVest},
        {Record::kShoesId, &SWebSaveBagInfo::m_nShoes},
    };
    for (const SIntKey<SWebSaveBagInfo>& slot : kSlots) entry.Int32(slot.key, &(bag.*slot.field));
    // The bag key is not read from the entry; it is passed on as the bag holds it after
    // SetMerchandise.
    record->SetBag(0, bag.m_nBagId, bag.m_nMerchandiseId, bag.m_nBagKey, bag.m_nMasterGun, bag.m_nSlaveGun,
                   bag.m_nHelmet, bag.m_nVest, bag.m_nShoes);
  });
}

void CPlayerRecordReader::ReadSelections(const CReplyFieldReader& top, SWebSavePlayerData* record) {
  int32_t value = 0;
  // The server sends the bag's id while the record stores its key, so the id is translated through
  // the bags just loaded.
  if (top.Int32(Record::kCurrBagId, &value)) record->m_nCurrentBagKey = record->GetBagKey(value);
  // The defaults stay until a choice is sent.
  if (top.Int32(Record::kSpfTxtRid, &value) && value != 0) record->m_nSpecialText = value;
  // The && order matters: value is shared by the three reads, and when the key is missing the test
  // stops before a number left by an earlier read could be taken as a sound. A sent 0 means no
  // choice.
  if (top.Int32(Record::kSpfSoundRid, &value) && value != 0) record->m_nSpecialSound = value;
}

void CPlayerRecordReader::ReadLevels(const CCArray* list, SWebSavePlayerData* record) {
  if (list == nullptr) return;
  record->m_LevelRecords.clear();
  ForEachRecordEntry(list, Record::kLevelList, [record](const CReplyFieldReader& entry) {
    int32_t levelId = 0;
    int32_t grade = 0;
    int32_t times = 0;
    // Without a level id there is nothing to file the result under; carrying on would record it
    // for level 0. A missing grade or count is merely taken as 0.
    if (!entry.Int32(Record::kMid, &levelId)) return;
    entry.Int32(Record::kLvl, &grade);
    entry.Int32(Record::kCnt, &times);
    record->SetLevelRecord(0, levelId, grade, times);
  });
}

void CPlayerRecordReader::ReadStats(const CReplyFieldReader& stats, SWebSavePlayerData* record) {
  SWebSaveStatInfo& info = record->m_Stats;
  // Resets the whole block first, so after a reply with statistics a number not sent holds its
  // initial value, not the one from before. The section as a whole may be missing; then Read skips
  // this and the old statistics stay.
  info.Init();
  stats.Int32(Record::kHeroRank, &info.m_nHeroRank);
  stats.Int32(Record::kMaxCombo, &info.m_nMaxCombo);
  // Picks the block, then the field through the member pointer. For "tangled_win" the row says
  // kTangled and 5, so the number lands in m_nWins of that block.
  for (const SStatKey& key : kStatKeys) stats.Int32(key.key, &(info.m_aBlocks[key.block].*kFightStatFields[key.field]));
}

void CPlayerRecordReader::ReadAchievements(const CCArray* list, SWebSavePlayerData* record) {
  if (list == nullptr) return;
  // Cleared before loading, so achievements the server no longer lists do not remain.
  record->m_Achievements.Clear();
  ForEachRecordEntry(list, Record::kAchieveList, [record](const CReplyFieldReader& entry) {
    int32_t id = 0;
    int32_t value = 0;
    int32_t done = 0;
    // An entry is worthless without its id and is skipped, while value and done flag default to 0.
    if (!entry.Int32(Record::kAid, &id)) return;
    entry.Int32(Record::kAVal, &value);
    entry.Int32(Record::kAlt, &done);
    record->m_Achievements.LoadAchievement(id, value, done);
  });
}

// Runs after ReadAchievements because adding a quest may ask whether an achievement is reached;
// swapping the two would ask the old list.
void CPlayerRecordReader::ReadQuests(const CCArray* list, SWebSavePlayerData* record) {
  if (list == nullptr) return;
  record->m_Quests.Clear();
  ForEachRecordEntry(list, Record::kQuestList, [record](const CReplyFieldReader& entry) {
    int32_t id = 0;
    int32_t progress = 0;
    if (!entry.Int32(Record::kTid, &id)) return;
    entry.Int32(Record::kTrgA, &progress);
    // Progress not sent is passed as 0, so the quest is still added.
    record->m_Quests.AddQuest(id, progress);
  });
}

// No key is required in an entry, unlike levels or quests: a field not sent keeps the relation's
// initial value and the relation is added all the same.
void CPlayerRecordReader::ReadRelations(const CCArray* list, SWebSavePlayerData* record) {
  if (list == nullptr) return;
  record->m_Relations.clear();
  ForEachRecordEntry(list, Record::kRelationList, [record](const CReplyFieldReader& entry) {
    SWebSaveRelationInfo relation;
    entry.Int32(Record::kRelationType, &relation.m_nType);
    entry.Int64(ApiNames::kUid, &relation.m_nUid);
    // The byte limits are the same as for my own role's texts.
    entry.Text(Record::kNickname, kMaxNameBytes, &relation.m_sNickname);
    entry.Text(Record::kUserTitle, kMaxNameBytes, &relation.m_sTitle);
    entry.Text(Record::kAvatarUrl, kMaxAddressBytes, &relation.m_sAvatarUrl);
    entry.Int32(Record::kLevel, &relation.m_nLevel);
    record->AddRelation(relation);
  });
}

void CPlayerRecordReader::ReadOnlineGifts(const CCArray* list, SWebSavePlayerData* record) {
  if (list == nullptr) return;
  record->ClearOnlineGifts();
  ForEachRecordEntry(list, Record::kOnlineGiftList, [record](const CReplyFieldReader& entry) {
    // A local gift supplies the initial values for keys not sent; its four fields are then passed
    // on one by one.
    SOnlineGift gift;
    entry.Int32(Record::kGiftSec, &gift.m_nSeconds);
    entry.Int32(Record::kGiftType, &gift.m_nType);
    entry.Int32(Record::kCnt, &gift.m_nCount);
    entry.Int32(Record::kResId, &gift.m_nResourceId);
    record->AddOnlineGift(gift.m_nSeconds, gift.m_nType, gift.m_nCount, gift.m_nResourceId);
  });
}

void CPlayerRecordReader::ReadEmploys(const CCArray* list, SWebSavePlayerData* record) {
  if (list == nullptr) return;
  record->m_EmployUids.clear();
  ForEachRecordEntry(list, Record::kEmployList, [record](const CReplyFieldReader& entry) {
    int64_t uid = 0;
    // Without a readable uid the entry is skipped, so no placeholder gets into the list. Uids are
    // kept in the order sent, and a repeated one is stored again.
    if (entry.Int64(ApiNames::kUid, &uid)) record->m_EmployUids.push_back(uid);
  });
}

void CPlayerRecordReader::ReadMail(const CReplyFieldReader& mail, SWebSavePlayerData* record) {
  // Starts from the counts already held, because the three are set together. With 3, 1 and 0 held
  // and just a user count of 4 sent, the result is 3, 4 and 0; starting from zeros would lose the
  // 3.
  SUnreadMail counts = record->GetUnreadMailCounts();
  mail.Int32(Record::kSysCnt, &counts.m_nSystem);
  mail.Int32(Record::kUserCnt, &counts.m_nUser);
  mail.Int32(Record::kReqCnt, &counts.m_nRequest);
  record->SetUnreadMailCounts(counts.m_nSystem, counts.m_nUser, counts.m_nRequest);
}
