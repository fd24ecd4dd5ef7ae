#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cocos2d/extensions/CCListView.h"
#include "cocos2d/extensions/CCListViewCell.h"
#include "cocos2d/gl/ccGLStateCache.h"
#include "cocos2d/input/CCTouchDispatcher.h"
#include "cocos2d/input/CCTouchHandler.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCMenuItem.h"
#include "platform/app/CManualClock.h"
#include "tests/cocos2d_gl/FrameView.h"
#include "tests/support/CHeadlessGL.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

constexpr int kWide = 480;
constexpr int kHigh = 320;  // a hundredth of it: 3 points start a slide
constexpr float kRowHigh = 60;
const CCPoint kListAt(50, 50);
const CCSize kListSize(100, 200);

// Rows of 60 points, red; row 1 holds a menu item 20 x 20 at its left end.
// Records what the list reports, in order.
class Rows : public CCListViewDelegate {
 public:
  explicit Rows(unsigned int count) : count(count) {}
  void CCListView_numberOfCells(CCListView*, CCListViewDelegateData* data) override { data->numberOfRows = count; }
  void CCListView_cellForRow(CCListView*, CCListViewDelegateData* data) override {
    CCListViewCell* cell = new CCListViewCell();
    cell->initWithColor(ccc4(255, 0, 0, static_cast<int>(data->row) == clearRow ? 0 : 255), 30, kRowHigh);
    cell->autorelease();
    if (data->row == 1) {
      CCMenuItem* item = new CCMenuItem();
      item->initWithTarget(nullptr, nullptr);
      item->setContentSize(CCSize(20, 20));
      item->setAnchorPoint(CCPoint(0, 0));
      item->setPosition(CCPoint(0, 20));
      cell->addChild(item);
      item->release();
    }
    data->cell = cell;
  }
  void CCListView_didClickCellAtRow(CCListView*, CCListViewDelegateData* data) override {
    events.push_back("click " + std::to_string(data->row));
  }
  void CCListView_didScrollToRow(CCListView*, CCListViewDelegateData* data) override {
    events.push_back("rest " + std::to_string(data->row));
  }

  unsigned int count;
  int clearRow = -1;  // a row of opacity 0
  std::vector<std::string> events;
};

class ListViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_gl = CHeadlessGL::Create(kWide, kHigh);
    ASSERT_NE(m_gl, nullptr);
    ccGLInvalidateStateCache();
    platform::SetClock(&m_clock);
    m_view = new gl_test::FrameView(m_gl.get(), &m_frame);
    CCDirector* director = CCDirector::sharedDirector();
    director->setOpenGLView(m_view);
    director->setProjection(kCCDirectorProjection2D);
    director->setRender3DHook(gl_test::ClearToBlue);
    m_scene = CCScene::create();
    director->runWithScene(m_scene);
    Frame(1.0 / 60);
  }
  void TearDown() override {
    CCDirector* director = CCDirector::sharedDirector();
    director->setRender3DHook(nullptr);
    while (director->getSceneCount() > 0) director->popScene();
    Frame(1.0 / 60);
    platform::SetClock(nullptr);
  }
  void Frame(double seconds) {
    m_clock.AdvanceSeconds(seconds);
    CCDirector::sharedDirector()->mainLoop();
  }
  // Frames until the panel's motion has ended.
  void Settle() {
    for (int i = 0; i < 10; ++i) Frame(0.1);
  }
  CCListView* List(Rows* rows, CCListView* parent = nullptr, const CCPoint& at = kListAt,
                   int mode = CCListViewModeVertical) {
    CCListView* list = CCListView::create(mode);
    EXPECT_NE(list, nullptr);
    list->setContentSize(kListSize);
    list->setPosition(at);
    list->setDelegate(rows);
    list->setSeparatorStyle(CCListViewCellSeparatorStyleSingleLine);
    list->setListViewParent(parent);
    list->setClock(&m_clock);
    m_scene->addChild(list);
    list->reload();
    return list;
  }
  // Touches at points of the window, GL coordinates (origin bottom left).
  void Touch(void (CCEGLViewProtocol::*handler)(int, const int[], const float[], const float[]), float x, float y) {
    const int id = 3;
    const float viewY = kHigh - y;
    (m_view->*handler)(1, &id, &x, &viewY);
  }
  void Down(float x, float y) { Touch(&CCEGLViewProtocol::handleTouchesBegin, x, y); }
  void Move(float x, float y) { Touch(&CCEGLViewProtocol::handleTouchesMove, x, y); }
  void Up(float x, float y) { Touch(&CCEGLViewProtocol::handleTouchesEnd, x, y); }
  // A drag of `dy` points up from (x, y) in `steps` moves, released after
  // `microseconds`.
  void Drag(float x, float y, float dy, int steps, int64_t microseconds) {
    Down(x, y);
    for (int i = 1; i <= steps; ++i) Move(x, y + dy * i / steps);
    m_clock.AdvanceMicroseconds(microseconds);
    Up(x, y + dy);
  }
  SPixel At(int x, int y) const { return gl_test::PixelAt(m_frame, kWide, x, y); }
  static float PanelY(CCListView* list) { return list->getPanel()->getPositionY(); }

  std::unique_ptr<CHeadlessGL> m_gl;
  platform::CManualClock m_clock;
  std::vector<uint8_t> m_frame;
  gl_test::FrameView* m_view = nullptr;  // the director's
  CCScene* m_scene = nullptr;
};

