// The game server's record handlers as a logged-in player reaches them: the
// first byte picks a path, the rest is the request's JSON fields, sent with
// the account's uid and current token, signed, through the whole pipeline of
// a server on a scratch folder. Each input starts from the same stored
// record. Whatever the fields: the answer is a signed reply with a code, a
// refusal leaves the record as it was, and the record stays readable with
// its balances within 0 and 2^31 - 1.
#include <json-c/json.h>

#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "RecordRequestPaths.h"
#include "net/wire/ApiNames.h"
#include "net/wire/CWireCodec.h"
#include "net/wire/CWireReader.h"
#include "server/CGameServer.h"
#include "server/http/CRequestPipeline.h"
#include "server/records/RecordFields.h"
#include "server/store/CDatabase.h"
#include "server/store/CRecordStore.h"

namespace {

constexpr int kZone = 1;
constexpr int64_t kNowMs = 1765800000000LL;

class CFuzzServer {
 public:
  CFuzzServer() : m_Server([](const std::string&) {}) {
    CGameServer::SSettings settings;
    settings.dataFolder = fuzz::ScratchFolder() + "/server";
    settings.contentFolder = fuzz::ContentFolder();
    settings.passwordIterations = 1000;
    std::string error;
    fuzz::FuzzCheck(m_Server.Start(settings, error), "the server does not start");
    m_Server.Clock().Set(kNowMs);
    m_Server.Random().Seed(61);
    CWireReader::JsonPtr login = Call("/a/api/v1/" + std::string(ApiNames::Path::kAccountRegister),
                                      R"({"device_unique_id":"fuzz-device","account_type":0})");
    fuzz::FuzzCheck(login && CWireReader::ReadInt64(login.get(), ApiNames::kUid, m_nUid) &&
                        CWireReader::ReadText(login.get(), ApiNames::kLoginToken, m_sToken),
                    "the guest does not register");
    CWireReader::JsonPtr entry = Call(ZonePath(ApiNames::Path::kServerEnter), "{}");
    fuzz::FuzzCheck(entry && Code(entry.get()) == 0, "the guest does not enter");
    fuzz::FuzzCheck(CRecordStore(m_Server.Store().Connection()).Find(m_nUid, kZone, m_sFirstBody),
                    "the entry stored no record");
  }

  std::string ZonePath(const std::string& path) const {
    return std::string(CRequestPipeline::kZoneBase) + std::to_string(kZone) + CRequestPipeline::kVersionPart + path;
  }

  // Sends the fields (with the account's uid and token when logged in);
  // the reply, null when the answer is no signed reply.
  CWireReader::JsonPtr Call(const std::string& urlPath, const std::string& json, int* status = nullptr) {
    CWireReader::JsonPtr fields = CWireReader::Parse(json);
    if (!fields || !json_object_is_type(fields.get(), json_type_object)) return nullptr;
    if (m_nUid != 0) {
      json_object_object_add(fields.get(), ApiNames::kUid, json_object_new_string(std::to_string(m_nUid).c_str()));
      json_object_object_add(fields.get(), ApiNames::kLoginToken, json_object_new_string(m_sToken.c_str()));
    }
    SHttpRequest request;
    request.method = "POST";
    request.path = urlPath;
    request.body = CWireCodec::Encode(json_object_to_json_string_ext(fields.get(), JSON_C_TO_STRING_PLAIN),
                                      m_Server.Config().secret);
    request.peer = "127.0.0.1";
    SHttpAnswer answer = m_Server.Pipeline().Handle(request);
    if (status != nullptr) *status = answer.status;
    std::string reply;
    if (answer.status != 200 || answer.gzipped ||
        CWireCodec::Decode(answer.body, m_Server.Config().secret, reply) != CWireCodec::OK) {
      return nullptr;
    }
    return CWireReader::Parse(reply);
  }

  static int64_t Code(json_object* reply) {
    int64_t code = -1;
    CWireReader::ReadInt64(reply, ApiNames::kCode, code);
    return code;
  }

  std::string StoredBody() {
    std::string body;
    CRecordStore(m_Server.Store().Connection()).Find(m_nUid, kZone, body);
    return body;
  }

  // Every input starts from the record of the first entry.
  void Reset() {
    CRecordStore::SRow row;
    row.body = m_sFirstBody;
    row.level = 1;
    std::string error;
    fuzz::FuzzCheck(m_Server.Store().Write([&](CDatabase& db) { return CRecordStore(db).Save(m_nUid, kZone, row, kNowMs / 1000); },
                                           error) == CStore::COMMITTED,
                    "the record does not reset");
    m_Server.Clock().Set(kNowMs);
  }

 private:
  CGameServer m_Server;
  int64_t m_nUid = 0;
  std::string m_sToken;
  std::string m_sFirstBody;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > CRequestPipeline::kMaxBodyBytes / 2) return 0;
  static CFuzzServer server;
  server.Reset();
  const std::string& path = fuzz::RecordRequestPaths()[data[0] % fuzz::RecordRequestPaths().size()];
  const std::string before = server.StoredBody();
  int status = 0;
  CWireReader::JsonPtr reply =
      server.Call(server.ZonePath(path), std::string(reinterpret_cast<const char*>(data) + 1, size - 1), &status);
  if (!reply) {
    // Fields that are no JSON object never leave the client; anything else
    // gets a signed reply.
    fuzz::FuzzCheck(status == 0, "a request got no signed reply");
    return 0;
  }
  const int64_t code = CFuzzServer::Code(reply.get());
  fuzz::FuzzCheck(code >= 0, "a reply without a code");
  const std::string after = server.StoredBody();
  if (code != 0) fuzz::FuzzCheck(after == before, "a refusal changed the record");
  CWireReader::JsonPtr record = CWireReader::Parse(after);
  json_object* role = RecordFields::Object(record.get(), ApiNames::Record::kRoleInfo);
  fuzz::FuzzCheck(role != nullptr, "the record no longer reads");
  for (const char* balance : {ApiNames::Record::kGold, ApiNames::Record::kPoint, ApiNames::Record::kPop}) {
    const int64_t value = RecordFields::Int(role, balance, 0);
    fuzz::FuzzCheck(value >= 0 && value <= INT32_MAX, "a balance left its range");
  }
  return 0;
}
