/*
 * Merges two sources of players, the zone's stored records and the bots from the settings, into
 * ranked lists and public views. Pick does the merging for Opponents and Top, with SQL choosing
 * the accounts and a matching predicate choosing the bots. For a single player, BotRecord or
 * StoredRecord builds a full record, File copies only the listed members out of it, and Profile
 * reads its values from that file. A smaller hero rank is better, and one below 1 means unranked.
 * Nothing here writes to the database.
 */
#include "server/records/CArenaRoster.h"

#include <json-c/json.h>

#include <algorithm>

#include "net/wire/ApiNames.h"
#include "net/wire/CWireWriter.h"
#include "server/records/CNewPlayerTemplate.h"
#include "server/records/RecordFields.h"
#include "server/rules/CArenaSettings.h"
#include "server/store/CAccountStore.h"
#include "server/store/CDatabase.h"
#include "server/store/CRecordStore.h"

namespace {

namespace Record = ApiNames::Record;
namespace Arena = ApiNames::Arena;

// What of a record others may see: the fighter, its equipment and its
// statistics.
const char* const kPublicLists[] = {Record::kBagList,         Record::kGunList,   Record::kArmorList,
                                    Record::kItemList,        Record::kSpecialTextList,
                                    Record::kSpecialSoundList, Record::kUavList,  Record::kEmployList};
const char* const kPublicTop[] = {Record::kCurrBagId, Record::kSpfTxtRid, Record::kSpfSoundRid, Record::kStatInfo};
// These lists decide what gets out: a member added to records stays private until its key is named
// here. The statistics object is copied whole, so anything put inside it becomes public.
const char* const kPublicRole[] = {ApiNames::kUid,       Record::kNickname,      Record::kUserTitle,
                                   Record::kAvatarUrl,    Record::kLevel,         Record::kExp,
                                   Record::kVip,          Record::kGameLvl,       Record::kArenaLastRank,
                                   Record::kBrokeragePrice};

// The relation flags in the order of the profile's keys, by relation type.
const char* const kRelationFlags[] = {Arena::kIsFriend, Arena::kIsEnemy, Arena::kIsBodyguard, Arena::kIsHirer};

// Above means a smaller number. An unranked asker has every bot above it and none below, the same
// rule as the SQL conditions in Opponents; the two must change together.
bool RankedAbove(int64_t botRank, int64_t rank) { return rank < 1 || botRank < rank; }
bool RankedBelow(int64_t botRank, int64_t rank) { return rank >= 1 && botRank > rank; }
bool AnyRank(int64_t, int64_t) { return true; }

// The value is shared, not cloned: json_object_get takes a second reference, which `to` then owns,
// so it outlives `from`. A change made through one would show in the other. A missing key is left
// out.
void CopyPublicMember(json_object* from, json_object* to, const char* key) {
  json_object* value = nullptr;
  if (json_object_object_get_ex(from, key, &value)) json_object_object_add(to, key, json_object_get(value));
}

// Adding replaces a member already under that key and hands the new string to the object, so
// callers release nothing.
void SetRecordText(json_object* object, const char* key, const std::string& text) {
  json_object_object_add(object, key, json_object_new_string(text.c_str()));
}

// The bot owns the kill text or sound it has chosen.
void ChooseBotSignature(json_object* record, const char* chosenKey, const char* listKey, int32_t rid) {
  RecordFields::SetInt(record, chosenKey, rid);
  json_object* owned = RecordFields::EnsureList(record, listKey);
  json_object* entry = json_object_new_object();
  RecordFields::SetInt(entry, Record::kRid, rid);
  json_object_array_add(owned, entry);
}

// The gun joins the bot's guns under a fresh piece id and goes into the main
// hand of its current bag.
void ArmBot(json_object* record, int32_t rid) {
  json_object* guns = RecordFields::EnsureList(record, Record::kGunList);
  // The new id is one above the highest in the list: pieces 3 and 7 give 8, and an empty list
  // gives 1.
  int64_t upid = 1;
  for (size_t i = 0; i < json_object_array_length(guns); ++i) {
    upid = std::max(upid, RecordFields::Int(json_object_array_get_idx(guns, i), Record::kUpid) + 1);
  }
  json_object* gun = json_object_new_object();
  RecordFields::SetInt(gun, Record::kUpid, upid);
  RecordFields::SetInt(gun, Record::kRid, rid);
  RecordFields::SetInt(gun, Record::kDurability, 100);
  RecordFields::SetInt(gun, Record::kUpgradeLevel, 1);
  json_object_array_add(guns, gun);
  json_object* bags = RecordFields::List(record, Record::kBagList);
  const int64_t current = RecordFields::Int(record, Record::kCurrBagId);
  // Only the bag whose id is the current one gets the gun. If none matches, the bot owns the gun
  // without holding it.
  for (size_t i = 0; bags != nullptr && i < json_object_array_length(bags); ++i) {
    json_object* bag = json_object_array_get_idx(bags, i);
    if (RecordFields::Int(bag, Record::kBagId) == current) RecordFields::SetInt(bag, Record::kMasterGunId, upid);
  }
}

}  // namespace

