#include "server/records/CNewPlayerTemplate.h"

#include <json-c/json.h>

#include "net/wire/ApiNames.h"
#include "server/records/RecordFields.h"
#include "server/records/RecordKeys.h"

CWireReader::JsonPtr CNewPlayerTemplate::Make(int64_t now) const {
  CWireReader::JsonPtr record = CWireReader::Parse(m_RecordJson);
  json_object* role = RecordFields::Object(record.get(), ApiNames::Record::kRoleInfo);
  if (role == nullptr) return nullptr;
  for (const char* mark : {RecordKeys::kPowerMarkTime, RecordKeys::kEnergyMarkTime, ApiNames::Record::kEnterTime}) {
    RecordFields::SetInt(role, mark, now);
  }
  RecordFields::SetInt(role, ApiNames::Record::kLoginDays, 1);
  return record;
}
