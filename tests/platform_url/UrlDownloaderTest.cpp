#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/url/CUrlDownloader.h"
#include "tests/support/CHttpFixtureServer.h"

using platform::CUrlDownload;
using platform::CUrlDownloader;
using platform::SUrlLimits;
using State = CUrlDownload::EState;

namespace {

class UrlDownloaderTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_server.IsListening()); }
  // Until it leaves the queue and the worker, at most `seconds`.
  static State Await(const std::shared_ptr<CUrlDownload>& download, double seconds = 10) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
      const State state = download->GetState();
      if (state == State::kComplete || state == State::kFailed) return state;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return download->GetState();
  }
  static std::string Body(const std::shared_ptr<CUrlDownload>& download) {
    std::vector<uint8_t> bytes;
    if (!download->TakeBytes(&bytes)) return "<none>";
    return std::string(bytes.begin(), bytes.end());
  }

  CHttpFixtureServer m_server;
  SUrlLimits m_limits;
  CUrlDownloader m_downloader{4};
};

TEST_F(UrlDownloaderTest, ProbesThenFetchesTheAnnouncedBody) {
  struct Case {
    const char* what;
    CHttpFixtureServer::SAnswer answer;
    State state;
    std::string body;
    std::vector<std::string> requests;
  };
  CHttpFixtureServer::SAnswer plain;
  plain.body = "picture bytes";
  CHttpFixtureServer::SAnswer headRefused = plain;
  headRefused.headStatus = 405;
  CHttpFixtureServer::SAnswer noLength = plain;
  noLength.sendLength = false;
  CHttpFixtureServer::SAnswer missing = plain;
  missing.headStatus = missing.getStatus = 404;
  CHttpFixtureServer::SAnswer surplus = plain;
  surplus.announcedLength = 7;  // fewer than sent: the rest is dropped
  CHttpFixtureServer::SAnswer garbage;
  garbage.raw = "this is not HTTP at all\r\n\r\n";
  const Case cases[] = {
      {"plain", plain, State::kComplete, "picture bytes", {"HEAD /p", "GET /p"}},
      {"HEAD 405, GET 200", headRefused, State::kComplete, "picture bytes", {"HEAD /p", "GET /p", "GET /p"}},
      {"no Content-Length", noLength, State::kFailed, "<none>", {"HEAD /p"}},
      {"404 twice", missing, State::kFailed, "<none>", {"HEAD /p", "GET /p"}},
      {"surplus dropped", surplus, State::kComplete, "picture", {"HEAD /p", "GET /p"}},
      {"not HTTP", garbage, State::kFailed, "<none>", {"HEAD /p", "GET /p"}},
  };
  for (const Case& c : cases) {
    CHttpFixtureServer server;
    server.Answer("/p", c.answer);
    const auto download = m_downloader.Start(server.Url("/p"), m_limits);
    ASSERT_NE(download, nullptr);
    EXPECT_EQ(Await(download), c.state) << c.what << ": " << download->GetError();
    EXPECT_EQ(Body(download), c.body) << c.what;
    server.Stop();
    EXPECT_EQ(server.Requests(), c.requests) << c.what;
  }
}

TEST_F(UrlDownloaderTest, OtherSchemesAreRefusedBeforeAnyThread) {
  CUrlDownloader fresh(2);
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/a.png", "gopher://x/", "HTTP", "http:///x",
                          "dict://127.0.0.1:1/", "", "javascript:alert(1)"}) {
    EXPECT_EQ(fresh.Start(url, m_limits), nullptr) << url;
  }
  EXPECT_EQ(fresh.GetStartedThreads(), 0u);
  EXPECT_TRUE(CUrlDownloader::IsAllowedUrl("HTTPS://example.org/a.png"));
}

TEST_F(UrlDownloaderTest, RedirectsToOtherSchemesAreNotFollowed) {
  CHttpFixtureServer::SAnswer redirect;
  redirect.raw = "HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\n\r\n";
  m_server.Answer("/r", redirect);
  const auto download = m_downloader.Start(m_server.Url("/r"), m_limits);
  EXPECT_EQ(Await(download), State::kFailed);
  EXPECT_EQ(Body(download), "<none>");
}

TEST_F(UrlDownloaderTest, AnAnnouncedTwoGibibytesAllocatesNothing) {
  CHttpFixtureServer::SAnswer huge;
  huge.body = "x";
  huge.announcedLength = 2147483648LL;
  m_server.Answer("/huge", huge);
  const auto download = m_downloader.Start(m_server.Url("/huge"), m_limits);
  EXPECT_EQ(Await(download), State::kFailed);
  EXPECT_NE(download->GetError().find("over the limit"), std::string::npos) << download->GetError();
  EXPECT_EQ(m_server.Requests(), (std::vector<std::string>{"HEAD /huge"})) << "no body was asked for";
}

TEST_F(UrlDownloaderTest, AStalledBodyEndsAtTheTimeOut) {
  CHttpFixtureServer::SAnswer stall;
  stall.body = std::string(1000, 'z');
  stall.stallBody = true;
  m_server.Answer("/stall", stall);
  m_limits.totalSeconds = 1;
  const auto started = std::chrono::steady_clock::now();
  const auto download = m_downloader.Start(m_server.Url("/stall"), m_limits);
  EXPECT_EQ(Await(download, 20), State::kFailed);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  EXPECT_LT(seconds, 10.0) << "ended by the limit, not by the server";
  EXPECT_EQ(Body(download), "<none>");
}

TEST_F(UrlDownloaderTest, ThirtyTwoDownloadsNeverRunMoreThanThePool) {
  CHttpFixtureServer::SAnswer slow;
  slow.body = "p";
  slow.delayMs = 30;
  m_server.Answer("/slow", slow);
  std::vector<std::shared_ptr<CUrlDownload>> downloads;
  for (int i = 0; i < 32; ++i) downloads.push_back(m_downloader.Start(m_server.Url("/slow"), m_limits));
  for (const auto& download : downloads) EXPECT_EQ(Await(download), State::kComplete);
  EXPECT_EQ(m_downloader.GetStartedThreads(), 4u);
  EXPECT_LE(m_downloader.GetPeakRunning(), 4u);
  EXPECT_GE(m_downloader.GetPeakRunning(), 2u) << "they did run side by side";
}

TEST_F(UrlDownloaderTest, ACancelledDownloadNeverDelivers) {
  CHttpFixtureServer::SAnswer stall;
  stall.body = std::string(100, 'z');
  stall.stallBody = true;
  m_server.Answer("/stall", stall);
  const auto download = m_downloader.Start(m_server.Url("/stall"), m_limits);
  while (download->GetState() == State::kQueued) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  download->Cancel();
  EXPECT_EQ(download->GetState(), State::kCancelled);
  m_downloader.Shutdown();  // returns: the worker let go of the stalled transfer
  EXPECT_EQ(Body(download), "<none>");
}

}  // namespace
