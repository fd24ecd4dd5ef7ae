/*
 * Answers the news requests straight from the loaded settings, without a database or a player
 * record. A client lists a zone's items by id and subject, then asks for one item's full text by
 * that id.
 */
#include "server/handlers/social/CNewsHandlers.h"

#include "net/wire/ApiNames.h"
#include "net/wire/CWireWriter.h"
#include "server/CServerConfig.h"
#include "server/handlers/CHandlerTable.h"
#include "server/http/CReply.h"
#include "server/http/CRequestFields.h"

namespace News = ApiNames::News;

void CNewsHandlers::AddTo(CHandlerTable& table) {
  CHandlerTable::SEntry entry;
  entry.handler = [this](SRequestContext& r) { return List(r); };
  table.Add(ApiNames::Path::kNewsList, entry);
  entry.handler = [this](SRequestContext& r) { return Detail(r); };
  table.Add(ApiNames::Path::kNewsDetail, entry);
}

int CNewsHandlers::List(SRequestContext& request) {
  int64_t zone = 0;
  // The upper bound of INT32_MAX keeps the cast to int lossless, so the zone looked up is the one
  // that was asked for.
  if (!request.fields.IntIn(News::kZoneId, 1, INT32_MAX, &zone) || m_Config.FindZone(static_cast<int>(zone)) == nullptr) {
    return ApiNames::kCodeInvalidArgument;
  }
  CWireWriter list = CWireWriter::Array();
  for (const CNewsSettings::SItem* item : m_Config.news.ForZone(static_cast<int>(zone))) {
    list.AppendValue(std::move(CWireWriter().SetInt(News::kNewsId, item->id).Set(News::kSubject, item->subject)));
  }
  request.reply.SetValue(News::kNewsList, std::move(list));
  return ApiNames::kCodeOk;
}

// The id alone selects the item and no zone is asked for. Zero and negative ids are valid input
// here and fail only if the settings hold no such item.
int CNewsHandlers::Detail(SRequestContext& request) {
  int64_t id = 0;
  if (!request.fields.IntIn(News::kNewsId, INT32_MIN, INT32_MAX, &id)) return ApiNames::kCodeInvalidArgument;
  const CNewsSettings::SItem* item = m_Config.news.Find(static_cast<int32_t>(id));
  if (item == nullptr) return ApiNames::kCodeNotFound;
  request.reply.Set(News::kSubject, item->subject)
      .Set(News::kBody, item->body)
      .SetInt(News::kRedirect, item->redirect)
      .Set(News::kImgTag, item->imgTag);
  return ApiNames::kCodeOk;
}
