/*
 * Writes the client's own values into a request, picking the getter by comparing each requested
 * name with the known field names. The level-data version goes out through SetInt, the others as
 * texts.
 */
#include "net/requests/CClientFields.h"

#include <cstring>
#include <string>

#include "net/http/CGameHttpConfig.h"
#include "net/http/IGameClientInfo.h"
#include "net/wire/ApiNames.h"
#include "net/wire/CWireWriter.h"

namespace Boot = ApiNames::Bootstrap;

void CClientFields::Write(CWireWriter& fields, std::initializer_list<const char*> names) {
  IGameClientInfo* info = CGameHttpConfig::Shared().GetClientInfo();
  for (const char* name : names) {
    if (std::strcmp(name, Boot::kGameLvl) == 0) {
      fields.SetInt(name, info ? info->GetLevelDataVersion() : 1);
      continue;
    }
    // Stays null when no name below matches, which is how an unknown field is skipped. The pointer
    // lets one line at the end handle both the value and the case without client info.
    std::string (IGameClientInfo::*read)() = nullptr;
    if (std::strcmp(name, Boot::kPlat) == 0) read = &IGameClientInfo::GetPlatformId;
    if (std::strcmp(name, Boot::kChannelId) == 0) read = &IGameClientInfo::GetChannelId;
    if (std::strcmp(name, Boot::kAppKey) == 0) read = &IGameClientInfo::GetAppKey;
    if (std::strcmp(name, Boot::kGameVersion) == 0) read = &IGameClientInfo::GetGameVersion;
    if (std::strcmp(name, Boot::kGameBuild) == 0) read = &IGameClientInfo::GetGameBuild;
    if (std::strcmp(name, Boot::kResVersion) == 0) read = &IGameClientInfo::GetResourceVersion;
    if (read != nullptr) fields.Set(name, info ? (info->*read)() : std::string());
  }
}
