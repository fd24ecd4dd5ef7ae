/*
 * Turns one request into one answer through a chain of checks, where the first that fails decides
 * the outcome. Handle times the work and writes its log line; Answer runs the checks and the
 * handler, then gives a code to Signed, which encodes the reply. A wrong method, an oversized
 * body, a bad signature or a failed store ends as a bare HTTP status with code -1. The other
 * outcomes, refusals included, are signed replies with status 200 whose code tells the result.
 */
#include "server/http/CRequestPipeline.h"

#include <chrono>
#include <cstring>

#include "net/wire/ApiNames.h"
#include "net/wire/CWireCodec.h"
#include "server/CServerConfig.h"
#include "server/CServerLog.h"
#include "server/handlers/account/CCredentials.h"
#include "server/handlers/CHandlerTable.h"
#include "server/http/CGzip.h"
#include "server/http/CReply.h"
#include "server/http/CRequestFields.h"
#include "server/store/CAccountStore.h"
#include "server/store/CStore.h"

namespace {

// Codes without a text of their own fall through to "refused", so a handler can return a new code
// before it is listed here.
const char* MessageOf(int code) {
  switch (code) {
    case ApiNames::kCodeOk: return "ok";
    case ApiNames::kCodeMalformed: return "malformed request";
    case ApiNames::kCodeBadToken: return "not logged in";
    case ApiNames::kCodeUnknownPath: return "unknown path";
    case ApiNames::kCodeRefused3013: return "not this device's guest account";
    case ApiNames::kCodeWrongState: return "wrong state";
    case ApiNames::kCodeInvalidArgument: return "invalid argument";
    case ApiNames::kCodeNameTaken: return "name taken or wrong credentials";
    case ApiNames::kCodeTooFrequent: return "too frequent";
    default: return "refused";
  }
}

// Printable and short: a path is outside input.
std::string LoggablePath(const std::string& path) {
  std::string text = path.substr(0, 120);
  for (char& c : text) {
    // Line breaks become '?' too, which keeps a request on one log line. Bytes from 0x80 up fail
    // one of the two tests whether char is signed or not.
    if (c < 0x20 || c > 0x7e) c = '?';
  }
  return text;
}

// A text shorter than the prefix compares unequal, so no length check is needed first.
bool StartsWith(const std::string& text, const char* prefix) { return text.compare(0, strlen(prefix), prefix) == 0; }

bool IsApiBasePath(const std::string& path) {
  for (const char* prefix : ApiNames::kApiBasePrefixes) {
    if (StartsWith(path, prefix)) return true;
  }
  return false;
}

}  // namespace

// For example "/a/api/v1/x" gives "x" under the API base, and "/z/12/api/v1/x" gives "x" with zone
// 12. The result is still empty unless a handler exists for "x" and it belongs to that base.
std::string CRequestPipeline::ResolvePath(const std::string& urlPath, int* zoneId) const {
  enum { BOOTSTRAP, API, ZONE } base;
  std::string rest;
  int zone = 0;
  if (StartsWith(urlPath, kVersionPart)) {
    base = BOOTSTRAP;
    rest = urlPath.substr(strlen(kVersionPart));
  } else if (StartsWith(urlPath, kApiBase) && urlPath.compare(strlen(kApiBase), strlen(kVersionPart), kVersionPart) == 0) {
    base = API;
    rest = urlPath.substr(strlen(kApiBase) + strlen(kVersionPart));
  } else if (StartsWith(urlPath, kZoneBase)) {
    size_t at = strlen(kZoneBase);
    size_t digits = 0;
    // Nine digits at most keep std::stoi within int (999999999 is below 2147483647). With a tenth
    // digit the version part no longer follows, and the path is refused.
    while (at + digits < urlPath.size() && digits < 9 && urlPath[at + digits] >= '0' && urlPath[at + digits] <= '9') {
      ++digits;
    }
    if (digits == 0 || urlPath.compare(at + digits, strlen(kVersionPart), kVersionPart) != 0) return std::string();
    zone = std::stoi(urlPath.substr(at, digits));
    if (m_Config.FindZone(zone) == nullptr) return std::string();
    base = ZONE;
    rest = urlPath.substr(at + digits + strlen(kVersionPart));
  } else {
    return std::string();
  }
  // Answer dereferences Find's result for the returned path without a test, so a path without a
  // handler must end here.
  if (m_Handlers.Find(rest) == nullptr) return std::string();
  bool bootstrapPath = rest == ApiNames::Path::kServerGameInfo;
  bool apiPath = IsApiBasePath(rest);
  // Each path is answered under a single base: the game info path at the bare one, the listed
  // prefixes under the API base, and the rest under a zone.
  bool right = (base == BOOTSTRAP && bootstrapPath) || (base == API && apiPath) ||
               (base == ZONE && !bootstrapPath && !apiPath);
  if (right && zoneId != nullptr) *zoneId = zone;
  return right ? rest : std::string();
}

