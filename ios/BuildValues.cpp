/*
 * Hands out the build's identity strings: the application key comes from the shell configuration,
 * the others are fixed in code, and the channel name can be overridden. Callers receive plain
 * pointers into storage they do not own.
 */
#include "ios/BuildValues.h"

#include <string>

#include "ios/CShellConfig.h"
#include "screens/shell/PartnerUserSystem.h"

const char* GetAppKey() { return CShellConfig::Shared().GetAppKey().c_str(); }
namespace {

constexpr const char* kBuildChannel = "DOZIZAD_oDA_DA";

// Empty: no override.
std::string& ChannelOverride() {
  static std::string channel;
  return channel;
}

}  // namespace

const char* GetChannelName() {
  const std::string& given = ChannelOverride();
  // A pointer into the override can go stale at the next OverrideChannelName call, so a caller
  // that keeps the name should copy it.
  return given.empty() ? kBuildChannel : given.c_str();
}

// A std::string must not be assigned a null pointer, so null becomes "", which also means no
// override.
void OverrideChannelName(const char* channel) { ChannelOverride() = channel != nullptr ? channel : ""; }

const char* GetPartnerChannelName() { return "ZOZADUD_OD_iZA"; }

const char* GetStoreChannelName(EStoreChannel store) {
  switch (store) {
    case EStoreChannel::kStoreAIos: return "zorvo.store-a.ios";
    case EStoreChannel::kStoreAAndroid: return "zorvo.store-a.android";
    case EStoreChannel::kStoreBIos: return "zorvo.store-b.ios";
    case EStoreChannel::kStoreBAndroid: return "zorvo.store-b.android";
    case EStoreChannel::kStoreCIos: return "zorvo.store-c.ios";
  }
  return "";
}
// Chosen by position, the sixth entry: reordering that table changes the channel returned here.
const char* GetPaymentChannelName() { return kOwnAccountPaymentChannels[5]; }
const char* GetGameInfoId() { return "1001"; }
