/*
 * Fetches the zone's news list and collects its rows as items, which a caller removes with
 * TakeItems. A code-0 reply replaces the items not yet taken; other codes leave them alone.
 */
#include "net/requests/news/CGameHttp_Msg_NewsList.h"

#include <utility>

#include "net/http/SAccountInfo.h"
#include "net/requests/CReplyFieldReader.h"
#include "net/requests/news/CNewsText.h"
#include "net/wire/CWireWriter.h"

std::vector<SNewsItem> CGameHttp_Msg_NewsList::TakeItems() {
  std::vector<SNewsItem> items = std::move(m_Items);
  // A moved-from vector has no guaranteed content, so the clear makes sure the same items are not
  // handed out twice.
  m_Items.clear();
  return items;
}

void CGameHttp_Msg_NewsList::FillFields(CWireWriter& fields) {
  fields.SetInt(ApiNames::News::kZoneId, g_AccountInfo.m_nZoneId);
}

void CGameHttp_Msg_NewsList::ParseResponse(cocos2d::CCDictionary* reply) {
  if (GetCode() != ApiNames::kCodeOk) return;
  namespace News = ApiNames::News;
  m_Items.clear();
  const cocos2d::CCArray* list = CReplyFieldReader(reply, GetPath()).Array(News::kNewsList);
  CReplyFieldReader::ForEachEntry(list, News::kNewsList, News::kMaxItems, [this](const CReplyFieldReader& row) {
    SNewsItem item;
    std::string subject;
    if (!row.Int32(News::kNewsId, &item.m_nNewsId)) {
      row.Refuse(News::kNewsId, "an item needs its id");
      // This ends the callback for one row only; the item without an id is not stored.
      return;
    }
    // The result is not checked, so an item without a subject is still listed.
    row.Text(News::kSubject, News::kMaxSubjectBytes, &subject);
    CNewsText::Copy(subject, item.m_szSubject);
    m_Items.push_back(item);
  });
}
