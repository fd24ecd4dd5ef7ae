/*
 * Registers the path that hands a client the API address. It needs neither account nor store; a
 * request with another game type gets the invalid-argument code and no address is set.
 */
#include "server/handlers/startup/CServerHandlers.h"

#include "net/wire/ApiNames.h"
#include "server/handlers/CHandlerTable.h"
#include "server/http/CReply.h"
#include "server/http/CRequestFields.h"

void CServerHandlers::AddTo(CHandlerTable& table) {
  CHandlerTable::SEntry gameInfo;
  gameInfo.needsAccount = false;
  gameInfo.usesStore = false;
  gameInfo.handler = [this](SRequestContext& request) {
    if (request.fields.Text("game_type") != kGameType) return ApiNames::kCodeInvalidArgument;
    request.reply.Set(ApiNames::kHttpApiAdr, m_ApiBase);
    return ApiNames::kCodeOk;
  };
  table.Add(ApiNames::Path::kServerGameInfo, gameInfo);
}
