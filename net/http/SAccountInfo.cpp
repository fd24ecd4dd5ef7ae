#include "net/http/SAccountInfo.h"

#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCDictionary.h"
#include "cocos2d/platform/CCUserDefault.h"
#include "net/http/CZoneEntry.h"
#include "net/http/HttpLog.h"
#include "net/wire/ApiNames.h"

SAccountInfo g_AccountInfo;
uint8_t g_bServerEntered = 0;

namespace {

namespace Boot = ApiNames::Bootstrap;
namespace Account = ApiNames::Account;

// The saved history: zone ids joined by ",".
constexpr const char* kHistoryKey = ApiNames::Bootstrap::kZoneList;
constexpr int32_t kNothingSaved = -1;

// Splits the saved history at commas; a run of commas cuts like one. We
// never write an empty id, so empty pieces (a text that starts or ends
// with a comma, edited by hand or cut short) are dropped rather than kept
// as ids that can never match and would be written back.
std::vector<std::string> SplitZoneHistory(const std::string& text) {
  std::vector<std::string> ids;
  size_t start = 0;
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    if (comma > start) ids.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return ids;
}

}  // namespace

SAccountInfo::SAccountInfo() : m_pZoneList(new cocos2d::CCArray()) {}

SAccountInfo::~SAccountInfo() {
  if (m_pZoneList) m_pZoneList->release();
}

void SAccountInfo::LoadAccount() {
  cocos2d::CCUserDefault* store = cocos2d::CCUserDefault::sharedUserDefault();
  m_bManualLogin = 0;
  m_strPartnerUid = store->getStringForKey(Account::kPartnerUid);
  m_nAccountType = store->getIntegerForKey(Account::kAccountType, kNothingSaved);
  m_strUserName = store->getStringForKey(Account::kUserName);
  m_strLoginToken = store->getStringForKey(ApiNames::kLoginToken);
  RegisterLogSecret(m_strLoginToken);
}

void SAccountInfo::SaveAccount() {
  cocos2d::CCUserDefault* store = cocos2d::CCUserDefault::sharedUserDefault();
  store->setIntegerForKey(Account::kAccountType, m_nAccountType);
  store->setStringForKey(Account::kUserName, m_strUserName);
  store->setStringForKey(ApiNames::kLoginToken, m_strLoginToken);
  store->setStringForKey(Account::kPartnerUid, m_strPartnerUid);
  if (!store->flush()) HttpLog("The account could not be saved; it is kept for this run only");
}

void SAccountInfo::SetChosenZone(cocos2d::CCDictionary* zone, int32_t listId) {
  m_nZoneId = CZoneEntry::Id(zone);
  m_strZoneName = CZoneEntry::Text(zone, Boot::kZoneName);
  m_nZoneListId = listId;
  m_strGameServerUrl = CZoneEntry::Text(zone, Boot::kGameServerUrl);
  m_strRoomServerUrl = CZoneEntry::Text(zone, Boot::kRoomServerUrl);
}

void SAccountInfo::ChooseDefaultZone() {
  const std::string saved = cocos2d::CCUserDefault::sharedUserDefault()->getStringForKey(kHistoryKey);
  m_nZoneId = 0;
  m_strZoneName.clear();
  // The history mirrors the saved text, also when that is empty now.
  m_vecZoneHistory = SplitZoneHistory(saved);
  for (auto id = m_vecZoneHistory.rbegin(); id != m_vecZoneHistory.rend() && m_nZoneId < 1; ++id) {
    if (cocos2d::CCDictionary* zone = CZoneEntry::FindById(m_pZoneList, *id)) SetChosenZone(zone, kZoneListHistory);
  }
  if (m_nZoneId >= 1) return;

  cocos2d::CCDictionary* candidate = nullptr;
  int32_t listId = kZoneListAll;
  const unsigned int count = m_pZoneList->count();
  for (unsigned int i = 0; i < count; ++i) {
    cocos2d::CCDictionary* zone = CZoneEntry::AsZone(m_pZoneList->objectAtIndex(i));
    if (zone == nullptr) continue;
    if (candidate == nullptr) candidate = zone;
    if (CZoneEntry::IsTop(zone)) {
      candidate = zone;
      listId = kZoneListTop;
      break;
    }
  }
  if (candidate == nullptr) {
    HttpLog("No zone to choose: the zone list is empty");
    return;
  }
  SetChosenZone(candidate, listId);
}

void SAccountInfo::SaveZoneHistory() {
  // 0 or less is no zone: it has no place in the history.
  if (m_nZoneId < 1) {
    HttpLog("No zone chosen: the zone history is left as it is");
    return;
  }
  const std::string current = std::to_string(m_nZoneId);
  std::string result;
  for (const std::string& id : m_vecZoneHistory) {
    if (id == current) continue;
    if (!result.empty()) result += ',';
    result += id;
  }
  if (!result.empty()) result += ',';
  result += current;
  cocos2d::CCUserDefault* store = cocos2d::CCUserDefault::sharedUserDefault();
  store->setStringForKey(kHistoryKey, result);
  if (!store->flush()) HttpLog("The zone history could not be saved");
}
