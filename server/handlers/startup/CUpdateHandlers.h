#pragma once
// "update/list": the level-data and resource packages newer than the
// client's ("game_lvl", "res_version"), each with the address it is fetched
// from under the API base ("<api base>/files/<name>"); a client older than
// the configured minimum is refused (1002) with the address of a new one.
// The files themselves go out through the front end's file route.
#include <memory>
#include <string>

#include "server/handlers/startup/CUpdatePackages.h"

class CHandlerTable;
class CHttpFrontEnd;
class CServerConfig;
class CServerLog;
struct SRequestContext;

class CUpdateHandlers {
 public:
  static constexpr const char* kFilesPart = "/files/";

  // The packages are in the configured folder below `contentFolder`;
  // `apiBase` is read at each request.
  CUpdateHandlers(const CServerConfig& config, const std::string& apiBase, const std::string& contentFolder,
                  CServerLog& log);
  void AddTo(CHandlerTable& table);
  // Binds the file route to the package folder.
  void ServeFiles(CHttpFrontEnd& frontEnd);

 private:
  int List(SRequestContext& request);

  const CServerConfig& m_Config;
  const std::string& m_ApiBase;
  CUpdatePackages m_Packages;
};
