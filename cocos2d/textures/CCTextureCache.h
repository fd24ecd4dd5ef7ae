#pragma once
// The process-wide cache of textures loaded from picture files, keyed by
// full path, so each file is read, decoded and uploaded once. Main thread
// only; loading is synchronous.
//
// The loader is chosen by a case-insensitive substring of the path: ".pvr"
// (also ".pvr.ccz", ".pvr.gz"), ".png", ".jpg"/".jpeg", ".tif"/".tiff".
#include <string>

#include "cocos2d/core/CCObject.h"

namespace cocos2d {

class CCDictionary;
class CCImage;
class CCTexture2D;

class CCTextureCache : public CCObject {
 public:
  static CCTextureCache* sharedTextureCache();
  // The next sharedTextureCache creates a new, empty cache.
  static void purgeSharedTextureCache();

  CCTextureCache();
  ~CCTextureCache() override;

  // The cached or newly loaded texture, owned by the cache (retain it to
  // keep it), or null when the file is missing, cannot be decoded or is
  // larger than the maximum texture size.
  CCTexture2D* addImage(const char* path);
  // The same for PVR files; addImage routes ".pvr" paths here.
  CCTexture2D* addPVRImage(const char* path);
  // A texture from a decoded image. With a key it is cached under the key's
  // full path; without one it is not cached and the caller owns the
  // returned creation reference.
  CCTexture2D* addUIImage(CCImage* image, const char* key);

  // Drops every texture that only the cache holds.
  void removeUnusedTextures();
  // Drops every entry holding the texture; null does nothing.
  void removeTexture(CCTexture2D* texture);
  // Re-creates every cached texture in place (the same objects, new GL
  // textures) from its file, or from the image it was made from; the
  // director calls it during a GL reload. A file that can no longer be read
  // is logged and its texture left as it was.
  void reloadAllTextures();

  unsigned int getTextureCount() const;

 private:
  // Decodes the file at the full path; null (logged) when it cannot.
  static CCImage* newImageFromFile(const std::string& fullPath, const std::string& lowerName);

  CCDictionary* m_pTextures;
  // The images of textures cached from images, by the same keys.
  CCDictionary* m_pImages;
};

}  // namespace cocos2d