TEST_F(ListViewTest, RowsAreLaidFromTheTopUntilTheListIsFull) {
  Rows rows(20);
  CCListView* list = List(&rows);
  EXPECT_EQ(list->getNumberOfRows(), 20u);
  EXPECT_EQ(list->getDrawnRows().location, 0u);
  EXPECT_EQ(list->getDrawnRows().length, 4u);
  for (unsigned int row = 0; row < 4; ++row) {
    CCListViewCell* cell = list->cellAtRow(row);
    ASSERT_NE(cell, nullptr) << row;
    EXPECT_FLOAT_EQ(cell->getPositionY(), kListSize.height - kRowHigh * (row + 1)) << row;
    EXPECT_TRUE(cell->getContentSize().equals(CCSize(kListSize.width, kRowHigh))) << "rows take the list's width";
    EXPECT_EQ(cell->getSeparatorStyle(), row < 3 ? 1 : 0) << row;
  }
  EXPECT_EQ(list->cellAtRow(4), nullptr);
  EXPECT_TRUE(list->isFullFill());

  // Without a delegate there are no rows.
  CCListView* empty = List(nullptr, nullptr, CCPoint(300, 50));
  EXPECT_EQ(empty->getNumberOfRows(), 0u);
  EXPECT_FALSE(empty->isFullFill());
}

TEST_F(ListViewTest, ATopLevelListClipsItsRowsAndANestedOneSharesItsParentsClip) {
  Rows rows(20);
  rows.clearRow = 1;
  CCListView* list = List(&rows);
  Rows inner(20);
  CCListView* nested = List(&inner, list, CCPoint(300, 50));
  CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
  ASSERT_NE(dispatcher->findHandler(list), nullptr);
  ASSERT_NE(dispatcher->findHandler(nested), nullptr);
  EXPECT_EQ(dispatcher->findHandler(list)->getPriority(), -130);
  EXPECT_EQ(dispatcher->findHandler(nested)->getPriority(), -129);

  Frame(1.0 / 60);
  const SPixel red{255, 0, 0, 255};
  const SPixel blue{0, 0, 255, 255};
  // Row 3 reaches 40 points below each list (row 2 spans 70..130).
  EXPECT_EQ(At(100, 100), red);
  EXPECT_EQ(At(100, 30), blue) << "clipped at the list's bottom";
  EXPECT_EQ(At(350, 100), red);
  EXPECT_EQ(At(350, 30), red) << "a nested list draws within its parent's clip only";
  // The separator: a grey line along the bottom of rows 0 to 2.
  // Row 0's separator: a grey line along its bottom edge (world y 190),
  // which lands on the pixel row just below, seen through the clear row 1.
  EXPECT_EQ(At(100, 189), (SPixel{128, 128, 128, 255}));
  EXPECT_EQ(At(100, 188), blue);
  EXPECT_EQ(At(100, 190), red);
  GLboolean scissor = GL_TRUE;
  glGetBooleanv(GL_SCISSOR_TEST, &scissor);
  EXPECT_EQ(scissor, GL_FALSE);
}

