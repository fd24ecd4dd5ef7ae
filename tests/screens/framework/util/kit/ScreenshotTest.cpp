#include <gtest/gtest.h>

#include <string>

#include "cocos2d/platform/CCFileUtils.h"
#include "cocos2d/platform/GameResFile.h"
#include "cocos2d/scene/CCLayerColor.h"
#include "platform/image/CImageDecoder.h"
#include "screens/framework/util/kit/Screenshot.h"
#include "tests/screens/support/ScreensTestBed.h"
#include "tests/support/ImageBytes.h"
#include "tests/support/Quietly.h"

namespace screens_test {
namespace {

class ScreenshotTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    cocos2d::CCFileUtils::setSaveFolder(m_save.path().c_str());
  }
  void TearDown() override {
    cocos2d::CCFileUtils::setSaveFolder(nullptr);
    ScreensTest::TearDown();
  }
  // The picture at the path, decoded; top row first.
  static platform::CImageDecoder::SImage Decode(const std::string& path) {
    const test_images::Bytes bytes = test_images::ReadFile(path);
    platform::CImageDecoder::SImage image;
    std::string error;
    EXPECT_EQ(platform::CImageDecoder::DetectFormat(bytes.data(), bytes.size()),
              platform::CImageDecoder::EFormat::kJpeg);
    EXPECT_TRUE(platform::CImageDecoder::Decode(bytes.data(), bytes.size(), false, &image, &error)) << error;
    return image;
  }
  static SPixel At(const platform::CImageDecoder::SImage& image, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * image.width + x) * 4;
    return SPixel{image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
  }

  TempFolder m_save{"shots"};
};

TEST_F(ScreenshotTest, TheRunningSceneIsWrittenAsAJpegInTheDownloadFolder) {
  // Red over the lower half of the window, the rest left clear.
  cocos2d::CCLayerColor* red = cocos2d::CCLayerColor::create(cocos2d::ccc4(255, 0, 0, 255), kWide, kHigh / 2);
  m_menu->addChild(red, 100);
  Frame(1.0 / 60);

  std::string path;
  Quietly([&] { path = TakeScreenshot(nullptr); });
  EXPECT_EQ(path, GameResFile::getDownloadPath() + "/ZorvoOnlineScreenShot.jpg");
  EXPECT_EQ(path.compare(0, m_save.path().size(), m_save.path()), 0);
  const platform::CImageDecoder::SImage image = Decode(path);
  ASSERT_EQ(image.width, kWide);
  ASSERT_EQ(image.height, kHigh);
  // The file's rows run top first: the red half is at the bottom.
  for (int x : {4, kWide / 2, kWide - 5}) {
    const SPixel below = At(image, x, kHigh * 3 / 4);
    EXPECT_GT(below.r, 230) << below;
    EXPECT_LT(below.g, 25) << below;
    EXPECT_LT(below.b, 25) << below;
    const SPixel above = At(image, x, kHigh / 4);
    EXPECT_LT(above.r, 200) << above;
  }
  // A copy went to the photo album.
  EXPECT_TRUE(GameResFile::isFileExists(GameResFile::getDocumentsPath() + "/Pictures"));

  // A whole-window red layer reads red at the centre, under the name given.
  red->setContentSize(cocos2d::CCSize(kWide, kHigh));
  Quietly([&] { path = TakeScreenshot("ZorvoOnlineScreenShot-2026-1-2-3-4-5.jpg"); });
  EXPECT_EQ(path, GameResFile::getDownloadPath() + "/ZorvoOnlineScreenShot-2026-1-2-3-4-5.jpg");
  const SPixel centre = At(Decode(path), kWide / 2, kHigh / 2);
  EXPECT_GT(centre.r, 230) << centre;
  EXPECT_LT(centre.g, 25) << centre;
}

TEST_F(ScreenshotTest, NamesOutsideTheFolderAndUnwritablePlacesAreRefused) {
  std::string path = "x";
  for (const char* name : {"../escape.jpg", "sub/shot.jpg", "..", ""}) {
    Quietly([&] { path = TakeScreenshot(name); });
    EXPECT_EQ(path, "") << name;
  }
  EXPECT_FALSE(GameResFile::isFileExists(m_save.path() + "/escape.jpg"));
  EXPECT_EQ(TakeScreenshotInto("", nullptr), "");
  // A folder that does not exist: the picture is not written, the icon
  // stands in.
  Quietly([&] { path = TakeScreenshotInto(m_save / "missing", nullptr); });
  EXPECT_EQ(path, kScreenshotFallbackName);
}

}  // namespace
}  // namespace screens_test
