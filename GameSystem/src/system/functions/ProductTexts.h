#pragma once
// Texts and actions of the menus that name the product, open a support
// mail, invite friends or post to a social network, and the screenshot. The
// texts are localised by key (a missing key reads as the key itself); the
// ones that are format strings are filled through the checked formatter, so
// a text whose placeholders do not match its values shows as written. A
// partner-store build uses the keys without a link and names no home page.
// Platform calls go through the shell's bridge (IGamePlatformBridge).
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <string>

#include "GameSystem/src/system/functions/DistributionChannels.h"
#include "GameSystem/src/system/functions/FriendInvitations.h"
#include "GameSystem/src/system/functions/ScreenshotSharing.h"


// The localised text of the key; the key itself when the language has none.
std::string GetUITextByKey(const char* key);

// The device class of the bridge's client type: 0 phone, 1 tablet ("_HD"),
// 2 television ("_TV").
int GetDeviceTextClass();
// The product's names by device class: GetProductFullName and
// GetProductShortName.
#include "GameSystem/src/system/functions/ProductNames.h"

// The client download address of the device registration when it is an
// http or https address of fewer than kHomepageSize bytes without spaces or
// control characters, otherwise the localised home page; always terminated.
constexpr size_t kHomepageSize = 256;
void GetProductHomepageURL(char* out);
// The check behind it.
bool IsSafeHomepageURL(const std::string& url);

void SendSupportMail();
// "ZorvoOnlineScreenShot-Y-M-D-h-m-s.jpg" of the server time in the local
// calendar, numbers without leading zeros.
std::string MakeScreenshotFileName(int64_t serverTime);
// The capture's full path, or "" when it could not be written.
std::string TakeScreenshot();
// One social share of the logged-in player (GLI_OnShare): achievements 12
// to 16 and quests of event 601 advance, and the achievements are sent.
void RecordShareProgress();
