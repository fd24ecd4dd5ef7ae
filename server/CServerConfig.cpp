#include "server/CServerConfig.h"

#include <json-c/json.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "net/wire/ApiNames.h"
#include "net/wire/CWireReader.h"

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
  if (const char* override = getenv(kSecretVariable); override != nullptr && *override != '\0') secret = override;
  if (secret.size() != ApiNames::kSecretLength) {
    error = "the secret must have " + std::to_string(ApiNames::kSecretLength) + " characters";
    return false;
  }
  if (json_object_object_get_ex(root, "first_uid", &value)) {
    firstUid = json_object_get_int64(value);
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
  for (size_t i = 0; i < json_object_array_length(list); ++i) {
    json_object* entry = json_object_array_get_idx(list, i);
    json_object* id = nullptr;
    json_object* name = nullptr;
    json_object* top = nullptr;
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
    zone.top = json_object_object_get_ex(entry, "top", &top) && json_object_get_int(top) == 1;
    if (FindZone(zone.id) != nullptr) {
      error = "zone " + std::to_string(zone.id) + " is listed twice";
      return false;
    }
    zones.push_back(zone);
  }
  if (!ParseInvite(root, error) || !ParsePartnerSessions(root, error)) return false;
  return entry.Parse(root, error);
}

bool CServerConfig::ParseInvite(json_object* root, std::string& error) {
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

const CServerConfig::SZone* CServerConfig::FindZone(int id) const {
  for (const SZone& zone : zones) {
    if (zone.id == id) return &zone;
  }
  return nullptr;
}
