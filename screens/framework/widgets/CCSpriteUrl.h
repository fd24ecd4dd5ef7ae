#pragma once
// A picture fetched from a web address (player portraits, more-games and
// loading pictures). It shows a default picture from the resources until
// the download is complete, then, on the main thread in a drawn frame,
// decodes the bytes and shows them stretched to the default picture's
// size. Nothing is cached. Downloads run on the shared bounded pool of
// platform::CUrlDownloader; a superseded or abandoned download is
// cancelled and never reaches the sprite, and the sprite never outlives
// its owner on a worker thread.
#include <cstdint>
#include <memory>
#include <string>

#include "cocos2d/scene/CCLayer.h"
#include "platform/url/CUrlDownloader.h"

namespace cocos2d {

class CCTexture2D;

class CCSpriteUrl : public CCLayer {
 public:
  // Decoded pictures larger than this are refused.
  static constexpr uint32_t kMaxPictureSide = 4096;
  static constexpr uint64_t kMaxPicturePixels = 2048ull * 2048ull;

  // Shows the default picture, then downloads the address (when the
  // default picture could be shown). Autoreleased; null when init fails.
  static CCSpriteUrl* create(const char* defaultPicture, const char* url, int connectTimeout);

  CCSpriteUrl();
  ~CCSpriteUrl() override;
  bool init() override;
  void draw() override;

  // "\/" turned into "/"; the same address again starts nothing unless
  // forced. Addresses other than http and https are refused (logged).
  void SetUrl(const char* url, int connectTimeout, bool force);
  // Removes what is shown; false when the file gives no sprite.
  bool SetDefaultPicture(const char* file);

  const std::string& GetUrl() const { return m_Url; }
  int GetConnectTimeout() const { return m_nConnectTimeout; }
  // A download started and not yet shown or dropped.
  bool IsDownloading() const { return m_pDownload != nullptr; }

  // For every sprite made after: the limits other than connecting, and the
  // pool (null: the shared one). Tests shorten and count.
  static void SetDownloadLimits(const platform::SUrlLimits& limits);
  static void SetDownloader(platform::CUrlDownloader* downloader);

 private:
  void ShowTexture(CCTexture2D* texture);
  // Decodes and shows the completed bytes; false when they were refused.
  bool ShowBytes(const std::string& url, const std::vector<uint8_t>& bytes);

  int m_nConnectTimeout = 10;
  std::string m_Url;
  std::shared_ptr<platform::CUrlDownload> m_pDownload;
};

}  // namespace cocos2d
