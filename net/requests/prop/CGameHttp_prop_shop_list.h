#pragma once
// "prop/shop_list": the price lists of the merchandise classes asked for
// ("merch_class", the class numbers joined by commas). Its reply ("prop_list"
// entries by "cls") is kept and RefreshLocalMSvrInfoMng puts it into the
// merchandise cache: each class asked gets the entries that came for it, in
// reply order, and is marked ready. Code 0 refreshes the cache on delivery.
#include <cstdint>
#include <vector>

#include "GameSystem/src/records/SMSvrInfo.h"
#include "net/http/CGameHttpBase.h"
#include "net/wire/ApiNames.h"

class CGameHttp_prop_shop_list : public CGameHttpBase {
 public:
  static constexpr unsigned int kMaxEntries = 1024;

  static CGameHttp_prop_shop_list* GetSharedInstance() { return SharedInstance<CGameHttp_prop_shop_list>(); }
  void ClearClasses() { m_Classes.clear(); }
  // Classes outside 0 to 12, and repeats, are left out.
  void AddClass(int32_t merchClass);
  const std::vector<int32_t>& GetClasses() const { return m_Classes; }
  // The last reply into the cache; a refusal's code is shown and logged
  // instead.
  void RefreshLocalMSvrInfoMng();
  void ClearCache() override;

 protected:
  friend class CGameHttpBase;
  CGameHttp_prop_shop_list() = default;
  const char* GetPath() const override { return ApiNames::Path::kPropShopList; }
  void FillFields(CWireWriter& fields) override;
  void ParseResponse(cocos2d::CCDictionary* reply) override;
  void ApplyResponse(cocos2d::CCDictionary* reply) override;

 private:
  std::vector<int32_t> m_Classes;
  // Of the last send and its reply.
  std::vector<int32_t> m_SentClasses;
  std::vector<SMSvrInfo> m_Entries;
  bool m_bHasReply = false;
};
