// A request as the game server reads it: the URL path and the body (the
// input's two parts). The body is tried as sent and signed with the server's
// secret, so inputs reach the JSON reader; then the field checks. A signed
// body verifies to its own JSON, a path resolves only to a path the server
// answers, a numeric field that passes the checks reads as an integer, and
// every text field written into a reply reads back the same.
#include <string>

#include "FuzzTarget.h"
#include "net/wire/CWireCodec.h"
#include "net/wire/CWireReader.h"
#include "server/CServerClock.h"
#include "server/CServerConfig.h"
#include "server/CServerLog.h"
#include "server/handlers/account/CAccountHandlers.h"
#include "server/handlers/account/CCredentials.h"
#include "server/handlers/CHandlerTable.h"
#include "server/handlers/account/CLoginLimits.h"
#include "server/handlers/startup/CServerHandlers.h"
#include "server/http/CReply.h"
#include "server/http/CRequestFields.h"
#include "server/http/CRequestPipeline.h"
#include "server/store/CStore.h"

namespace {

struct SServerParts {
  CServerConfig config;
  CServerClock clock;
  CLoginLimits limits;
  CHandlerTable handlers;
  std::string apiBase = "http://127.0.0.1:1/a";
  CServerHandlers serverHandlers{apiBase};
  CAccountHandlers accountHandlers{CServerConfig::kDefaultFirstUid, clock, limits, CCredentials::kIterations};
  CStore store;  // never opened: nothing here reaches a handler
  CServerLog log{[](const std::string&) {}};
  CRequestPipeline pipeline{config, handlers, store, log};

  SServerParts() {
    std::string error;
    fuzz::FuzzCheck(config.Parse(R"({"secret":"zorvo-secret","zones":[{"zone_id":1,"zone_name":"one"}]})", error),
                    "the settings do not read");
    serverHandlers.AddTo(handlers);
    accountHandlers.AddTo(handlers);
  }
};

void CheckFields(const std::string& json) {
  CRequestFields fields;
  if (!fields.Parse(json)) return;
  const char* numeric[] = {"uid", "client_time", "account_type", "game_type", "game_lvl", "area_id", "zone_id", "avatar_id"};
  if (fields.FirstBadNumber() == nullptr) {
    for (const char* name : numeric) {
      if (!fields.Has(name)) continue;
      fuzz::FuzzCheck(fields.Int(name, -7) != -7 || fields.Text(name) == "-7", "a checked number does not read");
    }
  }
  CReply reply;
  const char* texts[] = {"user_name", "password", "device_unique_id", "login_token", "game_type"};
  for (const char* name : texts) reply.Set(name, fields.Text(name));
  CWireReader::JsonPtr back = CWireReader::Parse(reply.Json());
  fuzz::FuzzCheck(back != nullptr, "a reply does not read back");
  for (const char* name : texts) {
    std::string text;
    fuzz::FuzzCheck(CWireReader::ReadText(back.get(), name, text) && text == fields.Text(name),
                    "a reply field reads back otherwise");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > CRequestPipeline::kMaxBodyBytes) return 0;
  static SServerParts server;
  std::vector<std::string> parts = fuzz::SplitParts(data, size, 2);
  const std::string path = parts.empty() ? std::string() : parts[0];
  const std::string body = parts.size() > 1 ? parts[1] : std::string();

  std::string resolved = server.pipeline.ResolvePath(path);
  fuzz::FuzzCheck(resolved.empty() || server.handlers.Find(resolved) != nullptr, "a path resolved to no handler");

  std::string json;
  if (CWireCodec::Decode(body, server.config.secret, json) == CWireCodec::OK) CheckFields(json);
  std::string again;
  fuzz::FuzzCheck(CWireCodec::Decode(CWireCodec::Encode(body, server.config.secret), server.config.secret, again) ==
                          CWireCodec::OK &&
                      again == body,
                  "a signed body does not verify to itself");
  CheckFields(body);
  return 0;
}
