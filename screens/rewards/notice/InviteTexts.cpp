#include "screens/rewards/notice/InviteTexts.h"

#include "GameSystem/src/system/functions/DistributionChannels.h"
#include "GameSystem/src/system/functions/ProductTexts.h"
#include "GameSystem/src/system/hooks/IGamePlatformBridge.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/text/CheckedFormat.h"

namespace {

std::string InviteFormatted(const char* key, std::initializer_list<CFormatArg> values) {
  std::string out;
  CheckedFormat(&out, GetUITextByKey(key).c_str(), values);
  return out;
}

}  // namespace

SInviteTexts MakeInviteTexts(const std::string& inviteCode, const std::string& giftName) {
  const char* product = GetProductFullName() != nullptr ? GetProductFullName() : "";
  SInviteTexts texts;
  texts.subject = InviteFormatted("GAME_UI_ITEM_LAB_SEND_EMAILSUBJECT", {product});
  if (Common_IsPartnerStoreChannel()) {
    texts.body = InviteFormatted("GAME_UI_ITEM_LAB_SEND_EMAILBODY_NO_LINK", {product, inviteCode, giftName});
    return texts;
  }
  std::string link;
  IGamePlatformBridge* platform = g_GameNeighbours.platform;
  if (IsPartnerStoreAAndroidChannel() && platform != nullptr && platform->GetCoverPageUrl() != nullptr) {
    link = platform->GetCoverPageUrl();
  }
  if (link.empty()) link = GetUITextByKey("GAME_UI_ITEM_DOWNLOAD_URL");
  texts.body = InviteFormatted("GAME_UI_ITEM_LAB_SEND_EMAILBODY", {product, inviteCode, giftName, link});
  return texts;
}
