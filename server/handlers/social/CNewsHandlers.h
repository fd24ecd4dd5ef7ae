#pragma once
// The news board from the settings:
//   "news/list"    the items of the zone "zone_id" (a zone the server
//                  has, else 5008): [{"news_id", "subject"}] in order;
//   "news/detail"  one item's "subject", "body", "redirect" and "img_tag"
//                  by "news_id" (5006 for an unknown id).
class CHandlerTable;
class CServerConfig;
struct SRequestContext;

class CNewsHandlers {
 public:
  explicit CNewsHandlers(const CServerConfig& config) : m_Config(config) {}
  void AddTo(CHandlerTable& table);

 private:
  int List(SRequestContext& request);
  int Detail(SRequestContext& request);

  const CServerConfig& m_Config;
};