// The database, the settings and the template text are kept by reference and must outlive the
// roster. The brokerage price is what Profile shows for players whose record has none.
CArenaRoster::CArenaRoster(CDatabase& db, int zoneId, const CArenaSettings& arena, const std::string& newPlayerJson,
                           int32_t brokeragePrice)
    : m_Db(db), m_nZone(zoneId), m_Arena(arena), m_NewPlayerJson(newPlayerJson), m_nBrokeragePrice(brokeragePrice) {}

int64_t CArenaRoster::NextFreeRank() {
  CStatement& worst = m_Db.Query("SELECT MAX(hero_rank) FROM record WHERE zone_id = ?1").Bind(1, int64_t{m_nZone});
  // MAX over no rows still returns one row holding null, which counts as 0 here.
  int64_t rank = worst.Step() && !worst.IsNull(0) ? worst.Int(0) : 0;
  worst.Reset();
  for (const CArenaSettings::SBot& bot : m_Arena.bots) rank = std::max<int64_t>(rank, bot.heroRank);
  // With accounts down to rank 12 and bots down to 40 the result is 41. When everybody is
  // unranked, the clamp to 0 makes the first rank 1 even if the stored value is -1.
  return std::max<int64_t>(rank, 0) + 1;
}

// The query returns its nearest `count` accounts, which is enough: an account past that limit
// could not enter the result once bots are added. The sort must run in the query's own direction,
// or the cut would drop the nearest players.
std::vector<CArenaRoster::SRanked> CArenaRoster::Pick(const char* sql, int64_t uid, int64_t rank, int64_t count,
                                                      bool (*fits)(int64_t, int64_t), bool descending) {
  std::vector<SRanked> picked;
  // Opponents passes 0 here when the players above already fill its list.
  if (count <= 0) return picked;
  CStatement& list = m_Db.Query(sql).Bind(1, int64_t{m_nZone}).Bind(2, uid).Bind(3, rank).Bind(4, count);
  while (list.Step()) picked.push_back({list.Int(0), list.Int(1)});
  list.Reset();
  for (const CArenaSettings::SBot& bot : m_Arena.bots) {
    if (bot.uid != uid && fits(bot.heroRank, rank)) picked.push_back({bot.uid, bot.heroRank});
  }
  // Accounts were added before bots and the sort is stable, so at equal ranks the account comes
  // first.
  std::stable_sort(picked.begin(), picked.end(), [descending](const SRanked& a, const SRanked& b) {
    return descending ? a.heroRank > b.heroRank : a.heroRank < b.heroRank;
  });
  if (static_cast<int64_t>(picked.size()) > count) picked.resize(static_cast<size_t>(count));
  return picked;
}

// With rank 3, count 5 and others at 1, 2, 4, 5, 6 and 7, the first pass finds 2 and 1, the second
// has three places left and takes 4, 5 and 6, and the result is 1, 2, 4, 5, 6. An unranked asker
// gets the worst ranks, since all count as above and the second pass finds nobody.
std::vector<CArenaRoster::SRanked> CArenaRoster::Opponents(int64_t uid, int64_t rank, int64_t count) {
  std::vector<SRanked> opponents = Pick(
      "SELECT uid, hero_rank FROM record WHERE zone_id = ?1 AND uid <> ?2 AND hero_rank > 0 AND "
      "(?3 < 1 OR hero_rank < ?3) ORDER BY hero_rank DESC LIMIT ?4",
      uid, rank, count, RankedAbove, true);
  std::vector<SRanked> below = Pick(
      "SELECT uid, hero_rank FROM record WHERE zone_id = ?1 AND uid <> ?2 AND ?3 >= 1 AND hero_rank > ?3 "
      "ORDER BY hero_rank LIMIT ?4",
      uid, rank, count - static_cast<int64_t>(opponents.size()), RankedBelow, false);
  opponents.insert(opponents.end(), below.begin(), below.end());
  // The players above arrive worst rank first, so the joined list needs sorting again.
  std::stable_sort(opponents.begin(), opponents.end(),
                   [](const SRanked& a, const SRanked& b) { return a.heroRank < b.heroRank; });
  return opponents;
}