TEST_F(ListViewTest, ATapRestsThenClicksAndARowStaysSelectedUntilAnotherIsTapped) {
  Rows rows(20);
  CCListView* list = List(&rows);
  // Row 2 spans 70..130 in the window.
  Down(100, 100);
  EXPECT_TRUE(list->cellAtRow(2)->isSelected()) << "highlighted on touch";
  Up(100, 100);
  EXPECT_EQ(rows.events, (std::vector<std::string>{"rest 0", "click 2"}));
  EXPECT_EQ(list->getSelectedRow(), 2);
  EXPECT_TRUE(list->cellAtRow(2)->isSelected());

  Down(100, 160);
  Up(100, 160);
  EXPECT_EQ(list->getSelectedRow(), 1);
  EXPECT_FALSE(list->cellAtRow(2)->isSelected());
  EXPECT_TRUE(list->cellAtRow(1)->isSelected());

  // On row 1's menu item (the left 20 points of its middle): selected, no click.
  rows.events.clear();
  Down(100, 220);
  Up(100, 220);
  rows.events.clear();
  Down(55, 160);
  Up(55, 160);
  EXPECT_EQ(list->getSelectedRow(), 1);
  EXPECT_EQ(rows.events, (std::vector<std::string>{"rest 0"}));
}

TEST_F(ListViewTest, TwoPointsStayATapAndThreeSlide) {
  Rows rows(20);
  CCListView* list = List(&rows);
  Down(100, 100);
  Move(100, 102);
  EXPECT_EQ(list->getSlideDir(), CCListViewSlideDirNone);
  EXPECT_FLOAT_EQ(PanelY(list), 0);
  Up(100, 102);
  EXPECT_EQ(rows.events.back(), "click 2");

  // Row 1 (130..190) is not the selected row: a slide takes its highlight.
  rows.events.clear();
  Down(100, 160);
  EXPECT_TRUE(list->cellAtRow(1)->isSelected());
  Move(100, 163);
  EXPECT_EQ(list->getSlideDir(), CCListViewSlideDirUp);
  EXPECT_FLOAT_EQ(PanelY(list), 3);
  EXPECT_FALSE(list->cellAtRow(1)->isSelected());
  EXPECT_TRUE(list->cellAtRow(2)->isSelected()) << "the selected row keeps its colour";
  m_clock.AdvanceMicroseconds(100000);
  Up(100, 163);
  Settle();
  EXPECT_EQ(rows.events, (std::vector<std::string>{"rest 0"})) << "a slide clicks nothing";
}

TEST_F(ListViewTest, AFastReleaseFlingsThreeTimesTheDragToTheNextRowEdge) {
  Rows rows(20);
  CCListView* list = List(&rows);
  // 30 points in 20 ms: 30 / (20000 / 200) = 0.3 per unit, fast.
  Drag(100, 100, 30, 3, 20000);
  EXPECT_EQ(list->getState(), CCListViewStateEaseOut);
  EXPECT_FLOAT_EQ(list->getActionDuration(), 0.6666f);
  // 3 x 30 = 90 beyond the drag; row 5's bottom edge lies 130 below the
  // list's bottom then, the first row edge past 90.
  Settle();
  EXPECT_EQ(list->getState(), CCListViewStateWatting);
  EXPECT_FLOAT_EQ(PanelY(list), 30 + 130);
  ASSERT_NE(list->cellAtRow(5), nullptr);
  EXPECT_FLOAT_EQ(list->cellAtRow(5)->convertToWorldSpace(CCPoint(0, 0)).y, kListAt.y);
  // Rows wholly above the list are gone; the list rests on row 2.
  EXPECT_EQ(list->cellAtRow(1), nullptr);
  EXPECT_EQ(list->getVisibleRows().location, 2u);
  EXPECT_EQ(list->getVisibleRows().length, 4u);
  EXPECT_EQ(rows.events, (std::vector<std::string>{"rest 2"}));
}

TEST_F(ListViewTest, ASlowReleaseSnapsTheEdgeRowBack) {
  Rows rows(20);
  CCListView* list = List(&rows);
  // Down at the top: the first row comes back to the top.
  Drag(100, 100, -30, 3, 100000);
  EXPECT_EQ(list->getState(), CCListViewStateFix);
  Settle();
  EXPECT_FLOAT_EQ(PanelY(list), 0);
  // 30 points in 70 ms counts as slow too: past the 60 ms a fling may take.
  Drag(100, 100, 30, 3, 70000);
  EXPECT_EQ(list->getState(), CCListViewStateFix);
  Settle();
  // Up: the last drawn row's bottom comes to the list's bottom.
  EXPECT_FLOAT_EQ(PanelY(list), 40);
  EXPECT_EQ(rows.events, (std::vector<std::string>{"rest 0", "rest 0"}));
}

