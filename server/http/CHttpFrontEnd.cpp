#include "server/http/CHttpFrontEnd.h"

#include <httplib.h>

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

#if defined(__SANITIZE_THREAD__)
// The packaged cpp-httplib is a shared library built without ThreadSanitizer:
// its lazily made statics are published through guards the sanitizer cannot
// see, so the memcpy and memcmp it calls on them read as races. Accesses of
// our own code stay checked. glibc guards its time-zone state with a lock of
// its own that the sanitizer cannot see either: libzip's time conversions
// (the update packages read here, unpacked by a client in the same process)
// read as races inside tzset.
extern "C" const char* __tsan_default_suppressions() {
  return "called_from_lib:libcpp-httplib.so\nrace:tzset_internal\n";
}
#endif

CHttpFrontEnd::CHttpFrontEnd(Handler handler, Refusal refusal)
    : m_Handler(std::move(handler)), m_Refusal(std::move(refusal)), m_pServer(new httplib::Server) {
  httplib::Server& server = *m_pServer;
  server.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
  server.set_keep_alive_max_count(1u << 30);
  // A reply goes out as headers then body: with Nagle's wait the body sits
  // until the client's delayed acknowledgement, some 40 ms a request.
  server.set_tcp_nodelay(true);
  // Larger bodies are answered 413 without being kept.
  server.set_payload_max_length(CRequestPipeline::kMaxBodyBytes);
  server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
    if (request.method == "POST") return httplib::Server::HandlerResponse::Unhandled;
    if (IsFileRequest(request)) return httplib::Server::HandlerResponse::Unhandled;
    response.status = 405;
    // Whatever body came with it stays unread: this connection ends here.
    response.set_header("Connection", "close");
    return httplib::Server::HandlerResponse::Handled;
  });
  server.set_logger([this](const httplib::Request& request, const httplib::Response& response) {
    if (response.status == 405 || response.status == 413 || IsFileRequest(request)) {
      m_Refusal(request.path, response.status);
    }
  });
  server.Post(".*", [this](const httplib::Request& request, httplib::Response& response,
                           const httplib::ContentReader& reader) {
    SHttpRequest in;
    in.method = request.method;
    in.path = request.path;
    in.peer = request.remote_addr;
    in.acceptsGzip = request.get_header_value("Accept-Encoding").find("gzip") != std::string::npos;
    // Counted after any inflation cpp-httplib does, so a small compressed
    // body cannot grow past the limit.
    bool fits = reader([&in](const char* data, size_t length) {
      if (in.body.size() + length > CRequestPipeline::kMaxBodyBytes) return false;
      in.body.append(data, length);
      return true;
    });
    if (!fits) {
      response.status = 413;
      response.set_header("Connection", "close");
      return;
    }
    SHttpAnswer answer = m_Handler(in);
    response.status = answer.status;
    if (answer.gzipped) response.set_header("Content-Encoding", "gzip");
    if (!answer.body.empty()) response.set_content(answer.body, answer.status == 200 ? kReplyContentType : "text/plain");
  });
}

CHttpFrontEnd::~CHttpFrontEnd() { Stop(); }

bool CHttpFrontEnd::IsFileRequest(const httplib::Request& request) const {
  if (request.method != "GET" && request.method != "HEAD") return false;
  for (const std::string& prefix : m_FilesPrefixes) {
    if (request.path.compare(0, prefix.size(), prefix) == 0) return true;
  }
  return false;
}

void CHttpFrontEnd::ServeFiles(const std::string& prefix, FileLookup lookup) {
  m_FilesPrefixes.push_back(prefix);
  // Any name comes here; the lookup decides what it is.
  m_pServer->Get(prefix + "(.*)", [lookup](const httplib::Request& request, httplib::Response& response) {
    const std::string path = lookup(request.matches[1].str());
    struct stat info;
    if (path.empty() || stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
      response.status = 404;
      return;
    }
    auto file = std::shared_ptr<FILE>(std::fopen(path.c_str(), "rb"), [](FILE* f) {
      if (f) std::fclose(f);
    });
    if (!file) {
      response.status = 404;
      return;
    }
    response.set_content_provider(
        static_cast<size_t>(info.st_size), kFileContentType,
        [file](size_t offset, size_t length, httplib::DataSink& sink) {
          char buffer[16384];
          if (fseeko(file.get(), static_cast<off_t>(offset), SEEK_SET) != 0) return false;
          while (length > 0) {
            const size_t want = length < sizeof buffer ? length : sizeof buffer;
            const size_t got = std::fread(buffer, 1, want, file.get());
            if (got == 0 || !sink.write(buffer, got)) return false;
            length -= got;
          }
          return true;
        });
  });
}

void CHttpFrontEnd::SetKeepAliveSeconds(int seconds) { m_pServer->set_keep_alive_timeout(seconds); }

int CHttpFrontEnd::Bind(int port, std::string& error) {
  int bound = -1;
  if (port == 0) {
    bound = m_pServer->bind_to_any_port(kHost);
  } else if (m_pServer->bind_to_port(kHost, port)) {
    bound = port;
  }
  if (bound <= 0) {
    error = std::string("cannot listen on ") + kHost + ":" + std::to_string(port) + ": " + strerror(errno);
    return -1;
  }
  return bound;
}

void CHttpFrontEnd::Start() {
  m_Listener = std::thread([this] {
    m_pServer->listen_after_bind();
    m_bListenEnded = true;
  });
}

void CHttpFrontEnd::Stop() {
  if (!m_Listener.joinable()) return;
  // A stop before the loop runs would be lost.
  while (!m_pServer->is_running() && !m_bListenEnded) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  m_pServer->stop();
  m_Listener.join();
}
