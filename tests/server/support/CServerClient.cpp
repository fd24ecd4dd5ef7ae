#include "server/support/CServerClient.h"

#include <curl/curl.h>
#include <json-c/json.h>

#include "net/wire/ApiNames.h"
#include "net/wire/CWireCodec.h"
#include "net/wire/CWireReader.h"

namespace {

// May run several times per body, so it appends; returning any other count would make libcurl
// abort the transfer.
size_t KeepBytes(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

// Called once per header line; a match counts only at the line's start.
size_t NoteEncoding(char* data, size_t size, size_t count, void* out) {
  std::string line(data, size * count);
  if (line.find("Content-Encoding: gzip") == 0 || line.find("content-encoding: gzip") == 0) {
    *static_cast<bool*>(out) = true;
  }
  return size * count;
}

}  // namespace

CServerClient::CServerClient(int port, std::string secret)
    : m_pCurl(curl_easy_init()), m_nPort(port), m_Secret(std::move(secret)) {}

CServerClient::~CServerClient() { curl_easy_cleanup(m_pCurl); }

CServerClient::SRaw CServerClient::Send(const std::string& urlPath, const std::string& body, const char* method,
                                        bool acceptGzip) {
  SRaw raw;
  CURL* curl = m_pCurl;
  std::string url = "http://127.0.0.1:" + std::to_string(m_nPort) + urlPath;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
  // Replaces just the method word; the request still carries the body as a POST does.
  curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method);
  curl_easy_setopt(curl, CURLOPT_POST, 1L);
  // libcurl keeps this pointer without copying, so the body must live until the transfer ends.
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  // The raw bytes: tests look at the encoding themselves.
  curl_easy_setopt(curl, CURLOPT_HTTP_CONTENT_DECODING, 0L);
  struct curl_slist* headers = nullptr;
  // An empty value removes the header, so larger bodies don't wait for a "100 Continue".
  headers = curl_slist_append(headers, "Expect:");
  headers = curl_slist_append(headers, std::string("Content-Type: ").append(ApiNames::kContentType).c_str());
  if (acceptGzip) headers = curl_slist_append(headers, "Accept-Encoding: gzip");
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, KeepBytes);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &raw.body);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, NoteEncoding);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &raw.gzipped);
  if (curl_easy_perform(curl) == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &raw.status);
  // The handle outlives the list, so it must let go of it before the list is freed.
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
  curl_slist_free_all(headers);
  return raw;
}

CServerClient::SReply CServerClient::Read(const SRaw& raw) const {
  SReply reply;
  reply.status = raw.status;
  // A gzipped body is not unpacked here, so such a reply keeps code -1 even with status 200.
  if (raw.status != 200 || raw.gzipped || CWireCodec::Decode(raw.body, m_Secret, reply.json) != CWireCodec::OK) {
    return reply;
  }
  CWireReader::JsonPtr root = CWireReader::Parse(reply.json);
  int32_t code = -1;
  std::string msg;
  if (!root || !CWireReader::ReadReplyHead(root.get(), code, msg)) return reply;
  reply.code = code;
  json_object_object_foreach(root.get(), key, value) {
    (void)value;
    std::string text;
    if (CWireReader::ReadText(root.get(), key, text)) reply.fields[key] = text;
  }
  return reply;
}

CServerClient::SReply CServerClient::Call(const std::string& urlPath, const std::string& json) {
  return Read(Send(urlPath, CWireCodec::Encode(json, m_Secret)));
}