TEST_F(ListViewTest, AFlingPastTheEndTakesHalfTheTimeAndSnapsTheLastRowToTheBottom) {
  Rows rows(5);
  CCListView* list = List(&rows);
  Drag(100, 100, 30, 3, 20000);
  EXPECT_FLOAT_EQ(list->getActionDuration(), 0.3333f);
  Settle();
  ASSERT_NE(list->cellAtRow(4), nullptr);
  EXPECT_FLOAT_EQ(list->cellAtRow(4)->convertToWorldSpace(CCPoint(0, 0)).y, kListAt.y);
  EXPECT_FLOAT_EQ(PanelY(list), 100);
  EXPECT_EQ(list->getState(), CCListViewStateWatting);
}

TEST_F(ListViewTest, ScrollingARowToTheBackFillsTheListAndNeedsAFullList) {
  Rows rows(20);
  CCListView* list = List(&rows);
  // Near the start: rows after it fill the list rather than leaving a gap.
  list->scrollCellToBack(1, false);
  EXPECT_EQ(list->getState(), CCListViewStateWatting);
  EXPECT_FLOAT_EQ(PanelY(list), 40);
  EXPECT_FLOAT_EQ(list->cellAtRow(3)->convertToWorldSpace(CCPoint(0, 0)).y, kListAt.y);
  EXPECT_GE(list->cellAtRow(0)->convertToWorldSpace(CCPoint(0, kRowHigh)).y, kListAt.y + kListSize.height);

  // Far on: the row comes to the bottom, the rows before it above.
  rows.events.clear();
  list->scrollCellToBack(10, false);
  ASSERT_NE(list->cellAtRow(10), nullptr);
  EXPECT_FLOAT_EQ(list->cellAtRow(10)->convertToWorldSpace(CCPoint(0, 0)).y, kListAt.y);
  EXPECT_FLOAT_EQ(list->cellAtRow(9)->convertToWorldSpace(CCPoint(0, 0)).y, kListAt.y + kRowHigh);
  EXPECT_EQ(list->getVisibleRows().location, 7u);
  EXPECT_EQ(rows.events, (std::vector<std::string>{"rest 7"}));

  // Animated: it eases there and rests at the end.
  list->scrollCellToBack(12, true);
  EXPECT_EQ(list->getState(), CCListViewStateScroll);
  Settle();
  EXPECT_EQ(list->getState(), CCListViewStateWatting);
  EXPECT_FLOAT_EQ(list->cellAtRow(12)->convertToWorldSpace(CCPoint(0, 0)).y, kListAt.y);

  // Two rows do not fill 200 points: nothing moves.
  Rows few(2);
  CCListView* small = List(&few, nullptr, CCPoint(300, 50));
  few.events.clear();
  small->scrollCellToBack(1, false);
  EXPECT_FLOAT_EQ(PanelY(small), 0);
  EXPECT_TRUE(few.events.empty());
}

TEST_F(ListViewTest, AMoveTheParentReadsAsItsOwnSlideBelongsToTheParent) {
  Rows outer(20);
  CCListView* parent = List(&outer);
  Rows inner(20);
  // The nested list takes touches inside its parent's window.
  CCListView* nested = List(&inner, parent);
  Down(100, 100);
  Move(100, 110);
  EXPECT_EQ(nested->getSlideDir(), CCListViewSlideDirNone) << "the parent reads the move as its own slide";
  EXPECT_EQ(parent->getSlideDir(), CCListViewSlideDirUp);
  m_clock.AdvanceMicroseconds(100000);
  Up(100, 110);
  Settle();
  EXPECT_TRUE(parent->isEnabled());
  EXPECT_EQ(parent->getSlideDir(), CCListViewSlideDirNone);
}

TEST_F(ListViewTest, WhileANestedListSlidesItsParentIsDisabledUntilTheNestedOneRests) {
  Rows outer(20);
  CCListView* parent = List(&outer, nullptr, kListAt, CCListViewModeHorizontal);
  Rows inner(20);
  CCListView* nested = List(&inner, parent);
  Down(100, 100);
  Move(100, 110);
  EXPECT_EQ(parent->getSlideDir(), CCListViewSlideDirNone) << "a horizontal list does not slide up";
  EXPECT_EQ(nested->getSlideDir(), CCListViewSlideDirUp);
  EXPECT_FALSE(parent->isEnabled());
  m_clock.AdvanceMicroseconds(100000);
  Up(100, 110);
  EXPECT_FALSE(parent->isEnabled()) << "until the nested list rests";
  Settle();
  EXPECT_TRUE(parent->isEnabled());
  EXPECT_FLOAT_EQ(PanelY(nested), 40) << "its last drawn row snapped to its bottom";
}

}  // namespace
