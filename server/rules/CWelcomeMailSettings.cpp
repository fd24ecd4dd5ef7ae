/*
 * Reads the "welcome_mails" list into `mails`, checking that the fields of each mail fit its
 * channel. Parse empties `mails`, then passes each entry to ParseMail, which first reads the
 * fields and then tests them against each other. The first bad entry ends the reading with false,
 * and the mails before it stay in `mails`.
 */
#include "server/rules/CWelcomeMailSettings.h"

#include <json-c/json.h>

#include "net/wire/ApiNames.h"
#include "server/SettingFields.h"

namespace {

namespace WelcomeMail = ApiNames::Mail;

// The longest channel name, with room to spare.
constexpr size_t kWelcomeMailChannelBytes = 8;

bool IsWelcomeMailRelation(int32_t type) {
  return type == ApiNames::Relation::kFriend || type == ApiNames::Relation::kBodyguard ||
         type == ApiNames::Relation::kHirer;
}

}  // namespace

bool CWelcomeMailSettings::Parse(json_object* root, std::string& error) {
  mails.clear();
  json_object* list = nullptr;
  if (!SettingFields::ReadList(root, kKey, kMaxMails, "mails", list, "", error)) return false;
  if (list == nullptr) return true;
  for (size_t i = 0; i < json_object_array_length(list); ++i) {
    SMail mail;
    if (!ParseMail(json_object_array_get_idx(list, i), mail, error)) {
      // ParseMail's messages carry no position, so it is added here, counted from 0: the third
      // mail without a subject gives "welcome_mails"[2]: needs a "subject".
      error = std::string("\"") + kKey + "\"[" + std::to_string(i) + "]: " + error;
      return false;
    }
    mails.push_back(std::move(mail));
  }
  return true;
}

bool CWelcomeMailSettings::ParseMail(json_object* entry, SMail& mail, std::string& error) {
  if (!json_object_is_type(entry, json_type_object)) {
    error = "must be an object";
    return false;
  }
  // The chain stops at the first read that fails, so `error` is that field's message.
  if (!SettingFields::ReadText(entry, WelcomeMail::kMailChannel, kWelcomeMailChannelBytes, mail.channel, "", error) ||
      !SettingFields::ReadText(entry, WelcomeMail::kSubject, WelcomeMail::kMaxSubjectBytes, mail.subject, "", error) ||
      !SettingFields::ReadText(entry, WelcomeMail::kBody, WelcomeMail::kMaxBodyBytes, mail.body, "", error) ||
      !SettingFields::ReadText(entry, WelcomeMail::kSenderName, ApiNames::Account::kMaxNickname, mail.senderName, "",
                               error) ||
      !SettingFields::ReadInt(entry, WelcomeMail::kSenderUid, 1, INT64_MAX, mail.senderUid, "", error) ||
      !SettingFields::ReadInt(entry, WelcomeMail::kMailType, 0, INT32_MAX, mail.mailType, "", error)) {
    return false;
  }
  if (mail.subject.empty()) {
    error = "needs a \"subject\"";
    return false;
  }
  const bool system = mail.channel == WelcomeMail::kChannelSystem;
  const bool application = mail.channel == WelcomeMail::kChannelRequest;
  // An empty channel equals none of the three names and is refused here too.
  if (!system && !application && mail.channel != WelcomeMail::kChannelUser) {
    error = "\"mail_channel\" must be \"sys\", \"user\" or \"req\"";
    return false;
  }
  // The two sender fields exclude each other. A "sys" mail with "sender_uid" 5 is refused even if
  // it also has a name, and a "user" mail needs the uid and an empty name. The uid is read with 1
  // as its lowest value, which leaves 0 to mean none.
  if (system ? (mail.senderUid != 0 || mail.senderName.empty()) : (mail.senderUid == 0 || !mail.senderName.empty())) {
    // A player's name is his account's, never the settings'.
    error = system ? "a system mail names a \"sender_name\" and no \"sender_uid\""
                   : "a player's mail names a \"sender_uid\" and no \"sender_name\"";
    return false;
  }
  // Comparing the two flags refuses both mismatches: a "req" mail whose type is 0, and a "sys" or
  // "user" mail whose type is 1, 3 or 4.
  if (application != IsWelcomeMailRelation(mail.mailType)) {
    error = application ? "an application's \"mail_type\" must be 1, 3 or 4" : "only an application has a \"mail_type\"";
    return false;
  }
  return true;
}
