/*
 * Builds the product's localised texts and hands them to the platform bridge as mails, text
 * messages and social posts. A key may first gain an ending for the device class or for a partner
 * store, then its text is looked up and, if it is a format, filled with values. The bridge and the
 * server requests are fetched from g_GameNeighbours at the time of use and tested for null, so a
 * missing one skips its own step and the rest still runs.
 */
#include "GameSystem/src/system/functions/ProductTexts.h"

#include <cstring>
#include <ctime>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/PlayerRecordProgress.h"
#include "GameSystem/src/saves/CSaveFileSystem.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/hooks/IGamePlatformBridge.h"
#include "GameSystem/src/system/hooks/IGameServerRequests.h"
#include "GameSystem/src/system/functions/LocalisedText.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/text/CheckedFormat.h"

namespace {

constexpr size_t kNameBufferSize = 1024;
constexpr size_t kTextSize = 2048;

// With a buffer for each name, a caller can hold the full and the short name together; asking
// again for the same name overwrites its earlier text.
char g_szFullName[kNameBufferSize];
char g_szShortName[kNameBufferSize];

IGamePlatformBridge* Platform() { return g_GameNeighbours.platform; }

// The key with the device class's ending.
std::string DeviceKey(const char* key) {
  switch (GetDeviceTextClass()) {
    case 1: return std::string(key) + "_HD";
    case 2: return std::string(key) + "_TV";
    default: return key;
  }
}

// The buffer must hold kNameBufferSize bytes. A longer text is cut to 1023 bytes, wherever that
// falls in a character, so that the terminator fits.
const char* FillName(char* buffer, const char* key) {
  // If the language lacks the row, the name reads as the key with its device ending, because the
  // fallback returns the key it was asked for.
  const std::string text = GetUITextByKey(DeviceKey(key).c_str());
  const size_t length = std::min(text.size(), kNameBufferSize - 1);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
  return buffer;
}

// The localised format of the key with the values; as written on a mismatch.
std::string FormatText(const char* key, std::initializer_list<CFormatArg> values) {
  std::string text;
  CheckedFormat(&text, GetUITextByKey(key).c_str(), values, kTextSize - 1);
  return text;
}

std::string Homepage() {
  char url[kHomepageSize];
  GetProductHomepageURL(url);
  return url;
}

std::string InvitationBody() {
  const std::string homepage = Homepage();
  const std::string name = GetProductFullName();
  // The text without a link is given two values and the other one three. Number and order must
  // follow the placeholders in the label table, or the format is shown unfilled.
  if (Common_IsPartnerStoreChannel()) return FormatText("GAME_UI_GLOBAL_INVAITE_FRIEND_BODY_NO_LICK", {name, name});
  return FormatText("GAME_UI_GLOBAL_INVAITE_FRIEND_BODY", {name, name, homepage});
}

// Content with the short name and, off the partner store, the home page.
std::string PostContent(const char* key) {
  const std::string name = GetProductShortName();
  if (Common_IsPartnerStoreChannel()) return FormatText((std::string(key) + "_NO_LINK").c_str(), {name});
  return FormatText(key, {name, Homepage()});
}

void SendShareGift() {
  if (IGameServerRequests* requests = g_GameNeighbours.serverRequests) requests->ShareGift(nullptr);
}

void PostScreenshot(int networkType) {
  if (CSaveFileSystem* saves = ActiveGameSystem()->GetSaveFileSystem()) saves->RecordSnsBindState();
  const std::string content = PostContent("GAME_UI_GLOBAL_SCREENSHOT_POST_CONTENT");
  const std::string title = GetUITextByKey("GAME_UI_GLOBAL_SCREENSHOT_POST_TITLE");
  // An empty path here means that no picture was captured.
  const std::string path = TakeScreenshot();
  if (IGamePlatformBridge* platform = Platform()) {
    // Null stands for a post without a picture; content and title are sent all the same.
    platform->PostToSocialNetwork(networkType, path.empty() ? nullptr : path.c_str(), content.c_str(), title.c_str());
  }
  RecordShareProgress();
}

// An empty special channel names none.
bool IsChannel(const char* special) {
  IGamePlatformBridge* platform = Platform();
  // Without this test, an empty channel name from the platform would equal an empty special name
  // and count as a match.
  if (platform == nullptr || special == nullptr || special[0] == '\0') return false;
  const char* channel = platform->GetChannelName();
  return channel != nullptr && std::strcmp(channel, special) == 0;
}

bool IsStoreChannel(EStoreChannel store) {
  IGamePlatformBridge* platform = Platform();
  return platform != nullptr && IsChannel(platform->GetStoreChannelName(store));
}

}  // namespace

bool Common_IsPartnerStoreChannel() {
  IGamePlatformBridge* platform = Platform();
  // The last comparison below calls the bridge directly, so the null tests inside the helpers are
  // not enough.
  if (platform == nullptr) return false;
  return IsStoreChannel(EStoreChannel::kStoreAIos) || IsPartnerStoreBChannel() ||
         IsStoreChannel(EStoreChannel::kStoreCIos) || IsChannel(platform->GetPartnerChannelName());
}

bool IsPartnerStoreBChannel() {
  return IsStoreChannel(EStoreChannel::kStoreBIos) || IsStoreChannel(EStoreChannel::kStoreBAndroid);
}

bool IsPartnerStoreAAndroidChannel() { return IsStoreChannel(EStoreChannel::kStoreAAndroid); }

bool IsTVBoxChannel() {
  IGamePlatformBridge* platform = Platform();
  return platform != nullptr && IsChannel(platform->GetTVBoxChannelName());
}

