// The zone list of a device registration's reply and the saved zone history
// as the start-up reads them: the reply's "zone_list" kept as the
// registration keeps it, the history text (second part) saved in the user
// defaults, then the default zone chosen and the history saved again. The
// chosen zone must be one of the list with its own addresses, chosen from
// the list the choice names; the saved history must hold each id once, the
// entered zone last, and never an empty id.
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCDictionary.h"
#include "cocos2d/platform/CCFileUtils.h"
#include "cocos2d/platform/CCUserDefault.h"
#include "net/http/CGameHttpBase.h"
#include "net/http/CZoneEntry.h"
#include "net/http/SAccountInfo.h"
#include "net/requests/CGameHttp_Device_Init.h"
#include "net/wire/ApiNames.h"
#include "net/wire/CWireReader.h"

namespace {

namespace Boot = ApiNames::Bootstrap;

// The registration's reply step, reached as the dispatch reaches it.
struct SDeliveredDeviceInit : CGameHttp_Device_Init {
  void Deliver(cocos2d::CCDictionary* reply) {
    StoreReply(ApiNames::kCodeOk, "", nullptr, "");
    ParseResponse(reply);
    ApplyResponse(reply);
  }
};

std::vector<std::string> Pieces(const std::string& text) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    pieces.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return pieces;
    start = comma + 1;
  }
}

void CheckChosenZone() {
  const SAccountInfo& account = g_AccountInfo;
  if (account.m_nZoneId < 1) return;
  const std::string id = std::to_string(account.m_nZoneId);
  fuzz::FuzzCheck(account.m_nZoneListId == SAccountInfo::kZoneListTop ||
                      account.m_nZoneListId == SAccountInfo::kZoneListHistory ||
                      account.m_nZoneListId == SAccountInfo::kZoneListAll,
                  "a zone chosen from no list");
  // The chosen entry: the first with an id whose number is the chosen id.
  cocos2d::CCDictionary* chosen = nullptr;
  for (unsigned int i = 0; i < account.m_pZoneList->count() && chosen == nullptr; ++i) {
    cocos2d::CCDictionary* zone = CZoneEntry::AsZone(account.m_pZoneList->objectAtIndex(i));
    fuzz::FuzzCheck(zone != nullptr, "a zone list entry that is not a dictionary");
    if (CZoneEntry::Id(zone) == account.m_nZoneId && CZoneEntry::Text(zone, Boot::kZoneName) == account.m_strZoneName &&
        CZoneEntry::Text(zone, Boot::kGameServerUrl) == account.m_strGameServerUrl &&
        CZoneEntry::Text(zone, Boot::kRoomServerUrl) == account.m_strRoomServerUrl) {
      chosen = zone;
    }
  }
  fuzz::FuzzCheck(chosen != nullptr, "a chosen zone that is not listed with its addresses");
  if (account.m_nZoneListId == SAccountInfo::kZoneListTop) {
    fuzz::FuzzCheck(CZoneEntry::IsTop(chosen), "a recommended zone that is not marked top");
  }
  if (account.m_nZoneListId == SAccountInfo::kZoneListHistory) {
    bool inHistory = false;
    for (const std::string& entry : account.m_vecZoneHistory) inHistory |= entry == CZoneEntry::IdText(chosen);
    fuzz::FuzzCheck(inHistory, "a zone from the history that the history does not hold");
  }
}

void CheckSavedHistory(const std::string& saved) {
  if (g_AccountInfo.m_nZoneId < 1) return;
  const std::vector<std::string> pieces = Pieces(saved);
  fuzz::FuzzCheck(pieces.back() == std::to_string(g_AccountInfo.m_nZoneId), "the entered zone is not last");
  for (size_t i = 0; i < pieces.size(); ++i) {
    fuzz::FuzzCheck(!pieces[i].empty(), "an empty id in the saved history");
    if (pieces[i] == pieces.back()) fuzz::FuzzCheck(i + 1 == pieces.size(), "the entered zone saved twice");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CAllocationLimit limit(16u << 20);
  static SDeliveredDeviceInit* device = new SDeliveredDeviceInit();
  const std::vector<std::string> parts = fuzz::SplitParts(data, size, 2);
  const std::string folder = fuzz::ScratchFolder() + "/zone-save";
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  cocos2d::CCFileUtils::setSaveFolder(folder.c_str());
  cocos2d::CCUserDefault* store = cocos2d::CCUserDefault::sharedUserDefault();
  // A text the store refuses leaves the key empty, not the last input's.
  store->setStringForKey(Boot::kZoneList, "");
  store->setStringForKey(Boot::kZoneList, parts.size() > 1 ? parts[1] : std::string());

  g_AccountInfo.m_pZoneList->removeAllObjects();
  CWireReader::JsonPtr parsed = CWireReader::Parse(parts.empty() ? std::string() : parts[0]);
  if (cocos2d::CCDictionary* reply = parsed ? CGameHttpBase::ToCCDictionary(parsed.get()) : nullptr) {
    device->Deliver(reply);
    reply->release();
  }
  g_AccountInfo.m_nZoneId = 0;
  if (g_AccountInfo.m_pZoneList->count() > 0) g_AccountInfo.ChooseDefaultZone();
  CheckChosenZone();
  g_AccountInfo.SaveZoneHistory();
  CheckSavedHistory(store->getStringForKey(Boot::kZoneList));
  // The next start reads what was saved.
  if (g_AccountInfo.m_pZoneList->count() > 0) {
    g_AccountInfo.ChooseDefaultZone();
    CheckChosenZone();
  }
  return 0;
}
