#pragma once
// A player's record as zorvo-server keeps it in its store, read and changed
// there directly (its level column follows the record): for tests that set
// a player up on the server's side or check what a request left behind.
#include <gtest/gtest.h>
#include <json-c/json.h>

#include <cstdint>
#include <functional>
#include <string>

#include "net/wire/ApiNames.h"
#include "net/wire/CWireReader.h"
#include "server/CGameServer.h"
#include "server/store/CDatabase.h"
#include "server/store/CRecordStore.h"

class CStoredRecord {
 public:
  CStoredRecord(CGameServer& server, int64_t uid, int zone) : m_Server(server), m_nUid(uid), m_nZone(zone) {}

  // The body as stored, "" when there is none.
  std::string Body() {
    std::string body;
    EXPECT_TRUE(CRecordStore(m_Server.Store().Connection()).Find(m_nUid, m_nZone, body));
    return body;
  }
  CWireReader::JsonPtr Parsed() { return CWireReader::Parse(Body()); }
  // A member of "role_info" as an integer; INT64_MIN when it is missing.
  int64_t RoleInt(const char* key) {
    CWireReader::JsonPtr record = Parsed();
    json_object* role = nullptr;
    json_object* value = nullptr;
    if (!record || !json_object_object_get_ex(record.get(), ApiNames::Record::kRoleInfo, &role) ||
        !json_object_object_get_ex(role, key, &value)) {
      return INT64_MIN;
    }
    return json_object_get_int64(value);
  }
  // The count of a merchandise in the stored item list.
  int64_t ItemCount(int32_t rid) { return ItemCountIn(Parsed().get(), rid); }
  // The same in a record read earlier.
  static int64_t ItemCountIn(json_object* record, int32_t rid) {
    json_object* items = record != nullptr ? json_object_object_get(record, ApiNames::Record::kItemList) : nullptr;
    int64_t count = 0;
    for (size_t i = 0; items != nullptr && i < json_object_array_length(items); ++i) {
      json_object* item = json_object_array_get_idx(items, i);
      if (json_object_get_int(json_object_object_get(item, ApiNames::Record::kRid)) == rid) {
        count += json_object_get_int64(json_object_object_get(item, ApiNames::Record::kCnt));
      }
    }
    return count;
  }
  // Changes the stored record and commits it.
  void Edit(const std::function<void(json_object* record)>& edit) {
    CWireReader::JsonPtr record = Parsed();
    ASSERT_TRUE(record);
    edit(record.get());
    CRecordStore::SRow row;
    row.body = json_object_to_json_string_ext(record.get(), JSON_C_TO_STRING_PLAIN);
    json_object* role = nullptr;
    json_object* level = nullptr;
    if (json_object_object_get_ex(record.get(), ApiNames::Record::kRoleInfo, &role) &&
        json_object_object_get_ex(role, ApiNames::Record::kLevel, &level)) {
      row.level = json_object_get_int64(level);
    }
    std::string error;
    ASSERT_EQ(m_Server.Store().Write(
                  [&](CDatabase& db) {
                    return CRecordStore(db).Save(m_nUid, m_nZone, row, m_Server.Clock().NowSeconds());
                  },
                  error),
              CStore::COMMITTED)
        << error;
  }
  // Sets a member of the record's "role_info".
  static void SetRole(json_object* record, const char* key, int64_t value) {
    json_object* role = nullptr;
    if (json_object_object_get_ex(record, ApiNames::Record::kRoleInfo, &role)) {
      json_object_object_add(role, key, json_object_new_int64(value));
    }
  }

 private:
  CGameServer& m_Server;
  int64_t m_nUid;
  int m_nZone;
};
