#pragma once
// The HTTP side: cpp-httplib on 127.0.0.1, a worker per kept-alive
// connection (kWorkers at once), every request handed to the pipeline.
// Stop closes the listening socket, lets the requests in progress finish and
// joins the workers.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/http/CRequestPipeline.h"

namespace httplib {
class Server;
struct Request;
}

class CHttpFrontEnd {
 public:
  static constexpr const char* kHost = "127.0.0.1";
  static constexpr size_t kWorkers = 72;
  static constexpr const char* kReplyContentType = "application/octet-stream";
  static constexpr const char* kFileContentType = "application/zip";

  using Handler = std::function<SHttpAnswer(const SHttpRequest&)>;
  // Told of the requests refused before the pipeline (method, size), and
  // of every file request with its status.
  using Refusal = std::function<void(const std::string& path, int status)>;

  CHttpFrontEnd(Handler handler, Refusal refusal);
  ~CHttpFrontEnd();
  CHttpFrontEnd(const CHttpFrontEnd&) = delete;
  CHttpFrontEnd& operator=(const CHttpFrontEnd&) = delete;

  // Idle kept-alive connections close after this long (and hold Stop back
  // at most this long).
  void SetKeepAliveSeconds(int seconds);
  // Binds `port` (0: a free one); the bound port, or -1 with a message.
  int Bind(int port, std::string& error);
  // Files by name under `prefix` ("/a/files/"): GET (whole, or from a
  // byte on with "Range: bytes=N-", 206) and HEAD with the length. `lookup`
  // gives the file of a name, "" for 404. Bound before Start; each prefix
  // its own.
  using FileLookup = std::function<std::string(const std::string& name)>;
  void ServeFiles(const std::string& prefix, FileLookup lookup);
  // Serves on a thread of its own.
  void Start();
  void Stop();

 private:
  bool IsFileRequest(const httplib::Request& request) const;

  Handler m_Handler;
  Refusal m_Refusal;
  std::vector<std::string> m_FilesPrefixes;
  std::unique_ptr<httplib::Server> m_pServer;
  std::thread m_Listener;
  std::atomic<bool> m_bListenEnded{false};
};
