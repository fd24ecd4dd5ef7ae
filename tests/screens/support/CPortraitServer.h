#pragma once
// Portraits at players' own addresses for screen tests: a loopback HTTP
// server answering drawn pictures and a URL downloader the URL sprites use
// while it lives.
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/url/CUrlDownloader.h"
#include "screens/framework/widgets/CCSpriteUrl.h"
#include "tests/cocos2d_gl/PictureFixture.h"
#include "tests/support/CHttpFixtureServer.h"

class CPortraitServer {
 public:
  CPortraitServer() { cocos2d::CCSpriteUrl::SetDownloader(&m_Downloader); }
  ~CPortraitServer() {
    m_Downloader.Shutdown();
    cocos2d::CCSpriteUrl::SetDownloader(nullptr);
    m_Server.Stop();
  }
  CPortraitServer(const CPortraitServer&) = delete;
  CPortraitServer& operator=(const CPortraitServer&) = delete;

  // The picture the drawing describes (the picture tool's lines), written
  // into `folder` and answered at "/<name>"; its address.
  std::string Serve(const std::string& folder, const std::string& name, const std::string& drawing) {
    const std::string path = folder + "/" + name;
    picture_fixture::WritePicture(path, drawing);
    std::ifstream in(path, std::ios::binary);
    CHttpFixtureServer::SAnswer answer;
    answer.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    m_Server.Answer("/" + name, answer);
    return m_Server.Url("/" + name);
  }
  std::vector<std::string> Requests() const { return m_Server.Requests(); }
  // Runs `frame` until the sprite's download ended (at most 600 frames).
  template <class TFrame>
  static bool Settle(cocos2d::CCSpriteUrl* sprite, TFrame frame) {
    for (int i = 0; i < 600 && sprite->IsDownloading(); ++i) {
      frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return !sprite->IsDownloading();
  }

 private:
  CHttpFixtureServer m_Server;
  platform::CUrlDownloader m_Downloader{2};
};
