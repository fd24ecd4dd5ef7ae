#pragma once
// The invitation a player passes on with an invite code: its mail subject
// and the body for mail and short messages. Which body depends on the
// build's channel: partner-store builds lead nowhere outside their store,
// store A's Android build links to our cover page, the rest to the download
// text. Every text with values goes through the checked formatter.
#include <string>

struct SInviteTexts {
  std::string subject;
  std::string body;
};

SInviteTexts MakeInviteTexts(const std::string& inviteCode, const std::string& giftName);
