// The player record of a server entry, read key by key: every key of the
// full record reads back through the record's accessors; a second entry, or
// a second read into the same record, replaces the lists; values of the
// wrong type or range are refused with a log line and leave their field;
// texts are cut at a character boundary; lists are capped.
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "InProcessGameServer.h"
#include "ServerEnterBed.h"
#include "server/CGameServer.h"
#include "server/handlers/account/CCredentials.h"
#include "server/http/CRequestPipeline.h"
#include "server/store/CAccountStore.h"
#include "server/store/CRecordStore.h"
#include "support/TempFolder.h"
#include "net/requests/CPlayerRecordReader.h"
#include "net/requests/CReplyFieldReader.h"
#include "net/wire/ApiNames.h"

namespace {

using Reader = std::function<std::string(const SWebSavePlayerData&, const std::string& expected)>;
using S = std::string;

// Takes int64_t so that fields of different integer widths go through one conversion; the result
// is plain decimal text, ready to compare with a leaf's text.
S Text(int64_t value) { return std::to_string(value); }
// The form %g drops trailing zeros, so 0.5 gives "0.5" where std::to_string would give "0.500000"
// and miss the fixture's text. It keeps six significant digits, so a fixture number with more of
// them would not read back.
S FloatText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

// Every leaf of the JSON value with its path ("gun_list/0/ak_e") and text.
void CollectLeaves(json_object* value, const std::string& path, std::map<std::string, std::string>* leaves) {
  // Walks the value depth first; objects and arrays only lengthen the path, and whatever is
  // neither becomes an entry of the map.
  switch (json_object_get_type(value)) {
    case json_type_object: {
      json_object_object_foreach(value, key, member) {
        // At the root the path is empty and the key stands alone, so the paths start with
        // "role_info/..." and not with a slash, which is how the rows are keyed.
        CollectLeaves(member, path.empty() ? key : path + "/" + key, leaves);
      }
      return;
    }
    // An element's index becomes a path segment, so the order of the fixture's lists is part of
    // the keys. An empty list adds no leaf; it shows up only as rows left without one.
    case json_type_array:
      for (size_t i = 0; i < json_object_array_length(value); ++i) {
        CollectLeaves(json_object_array_get_idx(value, i), path + "/" + std::to_string(i), leaves);
      }
      return;
    // A text comes back without its quotes, so the number 7 and the text "7" give the same leaf
    // and the rows need not know which form the reply uses.
    default:
      (*leaves)[path] = json_object_get_string(value);
  }
}

using Owned = std::function<const SWebSaveEquipBaseInfo&(const SWebSavePlayerData&)>;

// The keys every owned thing has, under the path.
void AddOwnedRows(std::map<std::string, Reader>* rows, const std::string& path, const Owned& owned) {
  // The helper itself refers to this function's locals, but the row it stores copies the two
  // functions, because the rows are called long after this function has returned.
  auto add = [&](const std::string& key, std::function<S(const SWebSaveEquipBaseInfo&, const S&)> read) {
    (*rows)[path + "/" + key] = [owned, read](const SWebSavePlayerData& r, const S& expected) {
      // The owned thing is looked up in the record at the time of the call, so the table can be
      // built before there is a record.
      return read(owned(r), expected);
    };
  };
  add("upid", [](const SWebSaveEquipBaseInfo& o, const S&) { return Text(o.m_nUserItemId); });
  add("rid", [](const SWebSaveEquipBaseInfo& o, const S&) { return Text(o.m_nMerchandiseId); });
  add("ef_n", [](const SWebSaveEquipBaseInfo& o, const S&) { return Text(o.m_nEffectiveNotice); });
  add("dur", [](const SWebSaveEquipBaseInfo& o, const S&) { return Text(o.m_nDurability); });
  // The count sits in a wrapper and is read through Get(), unlike the plain integers around it.
  add("cnt", [](const SWebSaveEquipBaseInfo& o, const S&) { return Text(o.m_Count.Get()); });
  add("ef_t", [](const SWebSaveEquipBaseInfo& o, const S&) { return Text(o.m_nEffectiveTime); });
  add("ep_t", [](const SWebSaveEquipBaseInfo& o, const S&) { return Text(o.m_nExpiryTime); });
  add("by_t", [](const SWebSaveEquipBaseInfo& o, const S&) { return Text(o.m_nBuyTime); });
  add("mup_lvl", [](const SWebSaveEquipBaseInfo& o, const S&) { return Text(o.GetLevel()); });
  // The record's skill of the type the fixture names.
  add("sk_ls/0/sk_t", [](const SWebSaveEquipBaseInfo& o, const S& type) {
    // Uses the expected text as the type to search for, since the skill's place in the record need
    // not be its place in the reply. When it is not found the answer is "missing", which equals no
    // number and so fails the comparison. The leaf must be numeric, as std::stoi throws otherwise.
    return o.FindSkill(std::stoi(type)) != nullptr ? type : S("missing");
  });
  // The values of the reply's skill are read from the last skill in the record, not from index 0.
  // The thing must have at least one skill, or the index becomes -1.
  add("sk_ls/0/sk_1", [](const SWebSaveEquipBaseInfo& o, const S&) { return Text(o.GetSkillAt(o.GetSkillCount() - 1)->m_nValue1); });
  add("sk_ls/0/sk_2", [](const SWebSaveEquipBaseInfo& o, const S&) { return Text(o.GetSkillAt(o.GetSkillCount() - 1)->m_nValue2); });
}

// Builds the table from leaf path to reader. Paths, indices and ids are those of the full record,
// so a key added to the fixture needs a row here and a key removed from it must lose its row. The
// readers index and dereference directly, so they suit a record that holds at least what the
// fixture has.
std::map<std::string, Reader> RecordRows() {
  std::map<std::string, Reader> rows;
  // Adapts a reader that needs only the record to the two-argument Reader; the skill rows above
  // are the ones that use the expected text. A path given twice would silently replace the earlier
  // row.
  auto row = [&rows](const std::string& path, std::function<S(const SWebSavePlayerData&)> read) {
    rows[path] = [read](const SWebSavePlayerData& r, const S&) { return read(r); };
  };
  // Role.
  row("role_info/uid", [](const SWebSavePlayerData& r) { return Text(r.m_Role.m_nUid); });
  // Texts are returned as stored, so a full match also shows that the fixture's names were not
  // cut.
  row("role_info/nickname", [](const SWebSavePlayerData& r) { return r.m_Role.m_sNickname; });
  row("role_info/user_title", [](const SWebSavePlayerData& r) { return r.m_Role.m_sTitle; });
  row("role_info/avatar_url", [](const SWebSavePlayerData& r) { return r.m_Role.m_sAvatarUrl; });
  // The wire names differ from the record's: "gold" is read back as coins, and "point" below as
  // credits.
  row("role_info/gold", [](const SWebSavePlayerData& r) { return Text(r.m_Role.GetCoins()); });
  row("role_info/point", [](const SWebSavePlayerData& r) { return Text(r.m_Role.GetCredits()); });
  row("role_info/pop", [](const SWebSavePlayerData& r) { return Text(r.m_Role.GetPop()); });
  row("role_info/level", [](const SWebSavePlayerData& r) { return Text(r.m_Role.GetLevel()); });
  row("role_info/exp", [](const SWebSavePlayerData& r) { return Text(r.m_Role.GetExp()); });
  row("role_info/power", [](const SWebSavePlayerData& r) { return Text(r.m_Role.m_nPower); });
  row("role_info/power_mark_time", [](const SWebSavePlayerData& r) { return Text(r.m_Role.m_nPowerMarkTime); });
  row("role_info/energy", [](const SWebSavePlayerData& r) { return Text(r.m_Role.m_nEnergy); });
  row("role_info/energy_mark_time", [](const SWebSavePlayerData& r) { return Text(r.m_Role.m_nEnergyMarkTime); });
  row("role_info/vip", [](const SWebSavePlayerData& r) { return Text(r.m_Role.m_nVIPLevel); });
  // The key names and m_anDaily are matched by index alone, so the two must keep the same order; a
  // counter inserted in one of them shifts the ones after it.
  for (int i = 0; i < SWebSaveRoleInfo::kDailyCounterCount; ++i) {
    // The index is captured by value because the reader runs after the loop has ended.
    row(S("role_info/") + ApiNames::Record::kDailyCounters[i],
        [i](const SWebSavePlayerData& r) { return Text(r.m_Role.m_anDaily[i]); });
  }
  row("role_info/upgrade_user_prop_id", [](const SWebSavePlayerData& r) { return Text(r.m_Role.m_nUpgradeUserItemId); });
  row("role_info/upgrade_effected_time", [](const SWebSavePlayerData& r) { return Text(r.m_Role.m_nUpgradeEndTime); });
  row("role_info/upgrade_type", [](const SWebSavePlayerData& r) { return Text(r.m_Role.m_nUpgradeType); });
  row("role_info/upgrade_notice", [](const SWebSavePlayerData& r) { return Text(r.m_Role.m_nUpgradeNotice); });
  row("role_info/capsule_toy_free_use_time",
      [](const SWebSavePlayerData& r) { return Text(r.m_Role.m_nCapsuleToyFreeTime); });
  row("role_info/weibo_first", [](const SWebSavePlayerData& r) { return Text(r.m_Role.m_nFirstShareDone); });
  row("role_info/arena_fight_day_cnt", [](const SWebSavePlayerData& r) { return Text(r.m_Role.m_nArenaFightsToday); });
  row("role_info/arena_fight_day_buy_cnt",
      [](const SWebSavePlayerData& r) { return Text(r.m_Role.m_nArenaFightsBought); });
  row("role_info/guide_step", [](const SWebSavePlayerData& r) { return Text(r.m_Role.m_nGuideStep); });

  // Guns, their parts and upgrades.
  for (int i = 0; i < 2; ++i) {
    // The full record has two guns, and they are read by position, so the reader has to keep the
    // reply's order.
    const S gun = "gun_list/" + std::to_string(i);
    // The reference return type has to be spelled out. A deduced one would return a copy of the
    // gun, and the std::function would then hand out a reference to a temporary that is already
    // gone.
    AddOwnedRows(&rows, gun, [i](const SWebSavePlayerData& r) -> const SWebSaveEquipBaseInfo& { return r.m_Guns[i]; });
    row(gun + "/ak_ucnt", [i](const SWebSavePlayerData& r) { return Text(r.m_Guns[i].m_nDamageUpgrades); });
    row(gun + "/ak_e", [i](const SWebSavePlayerData& r) { return Text(r.m_Guns[i].m_DamagePVE.Get()); });
    row(gun + "/ak_p", [i](const SWebSavePlayerData& r) { return Text(r.m_Guns[i].m_DamagePVP.Get()); });
    // The "l_" keys go to the separate Last fields; mixing them up with the current values shows
    // only where the fixture gives the two different numbers.
    row(gun + "/l_ak_e", [i](const SWebSavePlayerData& r) { return Text(r.m_Guns[i].m_LastDamagePVE.Get()); });
    row(gun + "/l_ak_p", [i](const SWebSavePlayerData& r) { return Text(r.m_Guns[i].m_LastDamagePVP.Get()); });
    row(gun + "/sp_ucnt", [i](const SWebSavePlayerData& r) { return Text(r.m_Guns[i].m_nROFUpgrades); });
    // On a gun "sp" is the rate of fire; in the armour list the same key is the move speed.
    row(gun + "/sp", [i](const SWebSavePlayerData& r) { return Text(r.m_Guns[i].m_ROF.Get()); });
    row(gun + "/l_sp", [i](const SWebSavePlayerData& r) { return Text(r.m_Guns[i].m_LastROF.Get()); });
  }
  // Attachment 300 sits in slot 1 and is installed; 301 in slot 2, owned only.
  for (int part = 0; part < 2; ++part) {
    const S path = "gun_list/0/atth_list/" + std::to_string(part);
    // Ties the position in the reply to the fixture's ids: entry 0 is part 300 and entry 1 is part
    // 301.
    const int32_t id = 300 + part;
    // Looks the part up by id over the gun's slots, since the record sorts parts into slots
    // instead of keeping the reply's flat list. A part that is not there reads as -1, which cannot
    // match the fixture's id.
    row(path + "/rid", [id](const SWebSavePlayerData& r) {
      return Text(r.m_Guns[0].FindPart(id) != nullptr ? id : -1);
    });
    row(path + "/ep_t", [id](const SWebSavePlayerData& r) { return Text(r.m_Guns[0].FindPart(id)->m_nExpiryTime); });
    // State 1 is the installed one. Other states read back as 0, so this row tells installed from
    // not installed and nothing finer: 300 gives 1 and 301 gives 0.
    row(path + "/equip", [id](const SWebSavePlayerData& r) { return Text(r.m_Guns[0].GetPartState(id) == 1 ? 1 : 0); });
  }
  // Armour.
  for (int i = 0; i < 3; ++i) {
    // Three entries, matching the 3 that the list sizes expect for armour further down.
    const S armor = "armor_list/" + std::to_string(i);
    AddOwnedRows(&rows, armor,
                 [i](const SWebSavePlayerData& r) -> const SWebSaveEquipBaseInfo& { return r.m_Armor[i]; });
    row(armor + "/l_df", [i](const SWebSavePlayerData& r) { return Text(r.m_Armor[i].m_LastDefence.Get()); });
    row(armor + "/l_sp", [i](const SWebSavePlayerData& r) { return Text(r.m_Armor[i].m_LastMoveSpeed.Get()); });
    // Defence and move speed each have a current value, a last value and an upgrade count, which
    // makes six keys beside the ones shared by owned things.
    row(armor + "/df", [i](const SWebSavePlayerData& r) { return Text(r.m_Armor[i].m_Defence.Get()); });
    row(armor + "/sp", [i](const SWebSavePlayerData& r) { return Text(r.m_Armor[i].m_MoveSpeed.Get()); });
    row(armor + "/df_ucnt", [i](const SWebSavePlayerData& r) { return Text(r.m_Armor[i].m_nDefenceUpgrades); });
    row(armor + "/sp_ucnt", [i](const SWebSavePlayerData& r) { return Text(r.m_Armor[i].m_nMoveSpeedUpgrades); });
  }
  // Props, kill signatures, licences.
  for (int i = 0; i < 2; ++i) {
    const S prop = "item_list/" + std::to_string(i);
    AddOwnedRows(&rows, prop, [i](const SWebSavePlayerData& r) -> const SWebSaveEquipBaseInfo& { return r.m_Props[i]; });
    // The end of the prop's effect is a field of its own, apart from the expiry time that the
    // shared rows read from "ep_t".
    row(prop + "/ed_t", [i](const SWebSavePlayerData& r) { return Text(r.m_Props[i].m_nEffectEndTime); });
  }
  // The two kill signature lists and the licences have no keys beyond the shared ones, so the
  // shared rows cover them fully.
  AddOwnedRows(&rows, "spf_txt_list/0",
               [](const SWebSavePlayerData& r) -> const SWebSaveEquipBaseInfo& { return r.m_SpecialTexts[0]; });
  AddOwnedRows(&rows, "spf_sound_list/0",
               [](const SWebSavePlayerData& r) -> const SWebSaveEquipBaseInfo& { return r.m_SpecialSounds[0]; });
  AddOwnedRows(&rows, "licence_list/0",
               [](const SWebSavePlayerData& r) -> const SWebSaveEquipBaseInfo& { return r.m_Licences[0]; });
  // Support units.
  row("uav_list/0/rid", [](const SWebSavePlayerData& r) { return Text(r.m_Units[0].GetMerchandiseId()); });
  // Finished units and units still being built are counted apart: "c_cnt" is the ready count and
  // "b_cnt" the building one. Both depend on the time of the entry, which is why the tests set the
  // clock to the build start.
  row("uav_list/0/c_cnt", [](const SWebSavePlayerData& r) { return Text(r.m_Units[0].m_Ready.Get()); });
  row("uav_list/0/b_s_t", [](const SWebSavePlayerData& r) { return Text(r.m_Units[0].m_nBuildStart); });
  row("uav_list/0/b_cnt", [](const SWebSavePlayerData& r) { return Text(r.m_Units[0].m_Building.Get()); });
  // The one fractional value among the rows, hence the float conversion.
  row("uav_list/0/b_p_t", [](const SWebSavePlayerData& r) { return FloatText(r.m_Units[0].m_fBuildProgress); });
  // Bags and the selections beside them.
  const S bag = "bag_list/0/";
  // The bag is fetched with GetBag(3), not by its position in the list, although the fixture has a
  // single bag at index 0.
  row(bag + "bag_id", [](const SWebSavePlayerData& r) { return Text(r.GetBag(3)->m_nBagId); });
  row(bag + "res_id", [](const SWebSavePlayerData& r) { return Text(r.GetBag(3)->m_nMerchandiseId); });
  row(bag + "master_gun_id", [](const SWebSavePlayerData& r) { return Text(r.GetBag(3)->m_nMasterGun); });
  row(bag + "slave_gun_id", [](const SWebSavePlayerData& r) { return Text(r.GetBag(3)->m_nSlaveGun); });
  row(bag + "helmet_id", [](const SWebSavePlayerData& r) { return Text(r.GetBag(3)->m_nHelmet); });
  row(bag + "vest_id", [](const SWebSavePlayerData& r) { return Text(r.GetBag(3)->m_nVest); });
  row(bag + "shoes_id", [](const SWebSavePlayerData& r) { return Text(r.GetBag(3)->m_nShoes); });
  // The record stores the current bag as a key and not as the id that was sent, so the key is
  // turned back into an id before comparing.
  row("curr_bag_id", [](const SWebSavePlayerData& r) { return Text(r.GetBagId(r.m_nCurrentBagKey)); });
  row("spf_txt_rid", [](const SWebSavePlayerData& r) { return Text(r.m_nSpecialText); });
  row("spf_sound_rid", [](const SWebSavePlayerData& r) { return Text(r.m_nSpecialSound); });
  // Level results.
  for (int i = 0; i < 2; ++i) {
    const S level = "level_list/" + std::to_string(i);
    // Level results are looked up by level id, so their order inside the record does not matter;
    // these ids must stay those of the fixture.
    const int32_t id = i == 0 ? 1001 : 1005;
    row(level + "/mid", [id](const SWebSavePlayerData& r) { return Text(r.GetLevelRecord(id)->m_nLevelId); });
    row(level + "/lvl", [id](const SWebSavePlayerData& r) { return Text(r.GetLevelRecord(id)->m_nGrade); });
    row(level + "/cnt", [id](const SWebSavePlayerData& r) { return Text(r.GetLevelRecord(id)->m_nTimesToday); });
  }
  // Statistics: the block and field of every key.
  row("stat_info/hero_rank", [](const SWebSavePlayerData& r) { return Text(r.m_Stats.m_nHeroRank); });
  // This maximum combo belongs to the statistics as a whole; the blocks below have their own, such
  // as "stat_info/stage_maxcombo".
  row("stat_info/maxcombo", [](const SWebSavePlayerData& r) { return Text(r.m_Stats.m_nMaxCombo); });
  // Each block's keys by field (kills, deaths, head shots, maximum combo,
  // count, wins, ties, losses); null where the server sends none.
  const char* const plain[] = {"kills", "deaths", "headshot", "maxcombo", "cnt", "win", "tie", "lose"};
  // The last three places are null because the stage block has no wins, ties or losses on the
  // wire. The places must stay, since the index picks the field.
  const char* const stage[] = {"kills", "deaths", "headshot", "maxcombo", "cnt", nullptr, nullptr, nullptr};
  // Attack and defence share the prefix "arena_". The unmarked keys, such as "arena_kills", are
  // read from the attack block.
  const char* const attack[] = {"kills",     "deaths",    "headshot",  "maxcombo",
                                "attackcnt", "attackwin", "attacktie", "attacklose"};
  // Defence has only its count and results on the wire, so its first four places are null;
  // otherwise its rows would replace the attack rows of the same path.
  const char* const defence[] = {nullptr,      nullptr,      nullptr,      nullptr,
                                 "defencecnt", "defencewin", "defencetie", "defencelose"};
  // One entry joins a key prefix, the block it fills and the eight key names in field order.
  const struct {
    const char* prefix;
    SWebSaveStatInfo::EBlock block;
    const char* const* keys;
  } blocks[] = {{"stage_", SWebSaveStatInfo::kStage, stage},
                {"arena_", SWebSaveStatInfo::kArenaAttack, attack},
                {"arena_", SWebSaveStatInfo::kArenaDefence, defence},
                {"tangled_", SWebSaveStatInfo::kTangled, plain},
                {"multifight_", SWebSaveStatInfo::kMultiFight, plain},
                {"multicoop_", SWebSaveStatInfo::kMultiCoop, plain}};
  // Pointers to members in the same order as the key tables. Index 5, for example, pairs "win",
  // "attackwin" and "defencewin" with m_nWins, so a change of order has to be made in all the
  // tables at once.
  const int32_t SFightStat::*fields[] = {&SFightStat::m_nKills, &SFightStat::m_nDeaths, &SFightStat::m_nHeadshots,
                                         &SFightStat::m_nMaxCombo, &SFightStat::m_nCount, &SFightStat::m_nWins,
                                         &SFightStat::m_nTies, &SFightStat::m_nLosses};
  for (const auto& block : blocks) {
    // Eight is the length of each key table and of the field table. With the nulls skipped, the
    // loops add 24 plain, 5 stage, 8 attack and 4 defence rows, 41 in total.
    for (int field = 0; field < 8; ++field) {
      // Must come before the path is put together, as appending a null pointer to a string is
      // undefined.
      if (block.keys[field] == nullptr) continue;
      // The member and the block are copied into the reader, because the loop variables and the
      // local tables are gone by the time it runs. For arena defence at index 5 the row is
      // "stat_info/arena_defencewin" and reads m_nWins of kArenaDefence.
      const auto member = fields[field];
      const auto which = block.block;
      row(S("stat_info/") + block.prefix + block.keys[field],
          [which, member](const SWebSavePlayerData& r) { return Text(r.m_Stats.m_aBlocks[which].*member); });
    }
  }
  // Quests and achievements.
  row("quest_list/0/tid", [](const SWebSavePlayerData& r) { return Text(r.m_Quests.m_Main.at(3001).m_nQuestId); });
  row("quest_list/0/trg_a", [](const SWebSavePlayerData& r) { return Text(r.m_Quests.m_Main.at(3001).GetStored()); });
  // Both quests arrive in one "quest_list", but the record files them by kind: 3001 under the main
  // quests and 4001 under the daily ones. A quest filed wrongly makes at() throw, which fails the
  // test.
  row("quest_list/1/tid", [](const SWebSavePlayerData& r) { return Text(r.m_Quests.m_Daily.at(4001).m_nQuestId); });
  row("quest_list/1/trg_a", [](const SWebSavePlayerData& r) { return Text(r.m_Quests.m_Daily.at(4001).GetStored()); });
  for (int i = 0; i < 2; ++i) {
    const S path = "achieve_list/" + std::to_string(i);
    // Achievements are kept by id: entry 0 of the list is 20 and entry 1 is 21.
    const int32_t id = 20 + i;
    row(path + "/aid", [id](const SWebSavePlayerData& r) { return Text(r.m_Achievements.m_Achievements.at(id).m_nId); });
    row(path + "/a_val", [id](const SWebSavePlayerData& r) {
      return Text(r.m_Achievements.m_Achievements.at(id).m_Stored.Get());
    });
    row(path + "/alt", [id](const SWebSavePlayerData& r) { return Text(r.m_Achievements.m_Achievements.at(id).m_nDone); });
  }
  // Relations, online gifts, bodyguards, mail.
  for (int i = 0; i < 2; ++i) {
    const S path = "relation_list/" + std::to_string(i);
    row(path + "/relation_type", [i](const SWebSavePlayerData& r) { return Text(r.m_Relations[i].m_nType); });
    row(path + "/uid", [i](const SWebSavePlayerData& r) { return Text(r.m_Relations[i].m_nUid); });
    row(path + "/nickname", [i](const SWebSavePlayerData& r) { return r.m_Relations[i].m_sNickname; });
    row(path + "/user_title", [i](const SWebSavePlayerData& r) { return r.m_Relations[i].m_sTitle; });
    row(path + "/avatar_url", [i](const SWebSavePlayerData& r) { return r.m_Relations[i].m_sAvatarUrl; });
    row(path + "/level", [i](const SWebSavePlayerData& r) { return Text(r.m_Relations[i].m_nLevel); });
    // Relations and gifts share the loop only because the fixture has two of each.
    const S gift = "online_gift_list/" + std::to_string(i);
    row(gift + "/gift_sec", [i](const SWebSavePlayerData& r) { return Text(r.m_OnlineGifts[i].m_nSeconds); });
    row(gift + "/gift_type", [i](const SWebSavePlayerData& r) { return Text(r.m_OnlineGifts[i].m_nType); });
    row(gift + "/cnt", [i](const SWebSavePlayerData& r) { return Text(r.m_OnlineGifts[i].m_nCount); });
    row(gift + "/res_id", [i](const SWebSavePlayerData& r) { return Text(r.m_OnlineGifts[i].m_nResourceId); });
    // The record keeps a bodyguard as a bare uid, so the list's elements are compared directly.
    row("employ_list/" + std::to_string(i) + "/uid", [i](const SWebSavePlayerData& r) { return Text(r.m_EmployUids[i]); });
  }
  row("mail_unread/sys_cnt", [](const SWebSavePlayerData& r) { return Text(r.GetUnreadMailCounts().m_nSystem); });
  row("mail_unread/user_cnt", [](const SWebSavePlayerData& r) { return Text(r.GetUnreadMailCounts().m_nUser); });
  row("mail_unread/req_cnt", [](const SWebSavePlayerData& r) { return Text(r.GetUnreadMailCounts().m_nRequest); });
  return rows;
}

// The sizes of every list of a record.
std::vector<size_t> ListSizes(const SWebSavePlayerData& r) {
  // The order is the one the expected sizes are written in. Main and daily quests are added
  // together because they come from one list, and so are the parts in the first two slots of gun
  // 0. The record must have a gun, as gun 0 is read without a check.
  return {r.m_Guns.size(),          r.m_Armor.size(),         r.m_Props.size(),
          r.m_SpecialTexts.size(),  r.m_SpecialSounds.size(), r.m_Licences.size(),
          r.m_Units.size(),         r.m_Bags.size(),          r.m_LevelRecords.size(),
          r.m_Quests.m_Main.size() + r.m_Quests.m_Daily.size(), r.m_Achievements.m_Achievements.size(),
          r.m_Relations.size(),     r.m_OnlineGifts.size(),   r.m_EmployUids.size(),
          r.m_Guns[0].m_aSlots[0].m_Parts.size() + r.m_Guns[0].m_aSlots[1].m_Parts.size()};
}

// Every leaf of the record object reads back through an accessor of the
// record, and every accessor has its leaf.
void ExpectEveryKeyReadsBack(json_object* record, const SWebSavePlayerData& mine) {
  // The check runs both ways: leaves without a row are reported one by one, and rows without a
  // leaf are gathered in a set. This keeps the fixture and the table from drifting apart
  // unnoticed.
  std::map<std::string, std::string> leaves;
  CollectLeaves(record, "", &leaves);
  const std::map<std::string, Reader> rows = RecordRows();
  // Starts with the paths of the whole table and loses one for each leaf that has a row; what
  // remains has no counterpart in the fixture.
  std::set<std::string> unread;
  for (const auto& row : rows) unread.insert(row.first);
  for (const auto& leaf : leaves) {
    auto found = rows.find(leaf.first);
    // Reports and goes on instead of stopping, so one run names each unknown key.
    if (found == rows.end()) {
      ADD_FAILURE() << "no accessor reads " << leaf.first;
      continue;
    }
    unread.erase(leaf.first);
    // The expected text is passed in as well, since the skill rows search by it.
    EXPECT_EQ(found->second(mine, leaf.second), leaf.second) << leaf.first;
  }
  // The message is built only when the expectation fails, so begin() is not dereferenced on an
  // empty set.
  EXPECT_TRUE(unread.empty()) << "rows for keys the fixture lacks: " << *unread.begin();
}

using ServerEnterRecordTest = ServerEnterBed;

TEST_F(ServerEnterRecordTest, EveryKeyOfTheFullRecordReadsBackThroughTheRecord) {
  CWireReader::JsonPtr record = FullRecord();
  ASSERT_TRUE(record);
  // At the support unit's build start, so that the entry's catch-up finds
  // nothing built meanwhile.
  m_clock.m_nNow = 1699999000;
  // The reply takes its own references to the members, so the record stays valid for the
  // comparison afterwards.
  Enter(record.get());
  const SWebSavePlayerData* mine = Mine();
  ASSERT_NE(mine, nullptr);
  // The uid is 2^32 + 1; had it passed through 32 bits anywhere, it would arrive here as 1.
  EXPECT_EQ(m_store.GetMyUid(), kEntryUid);

  ExpectEveryKeyReadsBack(record.get(), *mine);
  // Nothing in the full record was refused.
  EXPECT_FALSE(LogHas("refused")) << m_console.m_Lines.front();
}

// The same comparison as above, but the record is first saved in the server's store and comes back
// in the reply that the server itself makes, so both sides have to agree on each key.
TEST_F(ServerEnterRecordTest, TheFullRecordStoredOnTheServerReadsBackThroughItsEntry) {
  // The game server in this process, its clock at the support unit's build
  // start as the client's is, so that neither side's clock moves a value.
  InProcessGameServer real;
  real.Start();
  CGameServer& server = real.Server();
  // The server's clock is set to a thousand times the client's value, which is in seconds. The LL
  // suffix keeps the product in 64 bits.
  server.Clock().Set(1699999000LL * 1000);
  m_clock.m_nNow = 1699999000;
  std::string error;
  // SetUp pointed the client at the fixture server; this sends the entry to the in-process server
  // instead.
  g_AccountInfo.m_strGameServerUrl = real.ZoneUrl(1);
  const std::string token = CCredentials::NewToken();
  g_AccountInfo.m_strLoginToken = token;
  CWireReader::JsonPtr record = FullRecord();
  // The account and its record are written in one call to the store, and the test goes on only
  // when that call reports a commit. The lambda's result is that of saving the record.
  ASSERT_EQ(server.Store().Write(
                [&](CDatabase& db) {
                  CAccountStore::SAccount account;
                  account.uid = kEntryUid;
                  account.userName = "full_record";
                  // The account holds the digest while the client holds the token itself, so both
                  // must come from the same token for the entry to be accepted.
                  account.tokenDigest = CCredentials::TokenDigest(token);
                  CAccountStore(db).Insert(account, 0);
                  CRecordStore::SRow row;
                  // The body is the fixture as compact JSON text, the same object that the reply
                  // is compared with later.
                  row.body = json_object_to_json_string_ext(record.get(), JSON_C_TO_STRING_PLAIN);
                  row.level = 9;
                  return CRecordStore(db).Save(kEntryUid, 1, row, 1699999000);
                },
                error),
            CStore::COMMITTED)
      << error;

  // The shared Enter helper is not used here, because it would install a reply of its own on the
  // fixture server. The order matters: the request has to be done before the dispatch can deliver
  // its reply.
  ASSERT_TRUE(m_pEnter->Send());
  ASSERT_TRUE(http_test::WaitDone(m_pEnter));
  DispatchAllHttpResponses();
  ASSERT_EQ(m_pEnter->GetCode(), 0) << m_pEnter->GetFailReason();
  ASSERT_NE(Mine(), nullptr);
  ExpectEveryKeyReadsBack(record.get(), *Mine());
  EXPECT_FALSE(LogHas("refused"));
  // Called here although TearDown does it too: the local server is destroyed when this body ends,
  // which is before TearDown runs.
  http_test::SettleAndForget();
}

TEST_F(ServerEnterRecordTest, ASecondEntryOrReadReplacesTheListsInsteadOfAddingToThem) {
  CWireReader::JsonPtr record = FullRecord();
  Enter(record.get());
  const std::vector<size_t> first = ListSizes(*Mine());
  // Two guns, three pieces of armour, two props and so on, in the order of ListSizes. The tenth
  // number is one main quest plus one daily quest, and the last is the two parts of gun 0.
  EXPECT_EQ(first, (std::vector<size_t>{2, 3, 2, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2}));
  Enter(record.get());
  // Appending instead of replacing would double the numbers, for example four guns in place of
  // two.
  EXPECT_EQ(ListSizes(*Mine()), first);

  // The reader alone, twice into one record (as "server/get_file" may).
  cocos2d::CCDictionary* dictionary = CGameHttpBase::ToCCDictionary(record.get());
  SWebSavePlayerData* mine = Mine();
  // Calls the reader directly, so the replacing is shown to be the reader's own work and not that
  // of a fresh record made by the entry.
  CPlayerRecordReader::Read(dictionary, mine);
  CPlayerRecordReader::Read(dictionary, mine);
  // The converted dictionary is the test's to release, and only after the second read has used it.
  dictionary->release();
  EXPECT_EQ(ListSizes(*mine), first);
}

// One member of the full record replaced, what is logged, and what the
// record then holds.
struct SBadValue {
  // Also becomes the end of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  bool inRole;  // a member of "role_info", else of the record
  const char* key;
  // JSON text of the replacement, so a text value carries its own escaped quotes.
  const char* json;
  // Matched as a part of a log line, so it need not repeat the whole message.
  const char* logged;
  // Checks the field after the refusal. What stays is the value it had before, which is not always
  // zero: the VIP level stays at -1 and the role's uid at the entry's own.
  std::function<bool(const SWebSavePlayerData&)> holds;
};

// Found by GoogleTest through the parameter's namespace, so it has to stay beside the struct;
// without it a failure would print the parameter as raw bytes.
void PrintTo(const SBadValue& bad, std::ostream* out) { *out << bad.name; }

// Adds only the parameter interface, because the bed is already a test fixture and TestWithParam
// would bring in a second Test base.
class ServerEnterBadValueTest : public ServerEnterBed, public ::testing::WithParamInterface<SBadValue> {};

TEST_P(ServerEnterBadValueTest, IsRefusedWithALogLineAndLeavesItsField) {
  const SBadValue& bad = GetParam();
  CWireReader::JsonPtr record = FullRecord();
  json_object* target = record.get();
  // Redirects the change into "role_info". The pointer is borrowed from the record and must not be
  // released.
  if (bad.inRole) json_object_object_get_ex(record.get(), "role_info", &target);
  // Adding under an existing key replaces the old value, and the object takes over the new one.
  json_object_object_add(target, bad.key, Json(bad.json));
  Enter(record.get());
  ASSERT_NE(Mine(), nullptr);
  // The log line is needed beside the field check, since a wrong conversion can leave the same
  // value: 4294967296 cut to 32 bits is 0, just what a refused gold leaves.
  EXPECT_TRUE(LogHas(bad.logged)) << bad.name;
  EXPECT_TRUE(bad.holds(*Mine())) << bad.name;
}

// Each row breaks one member in one way: out of range, wrong type, or text that a lenient parser
// would partly accept, such as "12abc" as 12. The two gun rows show how far a refusal reaches: a
// list of the wrong type leaves no guns but the bag still names 7001, while a bad entry is skipped
// and the next one, 7009, takes index 0.
const SBadValue kBadValues[] = {
    {"gold_past_32_bits", true, "gold", "4294967296", "role_info.gold refused",
     [](const SWebSavePlayerData& r) { return r.m_Role.GetCoins() == 0; }},
    {"power_with_letters", true, "power", "\"12abc\"", "role_info.power refused",
     [](const SWebSavePlayerData& r) { return r.m_Role.m_nPower == 0; }},
    {"vip_an_object", true, "vip", "{\"a\":1}", "role_info.vip refused",
     [](const SWebSavePlayerData& r) { return r.m_Role.m_nVIPLevel == -1; }},
    {"exp_a_fraction", true, "exp", "1.5", "role_info.exp refused",
     [](const SWebSavePlayerData& r) { return r.m_Role.GetExp() == 0; }},
    {"uid_past_64_bits", true, "uid", "\"99999999999999999999\"", "role_info.uid refused",
     [](const SWebSavePlayerData& r) { return r.m_Role.m_nUid == 4294967297LL; }},
    {"gun_list_an_object", false, "gun_list", "{\"0\":{}}", "record.gun_list refused: not an array",
     [](const SWebSavePlayerData& r) { return r.m_Guns.empty() && r.GetBag(3)->m_nMasterGun == 7001; }},
    {"gun_entry_a_text", false, "gun_list", "[\"gun\", {\"upid\": 7009, \"rid\": 101}]",
     "gun_list[0] refused: not an object",
     [](const SWebSavePlayerData& r) { return r.m_Guns.size() == 1 && r.m_Guns[0].m_nUserItemId == 7009; }},
    {"unit_progress_not_a_number", false, "uav_list", "[{\"rid\": 801, \"b_p_t\": \"nan\"}]",
     "uav_list[0].b_p_t refused", [](const SWebSavePlayerData& r) { return r.m_Units[0].m_fBuildProgress == 0.0f; }},
    {"relation_uid_in_exponent_form", false, "relation_list", "[{\"relation_type\": 1, \"uid\": \"1e5\"}]",
     "relation_list[0].uid refused", [](const SWebSavePlayerData& r) { return r.m_Relations[0].m_nUid == 0; }},
    {"mail_counts_an_array", false, "mail_unread", "{\"sys_cnt\": [1]}", "mail_unread.sys_cnt refused",
     [](const SWebSavePlayerData& r) { return r.GetUnreadMailCounts().m_nSystem == 0; }},
};

// Names the cases after the rows instead of numbering them, so a failure tells which value was
// accepted.
INSTANTIATE_TEST_SUITE_P(Replies, ServerEnterBadValueTest, ::testing::ValuesIn(kBadValues),
                         [](const ::testing::TestParamInfo<SBadValue>& info) { return std::string(info.param.name); });

TEST_F(ServerEnterRecordTest, TextsAreCutToTheirBoundAtACharacterBoundary) {
  // 130 two-byte characters (260 bytes) for the names; 2000 bytes for the
  // address.
  std::string twoByte;
  // Two bytes per character put the character boundaries at even offsets, so an odd bound falls
  // inside a character.
  for (int i = 0; i < 130; ++i) twoByte += "\xC3\xA9";
  const std::string longAddress = "https://avatars.zorvo.test/" + std::string(2000, 'a');
  CWireReader::JsonPtr record = FullRecord();
  json_object* role = nullptr;
  json_object_object_get_ex(record.get(), "role_info", &role);
  json_object_object_add(role, "nickname", json_object_new_string(twoByte.c_str()));
  // The leading "x" moves the boundaries to odd offsets, so the same bound now falls between two
  // characters.
  json_object_object_add(role, "user_title", json_object_new_string(("x" + twoByte).c_str()));
  json_object_object_add(role, "avatar_url", json_object_new_string(longAddress.c_str()));
  json_object* relations = nullptr;
  json_object_object_get_ex(record.get(), "relation_list", &relations);
  // A relation's name is lengthened too, as its entry is read apart from the role.
  json_object_object_add(json_object_array_get_idx(relations, 0), "nickname", json_object_new_string(twoByte.c_str()));
  Enter(record.get());
  const SWebSaveRoleInfo& role0 = Mine()->m_Role;
  // Both names fit a bound of 259 bytes: here 129 whole characters make 258 and the next would
  // need 260.
  EXPECT_EQ(role0.m_sNickname, twoByte.substr(0, 258));
  // One byte and 129 characters make exactly 259, so nothing more is lost than the bound asks for.
  EXPECT_EQ(role0.m_sTitle, ("x" + twoByte).substr(0, 259));
  // The address is plain ASCII, so each byte is a boundary and the cut falls on the bound itself.
  EXPECT_EQ(role0.m_sAvatarUrl, longAddress.substr(0, 1023));
  EXPECT_EQ(Mine()->m_Relations[0].m_sNickname, twoByte.substr(0, 258));
}

// Calls the cutting function alone, without server or record, with bounds small enough to follow
// by hand.
TEST(ReplyFieldReaderTest, CutsNeverSplitACharacterAndStopAtAZeroByte) {
  const struct {
    std::string text;
    size_t bound;
    std::string cut;
  } cases[] = {
      {"abc", 3, "abc"},
      {"abcd", 3, "abc"},
      {"a\xE2\x82\xAC", 3, "a"},          // the three-byte euro sign does not fit
      {"a\xE2\x82\xAC", 4, "a\xE2\x82\xAC"},
      {"\xF0\x9F\x98\x80z", 2, ""},        // a four-byte character
      {std::string("ab\0cd", 5), 9, "ab"},
  };
  // With bound 3 the euro sign would lose its last byte, so only "a" is left; with bound 4 it fits
  // whole. A first character larger than the bound leaves an empty text. The case with the zero
  // byte is built with its length, as a plain literal would already end at the zero.
  for (const auto& c : cases) EXPECT_EQ(CReplyFieldReader::CutText(c.text, c.bound), c.cut) << c.text;
}

TEST_F(ServerEnterRecordTest, AListKeepsItsFirstEntriesUpToTheCap) {
  CWireReader::JsonPtr record = FullRecord();
  json_object* gifts = json_object_new_array();
  // The loop runs up to and including the cap, which makes one entry too many.
  for (unsigned int i = 0; i <= CPlayerRecordReader::kMaxListEntries; ++i) {
    // Numbers the entries from 1, so an entry's seconds tell its place in the list that was sent.
    json_object_array_add(gifts, Json("{\"gift_sec\": " + std::to_string(i + 1) + "}"));
  }
  // Replaces the fixture's gifts, and the record takes over the array, so it is not released here.
  json_object_object_add(record.get(), "online_gift_list", gifts);
  Enter(record.get());
  EXPECT_EQ(Mine()->m_OnlineGifts.size(), CPlayerRecordReader::kMaxListEntries);
  // The last entry kept carries the cap as its seconds, which shows that the surplus was dropped
  // from the end and not from the front.
  EXPECT_EQ(Mine()->m_OnlineGifts.back().m_nSeconds, static_cast<int32_t>(CPlayerRecordReader::kMaxListEntries));
  // The message gives the size that was sent, 1025 for a cap of 1024; the number is written out,
  // so it has to follow a change of the cap.
  EXPECT_TRUE(LogHas("online_gift_list has 1025 entries"));
}

}  // namespace
