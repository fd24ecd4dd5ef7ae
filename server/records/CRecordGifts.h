#pragma once
// A gift applied to a player record: coins ("gold"), credits ("point") and
// pop ("pop") added to the role, an item added as a new entry of the item
// list with the record's next user item id.
#include <cstdint>
#include <string>

struct json_object;

class CRecordGifts {
 public:
  static constexpr size_t kMaxTitleBytes = 259;
  static constexpr int64_t kMaxCount = 1000000000;

  struct SGift {
    std::string title;
    int64_t count = 0;
    int64_t type = 0;
    int64_t merchandiseId = 0;
  };

  // Reads a gift row's body; false (and `why`) when it is not a gift this
  // server can give.
  static bool Read(const std::string& body, SGift& gift, std::string& why);
  // The bytes the gift adds to the stored record, at most.
  static size_t GrowthBytes(const SGift& gift);
  // Applies the gift; `record` has a "role_info" object.
  static void Apply(json_object* record, const SGift& gift);
  // The user item id the record's next new item gets: one past the highest
  // its guns, armour, props and licences hold.
  static int64_t NextUserItemId(json_object* record);
};
