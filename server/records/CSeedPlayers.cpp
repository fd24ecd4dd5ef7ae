/*
 * Walks the configured seeds inside one store write and creates whatever each lacks, the account
 * first and then the record. The two are checked separately, so a seed whose account exists but
 * whose record is gone gets only the record. A name or uid conflict skips that seed with a log
 * line, whereas a template without a role or a record that is too large makes the whole write
 * report failure.
 */
#include "server/records/CSeedPlayers.h"

#include <json-c/json.h>

#include "net/wire/ApiNames.h"
#include "server/CServerLog.h"
#include "server/records/CFightRecord.h"
#include "server/records/CNewPlayerTemplate.h"
#include "server/records/RecordFields.h"
#include "server/rules/CSeedSettings.h"
#include "server/store/CAccountStore.h"
#include "server/store/CRecordStore.h"
#include "server/store/CStore.h"

namespace {

// No login token hashes to this: a seed is found, never logged in as.
constexpr const char* kNoToken = "-";

}  // namespace

std::string CSeedPlayers::UserName(int64_t uid) { return "seed_" + std::to_string(static_cast<long long>(uid)); }

bool CSeedPlayers::Plant(CStore& store, int64_t now, std::string& error) {
  if (m_Settings.seeds.empty()) return true;
  const int zone = CSeedSettings::kSeedZone;
  auto plant = [&](CDatabase& db) {
    CAccountStore accounts(db);
    CRecordStore records(db);
    for (const CSeedSettings::SSeed& seed : m_Settings.seeds) {
      CAccountStore::SAccount account;
      const long long uid = static_cast<long long>(seed.uid);
      if (!accounts.FindByUid(seed.uid, account)) {
        const int64_t owner = accounts.NicknameOwner(seed.nickname);
        // The uid has no account at this point, so an owner found for either name must be someone
        // else.
        if (owner != 0 || accounts.NameTaken(UserName(seed.uid))) {
          m_Log.Line("seed player %lld (%s) left out: its names are another account's", uid, seed.nickname.c_str());
          continue;
        }
        account.uid = seed.uid;
        account.kind = CAccountStore::NAMED;
        account.userName = UserName(seed.uid);
        account.tokenDigest = kNoToken;
        accounts.Insert(account, now);
        accounts.SetProfile(seed.uid, seed.nickname, seed.userTitle);
      } else if (account.userName != UserName(seed.uid)) {
        m_Log.Line("seed player %lld left out: the uid is a player's", uid);
        continue;
      }
      std::string body;
      // An existing record is kept even when the settings have changed since, so new levels or
      // statistics do not reach it.
      if (records.Find(seed.uid, zone, body)) continue;
      CWireReader::JsonPtr record = CNewPlayerTemplate(m_NewPlayerJson).Make(now);
      json_object* role = RecordFields::Object(record.get(), ApiNames::Record::kRoleInfo);
      // The template has to supply the role, because the name, title and level below are written
      // into it.
      if (role == nullptr) {
        error = "no new-player record to make the seed players from";
        return false;
      }
      // The uid is stored as text here, not as a number.
      json_object_object_add(role, ApiNames::kUid, json_object_new_string(std::to_string(uid).c_str()));
      json_object_object_add(role, ApiNames::Record::kNickname, json_object_new_string(seed.nickname.c_str()));
      json_object_object_add(role, ApiNames::Record::kUserTitle, json_object_new_string(seed.userTitle.c_str()));
      RecordFields::SetInt(role, ApiNames::Record::kLevel, seed.level);
      json_object* stats = CFightRecord::Stats(record.get());
      for (const auto& stat : seed.stats) RecordFields::SetInt(stats, stat.first.c_str(), stat.second);
      if (!records.SaveRecord(seed.uid, zone, record.get(), now)) {
        error = "the record of seed player " + std::to_string(uid) + " is too large";
        return false;
      }
      m_Log.Line("seed player %lld (%s) made in zone %d", uid, seed.nickname.c_str(), zone);
    }
    return true;
  };
  std::string why;
  if (store.Write(plant, why) == CStore::COMMITTED) return true;
  // A message set inside the callback names the exact cause and is kept; the store's reason is
  // used only when there is none. The caller should therefore pass in an empty string.
  if (error.empty()) error = "the seed players could not be made: " + why;
  return false;
}
