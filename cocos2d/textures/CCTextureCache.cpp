/*
 * Turns picture paths into shared GL textures, and keeps the source images of those made from
 * images in memory. A path request looks in the dictionary first; on a miss the name selects
 * either the PVR loader or an image decode followed by an upload, and only a successful result is
 * stored. The dictionaries hold references, so a texture's retain count tells whether anyone
 * besides the cache uses it. After a GL reload, the keys and kept images serve to refill the
 * existing texture objects.
 */
#include "cocos2d/textures/CCTextureCache.h"

#include <cctype>
#include <string>
#include <vector>

#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCDictionary.h"
#include "cocos2d/core/ccMacros.h"
#include "cocos2d/platform/CCFileUtils.h"
#include "cocos2d/platform/CCImage.h"
#include "cocos2d/textures/CCTexture2D.h"

namespace cocos2d {

namespace {

CCTextureCache* g_sharedTextureCache = nullptr;

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

std::string LowerCase(const std::string& text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

}  // namespace

CCTextureCache* CCTextureCache::sharedTextureCache() {
  if (g_sharedTextureCache == nullptr) g_sharedTextureCache = new CCTextureCache();
  return g_sharedTextureCache;
}

void CCTextureCache::purgeSharedTextureCache() { CC_SAFE_RELEASE_NULL(g_sharedTextureCache); }

CCTextureCache::CCTextureCache() : m_pTextures(new CCDictionary()), m_pImages(new CCDictionary()) {}

CCTextureCache::~CCTextureCache() {
  CC_SAFE_RELEASE(m_pImages);
  CC_SAFE_RELEASE(m_pTextures);
}

unsigned int CCTextureCache::getTextureCount() const { return m_pTextures->count(); }

// The format comes from the lowered name, while the file is opened by the full path with its case
// kept. The caller owns the returned image and must release it.
CCImage* CCTextureCache::newImageFromFile(const std::string& fullPath, const std::string& lowerName) {
  CCImage::EImageFormat format;
  // The tests run in order and match anywhere in the path, so "a.png.jpg" is decoded as PNG.
  if (Contains(lowerName, ".png")) {
    format = CCImage::kFmtPng;
  } else if (Contains(lowerName, ".jpg") || Contains(lowerName, ".jpeg")) {
    format = CCImage::kFmtJpg;
  } else if (Contains(lowerName, ".tif") || Contains(lowerName, ".tiff")) {
    format = CCImage::kFmtTiff;
  } else {
    format = CCImage::kFmtUnKnown;
  }
  unsigned long size = 0;
  unsigned char* bytes = CCFileUtils::sharedFileUtils()->getFileData(fullPath.c_str(), "rb", &size);
  CCImage* image = new CCImage();
  // The decoder takes an int length, so a size above 0x7FFFFFFF is refused before the cast could
  // make it negative.
  const bool decoded = bytes != nullptr && size <= 0x7FFFFFFFul &&
                       image->initWithImageData(bytes, static_cast<int>(size), format, 0, 0, 8);
  delete[] bytes;
  if (!decoded) {
    image->release();
    return nullptr;
  }
  return image;
}

CCTexture2D* CCTextureCache::addImage(const char* path) {
  if (path == nullptr || path[0] == '\0') return nullptr;
  CCFileUtils* fileUtils = CCFileUtils::sharedFileUtils();
  std::string key(path);
  fileUtils->removeSuffixFromFile(key);
  // The resolved path is the key, so different spellings that resolve to the same file share one
  // entry.
  key = fileUtils->fullPathFromRelativePath(key.c_str());
  if (key.empty()) return nullptr;  // refused by the file utilities

  if (CCObject* cached = m_pTextures->objectForKey(key)) return static_cast<CCTexture2D*>(cached);

  const std::string lower = LowerCase(path);
  if (Contains(lower, ".pvr")) return addPVRImage(key.c_str());
  CCImage* image = newImageFromFile(key, lower);
  if (image == nullptr) return nullptr;
  CCTexture2D* texture = new CCTexture2D();
  const bool uploaded = texture->initWithImage(image, 0);  // on failure the texture is gone
  image->release();
  if (!uploaded) return nullptr;
  m_pTextures->setObject(texture, key);
  // The dictionary has its own reference by now, so the pointer stays valid after the creation
  // reference is dropped.
  texture->release();
  return texture;
}

CCTexture2D* CCTextureCache::addPVRImage(const char* path) {
  if (path == nullptr || path[0] == '\0') return nullptr;
  CCFileUtils* fileUtils = CCFileUtils::sharedFileUtils();
  std::string key(path);
  fileUtils->removeSuffixFromFile(key);
  if (CCObject* cached = m_pTextures->objectForKey(key)) return static_cast<CCTexture2D*>(cached);

  const std::string fullPath = fileUtils->fullPathFromRelativePath(key.c_str());
  if (fullPath.empty()) return nullptr;
  CCTexture2D* texture = new CCTexture2D();
  if (!texture->initWithPVRFile(fullPath.c_str())) {
    texture->release();
    return nullptr;
  }
  m_pTextures->setObject(texture, key);
  // The creation reference lasts until the autorelease pool drains; up to then the count is above
  // 1 and removeUnusedTextures leaves the texture alone.
  texture->autorelease();
  return texture;
}

// When the key is already cached, the stored texture is returned and the given image is ignored.
// Without a key there is no lookup, so each call makes a new texture.
CCTexture2D* CCTextureCache::addUIImage(CCImage* image, const char* key) {
  std::string fullKey;
  if (key != nullptr) {
    fullKey = CCFileUtils::sharedFileUtils()->fullPathFromRelativePath(key);
    // An unsafe key gives no path; caching under "" or handing out an
    // uncached texture the caller does not expect to own would both be wrong.
    if (fullKey.empty()) return nullptr;
    if (CCObject* cached = m_pTextures->objectForKey(fullKey)) return static_cast<CCTexture2D*>(cached);
  }
  CCTexture2D* texture = new CCTexture2D();
  if (!texture->initWithImage(image, 0)) return nullptr;  // released itself
  if (key != nullptr) {
    m_pTextures->setObject(texture, fullKey);
    // Kept to make the texture again after a GL reload.
    m_pImages->setObject(image, fullKey);
    texture->autorelease();
  }
  return texture;
}

void CCTextureCache::removeUnusedTextures() {
  if (m_pTextures->count() == 0) return;
  // Collected first: removing while walking would lose the walk's place.
  std::vector<std::string> unused;
  CCDictElement* element = nullptr;
  CCDICT_FOREACH(m_pTextures, element) {
    // A count of 1 is the dictionary's own reference, meaning that nobody else retains the
    // texture.
    if (element->getObject()->retainCount() == 1) unused.push_back(element->getStrKeyString());
  }
  for (const std::string& key : unused) {
    m_pTextures->removeObjectForKey(key);
    // The source image goes with its texture; left behind, it would hold memory for an entry that
    // no longer exists.
    m_pImages->removeObjectForKey(key);
  }
}

void CCTextureCache::removeTexture(CCTexture2D* texture) {
  if (texture == nullptr) return;
  // One texture can be stored under several keys. They are collected once because both
  // dictionaries must lose the same entries.
  CCArray* keys = m_pTextures->allKeysForObject(texture);
  if (keys == nullptr) return;
  m_pTextures->removeObjectsForKeys(keys);
  m_pImages->removeObjectsForKeys(keys);
}

void CCTextureCache::reloadAllTextures() {
  CCDictElement* element = nullptr;
  CCDICT_FOREACH(m_pTextures, element) {
    const std::string& key = element->getStrKeyString();
    auto* texture = static_cast<CCTexture2D*>(element->getObject());
    bool reloaded = false;
    // A kept image is tried before the key's extension, since the key of a texture made from an
    // image need not name a readable file.
    if (auto* image = static_cast<CCImage*>(m_pImages->objectForKey(key))) {
      reloaded = texture->reloadWithImage(image);
    } else if (Contains(LowerCase(key), ".pvr")) {
      const std::string fullPath = CCFileUtils::sharedFileUtils()->fullPathFromRelativePath(key.c_str());
      reloaded = !fullPath.empty() && texture->initWithPVRFile(fullPath.c_str());
    } else if (CCImage* decoded = newImageFromFile(key, LowerCase(key))) {
      reloaded = texture->reloadWithImage(decoded);
      decoded->release();
    }
    if (!reloaded) CCLOG("CCTextureCache: could not reload \"%s\"; the texture stays as it was", key.c_str());
  }
}

}  // namespace cocos2d
