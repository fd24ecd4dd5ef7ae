/*
 * Asks for price lists by class and moves the reply into the merchandise cache. Sending joins the
 * class numbers and keeps a copy of them, parsing accepts entries of those copied classes only,
 * and the refresh hands the cache one list for each. Thanks to the copy, the classes for the next
 * send can change while a reply is still on its way.
 */
#include "net/requests/prop/CGameHttp_prop_shop_list.h"

#include <algorithm>
#include <ctime>

#include "net/http/CMSvrInfoMng.h"
#include "net/http/HttpLog.h"
#include "net/requests/CReplyFieldReader.h"
#include "net/wire/CWireWriter.h"

namespace Shop = ApiNames::Shop;

void CGameHttp_prop_shop_list::AddClass(int32_t merchClass) {
  if (merchClass < 0 || merchClass >= Shop::kClassCount) return;
  if (std::find(m_Classes.begin(), m_Classes.end(), merchClass) == m_Classes.end()) m_Classes.push_back(merchClass);
}

void CGameHttp_prop_shop_list::FillFields(CWireWriter& fields) {
  std::string joined;
  // Classes 0, 3 and 7 give "0,3,7"; with no class added the text stays empty.
  for (int32_t merchClass : m_Classes) joined += (joined.empty() ? "" : ",") + std::to_string(merchClass);
  m_SentClasses = m_Classes;
  fields.Set(Shop::kMerchClass, joined);
}

void CGameHttp_prop_shop_list::ParseResponse(cocos2d::CCDictionary* reply) {
  m_Entries.clear();
  m_bHasReply = true;
  const CReplyFieldReader top(reply, GetPath());
  CReplyFieldReader::ForEachEntry(top.Array(Shop::kPropList), Shop::kPropList, kMaxEntries, [this](const CReplyFieldReader& item) {
    SMSvrInfo entry;
    int32_t flag = 0;
    // Class and merchandise id are required, and the class must be one that was sent; an entry
    // that fails this is dropped alone and the rest go on.
    if (!item.Int32(Shop::kCls, &entry.m_nClass) || !item.Int32(Shop::kRid, &entry.m_nMerchandiseId) ||
        std::find(m_SentClasses.begin(), m_SentClasses.end(), entry.m_nClass) == m_SentClasses.end()) {
      item.Refuse(Shop::kCls, "no class asked for, or no merchandise");
      return;
    }
    const struct {
      const char* key;
      int32_t* value;
    } ints[] = {{Shop::kPid, &entry.m_nServerId},  {Shop::kGold, &entry.m_nGoldPrice},
                {Shop::kPoint, &entry.m_nPointPrice}, {Shop::kPop, &entry.m_nPopPrice},
                {Shop::kLvl, &entry.m_nLevel},        {Shop::kDeliverSeconds, &entry.m_nDeliverTime},
                {Shop::kPayType, &entry.m_nPayType},  {Shop::kNum, &entry.m_nUnits},
                {Shop::kDis, &entry.m_nDiscount},     {Shop::kCos, &entry.m_nCos}};
    // Results are ignored on purpose: a price or level that cannot be read does not cost the entry
    // its place.
    for (const auto& field : ints) item.Int32(field.key, field.value);
    if (item.Int32(Shop::kNew, &flag)) entry.m_bNew = flag != 0;
    if (item.Int32(Shop::kHot, &flag)) entry.m_bHot = flag != 0;
    m_Entries.push_back(entry);
  });
}

void CGameHttp_prop_shop_list::ApplyResponse(cocos2d::CCDictionary*) { RefreshLocalMSvrInfoMng(); }

void CGameHttp_prop_shop_list::RefreshLocalMSvrInfoMng() {
  const int32_t code = GetCode();
  if (code != ApiNames::kCodeOk) {
    HttpLog("Warning: CGameHttp_prop_shop_list::RefreshLocalMSvrInfoMng() code=%d, msg='%s'", code, GetMsg().c_str());
    // A missing reply is only logged, while other codes also show their message.
    if (code != ApiNames::kCodeNoReply) ShowErrorMessage();
    return;
  }
  // Without a parsed reply the entries are empty, and going on would replace the list of each
  // class sent with nothing. ClearCache drops the flag for the same reason.
  if (!m_bHasReply) return;
  CMSvrInfoMng* cache = CMSvrInfoMng::GetSharedInstance();
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  // Runs over the classes sent, not those received: if 1 and 4 were asked for and entries came
  // only for 4, class 1 is set to an empty list.
  for (int32_t merchClass : m_SentClasses) {
    std::vector<SMSvrInfo> entries;
    for (const SMSvrInfo& entry : m_Entries) {
      if (entry.m_nClass == merchClass) entries.push_back(entry);
    }
    cache->SetClass(merchClass, std::move(entries), now);
  }
}

void CGameHttp_prop_shop_list::ClearCache() {
  m_Entries.clear();
  m_bHasReply = false;
}
