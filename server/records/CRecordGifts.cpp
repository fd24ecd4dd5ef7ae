/*
 * Turns a gift's JSON body into a checked SGift and books it on a player record held as a json-c
 * tree. Read is the gate: Apply and GrowthBytes look at the type only to pick a branch, so both
 * count on a gift that Read has accepted. Gold, point and pop end as a clamped sum in the role,
 * while an item becomes a new entry under an id from NextUserItemId.
 */
#include "server/records/CRecordGifts.h"

#include <json-c/json.h>

#include <algorithm>
#include <cstring>

#include "net/wire/ApiNames.h"
#include "net/wire/CWireReader.h"
#include "server/records/RecordFields.h"
#include "server/records/RecordKeys.h"

namespace {

// The lists whose entries carry a user item id.
constexpr const char* kOwnedLists[] = {ApiNames::Record::kGunList, ApiNames::Record::kArmorList,
                                       ApiNames::Record::kItemList, ApiNames::Record::kLicenceList};

// The caller owns the returned object and must release it or hand it to a container.
json_object* NewItem(const CRecordGifts::SGift& gift, int64_t userItemId) {
  json_object* item = json_object_new_object();
  json_object_object_add(item, ApiNames::Record::kUpid, json_object_new_int64(userItemId));
  json_object_object_add(item, ApiNames::Record::kRid, json_object_new_int64(gift.merchandiseId));
  json_object_object_add(item, ApiNames::Record::kCnt, json_object_new_int64(gift.count));
  return item;
}

}  // namespace

bool CRecordGifts::Read(const std::string& body, SGift& gift, std::string& why) {
  CWireReader::JsonPtr parsed = CWireReader::Parse(body);
  if (!parsed || !json_object_is_type(parsed.get(), json_type_object)) {
    why = "not a JSON object";
    return false;
  }
  // Clears whatever an earlier gift left in the struct; a body refused above leaves the caller's
  // gift untouched.
  gift = SGift();
  CWireReader::ReadText(parsed.get(), ApiNames::Account::kGiftTitle, gift.title);
  if (gift.title.size() > kMaxTitleBytes) {
    why = "title too long";
    return false;
  }
  if (!CWireReader::ReadInt64(parsed.get(), ApiNames::Account::kGiftCount, gift.count) || gift.count < 1 ||
      gift.count > kMaxCount) {
    why = "count missing or out of range";
    return false;
  }
  if (!CWireReader::ReadInt64(parsed.get(), ApiNames::Account::kGiftType, gift.type)) {
    why = "no type";
    return false;
  }
  // The result is ignored because only an item needs this id, and the item case below checks its
  // range.
  CWireReader::ReadInt64(parsed.get(), ApiNames::Account::kGiftResId, gift.merchandiseId);
  switch (gift.type) {
    case RecordKeys::kGiftGold:
    case RecordKeys::kGiftPoint:
    case RecordKeys::kGiftPop:
      return true;
    case RecordKeys::kGiftItem:
      if (gift.merchandiseId >= 1 && gift.merchandiseId <= 2147483647) return true;
      why = "item without a merchandise id";
      return false;
    default:
      why = "unknown type " + std::to_string(static_cast<long long>(gift.type));
      return false;
  }
}

size_t CRecordGifts::GrowthBytes(const SGift& gift) {
  if (gift.type != RecordKeys::kGiftItem) return 16;  // a longer number at most
  // Measured with a ten-digit id, so a smaller one cannot make the real entry longer.
  json_object* item = NewItem(gift, 2147483647);
  // With its comma and a list that was not there before.
  size_t bytes = strlen(json_object_to_json_string_ext(item, JSON_C_TO_STRING_PLAIN)) + 16;
  // The measured text belongs to the item, so its length has to be taken before this release.
  json_object_put(item);
  return bytes;
}

void CRecordGifts::Apply(json_object* record, const SGift& gift) {
  json_object* role = RecordFields::Object(record, ApiNames::Record::kRoleInfo);
  // Any type but the three currencies leaves this null and is handled as an item.
  const char* currency = gift.type == RecordKeys::kGiftGold    ? ApiNames::Record::kGold
                         : gift.type == RecordKeys::kGiftPoint ? ApiNames::Record::kPoint
                         : gift.type == RecordKeys::kGiftPop   ? ApiNames::Record::kPop
                                                               : nullptr;
  if (currency != nullptr) {
    if (role == nullptr) return;
    // A role holding 2000000000 that is given 1000000000 more stops at 2147483647.
    RecordFields::SetInt(role, currency, RecordFields::AddClamped(RecordFields::Int(role, currency, 0), gift.count));
    return;
  }
  json_object* items = RecordFields::EnsureList(record, ApiNames::Record::kItemList);
  // The id is worked out before the new entry joins the list; the array then owns the item.
  json_object_array_add(items, NewItem(gift, NextUserItemId(record)));
}

// The four lists share one run of ids: with 3 and 9 among the guns and 5 in the item list the next
// is 10, and with no ids at all it is 1.
int64_t CRecordGifts::NextUserItemId(json_object* record) {
  int64_t highest = 0;
  for (const char* name : kOwnedLists) {
    json_object* list = RecordFields::List(record, name);
    for (size_t i = 0; list != nullptr && i < json_object_array_length(list); ++i) {
      json_object* entry = json_object_array_get_idx(list, i);
      highest = std::max(highest, RecordFields::Int(entry, ApiNames::Record::kUpid, 0));
    }
  }
  return highest + 1;
}
