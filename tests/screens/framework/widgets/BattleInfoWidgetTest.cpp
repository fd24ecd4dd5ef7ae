/*
 * Drives CBattleInfoWidget through small subclasses that count their refreshes. A widget created
 * with an element's name looks that element up in the recording hud, takes its size and follows
 * its position on each drawn frame. If the element is missing, it falls back to its default size
 * and stays idle; a widget with no name at all takes the whole window and is placed by its owner.
 * The hud therefore has to be installed, and the element registered, before Create is called.
 */
#include <gtest/gtest.h>

#include "GameSystem/src/system/hooks/IHudElement.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "screens/framework/widgets/CBattleInfoWidget.h"
#include "tests/GameSystem/system/GameNeighbourDoubles.h"
#include "tests/screens/support/ScreensTestBed.h"
#include "tests/support/Quietly.h"

using namespace cocos2d;

namespace {

class CPlacedElement : public IHudElement {
 public:
  void SetButtonsVisible(bool) override {}
  // Reads the fields on every call, so a test moves the element just by changing x or y.
  void GetScreenPosition(float* px, float* py) override {
    *px = x;
    *py = y;
  }
  bool GetScreenSize(float* width, float* height) override {
    *width = 120;
    *height = 40;
    return true;
  }
  float x = 30;
  float y = 50;
};

class CCountingWidget : public CBattleInfoWidget {
 public:
  CCountingWidget() : CBattleInfoWidget("WeaponInfoUI", CCSize(265, 42)) {}
  bool BuildNodes() override { return !failBuild; }
  void Refresh() override { ++refreshes; }
  // Static because Create makes the widget and builds its nodes in one go, leaving no moment to
  // set a flag on the object itself.
  static bool failBuild;
  int refreshes = 0;
};
bool CCountingWidget::failBuild = false;

// A widget of no element, placed by its own code.
class CFreeWidget : public CBattleInfoWidget {
 public:
  CFreeWidget() : CBattleInfoWidget(nullptr, CCSize(265, 42)) {}
  bool BuildNodes() override { return true; }
  void Refresh() override { ++refreshes; }
  int refreshes = 0;
};

class BattleInfoWidgetTest : public screens_test::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    m_hud.m_bRegistry = true;
    g_GameNeighbours.hud = &m_hud;
  }
  void TearDown() override {
    g_GameNeighbours.hud = nullptr;
    // The flag outlives the test and would make later widgets fail to build.
    CCountingWidget::failBuild = false;
    ScreensTest::TearDown();
  }
  CallList m_calls;
  // Takes the address of m_calls, which is declared first and so outlives it.
  CRecordingHud m_hud{&m_calls};
  CPlacedElement m_element;
};

TEST_F(BattleInfoWidgetTest, ItTakesTheElementsSizeFollowsItAndRefreshesOncePerDrawnFrame) {
  m_hud.m_Elements["WeaponInfoUI"] = &m_element;
  CCountingWidget* widget = CBattleInfoWidget::Create<CCountingWidget>();
  ASSERT_NE(widget, nullptr);
  EXPECT_FALSE(widget->IsIdle());
  EXPECT_FLOAT_EQ(widget->getContentSize().width, 120.0f);
  m_scene->addChild(widget, 2);
  Frame(1.0 / 60);
  EXPECT_EQ(widget->refreshes, 1);
  EXPECT_FLOAT_EQ(widget->getPosition().x, 30.0f);
  // The element's y of 50 is measured down from the top edge and cocos2d's up from the bottom,
  // hence kHigh - 50.
  EXPECT_FLOAT_EQ(widget->getPosition().y, kHigh - 50.0f) << "the element's y counts from the top";
  m_element.x = 200;
  Frame(1.0 / 60);
  EXPECT_FLOAT_EQ(widget->getPosition().x, 200.0f);
  widget->setVisible(false);
  Frame(1.0 / 60);
  // Two frames were drawn with the widget visible; the third, hidden, adds nothing.
  EXPECT_EQ(widget->refreshes, 2) << "a hidden widget is not refreshed";
}

TEST_F(BattleInfoWidgetTest, WithoutTheElementItTakesTheDefaultSizeAndStaysIdle) {
  CCountingWidget* widget = nullptr;
  Quietly([&] { widget = CBattleInfoWidget::Create<CCountingWidget>(); });
  ASSERT_NE(widget, nullptr);
  EXPECT_TRUE(widget->IsIdle());
  EXPECT_FLOAT_EQ(widget->getContentSize().width, 265.0f);
  m_scene->addChild(widget, 2);
  Frame(1.0 / 60);
  EXPECT_EQ(widget->refreshes, 0);
  CCountingWidget::failBuild = true;
  // The element is there this time, so the null can only come from the failed BuildNodes.
  m_hud.m_Elements["WeaponInfoUI"] = &m_element;
  EXPECT_EQ(CBattleInfoWidget::Create<CCountingWidget>(), nullptr) << "a failed init gives null";
}

TEST_F(BattleInfoWidgetTest, AWidgetOfNoElementTakesTheWindowStaysWhereItIsAndRefreshes) {
  CFreeWidget* widget = CBattleInfoWidget::Create<CFreeWidget>();
  ASSERT_NE(widget, nullptr);
  EXPECT_FALSE(widget->IsIdle());
  EXPECT_FLOAT_EQ(widget->getContentSize().width, static_cast<float>(kWide));
  EXPECT_FLOAT_EQ(widget->getContentSize().height, static_cast<float>(kHigh));
  // With no element to follow, this position must survive both frames, while the refreshes go on.
  widget->setPosition(CCPoint(7, 9));
  m_scene->addChild(widget, 2);
  Frame(1.0 / 60);
  Frame(1.0 / 60);
  EXPECT_EQ(widget->refreshes, 2);
  EXPECT_FLOAT_EQ(widget->getPosition().x, 7.0f);
  EXPECT_FLOAT_EQ(widget->getPosition().y, 9.0f);
}

}  // namespace
