/*
 * Parses the template text anew on each call, so that every new player gets a separate record, and
 * then turns the template's relative times into times counted from the first entry.
 */
#include "server/records/CNewPlayerTemplate.h"

#include <json-c/json.h>

#include "net/wire/ApiNames.h"
#include "server/records/RecordFields.h"
#include "server/records/RecordKeys.h"

CWireReader::JsonPtr CNewPlayerTemplate::Make(int64_t now) const {
  CWireReader::JsonPtr record = CWireReader::Parse(m_RecordJson);
  json_object* role = RecordFields::Object(record.get(), ApiNames::Record::kRoleInfo);
  if (role == nullptr) return nullptr;
  for (const char* mark : {ApiNames::Record::kPowerMarkTime, ApiNames::Record::kEnergyMarkTime, ApiNames::Record::kEnterTime}) {
    RecordFields::SetInt(role, mark, now);
  }
  RecordFields::SetInt(role, ApiNames::Record::kLoginDays, 1);
  for (const char* name : {ApiNames::Record::kGunList, ApiNames::Record::kArmorList}) {
    json_object* list = RecordFields::List(record.get(), name);
    for (size_t i = 0; list != nullptr && i < json_object_array_length(list); ++i) {
      json_object* item = json_object_array_get_idx(list, i);
      // The template holds a length in seconds, the record a point in time: 86400 at second
      // 1000000 becomes 1086400. An expiry of 0 is left alone, as adding the time would turn a
      // lasting piece into an expired one.
      const int64_t lifetime = RecordFields::Int(item, ApiNames::Record::kExpiryTime, 0);
      if (lifetime > 0) RecordFields::SetInt(item, ApiNames::Record::kExpiryTime, now + lifetime);
    }
  }
  return record;
}
