#include "server/records/CNewPlayerTemplate.h"

#include <json-c/json.h>

#include "net/wire/ApiNames.h"
#include "server/records/RecordFields.h"
#include "server/records/RecordKeys.h"

CWireReader::JsonPtr CNewPlayerTemplate::Make(int64_t uid, const std::string& nickname, int64_t now) const {
  CWireReader::JsonPtr record = CWireReader::Parse(m_RecordJson);
  json_object* role = RecordFields::Object(record.get(), ApiNames::Record::kRoleInfo);
  if (role == nullptr) return nullptr;
  // The uid goes as text: a JSON reader may hold numbers in a double.
  json_object_object_add(role, RecordKeys::kUid, json_object_new_string(std::to_string(static_cast<long long>(uid)).c_str()));
  json_object_object_add(role, RecordKeys::kNickname, json_object_new_string_len(nickname.data(), static_cast<int>(nickname.size())));
  for (const char* mark : {RecordKeys::kPowerMarkTime, RecordKeys::kEnergyMarkTime, ApiNames::Record::kEnterTime}) {
    RecordFields::SetInt(role, mark, now);
  }
  RecordFields::SetInt(role, ApiNames::Record::kLoginDays, 1);
  return record;
}
