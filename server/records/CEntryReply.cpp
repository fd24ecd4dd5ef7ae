/*
 * Builds the entry reply from a player's record, values given by the caller and the server's
 * settings. Fill sends the record's own members first, then the level, time, lost points and
 * unread mail counts, and calls FillSettings for what comes from the settings. Lists and objects
 * are shared with their source by reference count, so they must not be changed through the reply.
 */
#include "server/records/CEntryReply.h"

#include <json-c/json.h>

#include <cstring>
#include <utility>

#include "net/wire/ApiNames.h"
#include "net/wire/CWireReader.h"
#include "net/wire/CWireWriter.h"
#include "server/http/CReply.h"
#include "server/records/CEntrySettings.h"
#include "server/records/RecordFields.h"
#include "server/records/RecordKeys.h"

namespace {

// A list or object of the record, shared into the reply.
CWireWriter SharedCopy(json_object* value) {
  // Only the outer container is new; its members are the same objects as in the source. Adding
  // takes over a reference, so json_object_get is needed for each, or the source would lose its
  // members when the reply is freed.
  CWireWriter copy = json_object_is_type(value, json_type_array) ? CWireWriter::Array() : CWireWriter();
  if (json_object_is_type(value, json_type_array)) {
    for (size_t i = 0; i < json_object_array_length(value); ++i) {
      json_object_array_add(copy.Root(), json_object_get(json_object_array_get_idx(value, i)));
    }
  } else {
    json_object_object_foreach(value, key, member) { json_object_object_add(copy.Root(), key, json_object_get(member)); }
  }
  return copy;
}

// The pair (3, 10) becomes one object with 3 under `first` and 10 under `second`. Order is kept,
// and no pairs give an empty list.
CWireWriter PairList(const char* first, const char* second, const std::vector<CEntrySettings::SPair>& pairs) {
  CWireWriter list = CWireWriter::Array();
  for (const auto& pair : pairs) list.AppendValue(std::move(CWireWriter().SetInt(first, pair.first).SetInt(second, pair.second)));
  return list;
}

}  // namespace

void CEntryReply::Fill(CReply& reply, json_object* record, int64_t lostPoints, int64_t now, CWireWriter&& gifts) const {
  json_object_object_foreach(record, key, value) {
    // A null has no text to send.
    if (value == nullptr || strcmp(key, ApiNames::Record::kLostPoint) == 0) continue;
    if (json_object_is_type(value, json_type_array) || json_object_is_type(value, json_type_object)) {
      reply.SetValue(key, SharedCopy(value));
    } else {
      // Scalars go out as text, so a stored number 5 is sent as "5".
      reply.Set(key, json_object_get_string(value));
    }
  }
  json_object* role = RecordFields::Object(record, ApiNames::Record::kRoleInfo);
  // The level is lifted out of the role object to the top of the reply, as 1 when the role has
  // none.
  reply.SetInt(ApiNames::Record::kLevel, RecordFields::Int(role, RecordKeys::kLevel, 1))
      .SetInt(ApiNames::Record::kServerTime, now)
      .SetInt(ApiNames::Record::kLostPoint, lostPoints);
  FillSettings(reply, role);
  // A record without unread counts still gets the object, with all three at zero.
  if (RecordFields::Object(record, ApiNames::Record::kMailUnread) == nullptr) {
    reply.SetValue(ApiNames::Record::kMailUnread, std::move(CWireWriter()
                                                                .SetInt(ApiNames::Record::kSysCnt, 0)
                                                                .SetInt(ApiNames::Record::kUserCnt, 0)
                                                                .SetInt(ApiNames::Record::kReqCnt, 0)));
  }
  // The gifts are moved out, so the caller's writer is not to be used afterwards.
  reply.SetValue(ApiNames::Record::kGiftList, std::move(gifts));
}

void CEntryReply::FillSettings(CReply& reply, json_object* role) const {
  for (const auto& value : m_Settings.formula) reply.Set(value.first.c_str(), value.second);
  reply.SetInt(ApiNames::Record::kFatiguePowerInterval, m_Settings.powerInterval)
      .SetInt(ApiNames::Record::kFatiguePowerRecoverVal, m_Settings.powerRecover);
  // The parsed text is freed when this method returns; the reply's own references keep the members
  // alive.
  CWireReader::JsonPtr configInfo = CWireReader::Parse(m_Settings.configInfo);
  reply.SetValue(ApiNames::Record::kConfigInfo, SharedCopy(configInfo.get()));
  // A price in the player's role goes before the general one from the settings.
  reply.SetInt(ApiNames::Record::kRelivePrice, m_Settings.relivePrice)
      .SetInt(ApiNames::Record::kBrokeragePrice,
              RecordFields::Int(role, RecordKeys::kBrokeragePrice, m_Settings.brokeragePrice));
  reply.SetValue(ApiNames::Record::kInstanceList,
                 PairList(RecordKeys::kIid, RecordKeys::kSu, m_Settings.instances));
  reply.SetValue(ApiNames::Record::kEnergyTimeList,
                 PairList(ApiNames::Record::kHour, ApiNames::Record::kMinute, m_Settings.energyTimes));
  reply.SetValue(ApiNames::Record::kFatigueDeductList,
                 PairList(ApiNames::Record::kFightType, ApiNames::Record::kVal, m_Settings.fatigueDeduct));
}
