/*
 * Reads the server's JSON settings into plain fields and refuses the load at the first value that
 * breaks a rule. Load fetches the text and puts the path in front of an error from Parse. Parse
 * checks the secret, the first uid and the zones itself, then hands the same root to a parser for
 * each other section. The order counts: the zones must stand before ParseBootstrap and the seed
 * check, and the arena settings before the seeds. Fields are written as they are read, so a failed
 * load can leave them partly filled.
 */
#include "server/CServerConfig.h"

#include <json-c/json.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "net/wire/ApiNames.h"
#include "net/wire/CHttpAddress.h"
#include "net/wire/CWireReader.h"
#include "server/SettingFields.h"

using SettingFields::ReadInt;

bool CServerConfig::Load(const std::string& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot read \"" + path + "\"";
    return false;
  }
  std::ostringstream text;
  text << file.rdbuf();
  if (!Parse(text.str(), error)) {
    error = "\"" + path + "\": " + error;
    return false;
  }
  return true;
}

bool CServerConfig::Parse(const std::string& text, std::string& error) {
  // This pointer owns the tree. Root and the values found under it are only borrowed, so the
  // settings keep copies of their texts.
  CWireReader::JsonPtr parsed = CWireReader::Parse(text);
  json_object* root = parsed.get();
  if (root == nullptr || !json_object_is_type(root, json_type_object)) {
    error = "not a JSON object";
    return false;
  }
  json_object* value = nullptr;
  if (!json_object_object_get_ex(root, "secret", &value) || !json_object_is_type(value, json_type_string)) {
    error = "no \"secret\" text";
    return false;
  }
  secret = json_object_get_string(value);
  // The file needs a secret even when the environment variable replaces it, since the check above
  // comes first. A variable set to empty text is ignored. The length test below applies to
  // whichever of the two was taken.
  if (const char* override = getenv(kSecretVariable); override != nullptr && *override != '\0') secret = override;
  if (secret.size() != ApiNames::kSecretLength) {
    error = "the secret must have " + std::to_string(ApiNames::kSecretLength) + " characters";
    return false;
  }
  if (json_object_object_get_ex(root, "first_uid", &value)) {
    firstUid = json_object_get_int64(value);
    // The type is tested as well as the number because json-c converts: the text "5" would read as
    // 5. Without the key, firstUid keeps the value it had.
    if (!json_object_is_type(value, json_type_int) || firstUid < 1) {
      error = "\"first_uid\" must be a positive integer";
      return false;
    }
  }
  zones.clear();
  json_object* list = nullptr;
  if (!json_object_object_get_ex(root, "zones", &list) || !json_object_is_type(list, json_type_array) ||
      json_object_array_length(list) == 0) {
    error = "no \"zones\" list";
    return false;
  }
  // An entry is either added or fails the load, so zones[i] always matches entry i of the JSON
  // list. ParseBootstrap relies on this.
  for (size_t i = 0; i < json_object_array_length(list); ++i) {
    json_object* entry = json_object_array_get_idx(list, i);
    json_object* id = nullptr;
    json_object* name = nullptr;
    json_object* top = nullptr;
    // The upper bound is the largest int, so the cast below loses nothing: 2147483647 passes and
    // 2147483648 is refused.
    if (!json_object_is_type(entry, json_type_object) || !json_object_object_get_ex(entry, "zone_id", &id) ||
        !json_object_is_type(id, json_type_int) || json_object_get_int64(id) < 1 ||
        json_object_get_int64(id) > 2147483647 || !json_object_object_get_ex(entry, "zone_name", &name) ||
        !json_object_is_type(name, json_type_string)) {
      error = "zone " + std::to_string(i + 1) + " needs a positive \"zone_id\" and a \"zone_name\"";
      return false;
    }
    SZone zone;
    zone.id = static_cast<int>(json_object_get_int64(id));
    zone.name = json_object_get_string(name);
    // A "top" that is missing or does not read as 1 gives false, not an error.
    zone.top = json_object_object_get_ex(entry, "top", &top) && json_object_get_int(top) == 1;
    // Asked before the zone is added, or it would find itself.
    if (FindZone(zone.id) != nullptr) {
      error = "zone " + std::to_string(zone.id) + " is listed twice";
      return false;
    }
    zones.push_back(zone);
  }
  if (!ParseInvite(root, error) || !ParseBootstrap(root, error) || !ParsePartnerSessions(root, error) ||
      !ParseShop(root, error)) {
    return false;
  }
  if (!player.Parse(root, error)) return false;
  if (!arena.Parse(root, firstUid, error)) return false;
  if (!gifts.Parse(root, error)) return false;
  if (!chat.Parse(root, error) || !news.Parse(root, error) || !welcomeMails.Parse(root, error)) return false;
  if (!seeds.Parse(root, firstUid, arena, error)) return false;
  // The seeds' zone is required only when seeds are listed.
  if (!seeds.seeds.empty() && FindZone(CSeedSettings::kSeedZone) == nullptr) {
    error = "\"seed_players\" play in zone " + std::to_string(CSeedSettings::kSeedZone) + ", which is not listed";
    return false;
  }
  if (!events.Parse(root, error)) return false;
  if (!entry.Parse(root, error) || !fight.Parse(root, error)) return false;
  // This joins two sections, taking the number from the chat settings into the entry settings, so
  // it has to wait until both are parsed.
  entry.dailyAllowances = {{ApiNames::Chat::kGlobalDayCnt, chat.freeShouts}};
  return true;
}

