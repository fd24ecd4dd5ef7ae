/*
 * Asks which packages are new and holds the answer for the update flow. ParseResponse filters both
 * reply lists into arrays of the request's own, and the getters and size sums read those arrays
 * later. The lists and the client download address are guarded by the request's lock, and Keep is
 * the one place where a list reference changes hands.
 */
#include "net/requests/CGameHttp_Update_List.h"

#include <cstdint>

#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCDictionary.h"
#include "net/http/HttpLog.h"
#include "net/requests/CClientFields.h"
#include "net/requests/CReplyValues.h"
#include "net/wire/ApiNames.h"
#include "net/wire/CWireWriter.h"

using cocos2d::CCArray;
using cocos2d::CCDictionary;

namespace Boot = ApiNames::Bootstrap;

namespace {

// The entries of a reply list that may be fetched and stored; a new,
// retained array.
CCArray* SafeEntries(CCArray* list) {
  // Starts with one reference, which passes to the caller; Keep stores it without another retain.
  auto* kept = new CCArray();
  const unsigned int count = list ? list->count() : 0;
  for (unsigned int i = 0; i < count; ++i) {
    auto* entry = dynamic_cast<CCDictionary*>(list->objectAtIndex(i));
    if (entry == nullptr) continue;
    const std::string name = CReplyValues::Text(entry, Boot::kName);
    const std::string url = CReplyValues::Text(entry, Boot::kUrl);
    // A check runs just when its key is present; an entry that lacks the key is not judged by it.
    if ((entry->objectForKey(Boot::kName) && !CReplyValues::IsPlainFileName(name)) ||
        (entry->objectForKey(Boot::kUrl) && !CReplyValues::IsHttpAddress(url))) {
      HttpLog("Warning: update entry %u left out: its name is not a plain file name or its address not http or https",
              i);
      continue;
    }
    // The array retains the entry, so it outlives the reply dictionary it came from.
    kept->addObject(entry);
  }
  return kept;
}

}  // namespace

CGameHttp_Update_List* CGameHttp_Update_List::GetSharedInstance() { return SharedInstance<CGameHttp_Update_List>(); }

// The lists are raw retained pointers, so they must be released by hand here.
CGameHttp_Update_List::~CGameHttp_Update_List() { ClearCache(); }

const char* CGameHttp_Update_List::GetPath() const { return ApiNames::Path::kUpdateList; }

void CGameHttp_Update_List::FillFields(CWireWriter& fields) {
  fields.Set(Boot::kDeviceUniqueId, m_strDeviceUniqueId);
  CClientFields::Write(fields, {Boot::kPlat, Boot::kGameVersion, Boot::kGameLvl, Boot::kGameBuild, Boot::kResVersion});
}

// Takes over the caller's reference to list and releases the one held before; null empties the
// slot. Call it with the lock held.
void CGameHttp_Update_List::Keep(CCArray*& slot, CCArray* list) {
  if (slot) slot->release();
  slot = list;
}

// Looks at the code itself because two codes matter here; with another code the lists and the
// address stay as they were.
void CGameHttp_Update_List::ParseResponse(CCDictionary* reply) {
  const int32_t code = GetCode();
  const std::string url =
      CReplyValues::HttpAddress(reply, Boot::kClientDownUrl, "the client download address of the update list");
  Lock();
  if (code == ApiNames::kCodeOk) {
    Keep(m_pResUpdateList, SafeEntries(CReplyValues::Array(reply, Boot::kResUpdateList)));
    Keep(m_pLvlUpdateList, SafeEntries(CReplyValues::Array(reply, Boot::kLvlUpdateList)));
    m_strClientDownUrl.clear();
  } else if (code == ApiNames::kCodeClientOutdated) {
    // The lists of an earlier code-0 reply are not touched here.
    m_strClientDownUrl = url;
  }
  Unlock();
}

// The lock covers reading the pointer, not its later use. The array is not retained for the
// caller, so it may be gone after the next code-0 reply or ClearCache.
CCArray* CGameHttp_Update_List::GetResUpdateList() const {
  Lock();
  CCArray* list = m_pResUpdateList;
  Unlock();
  return list;
}

CCArray* CGameHttp_Update_List::GetLvlUpdateList() const {
  Lock();
  CCArray* list = m_pLvlUpdateList;
  Unlock();
  return list;
}

// Sizes 5, -3 and 7 give 12, and an entry that is no dictionary counts as 0. The room left is
// compared before adding, because signed overflow is undefined: with total at INT64_MAX - 10, a
// value of 20 exceeds the 10 left and the sum becomes INT64_MAX.
int64_t CGameHttp_Update_List::Sum(CCArray* list, const char* key) {
  int64_t total = 0;
  const unsigned int count = list ? list->count() : 0;
  for (unsigned int i = 0; i < count; ++i) {
    auto* entry = dynamic_cast<CCDictionary*>(list->objectAtIndex(i));
    const int64_t value = entry ? CReplyValues::Int64(entry, key) : 0;
    // Outside input: no negative sizes, and a sum that stops at the top.
    if (value > 0) total = value > INT64_MAX - total ? INT64_MAX : total + value;
  }
  return total;
}

int64_t CGameHttp_Update_List::GetLvlDownloadSize() const { return Sum(GetLvlUpdateList(), Boot::kSize); }
int64_t CGameHttp_Update_List::GetLvlUnzipSize() const { return Sum(GetLvlUpdateList(), Boot::kUnzipSize); }
int64_t CGameHttp_Update_List::GetResDownloadSize() const { return Sum(GetResUpdateList(), Boot::kSize); }
int64_t CGameHttp_Update_List::GetResUnzipSize() const { return Sum(GetResUpdateList(), Boot::kUnzipSize); }

std::string CGameHttp_Update_List::GetClientDownUrl() const {
  Lock();
  std::string url = m_strClientDownUrl;
  Unlock();
  return url;
}

void CGameHttp_Update_List::ClearCache() {
  Lock();
  Keep(m_pResUpdateList, nullptr);
  Keep(m_pLvlUpdateList, nullptr);
  m_strClientDownUrl.clear();
  Unlock();
}
