/*
 * Runs the sprite that loads its picture from a web address against a local HTTP server and a real
 * downloader with worker threads. The downloader is shared by the whole sprite class, so SetUp
 * installs it before a sprite exists and TearDown takes it out again. Tests place a sprite, let
 * Settle alternate frames with short sleeps until nothing is in flight, and then read pixels. The
 * default picture is blue and the served ones are red or green, so a single colour channel tells
 * which picture is on screen.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "screens/framework/widgets/CCSpriteUrl.h"
#include "tests/screens/support/ScreensTestBed.h"
#include "tests/support/CHttpFixtureServer.h"

using namespace cocos2d;

namespace {

// Records the thread that destroyed it.
class WatchedSpriteUrl : public CCSpriteUrl {
 public:
  // The destructor writes through destroyedOn, so the pointer must be set, and its target alive,
  // before the last reference goes.
  ~WatchedSpriteUrl() override { *destroyedOn = std::this_thread::get_id(); }
  std::thread::id* destroyedOn = nullptr;
};

class SpriteUrlTest : public screens_test::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    ASSERT_TRUE(m_server.IsListening());
    CCSpriteUrl::SetDownloader(&m_downloader);
    picture_fixture::WritePicture(m_folder / "default.png", "size 64 64\nrect 0 0 64 64 0 0 200 255\n");
    Serve("/red.png", "size 200 100\nrect 0 0 200 100 220 0 0 255\n");
    Serve("/green.png", "size 200 100\nrect 0 0 200 100 0 220 0 255\n");
  }
  void TearDown() override {
    // The workers are stopped while the server still runs, and the class loses its pointer before
    // m_downloader is destroyed with the fixture.
    m_downloader.Shutdown();
    CCSpriteUrl::SetDownloader(nullptr);
    CCSpriteUrl::SetDownloadLimits(platform::SUrlLimits());
    m_server.Stop();
    ScreensTest::TearDown();
  }
  // A PNG made by zorvo_picture, served at the path.
  CHttpFixtureServer::SAnswer Serve(const std::string& path, const std::string& description, int delayMs = 0) {
    // The counter gives each picture its own file. SetUp uses served0.png and served1.png, so a
    // test's first own picture is served2.png.
    const std::string file = m_folder / ("served" + std::to_string(m_nServed++) + ".png");
    picture_fixture::WritePicture(file, description);
    std::ifstream in(file, std::ios::binary);
    CHttpFixtureServer::SAnswer answer;
    answer.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    answer.delayMs = delayMs;
    m_server.Answer(path, answer);
    // The answer is returned so that a test can change it and register it again under the same
    // path.
    return answer;
  }
  CCSpriteUrl* Place(CCSpriteUrl* sprite) {
    sprite->setPosition(CCPoint(240, 160));
    m_scene->addChild(sprite);
    return sprite;
  }
  // Frames until the sprite has nothing in flight (at most 10 s).
  void Settle(CCSpriteUrl* sprite) {
    for (int i = 0; i < 2000 && sprite->IsDownloading(); ++i) {
      Frame(1.0 / 60);
      // The workers need real time, which simulated frames do not give them, so each round also
      // sleeps.
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One more frame, so that a picture taken over at the very end is drawn before pixels are
    // read.
    Frame(1.0 / 60);
  }

  CHttpFixtureServer m_server;
  platform::CUrlDownloader m_downloader{4};
  int m_nServed = 0;
};

TEST_F(SpriteUrlTest, ADownloadedPictureShowsStretchedToTheDefaultPicturesSize) {
  DrawWholeFrames();
  // Answered late, so a fast machine cannot have it before the first frame.
  Serve("/late-red.png", "size 200 100\nrect 0 0 200 100 220 0 0 255\n", 500);
  CCSpriteUrl* sprite = Place(CCSpriteUrl::create("default.png", m_server.Url("/late-red.png").c_str(), 5));
  ASSERT_NE(sprite, nullptr);
  Frame(1.0 / 60);
  EXPECT_EQ(Pixel(240, 160).b, 200) << "the default picture first";
  Settle(sprite);
  EXPECT_EQ(Pixel(240, 160).r, 220);
  EXPECT_EQ(Pixel(240 + 30, 160 + 30).r, 220);
  // A 64 point wide picture centred on 240 covers 208 to 272: 270 is red and 274 is not. At its
  // own width of 200 it would reach 340.
  EXPECT_EQ(Pixel(240 + 34, 160).r, 0) << "64 wide, not 200";
  const CCRect shown = static_cast<CCNode*>(sprite->getChildren()->objectAtIndex(0))->boundingBox();
  EXPECT_FLOAT_EQ(shown.size.width, 64);
  EXPECT_FLOAT_EQ(shown.size.height, 64);
}

TEST_F(SpriteUrlTest, TheSecondOfTwoQuickAddressesWins) {
  DrawWholeFrames();
  Serve("/slow-red.png", "size 200 100\nrect 0 0 200 100 220 0 0 255\n", 300);
  CCSpriteUrl* sprite = Place(CCSpriteUrl::create("default.png", m_server.Url("/slow-red.png").c_str(), 5));
  // The address changes before any frame has run, while the red answer is still held back for 300
  // ms.
  sprite->SetUrl(m_server.Url("/green.png").c_str(), 5, false);
  Settle(sprite);
  EXPECT_EQ(Pixel(240, 160).g, 220);
  std::this_thread::sleep_for(std::chrono::milliseconds(400));  // the first one's answer is long over
  // Frames after the sleep give the main thread its chance to take over the late red answer, so
  // the check below would notice it.
  Run(0.2);
  EXPECT_EQ(Pixel(240, 160).g, 220) << "the superseded picture never shows";
  EXPECT_EQ(Pixel(240, 160).r, 0);
}

TEST_F(SpriteUrlTest, EscapedSlashesAreFetchedPlainAndCompareEqual) {
  DrawWholeFrames();
  std::string escaped = m_server.Url("/green.png");
  for (size_t at = escaped.find('/'); at != std::string::npos; at = escaped.find('/', at + 2)) {
    escaped.insert(at, "\\");
  }
  CCSpriteUrl* sprite = Place(CCSpriteUrl::create("default.png", escaped.c_str(), 5));
  EXPECT_EQ(sprite->GetUrl(), m_server.Url("/green.png"));
  Settle(sprite);
  EXPECT_EQ(Pixel(240, 160).g, 220);
  sprite->SetUrl(m_server.Url("/green.png").c_str(), 5, false);
  EXPECT_FALSE(sprite->IsDownloading()) << "the same address";
  sprite->SetUrl(m_server.Url("/green.png").c_str(), 5, true);
  EXPECT_TRUE(sprite->IsDownloading()) << "forced";
  Settle(sprite);
  const auto requests = m_server.Requests();
  // One fetch from the creation and one from the forced call. The unforced call with the same
  // address adds none.
  EXPECT_EQ(std::count(requests.begin(), requests.end(), "GET /green.png"), 2);
}

TEST_F(SpriteUrlTest, OtherSchemesAndMissingDefaultsStartNothing) {
  CCSpriteUrl* file = Place(CCSpriteUrl::create("default.png", "file:///etc/hostname", 5));
  EXPECT_FALSE(file->IsDownloading());
  CCSpriteUrl* noDefault = CCSpriteUrl::create("no-such.png", m_server.Url("/red.png").c_str(), 5);
  ASSERT_NE(noDefault, nullptr);
  EXPECT_FALSE(noDefault->IsDownloading());
  // With no worker thread started and no request logged, neither sprite got as far as the
  // downloader.
  EXPECT_EQ(m_downloader.GetStartedThreads(), 0u);
  EXPECT_TRUE(m_server.Requests().empty());
}

TEST_F(SpriteUrlTest, UndecodableOrOversizedPicturesKeepTheDefault) {
  DrawWholeFrames();
  CHttpFixtureServer::SAnswer junk;
  junk.body = "not a picture at all";
  m_server.Answer("/junk.png", junk);
  // 4096 x 1100 makes 4505600 pixels, against 4194304 for 2048 x 2048.
  Serve("/wide.png", "size 4096 1100\nrect 0 0 4096 1100 220 0 0 255\n");  // over 2048 x 2048 pixels
  for (const char* path : {"/junk.png", "/wide.png"}) {
    CCSpriteUrl* sprite = Place(CCSpriteUrl::create("default.png", m_server.Url(path).c_str(), 5));
    Settle(sprite);
    EXPECT_EQ(Pixel(240, 160).b, 200) << path;
    // Both sprites stand at the same place, so the first has to go before the second one's pixel
    // is read.
    sprite->removeFromParentAndCleanup(true);
  }
}

TEST_F(SpriteUrlTest, ASpriteReleasedMidDownloadIsDestroyedOnTheMainThread) {
  CHttpFixtureServer::SAnswer stall = Serve("/stall.png", "size 200 100\nrect 0 0 200 100 220 0 0 255\n");
  stall.stallBody = true;
  m_server.Answer("/stall.png", stall);
  std::thread::id destroyedOn;
  // Created with new and never placed in the scene, so the test holds the only reference it knows
  // of. A reference kept by the download would let the sprite outlive the release below.
  auto* sprite = new WatchedSpriteUrl();
  sprite->destroyedOn = &destroyedOn;
  ASSERT_TRUE(sprite->init());
  ASSERT_TRUE(sprite->SetDefaultPicture("default.png"));
  sprite->SetUrl(m_server.Url("/stall.png").c_str(), 5, false);
  // Waits at most 2 s for the transfer to be under way, so that the release falls in the middle of
  // it.
  for (int i = 0; i < 400 && m_server.Requests().size() < 2; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  sprite->release();
  // A default thread id equals no running thread, so this also fails if the release did not
  // destroy the sprite at once.
  EXPECT_EQ(destroyedOn, std::this_thread::get_id());
  m_downloader.Shutdown();  // the worker lets go of the stalled transfer
}

}  // namespace
