/*
 * Runs one change on the asking player's record in a fixed order, open, change, save, where a
 * refusal at any step ends the request with that step's code.
 */
#include "server/handlers/player/CPlayerHandlerBase.h"

#include <json-c/json.h>

#include <cstdint>

#include "net/wire/ApiNames.h"
#include "server/CServerClock.h"
#include "server/handlers/SRequestContext.h"
#include "server/http/CReply.h"
#include "server/http/CRequestFields.h"
#include "server/records/RecordFields.h"

json_object* CPlayerHandlerBase::FindEntry(json_object* list, const char* key, int64_t value) {
  if (list == nullptr) return nullptr;
  for (size_t i = 0; i < json_object_array_length(list); ++i) {
    json_object* entry = json_object_array_get_idx(list, i);
    // An entry without the key reads as INT64_MIN, so it matches no ordinary value.
    if (json_object_is_type(entry, json_type_object) && RecordFields::Int(entry, key, INT64_MIN) == value) return entry;
  }
  return nullptr;
}

int CPlayerHandlerBase::WithRecord(SRequestContext& request, const char* path, const Change& change) {
  CRecordSession session(request, m_RecordClock, m_Log, m_Clock.NowSeconds());
  int code = session.Open(path);
  if (code != ApiNames::kCodeOk) return code;
  code = change(session);
  if (code != ApiNames::kCodeOk) {
    // The change may have filled reply fields before it refused; they are dropped with the unsaved
    // changes.
    request.reply.ClearFields();
    return code;
  }
  return session.Save();
}
