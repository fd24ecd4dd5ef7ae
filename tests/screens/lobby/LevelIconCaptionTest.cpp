// Level icons of one page share the textures of their identical captions:
// counted renders, the shared texture read back from GL, and a caption
// rendered anew once the icon that first rendered it is gone.
#include <string>
#include <vector>

#include "cocos2d/text/CCLabelTTF.h"
#include "screens/lobby/campaign/CLevelIcon.h"
#include "tests/screens/support/ScreensTestBed.h"

namespace level_icon_caption_test {

using cocos2d::CCLabelTTF;

// Checks that level icons with the same caption share one rendered texture, and that the sharing
// ends with the icon that rendered it. Add puts an icon on m_menu and lists it in m_Icons; the
// tests then compare the change in the render count, the label textures and the lit pixels of the
// drawn frame. TearDown removes what m_Icons still lists, so a test that removes an icon itself
// must erase its entry too.
class LevelIconCaptionTest : public screens_test::ScreensTest {
 protected:
  void TearDown() override {
    for (CLevelIcon* icon : m_Icons) icon->removeFromParentAndCleanup(true);
    ScreensTest::TearDown();
  }
  CLevelIcon* Add(const char* caption, bool isNew, float x, float y) {
    CLevelIcon* icon = CLevelIcon::CreateIcon("Level_test.png", caption, isNew, nullptr, nullptr);
    EXPECT_NE(icon, nullptr);
    icon->setPosition(cocos2d::CCPoint(x, y));
    m_menu->addChild(icon);
    m_Icons.push_back(icon);
    return icon;
  }
  static CCLabelTTF* Caption(CLevelIcon* icon) {
    return static_cast<CCLabelTTF*>(icon->getChildByTag(CLevelIcon::kCaptionTag));
  }
  // Lit pixels in the caption's box, as drawn.
  int LitPixels(CLevelIcon* icon) {
    // The box is in the icon's space, the label's parent, so the icon converts both corners to the
    // world.
    const cocos2d::CCRect box = Caption(icon)->boundingBox();
    const cocos2d::CCPoint low = icon->convertToWorldSpace(box.origin);
    const cocos2d::CCPoint high =
        icon->convertToWorldSpace(cocos2d::CCPoint(box.getMaxX(), box.getMaxY()));
    int lit = 0;
    for (int y = static_cast<int>(low.y); y < static_cast<int>(high.y); ++y) {
      for (int x = static_cast<int>(low.x); x < static_cast<int>(high.x); ++x) {
        const SPixel pixel = Pixel(x, y);
        // All three channels must pass 200, so white text counts and a selected caption, whose
        // blue is 0, does not.
        lit += pixel.r > 200 && pixel.g > 200 && pixel.b > 200 ? 1 : 0;
      }
    }
    return lit;
  }

  std::vector<CLevelIcon*> m_Icons;
};

TEST_F(LevelIconCaptionTest, IdenticalCaptionsRenderOnceAndDrawAlike) {
  DrawWholeFrames();
  // The counter runs on across tests, so only its growth is compared.
  const unsigned long before = CCLabelTTF::getRenderCount();
  CLevelIcon* first = Add("Mission", true, 120, 100);
  CLevelIcon* second = Add("Mission", true, 360, 100);
  CLevelIcon* other = Add("Campaign", false, 120, 230);
  Add("Mission", false, 360, 230);
  // Four icons need three renders: the first brings Mission and New, the second nothing, the third
  // Campaign, the fourth nothing.
  EXPECT_EQ(CCLabelTTF::getRenderCount() - before, 3u) << "Mission, New and Campaign";
  EXPECT_STREQ(Caption(second)->getString(), "Mission");
  EXPECT_STREQ(Caption(other)->getString(), "Campaign");
  EXPECT_EQ(Caption(second)->getTexture(), Caption(first)->getTexture());
  EXPECT_NE(Caption(other)->getTexture(), Caption(first)->getTexture());

  // Colour stays each label's own.
  second->SetSelected(true);
  EXPECT_EQ(Caption(second)->getColor().b, 0);
  EXPECT_EQ(Caption(first)->getColor().b, 255);
  // Back to white, or LitPixels would count nothing in the second caption.
  second->SetSelected(false);
  Run(0.05);
  const int lit = LitPixels(first);
  EXPECT_GT(lit, 0);
  EXPECT_EQ(LitPixels(second), lit);
}

TEST_F(LevelIconCaptionTest, CaptionRendersAnewOnceItsFirstIconIsGone) {
  DrawWholeFrames();
  CLevelIcon* first = Add("Mission", false, 120, 100);
  CLevelIcon* second = Add("Mission", false, 360, 100);
  cocos2d::CCTexture2D* shared = Caption(first)->getTexture();
  ASSERT_EQ(Caption(second)->getTexture(), shared);
  first->removeFromParentAndCleanup(true);
  // The removed icon was added first, so it is entry 0; left in the list, TearDown would remove it
  // again.
  m_Icons.erase(m_Icons.begin());
  Run(0.05);

  const unsigned long before = CCLabelTTF::getRenderCount();
  CLevelIcon* third = Add("Mission", false, 120, 100);
  // One render is expected although the second icon still shows the old texture.
  EXPECT_EQ(CCLabelTTF::getRenderCount() - before, 1u);
  Run(0.05);
  EXPECT_GT(LitPixels(second), 0) << "the shared texture outlives the icon that rendered it";
  EXPECT_EQ(LitPixels(third), LitPixels(second));
}

}  // namespace level_icon_caption_test
