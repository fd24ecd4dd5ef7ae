#pragma once
// "news/list" with my zone ("zone_id"): the reply's "news_list" ({"news_id",
// "subject"}) replaces the kept items (subjects at most 511 bytes, bodies
// empty, link -1), which stay until a screen takes them.
#include <vector>

#include "net/http/CGameHttpBase.h"
#include "net/requests/news/SNewsItem.h"
#include "net/wire/ApiNames.h"

class CGameHttp_Msg_NewsList : public CGameHttpBase {
 public:
  static constexpr const char* kSuccessNotification = "game_event_ReplyNewsList";

  static CGameHttp_Msg_NewsList* GetSharedInstance() { return SharedInstance<CGameHttp_Msg_NewsList>(); }

  const std::vector<SNewsItem>& GetItems() const { return m_Items; }
  // Hands the items over and keeps none.
  std::vector<SNewsItem> TakeItems();
  void ClearCache() override { m_Items.clear(); }

 protected:
  friend class CGameHttpBase;
  CGameHttp_Msg_NewsList() = default;
  const char* GetPath() const override { return ApiNames::Path::kNewsList; }
  void FillFields(CWireWriter& fields) override;
  void ParseResponse(cocos2d::CCDictionary* reply) override;

 private:
  std::vector<SNewsItem> m_Items;
};