bool CServerConfig::ParseInvite(json_object* root, std::string& error) {
  // Back to the defaults first, so a missing section or key keeps them even when Parse runs again
  // on the same object.
  invite = SInvite();
  json_object* object = nullptr;
  if (!json_object_object_get_ex(root, "invite", &object)) return true;
  struct {
    const char* key;
    int* value;
  } const fields[] = {{"open", &invite.open}, {"user_res_id", &invite.userResId}, {"owner_res_id", &invite.ownerResId}};
  for (const auto& field : fields) {
    json_object* value = nullptr;
    if (!json_object_object_get_ex(object, field.key, &value)) continue;
    int64_t number = json_object_get_int64(value);
    // Read as 64 bits and tested before the cast to int: -1 and 2147483648 are both refused, 0 and
    // 2147483647 pass.
    if (!json_object_is_type(value, json_type_int) || number < 0 || number > 2147483647) {
      error = std::string("\"invite\": \"") + field.key + "\" must be an integer of 0 or more";
      return false;
    }
    *field.value = static_cast<int>(number);
  }
  return true;
}

bool CServerConfig::ParsePartnerSessions(json_object* root, std::string& error) {
  partnerSessions.clear();
  json_object* list = nullptr;
  // The section may be left out, which means no sessions. Once it is there, an entry with a
  // missing or empty text fails the load.
  if (!json_object_object_get_ex(root, "partner_sessions", &list)) return true;
  if (!json_object_is_type(list, json_type_array)) {
    error = "\"partner_sessions\" must be a list";
    return false;
  }
  for (size_t i = 0; i < json_object_array_length(list); ++i) {
    json_object* entry = json_object_array_get_idx(list, i);
    SPartnerSession session;
    if (!CWireReader::ReadText(entry, ApiNames::Account::kPartnerUid, session.partnerUid) ||
        !CWireReader::ReadText(entry, ApiNames::Account::kPartnerSession, session.session) ||
        session.partnerUid.empty() || session.session.empty()) {
      error = "partner session " + std::to_string(i + 1) + " needs a \"partner_uid\" and a \"partner_session\"";
      return false;
    }
    partnerSessions.push_back(session);
  }
  return true;
}

// The pointer leads into zones, so adding or clearing zones can make it invalid. Null means no
// zone has the id.
const CServerConfig::SZone* CServerConfig::FindZone(int id) const {
  for (const SZone& zone : zones) {
    if (zone.id == id) return &zone;
  }
  return nullptr;
}

namespace {

// These two give the address checks the function type that the table in ParseBootstrap holds.
bool PlainAddress(const std::string& text) { return CHttpAddress::IsPlain(text); }
bool HttpAddress(const std::string& text) { return CHttpAddress::IsHttp(text); }

// Digits separated by single dots ("1.25.3").
bool DottedVersion(const std::string& text) {
  // Tells whether the last character was a digit, so a dot is accepted only right after one.
  // "1.25.3" passes, "1..2" fails at its second dot and ".1" at its first.
  bool digit = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c != '.' || !digit) {
      return false;
    } else {
      digit = false;
    }
  }
  // False for an empty text and for one that ends in a dot, such as "1.".
  return digit;
}