std::vector<CArenaRoster::SRanked> CArenaRoster::Top(int64_t count) {
  // There is no asker, so uid and rank are passed as 0. The condition ?3 = ?3 is always true and
  // only keeps the parameter in use, because Pick binds the same four values for every query.
  return Pick(
      "SELECT uid, hero_rank FROM record WHERE zone_id = ?1 AND uid <> ?2 AND hero_rank > 0 AND ?3 = ?3 "
      "ORDER BY hero_rank LIMIT ?4",
      0, 0, count, AnyRank, false);
}

// Unranked accounts are included, as the query does not look at the hero rank. Equal level
// distances are ordered by uid. The limit covers accounts only; the bots come on top of it,
// whatever their level.
std::vector<int64_t> CArenaRoster::MatchPool(int64_t uid, int64_t level) {
  std::vector<int64_t> pool;
  CStatement& near = m_Db.Query(
                             "SELECT uid FROM record WHERE zone_id = ?1 AND uid <> ?2 "
                             "ORDER BY ABS(level - ?3), uid LIMIT ?4")
                         .Bind(1, int64_t{m_nZone})
                         .Bind(2, uid)
                         .Bind(3, level)
                         .Bind(4, kMatchPool);
  while (near.Step()) pool.push_back(near.Int(0));
  near.Reset();
  for (const CArenaSettings::SBot& bot : m_Arena.bots) pool.push_back(bot.uid);
  return pool;
}

// Bots have no stored record to find, so the settings are asked first and a bot costs no query.
bool CArenaRoster::Exists(int64_t uid) {
  if (m_Arena.FindBot(uid) != nullptr) return true;
  std::string body;
  return CRecordStore(m_Db).Find(uid, m_nZone, body);
}

// Null when the record or its account is missing, when the body is over the store's size limit, or
// when it has no role object to hold the names.
CWireReader::JsonPtr CArenaRoster::StoredRecord(int64_t uid) {
  std::string body;
  CAccountStore::SAccount account;
  if (!CRecordStore(m_Db).Find(uid, m_nZone, body) || body.size() > CRecordStore::kMaxBodyBytes ||
      !CAccountStore(m_Db).FindByUid(uid, account)) {
    return nullptr;
  }
  CWireReader::JsonPtr record = CWireReader::Parse(body);
  json_object* role = RecordFields::Object(record.get(), Record::kRoleInfo);
  if (role == nullptr) return nullptr;
  // The account's public names are the ones shown.
  RecordFields::SetInt(role, ApiNames::kUid, uid);
  // An empty account nickname leaves the record's own in place, while title and portrait are
  // overwritten even with empty text.
  if (!account.nickname.empty()) SetRecordText(role, Record::kNickname, account.nickname);
  SetRecordText(role, Record::kUserTitle, account.userTitle);
  SetRecordText(role, Record::kAvatarUrl, account.avatarUrl);
  return record;
}

// The record is made afresh on each call from the new player's template and is not stored, so
// changes to the settings' bots need no migration.
CWireReader::JsonPtr CArenaRoster::BotRecord(int64_t uid, int64_t now) {
  const CArenaSettings::SBot* bot = m_Arena.FindBot(uid);
  if (bot == nullptr) return nullptr;
  CWireReader::JsonPtr record = CNewPlayerTemplate(m_NewPlayerJson).Make(now);
  json_object* role = RecordFields::Object(record.get(), Record::kRoleInfo);
  if (role == nullptr) return nullptr;
  RecordFields::SetInt(role, ApiNames::kUid, uid);
  SetRecordText(role, Record::kNickname, bot->nickname);
  SetRecordText(role, Record::kUserTitle, bot->clanName);
  SetRecordText(role, Record::kAvatarUrl, bot->portraitUrl);
  RecordFields::SetInt(role, Record::kLevel, bot->level);
  json_object* stats = RecordFields::Object(record.get(), Record::kStatInfo);
  // A template without statistics gets an empty object here, since the rank needs a place. The
  // record owns it once added.
  if (stats == nullptr) {
    stats = json_object_new_object();
    json_object_object_add(record.get(), Record::kStatInfo, stats);
  }
  RecordFields::SetInt(stats, Record::kHeroRank, bot->heroRank);
  // Text, sound and gun ids of 0 or less mean the bot has none, and the template's values stay.
  if (bot->killText > 0) ChooseBotSignature(record.get(), Record::kSpfTxtRid, Record::kSpecialTextList, bot->killText);
  if (bot->killSound > 0) {
    ChooseBotSignature(record.get(), Record::kSpfSoundRid, Record::kSpecialSoundList, bot->killSound);
  }
  if (bot->gun > 0) ArmBot(record.get(), bot->gun);
  return record;
}

