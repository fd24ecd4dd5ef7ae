/*
 * Fills the subject first, then picks the body by channel: partner-store builds return early with
 * a text that has no link, and the others go on to find one.
 */
#include "screens/rewards/notice/InviteTexts.h"

#include "GameSystem/src/system/functions/DistributionChannels.h"
#include "GameSystem/src/system/functions/ProductNames.h"
#include "GameSystem/src/system/hooks/IGamePlatformBridge.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "screens/framework/util/kit/UIUtilities.h"

SInviteTexts MakeInviteTexts(const std::string& inviteCode, const std::string& giftName) {
  // A null product name becomes an empty string, as a std::string must not be built from null.
  const char* product = GetProductFullName() != nullptr ? GetProductFullName() : "";
  SInviteTexts texts;
  texts.subject = FormatUIText("GAME_UI_ITEM_LAB_SEND_EMAILSUBJECT", {product});
  if (Common_IsPartnerStoreChannel()) {
    texts.body = FormatUIText("GAME_UI_ITEM_LAB_SEND_EMAILBODY_NO_LINK", {product, inviteCode, giftName});
    return texts;
  }
  std::string link;
  IGamePlatformBridge* platform = g_GameNeighbours.platform;
  if (IsPartnerStoreAAndroidChannel() && platform != nullptr && platform->GetCoverPageUrl() != nullptr) {
    link = platform->GetCoverPageUrl();
  }
  // Catches each way of having no link yet: another channel, no platform bridge, or a cover page
  // address that is null or empty.
  if (link.empty()) link = screens_kit::GetUITextByKey("GAME_UI_ITEM_DOWNLOAD_URL");
  texts.body = FormatUIText("GAME_UI_ITEM_LAB_SEND_EMAILBODY", {product, inviteCode, giftName, link});
  return texts;
}