SHttpAnswer CRequestPipeline::Handle(const SHttpRequest& request) const {
  auto start = std::chrono::steady_clock::now();
  int64_t logUid = 0;
  SHttpAnswer answer = Answer(request, logUid);
  long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  std::string path = LoggablePath(request.path);
  // A negative code marks an HTTP error, which has only its status to show.
  if (answer.code >= 0) {
    m_Log.Line("%s uid=%lld code=%d %lldms", path.c_str(), static_cast<long long>(logUid), answer.code, ms);
  } else {
    m_Log.Line("%s uid=%lld status=%d %lldms", path.c_str(), static_cast<long long>(logUid), answer.status, ms);
  }
  return answer;
}

void CRequestPipeline::LogRefused(const std::string& path, int status) const {
  m_Log.Line("%s uid=0 status=%d", LoggablePath(path).c_str(), status);
}

SHttpAnswer CRequestPipeline::Answer(const SHttpRequest& request, int64_t& logUid) const {
  SHttpAnswer answer;
  if (request.method != "POST") {
    answer.status = 405;
    return answer;
  }
  if (request.body.size() > kMaxBodyBytes) {
    answer.status = 413;
    return answer;
  }
  std::string json;
  // The signature comes before the path and the fields, so an unsigned request gets the same 403
  // whatever it asks for.
  if (CWireCodec::Decode(request.body, m_Config.secret, json) != CWireCodec::OK) {
    answer.status = 403;
    answer.body = "bad signature";
    return answer;
  }
  CReply reply;
  int zoneId = 0;
  std::string path = ResolvePath(request.path, &zoneId);
  if (path.empty()) return Signed(request, ApiNames::kCodeUnknownPath, reply);
  CRequestFields fields;
  if (!fields.Parse(json)) return Signed(request, ApiNames::kCodeMalformed, reply);
  if (fields.FirstBadNumber() != nullptr) return Signed(request, ApiNames::kCodeInvalidArgument, reply);
  const CHandlerTable::SEntry& entry = *m_Handlers.Find(path);
  // Handlers that need no account get uid 0, even when the request carries a uid field.
  int64_t uid = entry.needsAccount ? fields.Int(ApiNames::kUid) : 0;
  logUid = uid;
  SRequestContext context{fields, nullptr, reply, uid, request.peer};
  context.zoneId = zoneId;
  int code = ApiNames::kCodeOk;
  if (!entry.usesStore) {
    code = entry.handler(context);
  } else {
    std::string error;
    // The token check and the handler share one transaction, so the account checked is the one the
    // handler works on. The lambda's false asks for no commit, while `code` carries the reason
    // out.
    CStore::EOutcome outcome = m_Store.Write(
        [&](CDatabase& db) {
          context.db = &db;
          if (entry.needsAccount) {
            CAccountStore::SAccount account;
            const std::string& token = fields.Text(ApiNames::kLoginToken);
            // A missing token, an unknown uid and a wrong token all give the same code, so the
            // reply does not tell them apart.
            if (token.empty() || !CAccountStore(db).FindByUid(uid, account) ||
                !CCredentials::SameDigest(CCredentials::TokenDigest(token), account.tokenDigest)) {
              code = ApiNames::kCodeBadToken;
              return false;
            }
          }
          code = entry.handler(context);
          return code == ApiNames::kCodeOk;
        },
        error);
    // Whatever the handler put in the reply is dropped here, since its changes were not stored.
    if (outcome == CStore::FAILED) {
      m_Log.Line("%s: store failed: %s", LoggablePath(request.path).c_str(), error.c_str());
      answer.status = 500;
      return answer;
    }
  }
  // A handler may name the account it dealt with, and the log then shows that one instead of the
  // uid field.
  if (context.replyUid != 0) logUid = context.replyUid;
  // An error sends nothing the handler computed; a refusal (1000 and above)
  // keeps what its handler set to explain it.
  if (code != ApiNames::kCodeOk && code < ApiNames::kCodeFirstRefusal) reply.ClearFields();
  return Signed(request, code, reply);
}

SHttpAnswer CRequestPipeline::Signed(const SHttpRequest& request, int code, CReply& reply) const {
  SHttpAnswer answer;
  reply.SetCode(code, MessageOf(code));
  answer.code = code;
  answer.body = CWireCodec::Encode(reply.Json(), m_Config.secret);
  // The size is that of the encoded body, and exactly 1024 bytes still go plain. Packing comes
  // after signing, so a client unpacks first and then checks. If packing fails, the plain body is
  // sent.
  if (request.acceptsGzip && answer.body.size() > kGzipFromBytes) {
    std::string packed;
    if (CGzip::Compress(answer.body, packed)) {
      answer.body.swap(packed);
      answer.gzipped = true;
    }
  }
  return answer;
}