// Bots are looked up before accounts, as in Exists. The full record is freed on return, and the
// file keeps the copied members alive through its own references.
CWireReader::JsonPtr CArenaRoster::File(int64_t uid, int64_t now) {
  CWireReader::JsonPtr record = m_Arena.FindBot(uid) != nullptr ? BotRecord(uid, now) : StoredRecord(uid);
  if (!record) return nullptr;
  CWireReader::JsonPtr file(json_object_new_object());
  json_object* role = json_object_new_object();
  for (const char* key : kPublicRole) CopyPublicMember(RecordFields::Object(record.get(), Record::kRoleInfo), role, key);
  json_object_object_add(file.get(), Record::kRoleInfo, role);
  for (const char* key : kPublicLists) CopyPublicMember(record.get(), file.get(), key);
  for (const char* key : kPublicTop) CopyPublicMember(record.get(), file.get(), key);
  return file;
}

// Reading through File keeps private members out of reach here. The time passed is 0 because File
// uses it only for making a bot's record. On false nothing has been written to `profile`.
bool CArenaRoster::Profile(int64_t uid, json_object* askerRecord, CWireWriter& profile) {
  CWireReader::JsonPtr record = File(uid, 0);
  if (!record) return false;
  json_object* role = RecordFields::Object(record.get(), Record::kRoleInfo);
  json_object* stats = RecordFields::Object(record.get(), Record::kStatInfo);
  std::string text;
  profile.SetInt(Arena::kUid, uid);
  // `text` is reused for three fields, so a failed read must give an empty text rather than the
  // previous field's value.
  profile.Set(Arena::kPortraitUrl, CWireReader::ReadText(role, Record::kAvatarUrl, text) ? text : "");
  profile.Set(Arena::kClanName, CWireReader::ReadText(role, Record::kUserTitle, text) ? text : "");
  profile.Set(Arena::kNickName, CWireReader::ReadText(role, Record::kNickname, text) ? text : "");
  profile.SetInt(Arena::kRankLevel, RecordFields::Int(role, Record::kLevel, 1));
  // A stored 0 is raised to 1 as well, which the default alone would not do.
  profile.SetInt(Arena::kGameLvl, std::max<int64_t>(1, RecordFields::Int(role, Record::kGameLvl, 1)));
  profile.SetInt(Arena::kChallengeWin, RecordFields::Int(stats, "arena_attackwin"));
  profile.SetInt(Arena::kChallengeLost, RecordFields::Int(stats, "arena_attacklose"));
  profile.SetInt(Arena::kPvpKill, RecordFields::Int(stats, "multifight_kills"));
  profile.SetInt(Arena::kPvpDeath, RecordFields::Int(stats, "multifight_deaths"));
  // Ranks default to -1, so a player without one is not shown with a real place.
  profile.SetInt(Arena::kHeroRank, RecordFields::Int(stats, Record::kHeroRank, -1));
  profile.SetInt(Arena::kLastHeroRank, RecordFields::Int(role, Record::kArenaLastRank, -1));
  profile.SetInt(Arena::kBrokeragePrice, RecordFields::Int(role, Record::kBrokeragePrice, m_nBrokeragePrice));
  int flags[4] = {0, 0, 0, 0};
  json_object* relations = RecordFields::List(askerRecord, Record::kRelationList);
  for (size_t i = 0; relations != nullptr && i < json_object_array_length(relations); ++i) {
    json_object* relation = json_object_array_get_idx(relations, i);
    const int64_t type = RecordFields::Int(relation, Record::kRelationType);
    // Types 1 to 4 map to indexes 0 to 3: type 3 sets flags[2], the bodyguard flag. The range test
    // keeps other stored types from writing outside the array. Several entries for one uid add up,
    // so a player can be both friend and hirer.
    if (RecordFields::Int(relation, ApiNames::kUid) == uid && type >= 1 && type <= 4) flags[type - 1] = 1;
  }
  for (int i = 0; i < 4; ++i) profile.SetInt(kRelationFlags[i], flags[i]);
  return true;
}