// Below the content folder: relative, no "..".
bool RelativeFolder(const std::string& text) {
  // Backslashes are refused as well, so "/" is the only separator the loop has to split at.
  if (!PlainAddress(text) || text[0] == '/' || text.find('\\') != std::string::npos) return false;
  size_t start = 0;
  // Compares whole parts between slashes: "a/../b" is refused at its second part, while "a..b" is
  // a single part and passes. Start may equal the size, after a trailing slash, but not exceed it,
  // where compare would throw.
  while (start <= text.size()) {
    size_t end = text.find('/', start);
    if (end == std::string::npos) end = text.size();
    if (text.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

bool CServerConfig::ParseBootstrap(json_object* root, std::string& error) {
  // Keys that are missing keep the defaults set here.
  bootstrap = SBootstrap();
  struct {
    const char* key;
    std::string* value;
    bool (*valid)(const std::string&);
    const char* rule;
  } const texts[] = {
      {"min_game_version", &bootstrap.minGameVersion, DottedVersion, "a version of dotted numbers"},
      {"client_down_url", &bootstrap.clientDownUrl, HttpAddress, "an http or https address"},
      {"room_server_url", &bootstrap.roomServerUrl, PlainAddress, "an address without spaces"},
      {"update_folder", &bootstrap.updateFolder, RelativeFolder, "a folder below the content folder"},
  };
  for (const auto& text : texts) {
    json_object* value = nullptr;
    if (!json_object_object_get_ex(root, text.key, &value)) continue;
    // The type comes first because a JSON null arrives as a null pointer. Its text would be null
    // too, from which no std::string can be made.
    if (!json_object_is_type(value, json_type_string) || !text.valid(json_object_get_string(value))) {
      error = std::string("\"") + text.key + "\" must be " + text.rule;
      return false;
    }
    *text.value = json_object_get_string(value);
  }
  json_object* list = nullptr;
  // The result needs no test: Parse has already checked that the list is there and built zones
  // from it, entry by entry.
  json_object_object_get_ex(root, "zones", &list);
  for (size_t i = 0; i < zones.size(); ++i) {
    json_object* entry = json_object_array_get_idx(list, i);
    json_object* status = nullptr;
    json_object* fresh = nullptr;
    if (json_object_object_get_ex(entry, "status", &status)) {
      // A status outside 0 to 2 fails the load, unlike "new" below, where anything that does not
      // read as 1 counts as 0.
      if (!json_object_is_type(status, json_type_int) || json_object_get_int64(status) < 0 ||
          json_object_get_int64(status) > 2) {
        error = "zone " + std::to_string(zones[i].id) + ": \"status\" must be 0, 1 or 2";
        return false;
      }
      zones[i].status = json_object_get_int(status);
    }
    if (json_object_object_get_ex(entry, "new", &fresh)) zones[i].isNew = json_object_get_int(fresh) == 1 ? 1 : 0;
  }
  return true;
}

namespace {

// A merchandise listed by a class already, this one included.
bool IsShopRidListed(const SShopSettings& shop, const SShopSettings::SClass& current, int64_t id) {
  // The class being read is not in shop.classes yet, so its own ids have to be searched here. The
  // classes already added are searched by the call below.
  for (int32_t rid : current.rids) {
    if (rid == id) return true;
  }
  // The cast loses nothing, because the caller tests the id's range before it calls.
  return shop.FindListingClass(static_cast<int32_t>(id)) != nullptr;
}

}  // namespace

// Reads the optional parts of the shop one after another. Finished entries go into shop at once,
// and the Find calls use that to spot a class, item or pack that comes a second time. A missing
// "shop" leaves the defaults and counts as success.
bool CServerConfig::ParseShop(json_object* root, std::string& error) {
  shop = SShopSettings();
  json_object* object = nullptr;
  if (!json_object_object_get_ex(root, "shop", &object)) return true;
  if (!json_object_is_type(object, json_type_object)) {
    error = "\"shop\" must be an object";
    return false;
  }
  constexpr int64_t kMaxId = 2147483647;
  json_object* list = nullptr;
  if (json_object_object_get_ex(object, "classes", &list)) {
    if (!json_object_is_type(list, json_type_array)) {
      error = "\"shop\": \"classes\" must be a list";
      return false;
    }
    for (size_t i = 0; i < json_object_array_length(list); ++i) {
      json_object* entry = json_object_array_get_idx(list, i);
      SShopSettings::SClass merchClass;
      // Marks the class number as not read, since 0 is a valid one. A value still below 0 after
      // the reads means the entry gave no "cls".
      merchClass.merchClass = -1;
      if (!json_object_is_type(entry, json_type_object) ||
          !ReadInt(entry, "cls", 0, ApiNames::Shop::kClassCount - 1, merchClass.merchClass, "\"shop\": ", error) ||
          !ReadInt(entry, "dis", 1, 100, merchClass.discount, "\"shop\": ", error) ||
          !ReadInt(entry, "de_t", 0, 30 * 86400, merchClass.deliverSeconds, "\"shop\": ", error) ||
          !ReadInt(entry, "n", 0, 1, merchClass.isNew, "\"shop\": ", error) ||
          !ReadInt(entry, "h", 0, 1, merchClass.isHot, "\"shop\": ", error)) {
        // A message already left by ReadInt is more exact and is kept. The general one is for an
        // entry that is not an object.
        if (error.empty()) error = "\"shop\": every class must be an object";
        return false;
      }
      if (merchClass.merchClass < 0 || shop.FindClass(merchClass.merchClass) != nullptr) {
        error = "\"shop\": every class needs its own \"cls\"";
        return false;
      }
      json_object* rids = nullptr;
      if (json_object_object_get_ex(entry, "rids", &rids)) {
        if (!json_object_is_type(rids, json_type_array)) {
          error = "\"shop\": a class's \"rids\" must be a list";
          return false;
        }
        for (size_t r = 0; r < json_object_array_length(rids); ++r) {
          json_object* rid = json_object_array_get_idx(rids, r);
          // Anything but an integer becomes 0, which the range test below refuses, so the text "7"
          // is no valid id.
          const int64_t id = json_object_is_type(rid, json_type_int) ? json_object_get_int64(rid) : 0;
          if (id < 1 || id > kMaxId || IsShopRidListed(shop, merchClass, id)) {
            error = "\"shop\": a class's \"rids\" must be merchandise ids, each listed once";
            return false;
          }
          merchClass.rids.push_back(static_cast<int32_t>(id));
        }
      }
      // Added only when complete, so the search for a repeated "cls" cannot meet the class itself.
      shop.classes.push_back(merchClass);
    }
  }
  if (json_object_object_get_ex(object, "items", &list)) {
    if (!json_object_is_type(list, json_type_array)) {
      error = "\"shop\": \"items\" must be a list";
      return false;
    }
    for (size_t i = 0; i < json_object_array_length(list); ++i) {
      json_object* entry = json_object_array_get_idx(list, i);
      SShopSettings::SItem item;
      // The chain stops at the first failure. The extra test of resId refuses an item that ReadInt
      // passed without giving it an id, and the search for a duplicate comes last, when the id is
      // known.
      if (!json_object_is_type(entry, json_type_object) ||
          !ReadInt(entry, "rid", 1, kMaxId, item.resId, "\"shop\": ", error) || item.resId < 1 ||
          !ReadInt(entry, "dis", 1, 100, item.discount, "\"shop\": ", error) ||
          !ReadInt(entry, "n", 0, 1, item.isNew, "\"shop\": ", error) ||
          !ReadInt(entry, "h", 0, 1, item.isHot, "\"shop\": ", error) ||
          !ReadInt(entry, "pop", 0, kMaxId, item.pop, "\"shop\": ", error) ||
          !ReadInt(entry, "free", 0, 1, item.isFree, "\"shop\": ", error) ||
          !ReadInt(entry, "cos", 1, 2, item.cos, "\"shop\": ", error) || shop.FindItem(item.resId) != nullptr) {
        if (error.empty()) error = "\"shop\": every item needs its own \"rid\"";
        return false;
      }
      shop.items.push_back(item);
    }
  }
  json_object* promotion = nullptr;
  // No key is required in here; the numbers that are present must be in range.
  if (json_object_object_get_ex(object, "promotion", &promotion) &&
      (!json_object_is_type(promotion, json_type_object) ||
       !ReadInt(promotion, "res_id", 0, kMaxId, shop.promotion.resId, "\"shop\": ", error) ||
       !ReadInt(promotion, "discount", 1, 100, shop.promotion.discount, "\"shop\": ", error) ||
       !ReadInt(promotion, "stock", 0, kMaxId, shop.promotion.stock, "\"shop\": ", error))) {
    if (error.empty()) error = "\"shop\": \"promotion\" must be an object";
    return false;
  }
  if (json_object_object_get_ex(object, "gift_codes", &list)) {
    if (!json_object_is_type(list, json_type_array)) {
      error = "\"shop\": \"gift_codes\" must be a list";
      return false;
    }
    for (size_t i = 0; i < json_object_array_length(list); ++i) {
      json_object* entry = json_object_array_get_idx(list, i);
      json_object* code = nullptr;
      SShopSettings::SGiftCode giftCode;
      // The code's length is counted in bytes, not characters, from 1 up to kMaxGiftCodeBytes. Its
      // type is tested before its length is asked.
      if (!json_object_is_type(entry, json_type_object) || !json_object_object_get_ex(entry, "code_num", &code) ||
          !json_object_is_type(code, json_type_string) || json_object_get_string_len(code) < 1 ||
          json_object_get_string_len(code) > kMaxGiftCodeBytes ||
          !ReadInt(entry, "res_id", 1, kMaxId, giftCode.resId, "\"shop\": ", error) || giftCode.resId < 1 ||
          !ReadInt(entry, "gift_type", 0, 4, giftCode.giftType, "\"shop\": ", error) ||
          !ReadInt(entry, "gift_cnt", 1, 1000000, giftCode.giftCount, "\"shop\": ", error) ||
          !ReadInt(entry, "limit", 0, kMaxId, giftCode.useLimit, "\"shop\": ", error)) {
        if (error.empty()) error = "\"shop\": every gift code needs a \"code_num\" text and a \"res_id\"";
        return false;
      }
      // Merchandise is given by "res_id" alone; the other kinds need a count.
      if (giftCode.giftType == ApiNames::Gift::kRecordItem ||
          (giftCode.giftType >= 0) != (giftCode.giftCount > 0)) {
        // Type and count go together or are both absent. Type 3 with count 5 passes; type 3 with
        // count 0 fails, and so does count 5 with a type below 0. The kRecordItem type is refused
        // although it lies within the range read above.
        error = "\"shop\": a gift code's \"gift_type\" (0, 1, 3 or 4) goes with its \"gift_cnt\"";
        return false;
      }
      giftCode.code = json_object_get_string(code);
      shop.giftCodes.push_back(giftCode);
    }
  }
  if (json_object_object_get_ex(object, "packs", &list)) {
    if (!json_object_is_type(list, json_type_array)) {
      error = "\"shop\": \"packs\" must be a list";
      return false;
    }
    for (size_t i = 0; i < json_object_array_length(list); ++i) {
      json_object* entry = json_object_array_get_idx(list, i);
      SShopSettings::SPack pack;
      // A pack is refused when its group is missing or already taken. Both tests follow the reads,
      // so a number out of range is reported first.
      if (!json_object_is_type(entry, json_type_object) ||
          !ReadInt(entry, "group", 1, kMaxId, pack.group, "\"shop\": ", error) ||
          !ReadInt(entry, "gold", 0, kMaxId, pack.gold, "\"shop\": ", error) ||
          !ReadInt(entry, "pop", 0, kMaxId, pack.pop, "\"shop\": ", error) ||
          !ReadInt(entry, "exp", 0, kMaxId, pack.exp, "\"shop\": ", error) || pack.group < 1 ||
          shop.FindPack(pack.group) != nullptr) {
        if (error.empty()) error = "\"shop\": every pack needs a \"group\" of its own";
        return false;
      }
      shop.packs.push_back(pack);
    }
  }
  return true;
}