std::string GetUITextByKey(const char* key) {
  if (key == nullptr) return std::string();
  std::string text = GetLabelText(key);
  return text.empty() ? std::string(key) : text;
}

int GetDeviceTextClass() {
  // Without a bridge the type counts as 0, which gives class 0 and keys without an ending.
  const int type = Platform() != nullptr ? Platform()->GetClientType() : 0;
  if (type == 1 || type == 2) return 1;
  if (type == 3 || type == 4) return 2;
  return 0;
}

const char* GetProductFullName() { return FillName(g_szFullName, "GAME_UI_GLOBAL_PRODUCT_FULLNAME"); }

const char* GetProductShortName() { return FillName(g_szShortName, "GAME_UI_GLOBAL_PRODUCT_SHORTNAME"); }

bool IsSafeHomepageURL(const std::string& url) {
  // An address of 255 bytes passes and one of 256 does not, as the terminator needs the last byte
  // of the buffer.
  if (url.empty() || url.size() >= kHomepageSize) return false;
  if (url.compare(0, 7, "http://") != 0 && url.compare(0, 8, "https://") != 0) return false;
  const size_t scheme = url.find("://") + 3;
  if (scheme >= url.size()) return false;
  // As unsigned char, bytes from 0x80 up stay above 0x20; as signed ones they would be negative
  // and be refused.
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7F || c == '"' || c == '<' || c == '>' || c == '\\') return false;
  }
  return true;
}

// The buffer must hold kHomepageSize bytes. It is terminated on every path except for a null
// pointer, which is ignored.
void GetProductHomepageURL(char* out) {
  if (out == nullptr) return;
  out[0] = '\0';
  std::string url;
  IGameServerRequests* requests = g_GameNeighbours.serverRequests;
  if (requests == nullptr || !requests->GetClientDownloadUrl(&url) || !IsSafeHomepageURL(url)) {
    url = GetUITextByKey("GAME_UI_GLOBAL_PRODUCT_HOMEPAGE_URL");
  }
  // The cut matters for the localised address, which has not been through the length check; an
  // accepted server address already fits.
  const size_t length = std::min(url.size(), kHomepageSize - 1);
  std::memcpy(out, url.data(), length);
  out[length] = '\0';
}

void SendSupportMail() {
  IGamePlatformBridge* platform = Platform();
  if (platform == nullptr) return;
  const std::string name = GetProductFullName();
  const std::string address = GetUITextByKey("GAME_UI_GLOBAL_SUPPORT_EMAIL_URL");
  const std::string subject = FormatText("GAME_UI_GLOBAL_SUPPORT_EMAIL_TITLE",
                                         {name, platform->GetOSVersionString(), platform->GetBundleShortVersion(),
                                          platform->GetBundleVersion()});
  platform->SendMail(address.c_str(), subject.c_str(), "");
}

void InviteFriendByMail() {
  const std::string body = InvitationBody();
  const std::string subject = GetUITextByKey("GAME_UI_GLOBAL_INVAITE_FRIEND_EMAIL_TITLE");
  // The empty first argument leaves the recipient open. The share gift below is requested whether
  // or not there was a bridge to take the mail.
  if (IGamePlatformBridge* platform = Platform()) platform->SendMail("", subject.c_str(), body.c_str());
  SendShareGift();
}

void InviteFriendBySMS() {
  const std::string body = InvitationBody();
  if (IGamePlatformBridge* platform = Platform()) platform->SendTextMessage(body.c_str());
  SendShareGift();
}

void ShareStaminaPost() {
  const std::string content = PostContent("GAME_UI_GLOBAL_STAMINA_POST_CONTENT");
  const std::string title = GetUITextByKey("GAME_UI_GLOBAL_STAMINA_POST_TITLE");
  if (IGamePlatformBridge* platform = Platform()) {
    const std::string picture = platform->GetLocalizedImageFile("GameUI_localizable_def_screenshot", "jpg");
    platform->PostToSocialNetwork(-1, picture.empty() ? nullptr : picture.c_str(), content.c_str(), title.c_str());
  }
  // The share is recorded and the gift requested without waiting for a result of the post.
  RecordShareProgress();
  SendShareGift();
}

std::string MakeScreenshotFileName(int64_t serverTime) {
  std::tm calendar{};
  // A time that cannot be turned into a calendar date gives an empty name, and TakeScreenshot then
  // stops before it asks for a capture.
  if (!RecordCalendar(serverTime, &calendar)) return std::string();
  std::string name;
  // The calendar counts years from 1900 and months from 0: year 124, month 0, day 5 at 09:07:03
  // ends in "-2024-1-5-9-7-3.jpg".
  CheckedFormat(&name, "%s-%d-%d-%d-%d-%d-%d.%s",
                {"ZorvoOnlineScreenShot", calendar.tm_year + 1900, calendar.tm_mon + 1, calendar.tm_mday,
                 calendar.tm_hour, calendar.tm_min, calendar.tm_sec, "jpg"},
                kHomepageSize - 1);
  return name;
}

std::string TakeScreenshot() {
  IGamePlatformBridge* platform = Platform();
  const std::string name = MakeScreenshotFileName(RecordServerTime());
  std::string path;
  if (platform == nullptr || name.empty() || !platform->CaptureScreen(name.c_str(), &path)) return std::string();
  return path;
}

void ShareScreenshot() { PostScreenshot(-1); }

void ShareScreenshotTo(int networkType) { PostScreenshot(networkType); }

void RecordShareProgress() { GLI_OnShare(); }
