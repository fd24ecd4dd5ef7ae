/*
 * Gives player handlers range-checked reads of request fields and store rows, and one way to run a
 * change on a record. The readers return false on a missing, malformed or out-of-range value and
 * then leave the output untouched. WithRecord opens a session, passes it to the change and saves
 * when the change succeeds.
 */
#include "server/handlers/CPlayerHandlerBase.h"

#include <json-c/json.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "net/wire/ApiNames.h"
#include "server/CServerClock.h"
#include "server/handlers/SRequestContext.h"
#include "server/http/CReply.h"
#include "server/http/CRequestFields.h"
#include "server/records/RecordFields.h"

// The list must be an array or null. Entries that are no objects are skipped, and the first match
// wins. INT64_MIN is the fallback for the key, so it is no value to search for.
json_object* CPlayerHandlerBase::FindEntry(json_object* list, const char* key, int64_t value) {
  if (list == nullptr) return nullptr;
  for (size_t i = 0; i < json_object_array_length(list); ++i) {
    json_object* entry = json_object_array_get_idx(list, i);
    if (json_object_is_type(entry, json_type_object) && RecordFields::Int(entry, key, INT64_MIN) == value) return entry;
  }
  return nullptr;
}

bool CPlayerHandlerBase::ReadField(const SRequestContext& request, const char* name, int64_t low, int64_t high,
                                   int64_t* value) {
  if (!request.fields.Has(name)) return false;
  // A text that is no whole integer reads as the fallback, which is out of
  // every range asked for.
  const int64_t read = request.fields.Int(name, INT64_MIN);
  if (read < low || read > high) return false;
  *value = read;
  return true;
}

bool CPlayerHandlerBase::RowInt(const std::map<std::string, std::string>& row, const char* name, int64_t low,
                                int64_t high, int64_t* value) {
  auto found = row.find(name);
  if (found == row.end()) return false;
  const std::string& text = found->second;
  // Twenty characters hold the longest 64-bit value, the 19 digits of INT64_MIN and its minus
  // sign.
  if (text.empty() || text.size() > 20) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    // strtoll alone would take leading blanks, a plus sign or trailing text. Here "-5" passes,
    // while "+5", " 5", "5x" and a lone "-" do not.
    if (!(text[i] >= '0' && text[i] <= '9') && !(i == 0 && text[i] == '-' && text.size() > 1)) return false;
  }
  // strtoll sets errno on overflow but does not clear it on success, so an old error would
  // otherwise refuse a good number. Twenty digits pass the length check and are caught here.
  errno = 0;
  const long long read = std::strtoll(text.c_str(), nullptr, 10);
  if (errno != 0 || read < low || read > high) return false;
  *value = read;
  return true;
}

int CPlayerHandlerBase::WithRecord(SRequestContext& request, const char* path, const Change& change) {
  CRecordSession session(request, m_RecordClock, m_Log, m_Clock.NowSeconds());
  int code = session.Open(path);
  if (code != ApiNames::kCodeOk) return code;
  code = change(session);
  if (code != ApiNames::kCodeOk) {
    // The change may have filled part of the reply before it failed; the client gets the code
    // without those fields.
    request.reply.ClearFields();
    return code;
  }
  return session.Save();
}
