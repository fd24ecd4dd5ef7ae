/*
 * Stores a player's record as one JSON text per account and zone. SaveRecord turns a JSON object
 * into a row, copying level and hero ranking out of it so that SQL can use them without parsing
 * the body, and hands it to Save, which does the writing for both paths.
 */
#include "server/store/CRecordStore.h"

#include <json-c/json.h>

#include "net/wire/ApiNames.h"
#include "server/records/RecordFields.h"
#include "server/store/CDatabase.h"

bool CRecordStore::Find(int64_t uid, int zoneId, std::string& body) {
  CStatement& find = m_Db.Query("SELECT body FROM record WHERE uid = ?1 AND zone_id = ?2").Bind(1, uid).Bind(2, static_cast<int64_t>(zoneId));
  bool found = find.Step();
  if (found) body = find.Text(0);
  find.Reset();
  return found;
}

bool CRecordStore::Save(int64_t uid, int zoneId, const SRow& row, int64_t updatedSeconds) {
  // Counts bytes, not characters: 262144 still fits, 262145 is refused before the database is
  // touched.
  if (row.body.size() > kMaxBodyBytes) return false;
  m_Db.Query(
          "INSERT INTO record (uid, zone_id, body, level, hero_rank, updated) VALUES (?1, ?2, ?3, ?4, ?5, ?6) "
          "ON CONFLICT (uid, zone_id) DO UPDATE SET body = ?3, level = ?4, hero_rank = ?5, updated = ?6")
      .Bind(1, uid)
      .Bind(2, static_cast<int64_t>(zoneId))
      .Bind(3, row.body)
      .Bind(4, row.level)
      .Bind(5, row.heroRank)
      .Bind(6, updatedSeconds)
      .Run();
  return true;
}

bool CRecordStore::SaveRecord(int64_t uid, int zoneId, json_object* record, int64_t updatedSeconds) {
  SRow row;
  // json-c owns the returned text, so it is copied into the row. The plain form adds no spacing,
  // which would count towards the size limit.
  row.body = json_object_to_json_string_ext(record, JSON_C_TO_STRING_PLAIN);
  row.level = RecordFields::Int(RecordFields::Object(record, ApiNames::Record::kRoleInfo), ApiNames::Record::kLevel, 1);
  row.heroRank =
      RecordFields::Int(RecordFields::Object(record, ApiNames::Record::kStatInfo), ApiNames::Record::kHeroRank, -1);
  return Save(uid, zoneId, row, updatedSeconds);
}
