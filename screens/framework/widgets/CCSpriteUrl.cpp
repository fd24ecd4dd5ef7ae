/*
 * Shows a default picture and replaces it with one downloaded from an address. SetUrl starts the
 * download, and draw polls its state, so the result is picked up only while the node is being
 * drawn. Finished bytes pass a size check before they are decoded into a texture. The new picture
 * is stretched to the content size that the default picture set, so SetDefaultPicture belongs
 * before SetUrl.
 */
#include "screens/framework/widgets/CCSpriteUrl.h"

#include <vector>

#include "cocos2d/core/CCCommon.h"
#include "cocos2d/platform/CCImage.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/textures/CCTexture2D.h"
#include "cocos2d/textures/CCTextureCache.h"
#include "platform/image/PictureSize.h"

namespace cocos2d {

namespace {

platform::SUrlLimits g_Limits;
// Not owned: an installed downloader must stay alive while sprites may start downloads. Null
// selects the shared one.
platform::CUrlDownloader* g_pDownloader = nullptr;

platform::CUrlDownloader& Downloader() {
  return g_pDownloader != nullptr ? *g_pDownloader : platform::CUrlDownloader::Shared();
}

}  // namespace

// SetUrl copies the limits, so a change reaches only downloads started afterwards.
void CCSpriteUrl::SetDownloadLimits(const platform::SUrlLimits& limits) { g_Limits = limits; }
void CCSpriteUrl::SetDownloader(platform::CUrlDownloader* downloader) { g_pDownloader = downloader; }

CCSpriteUrl* CCSpriteUrl::create(const char* defaultPicture, const char* url, int connectTimeout) {
  auto* sprite = new CCSpriteUrl();
  if (!sprite->init()) {
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  // Without a default picture there is no size to fit a download into, so none is started; the
  // empty sprite is still returned.
  if (sprite->SetDefaultPicture(defaultPicture)) sprite->SetUrl(url, connectTimeout, false);
  return sprite;
}

CCSpriteUrl::CCSpriteUrl() = default;

CCSpriteUrl::~CCSpriteUrl() {
  // Nobody is left to take the result, so a running download is called off.
  if (m_pDownload != nullptr) m_pDownload->Cancel();
}

bool CCSpriteUrl::init() {
  if (!CCLayer::init()) return false;
  m_nConnectTimeout = 10;
  m_Url.clear();
  return true;
}

bool CCSpriteUrl::SetDefaultPicture(const char* file) {
  // The old picture goes first, so a file that fails to load leaves the node empty.
  removeAllChildrenWithCleanup(true);
  CCSprite* picture = file != nullptr ? CCSprite::create(file) : nullptr;
  if (picture == nullptr) return false;
  const CCSize size = picture->getContentSize();
  picture->setAnchorPoint(CCPoint(0.5f, 0.5f));
  picture->setPosition(CCPoint(size.width / 2, size.height / 2));
  addChild(picture);
  ignoreAnchorPointForPosition(false);
  setAnchorPoint(CCPoint(0.5f, 0.5f));
  setContentSize(size);
  return true;
}

void CCSpriteUrl::SetUrl(const char* url, int connectTimeout, bool force) {
  if (url == nullptr) return;
  // Addresses from JSON may keep their escaped slashes.
  std::string plain(url);
  // "a\/b" becomes "a/b"; the search resumes behind the slash just put in.
  for (size_t at = plain.find("\\/"); at != std::string::npos; at = plain.find("\\/", at + 1)) {
    plain.replace(at, 2, "/");
  }
  // The address is remembered even when its download was refused or failed, so trying the same one
  // again needs `force`.
  if (plain == m_Url && !force) return;
  // The earlier download is dropped before the new one starts, so a late result cannot replace the
  // newer picture.
  if (m_pDownload != nullptr) m_pDownload->Cancel();
  m_pDownload.reset();
  m_nConnectTimeout = connectTimeout;
  m_Url = plain;
  platform::SUrlLimits limits = g_Limits;
  // A timeout of zero or less falls back to the common limit.
  limits.connectSeconds = connectTimeout > 0 ? connectTimeout : g_Limits.connectSeconds;
  m_pDownload = Downloader().Start(m_Url, limits);
  if (m_pDownload == nullptr) CCLog("Waring: CCSpriteUrl refuses the address \"%s\"", m_Url.c_str());
}

void CCSpriteUrl::draw() {
  if (m_pDownload != nullptr) {
    switch (m_pDownload->GetState()) {
      case platform::CUrlDownload::EState::kComplete: {
        std::vector<uint8_t> bytes;
        if (m_pDownload->TakeBytes(&bytes)) ShowBytes(m_pDownload->GetUrl(), bytes);
        // Dropping the download ends the polling, so its result is handled in one draw only,
        // whether or not the bytes could be shown.
        m_pDownload.reset();
        break;
      }
      case platform::CUrlDownload::EState::kFailed:
        CCLog("Waring: CCSpriteUrl \"%s\": %s", m_pDownload->GetUrl().c_str(), m_pDownload->GetError().c_str());
        m_pDownload.reset();
        break;
      default:
        break;
    }
  }
  CCLayer::draw();
}

bool CCSpriteUrl::ShowBytes(const std::string& url, const std::vector<uint8_t>& bytes) {
  uint32_t width = 0;
  uint32_t height = 0;
  // The size is read from the encoded bytes first, so a picture with too many pixels is turned
  // away before the decoder allocates for it.
  if (!platform::PeekPictureSize(bytes.data(), bytes.size(), &width, &height)) {
    CCLog("Waring: CCSpriteUrl \"%s\" is not a PNG or JPEG picture", url.c_str());
    return false;
  }
  // The product is taken in 64 bits because two 32-bit sides could overflow.
  if (width == 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide ||
      static_cast<uint64_t>(width) * height > kMaxPicturePixels) {
    CCLog("Waring: CCSpriteUrl \"%s\" is %ux%u pixels, too large", url.c_str(), width, height);
    return false;
  }
  CCImage image;
  if (!image.initWithImageData(bytes.data(), static_cast<int>(bytes.size()), CCImage::kFmtUnKnown, 0, 0, 8)) {
    CCLog("Waring: CCSpriteUrl \"%s\" does not decode", url.c_str());
    return false;
  }
  // Without a key the texture is new and ours; the sprite keeps it.
  CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addUIImage(&image, nullptr);
  if (texture == nullptr) return false;
  ShowTexture(texture);
  // Gives up this function's own reference; if no sprite took the texture, it is freed here.
  texture->release();
  return true;
}

void CCSpriteUrl::ShowTexture(CCTexture2D* texture) {
  removeAllChildrenWithCleanup(true);
  ignoreAnchorPointForPosition(false);
  CCSprite* picture = CCSprite::createWithTexture(texture);
  if (picture == nullptr) return;
  const CCSize own = picture->getContentSize();
  const CCSize size = getContentSize();
  // Each axis is scaled apart, so proportions may change: a 128x256 picture in a 64x64 node gets
  // 0.5 and 0.25. The tests avoid a division by zero.
  if (own.width > 0) picture->setScaleX(size.width / own.width);
  if (own.height > 0) picture->setScaleY(size.height / own.height);
  picture->setAnchorPoint(CCPoint(0.5f, 0.5f));
  picture->setPosition(CCPoint(size.width / 2, size.height / 2));
  addChild(picture);
}

}  // namespace cocos2d
