#pragma once
// The settings' "welcome_mails": what a player finds in his boxes when his
// record in a zone is made, so that a new player's boxes are not empty.
// Each mail names its box ("mail_channel": "sys", "user" or "req"), a
// "subject" (at most 60 bytes) and a "body" (at most 1000). A system mail
// names its sender ("sender_name"); the others name a player
// ("sender_uid"), whose nickname is read when the mail is planted, and an
// application the relation it asks for ("mail_type": 1 friend, 3 bodyguard,
// 4 hirer).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct json_object;

class CWelcomeMailSettings {
 public:
  static constexpr size_t kMaxMails = 20;
  static constexpr const char* kKey = "welcome_mails";

  struct SMail {
    std::string channel;
    // 0 for a system mail.
    int64_t senderUid = 0;
    // A system mail's sender; a player's is his nickname.
    std::string senderName;
    std::string subject;
    std::string body;
    // The relation an application asks for; 0 for other mail.
    int32_t mailType = 0;
  };

  // Absent: no welcome mails. False with a message.
  bool Parse(json_object* root, std::string& error);

  std::vector<SMail> mails;

 private:
  static bool ParseMail(json_object* entry, SMail& mail, std::string& error);
};
