/*
 * Loads small pictures through the shared texture cache and checks which requests give the same
 * texture, who holds the references and when the GL textures go. Several tests delete the file
 * after the first load, so a later success can come only from the cache. The cache's own count
 * covers its entries, while CountLiveTextures looks at GL itself and also finds textures that have
 * no entry.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cocos2d/platform/CCImage.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/textures/CCTexture2D.h"
#include "cocos2d/textures/CCTextureCache.h"
#include "platform/image/CImageEncoder.h"
#include "tests/cocos2d_gl/TextureTestSupport.h"

using namespace cocos2d;
using texture_test::CountLiveTextures;
using texture_test::MakePVR;
using texture_test::ReadTexture;

namespace {

class TextureCacheTest : public texture_test::GLTextureTest {
 protected:
  void WritePng(const std::string& name, uint8_t red = 255) const {
    const uint8_t pixel[] = {red, 0, 0, 255};
    std::string error;
    ASSERT_TRUE(platform::CImageEncoder::WritePng(PathOf(name), 1, 1, 4, pixel, &error)) << error;
  }
  void Remove(const std::string& name) const { std::remove(PathOf(name).c_str()); }

  // Asks for the shared cache on every call, so after a purge it finds the new one and not a stale
  // pointer.
  CCTextureCache* cache() { return CCTextureCache::sharedTextureCache(); }
};

TEST_F(TextureCacheTest, TheSamePathTwiceGivesOneTextureFromOneRead) {
  WritePng("pic.png");
  CCTexture2D* first = cache()->addImage("pic.png");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->retainCount(), 1u);  // the cache's own
  // Gone from disk: a second read would fail.
  Remove("pic.png");
  EXPECT_EQ(cache()->addImage("pic.png"), first);
  // The relative name and the full path meet in one entry.
  EXPECT_EQ(cache()->addImage(PathOf("pic.png").c_str()), first);  // the key is the full path
  EXPECT_EQ(cache()->getTextureCount(), 1u);
  EXPECT_EQ(CountLiveTextures(), 1);
}

TEST_F(TextureCacheTest, LoadersAreChosenByASubstringIgnoringCase) {
  WritePng("a.PNG");
  WritePng("b.png.jpg");
  WriteFile("c.pvr.png", MakePVR(0x12, 1, 1, {1, 2, 3, 4}));  // ".pvr" is tested first
  for (const char* name : {"a.PNG", "b.png.jpg", "c.pvr.png"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(cache()->addImage(name), nullptr);
  }
  // The key keeps the case as given.
  EXPECT_EQ(cache()->addImage("a.png"), nullptr);
  // Three entries: the failed request for the lower-case name has added none.
  EXPECT_EQ(cache()->getTextureCount(), 3u);
}

TEST_F(TextureCacheTest, FailedLoadsCacheNothing) {
  WriteFile("garbage.png", {1, 2, 3, 4, 5});
  // 8 x 8 pixels at 4 bits are 32 bytes, so the length is right and the load fails for lack of
  // driver support.
  WriteFile("compressed.pvr", MakePVR(0x19, 8, 8, std::vector<uint8_t>(32)));  // PVRTC: Mesa has none
  for (const char* name : {"missing.png", "garbage.png", "compressed.pvr", "../outside.png"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(cache()->addImage(name), nullptr);
  }
  EXPECT_EQ(cache()->getTextureCount(), 0u);
  // Objects waiting in the autorelease pool could still hold a texture, so the pool is emptied
  // before counting.
  DrainPool();
  EXPECT_EQ(CountLiveTextures(), 0);
}

TEST_F(TextureCacheTest, PurgingCachedDataKeepsOnlyTexturesInUse) {
  WritePng("used.png");
  WritePng("unused.png");
  CCTexture2D* used = cache()->addImage("used.png");
  ASSERT_NE(used, nullptr);
  // The second reference marks this texture as in use. The other picture has just the cache's own
  // and goes in the purge.
  used->retain();
  ASSERT_NE(cache()->addImage("unused.png"), nullptr);

  CCDirector::sharedDirector()->purgeCachedData();
  EXPECT_EQ(cache()->getTextureCount(), 1u);
  Remove("used.png");
  Remove("unused.png");
  EXPECT_EQ(cache()->addImage("used.png"), used);
  EXPECT_EQ(cache()->addImage("unused.png"), nullptr);  // would have to be read again
  // Gives back the test's reference; the cache still has its own.
  used->release();
}

TEST_F(TextureCacheTest, RemoveTextureDropsEveryEntryOfIt) {
  WritePng("pic.png");
  CCTexture2D* texture = cache()->addImage("pic.png");
  ASSERT_NE(texture, nullptr);
  // Null is ignored and leaves the entry in place.
  cache()->removeTexture(nullptr);
  EXPECT_EQ(cache()->getTextureCount(), 1u);
  // The cache held the only reference, so this deletes the texture and the pointer must not be
  // used afterwards.
  cache()->removeTexture(texture);
  EXPECT_EQ(cache()->getTextureCount(), 0u);
  EXPECT_EQ(CountLiveTextures(), 0);
}

TEST_F(TextureCacheTest, DecodedImagesAreCachedOnlyUnderAKey) {
  const uint8_t pixel[] = {0, 0, 255, 255};
  CCImage* image = new CCImage();
  ASSERT_TRUE(image->initWithRawData(pixel, 1, 1, 8));

  // Without a key there is nothing to find again, so each call makes a new texture that belongs to
  // the caller.
  CCTexture2D* unkeyed1 = cache()->addUIImage(image, nullptr);
  CCTexture2D* unkeyed2 = cache()->addUIImage(image, nullptr);
  ASSERT_NE(unkeyed1, nullptr);
  EXPECT_NE(unkeyed1, unkeyed2);
  EXPECT_EQ(unkeyed1->retainCount(), 1u);  // the caller's
  unkeyed1->release();
  unkeyed2->release();

  // With a key the cache owns the texture, so there is no release here.
  CCTexture2D* keyed = cache()->addUIImage(image, "downloads/avatar");
  ASSERT_NE(keyed, nullptr);
  EXPECT_EQ(cache()->addUIImage(image, "downloads/avatar"), keyed);
  EXPECT_EQ(ReadTexture(keyed->getName(), 1, 1), (std::vector<SPixel>{{0, 0, 255, 255}}));
  // Just the keyed texture has an entry; the two without a key left none.
  EXPECT_EQ(cache()->getTextureCount(), 1u);
  image->release();
}

TEST_F(TextureCacheTest, PurgingTheCacheStartsAnEmptyOne) {
  WritePng("pic.png");
  ASSERT_NE(cache()->addImage("pic.png"), nullptr);
  // Deletes the cache with its textures. The next call to cache() makes a fresh one.
  CCTextureCache::purgeSharedTextureCache();
  EXPECT_EQ(cache()->getTextureCount(), 0u);
  EXPECT_EQ(CountLiveTextures(), 0);
}

}  // namespace
