#pragma once
// A small HTTP/1.1 server on 127.0.0.1 (an ephemeral port) over raw
// sockets, for download and request tests: each path answers as the test
// configures it, malformed answers included (wrong status per method, no or
// a false Content-Length, a body that stalls, raw bytes, a dropped
// connection), with a body made from the request's body (a signed reply)
// or a range of the body when asked for one. One thread accepts, one
// thread serves each connection; Stop (or the destructor) closes everything
// and joins. Header-only so that threads-only test binaries can use it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CHttpFixtureServer {
 public:
  struct SAnswer {
    int headStatus = 200;
    int getStatus = 200;
    std::string body;
    bool sendLength = true;
    // Announced instead of the body's size when 0 or more.
    long long announcedLength = -1;
    // After the first half of the body, wait until the client gives up.
    bool stallBody = false;
    // Before answering.
    int delayMs = 0;
    // Sent as the whole answer, as it is, when not empty.
    std::string raw;
    // Closes the connection without answering.
    bool dropConnection = false;
    // Makes the body from the request's body (when set).
    std::function<std::string(const std::string& requestBody)> reply;
    // A GET with "Range: bytes=N-" gets 206 and the body from byte N.
    bool honourRange = false;
    // Set by the server: the body is the range from this byte.
    long long partialFrom = -1;
  };

  CHttpFixtureServer() {
    m_Listen = socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    setsockopt(m_Listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (bind(m_Listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(m_Listen, 64) != 0) {
      close(m_Listen);
      m_Listen = -1;
      return;
    }
    socklen_t length = sizeof address;
    getsockname(m_Listen, reinterpret_cast<sockaddr*>(&address), &length);
    m_nPort = ntohs(address.sin_port);
    m_Acceptor = std::thread([this] { AcceptLoop(); });
  }
  ~CHttpFixtureServer() { Stop(); }
  CHttpFixtureServer(const CHttpFixtureServer&) = delete;
  CHttpFixtureServer& operator=(const CHttpFixtureServer&) = delete;

  bool IsListening() const { return m_Listen >= 0; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_nPort) + path; }

  void Answer(const std::string& path, SAnswer answer) {
    std::lock_guard<std::mutex> hold(m_Lock);
    m_Answers[path] = std::move(answer);
  }
  // "GET /a", "HEAD /a", in arrival order.
  std::vector<std::string> Requests() const {
    std::lock_guard<std::mutex> hold(m_Lock);
    return m_Requests;
  }
  // The "Range" header's value of each request ("" without one), in
  // arrival order.
  std::vector<std::string> Ranges() const {
    std::lock_guard<std::mutex> hold(m_Lock);
    return m_Ranges;
  }
  // The request bodies, in arrival order.
  std::vector<std::string> Bodies() const {
    std::lock_guard<std::mutex> hold(m_Lock);
    return m_Bodies;
  }
  int PeakConnections() const { return m_nPeak; }

  void Stop() {
    if (m_bStopping.exchange(true)) return;
    if (m_Listen >= 0) shutdown(m_Listen, SHUT_RDWR);
    if (m_Acceptor.joinable()) m_Acceptor.join();
    std::vector<std::thread> serving;
    {
      std::lock_guard<std::mutex> hold(m_Lock);
      serving.swap(m_Serving);
    }
    for (std::thread& thread : serving) thread.join();
    if (m_Listen >= 0) close(m_Listen);
    m_Listen = -1;
  }

 private:
  void AcceptLoop() {
    while (!m_bStopping) {
      pollfd wait{m_Listen, POLLIN, 0};
      if (poll(&wait, 1, 50) <= 0) continue;
      const int client = accept(m_Listen, nullptr, nullptr);
      if (client < 0) continue;
      std::lock_guard<std::mutex> hold(m_Lock);
      m_Serving.emplace_back([this, client] { Serve(client); });
    }
  }

  // Waits up to `ms` or until stopping; false when the client closed.
  bool Wait(int client, int ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!m_bStopping && std::chrono::steady_clock::now() < until) {
      pollfd wait{client, POLLIN, 0};
      if (poll(&wait, 1, 20) > 0) {
        char byte;
        if (recv(client, &byte, 1, MSG_PEEK) <= 0) return false;
      }
    }
    return !m_bStopping;
  }

  void Serve(int client) {
    const int now = ++m_nActive;
    for (int peak = m_nPeak; now > peak && !m_nPeak.compare_exchange_weak(peak, now);) {
    }
    std::string request;
    char chunk[1024];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 8192 && !m_bStopping) {
      pollfd wait{client, POLLIN, 0};
      if (poll(&wait, 1, 50) <= 0) continue;
      const ssize_t got = recv(client, chunk, sizeof chunk, 0);
      if (got <= 0) break;
      request.append(chunk, static_cast<size_t>(got));
    }
    const size_t headEnd = request.find("\r\n\r\n");
    const std::string head = request.substr(0, headEnd == std::string::npos ? request.size() : headEnd);
    std::string body = headEnd == std::string::npos ? std::string() : request.substr(headEnd + 4);
    const long long wanted = HeaderNumber(head, "\r\nContent-Length: ");
    while (wanted > 0 && static_cast<long long>(body.size()) < wanted && wanted <= (8 << 20) && !m_bStopping) {
      pollfd wait{client, POLLIN, 0};
      if (poll(&wait, 1, 50) <= 0) continue;
      const ssize_t got = recv(client, chunk, sizeof chunk, 0);
      if (got <= 0) break;
      body.append(chunk, static_cast<size_t>(got));
    }
    const size_t space = request.find(' ');
    const size_t second = space == std::string::npos ? space : request.find(' ', space + 1);
    if (second != std::string::npos) {
      const std::string method = request.substr(0, space);
      const std::string path = request.substr(space + 1, second - space - 1);
      SAnswer answer;
      bool known = false;
      {
        std::lock_guard<std::mutex> hold(m_Lock);
        m_Requests.push_back(method + " " + path);
        m_Ranges.push_back(HeaderText(head, "\r\nRange: "));
        m_Bodies.push_back(body);
        const auto found = m_Answers.find(path);
        known = found != m_Answers.end();
        if (known) answer = found->second;
      }
      if (!known) answer.getStatus = answer.headStatus = 404;
      if (answer.reply) answer.body = answer.reply(body);
      const long long from = answer.honourRange ? HeaderNumber(head, "\r\nRange: bytes=") : -1;
      if (method == "GET" && from > 0 && from <= static_cast<long long>(answer.body.size())) {
        answer.body.erase(0, static_cast<size_t>(from));
        answer.partialFrom = from;
      }
      if (!answer.dropConnection) Respond(client, method == "HEAD", answer);
    }
    close(client);
    --m_nActive;
  }

  void Respond(int client, bool head, const SAnswer& answer) {
    if (answer.delayMs > 0 && !Wait(client, answer.delayMs)) return;
    if (!answer.raw.empty()) {
      Send(client, answer.raw);
      return;
    }
    const int status = !head && answer.partialFrom > 0 && answer.getStatus == 200 ? 206
                       : head                                                      ? answer.headStatus
                                                                                   : answer.getStatus;
    std::string text = "HTTP/1.1 " + std::to_string(status) + (status / 100 == 2 ? " OK" : " Nope") + "\r\n";
    const bool ok = status == 200 || status == 206;
    if (status == 206) {
      const long long total = answer.partialFrom + static_cast<long long>(answer.body.size());
      text += "Content-Range: bytes " + std::to_string(answer.partialFrom) + "-" + std::to_string(total - 1) + "/" +
              std::to_string(total) + "\r\n";
    }
    const std::string& body = ok ? answer.body : std::string();
    if (answer.sendLength || !ok) {
      const long long length = ok && answer.announcedLength >= 0 ? answer.announcedLength
                                                                 : static_cast<long long>(body.size());
      text += "Content-Length: " + std::to_string(length) + "\r\n";
    }
    text += "Content-Type: image/png\r\nConnection: close\r\n\r\n";
    Send(client, text);
    if (head || body.empty()) return;
    if (answer.stallBody) {
      Send(client, body.substr(0, body.size() / 2));
      Wait(client, 60000);
      return;
    }
    Send(client, body);
  }

  // The number after `name` in the request head; -1 without one.
  static long long HeaderNumber(const std::string& head, const char* name) {
    const size_t at = head.find(name);
    if (at == std::string::npos) return -1;
    return std::atoll(head.c_str() + at + std::char_traits<char>::length(name));
  }

  // The text after `name` to the line's end; "" without one.
  static std::string HeaderText(const std::string& head, const char* name) {
    const size_t at = head.find(name);
    if (at == std::string::npos) return std::string();
    const size_t from = at + std::char_traits<char>::length(name);
    return head.substr(from, head.find("\r\n", from) - from);
  }

  static void Send(int client, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
      const ssize_t n = send(client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<size_t>(n);
    }
  }

  int m_Listen = -1;
  int m_nPort = 0;
  std::atomic<bool> m_bStopping{false};
  std::atomic<int> m_nActive{0};
  std::atomic<int> m_nPeak{0};
  mutable std::mutex m_Lock;
  std::map<std::string, SAnswer> m_Answers;
  std::vector<std::string> m_Requests;
  std::vector<std::string> m_Ranges;
  std::vector<std::string> m_Bodies;
  std::thread m_Acceptor;
  std::vector<std::thread> m_Serving;
};
