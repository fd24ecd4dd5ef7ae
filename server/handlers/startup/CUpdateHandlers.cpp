/*
 * Tells a client which packages to download and lets the front end serve them. List first checks
 * the game version, then asks the package folder once per kind for what is newer than the client
 * reports, and writes each result as an array of addresses, hashes and sizes. A later fetch of
 * such an address goes through the route bound in ServeFiles to the same package folder. Both
 * registrations capture this object, so it must outlive the table and the front end.
 */
#include "server/handlers/startup/CUpdateHandlers.h"


#include "net/wire/ApiNames.h"
#include "server/CServerConfig.h"
#include "server/handlers/account/CClientVersion.h"
#include "server/handlers/CHandlerTable.h"
#include "server/http/CHttpFrontEnd.h"
#include "server/http/CReply.h"
#include "server/http/CRequestFields.h"
#include "server/http/CRequestPipeline.h"

namespace Boot = ApiNames::Bootstrap;

namespace {

// An unset update folder must stay empty: joined to the content folder it would name a real
// directory, and the packages would no longer be switched off.
std::string PackageFolder(const CServerConfig& config, const std::string& contentFolder) {
  if (config.bootstrap.updateFolder.empty()) return std::string();
  return contentFolder + "/" + config.bootstrap.updateFolder;
}

// The resource version the client sent: its leading number, 0 for none.
int32_t ResourceVersion(const std::string& text) {
  // Stops at the first character that is no digit, so "12.3" gives 12. The limit lets a ninth
  // digit in but no tenth: the largest result, 999999999, fits int32_t.
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9' || value > 99999999) break;
    value = value * 10 + (c - '0');
  }
  return static_cast<int32_t>(value);
}

}  // namespace

CUpdateHandlers::CUpdateHandlers(const CServerConfig& config, const std::string& apiBase,
                                 const std::string& contentFolder, CServerLog& log)
    : m_Config(config), m_ApiBase(apiBase), m_Packages(PackageFolder(config, contentFolder), log) {}

void CUpdateHandlers::AddTo(CHandlerTable& table) {
  CHandlerTable::SEntry list;
  list.usesStore = true;
  list.handler = [this](SRequestContext& request) { return List(request); };
  table.Add(ApiNames::Path::kUpdateList, list);
}

void CUpdateHandlers::ServeFiles(CHttpFrontEnd& frontEnd) {
  frontEnd.ServeFiles(std::string(CRequestPipeline::kApiBase) + kFilesPart,
                      [this](const std::string& name) { return m_Packages.PathOf(name); });
}

int CUpdateHandlers::List(SRequestContext& request) {
  const CServerConfig::SBootstrap& settings = m_Config.bootstrap;
  if (CClientVersion::IsBelow(request.fields.Text(Boot::kGameVersion), settings.minGameVersion)) {
    request.reply.Set(Boot::kClientDownUrl, settings.clientDownUrl);
    return ApiNames::kCodeClientOutdated;
  }
  struct {
    const char* key;
    CUpdatePackages::EKind kind;
    // A missing or unreadable level counts as 1, so lvl_2.zip is the first offered; a missing
    // resource version counts as 0, so res_1.zip is offered too.
    int32_t installed;
  } const lists[] = {
      {Boot::kLvlUpdateList, CUpdatePackages::LEVEL_DATA,
       static_cast<int32_t>(request.fields.Int(Boot::kGameLvl, 1))},
      {Boot::kResUpdateList, CUpdatePackages::RESOURCES, ResourceVersion(request.fields.Text(Boot::kResVersion))},
  };
  for (const auto& list : lists) {
    CWireWriter entries = CWireWriter::Array();
    for (const CUpdatePackages::SPackage& package : m_Packages.Newer(list.kind, list.installed)) {
      CWireWriter entry;
      entry.Set(Boot::kUrl, m_ApiBase + kFilesPart + package.name)
          .Set(Boot::kName, package.name)
          .Set(Boot::kMd5, package.md5)
          .SetInt(Boot::kSize, package.size)
          .SetInt(Boot::kUnzipSize, package.unzipSize);
      entries.AppendValue(std::move(entry));
    }
    // Set even when nothing is newer: the client then gets an empty array under the key.
    request.reply.SetValue(list.key, std::move(entries));
  }
  return ApiNames::kCodeOk;
}
