#pragma once
// What the arena requests share: the uid list they send ("get_uids",
// decimal uids joined by commas) and the profile lists they keep from a
// reply (at most kMaxListCount entries; the list is emptied first).
#include <cstdint>
#include <string>
#include <vector>

#include "net/requests/CReplyFieldReader.h"
#include "net/requests/CReplyValues.h"
#include "net/requests/arena/SUserRoleInfo.h"
#include "net/wire/ApiNames.h"

namespace ProfileLists {

inline std::string JoinUids(const std::vector<int64_t>& uids) {
  std::string joined;
  for (int64_t uid : uids) {
    if (!joined.empty()) joined += ',';
    joined += std::to_string(static_cast<long long>(uid));
  }
  return joined;
}

template <class TProfile>
void Read(cocos2d::CCDictionary* reply, const char* key, std::vector<TProfile>* list) {
  list->clear();
  CReplyFieldReader::ForEachEntry(CReplyValues::Array(reply, key), key, ApiNames::Arena::kMaxListCount,
                                  [list](const CReplyFieldReader& entry) {
                                    list->emplace_back();
                                    FillUserRoleInfo(entry, &list->back());
                                  });
}

}  // namespace ProfileLists
