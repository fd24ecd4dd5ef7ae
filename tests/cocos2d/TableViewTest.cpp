/*
 * Exercises CCTableView with 40-point cells in a 100-point window: which cells exist at an offset,
 * how freed cells return, and what taps and flings report. Cells is the data source and records
 * each index it is asked for, Picks is the delegate and records touches and stops, and CountedCell
 * counts live cells so that leaks show. Make has to come before touches and steps, since it
 * creates and enters the table. The last test covers the array that keeps objects in order of id.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/extensions/CCArrayForObjectSorting.h"
#include "cocos2d/extensions/CCSortedObject.h"
#include "cocos2d/extensions/CCTableView.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/extensions/CCTableViewDataSource.h"
#include "cocos2d/extensions/CCTableViewDelegate.h"
#include "cocos2d/input/CCTouchDispatcher.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScheduler.h"
#include "tests/cocos2d/TouchScript.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

// A cell that counts the cells alive.
class CountedCell : public CCTableViewCell {
 public:
  CountedCell() { ++s_alive; }
  ~CountedCell() override { --s_alive; }
  static int s_alive;
};
int CountedCell::s_alive = 0;

// Cells of 100 x 40; takes freed cells back when `reuse` is set.
class Cells : public CCTableViewDataSource {
 public:
  explicit Cells(unsigned int count) : count(count) {}
  CCSize cellSizeForTable(CCTableView*) override { return CCSize(100, 40); }
  CCTableViewCell* tableCellAtIndex(CCTableView* table, unsigned int idx) override {
    requested.push_back(idx);
    // dequeueCell gives null when no freed cell is waiting, and then a new one is made. With reuse
    // off, freed cells stay with the table, where getFreeCellCount finds them.
    CCTableViewCell* cell = reuse ? table->dequeueCell() : nullptr;
    lastWasReused = cell != nullptr;
    if (cell == nullptr) {
      cell = new CountedCell();
      cell->autorelease();
    }
    return cell;
  }
  unsigned int numberOfCellsInTableView(CCTableView*) override { return count; }

  unsigned int count;
  bool reuse = false;
  bool lastWasReused = false;
  std::vector<unsigned int> requested;
};

class Picks : public CCTableViewDelegate {
 public:
  void tableCellTouched(CCTableView*, CCTableViewCell* cell) override { touched.push_back(cell->getIdx()); }
  void tableViewDidStopAtCellIndex(unsigned int idx) override { stops.push_back(idx); }
  std::vector<unsigned int> touched;
  std::vector<unsigned int> stops;
};

std::vector<unsigned int> UsedIndices(CCTableView* table, unsigned int count) {
  std::vector<unsigned int> used;
  for (unsigned int i = 0; i < count; ++i) {
    if (table->cellAtIndex(i) != nullptr) used.push_back(i);
  }
  return used;
}

constexpr float kWindowHigh = 320;

// A table 100 x 100 at the window's lower-left corner.
class TableViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CCPoolManager::sharedPoolManager()->push();
    m_view = new TouchScript();
    m_view->setFrameSize(480, kWindowHigh);
    CCDirector::sharedDirector()->setOpenGLView(m_view);
  }
  void TearDown() override {
    if (m_table != nullptr) {
      m_table->onExit();
      m_table->cleanup();
      m_table->release();
    }
    CCDirector* director = CCDirector::sharedDirector();
    director->getTouchDispatcher()->removeAllDelegates();
    director->setOpenGLView(nullptr);
    CCPoolManager::sharedPoolManager()->pop();
    // Checked after the pop because autoreleased cells stay alive until the pool lets go of them.
    EXPECT_EQ(CountedCell::s_alive, 0);
  }
  CCTableView* Make(Cells* cells) {
    m_table = CCTableView::create(cells, CCSize(100, 100));
    // ASSERT_NE would not compile here: on failure it returns without a value, which a function
    // returning a pointer cannot do.
    EXPECT_NE(m_table, nullptr);
    // The fixture's own reference, released in TearDown. Call Make once per test, as a second call
    // would overwrite the pointer to the first table.
    m_table->retain();
    m_table->setDelegate(&m_picks);
    m_table->onEnter();
    return m_table;
  }
  void Step(float seconds) { CCDirector::sharedDirector()->getScheduler()->update(seconds); }
  void Down(float x, float y) { m_view->down({{1, x, kWindowHigh - y}}); }
  void Move(float x, float y) { m_view->move({{1, x, kWindowHigh - y}}); }
  void Up(float x, float y) { m_view->up({{1, x, kWindowHigh - y}}); }

  TouchScript* m_view = nullptr;  // the director's
  CCTableView* m_table = nullptr;
  Picks m_picks;
};

TEST_F(TableViewTest, ItFillsBottomUpAtCreationAndTopDownAfterTheOrderChanges) {
  Cells cells(20);
  CCTableView* table = Make(&cells);
  // 20 cells of 40 make 800 points, so the minimum offset is 100 - 800 = -700 and the window shows
  // 700 to 800. Filled bottom up, index 17 spans 680 to 720 and is still partly visible.
  EXPECT_TRUE(table->getContentOffset().equals(CCPoint(0, -700)));
  EXPECT_EQ(UsedIndices(table, 20), (std::vector<unsigned int>{17, 18, 19}));
  EXPECT_EQ(table->getContainer()->getChildrenCount(), 3u);

  table->setVerticalFillOrder(kCCTableViewFillTopDown);
  EXPECT_EQ(UsedIndices(table, 20), (std::vector<unsigned int>{0, 1, 2}));
  EXPECT_EQ(table->getFreeCellCount(), 3u);
  EXPECT_TRUE(table->cellAtIndex(0)->getPosition().equals(CCPoint(0, 760))) << "index 0 at the top";
  cells.requested.clear();
  table->setVerticalFillOrder(kCCTableViewFillTopDown);
  EXPECT_TRUE(cells.requested.empty()) << "the same order changes nothing";
}

TEST_F(TableViewTest, ScrollingOneCellFreesTheLowestAndHandsTheSameCellBack) {
  Cells cells(20);
  cells.reuse = true;
  CCTableView* table = Make(&cells);
  table->setVerticalFillOrder(kCCTableViewFillTopDown);
  EXPECT_EQ(table->getFreeCellCount(), 0u) << "the reload took the three freed cells back";
  CCTableViewCell* first = table->cellAtIndex(0);
  cells.requested.clear();
  // The window now shows 660 to 760. Cell 0, at 760 to 800, drops out, and cell 3, at 640 to 680,
  // comes in.
  table->setContentOffset(CCPoint(0, -660), false);
  EXPECT_EQ(UsedIndices(table, 20), (std::vector<unsigned int>{1, 2, 3}));
  EXPECT_EQ(cells.requested, (std::vector<unsigned int>{3}));
  EXPECT_TRUE(cells.lastWasReused);
  EXPECT_EQ(table->cellAtIndex(3), first) << "the freed cell comes back for the new index";
}

TEST_F(TableViewTest, ATapReportsItsCellAndAMovedTouchNothing) {
  Cells cells(20);
  CCTableView* table = Make(&cells);
  table->setVerticalFillOrder(kCCTableViewFillTopDown);
  // Top-down at offset -700: cell 0 spans the window's top 40 points (60..100).
  Down(50, 80);
  Up(50, 80);
  Down(50, 30);
  Up(50, 30);
  EXPECT_EQ(m_picks.touched, (std::vector<unsigned int>{0, 1}));
  Down(50, 80);
  // Two points of movement are enough to stop the touch from counting as a tap.
  Move(50, 78);
  Up(50, 78);
  EXPECT_EQ(m_picks.touched.size(), 2u);
  (void)table;
}

// Scrolls the tapped cell to the top with animation, as a picker's owner
// does for a tapped row.
class ScrollingPicks : public Picks {
 public:
  void tableCellTouched(CCTableView* table, CCTableViewCell* cell) override {
    Picks::tableCellTouched(table, cell);
    table->setContentOffset(CCPoint(0, -700 + 40.0f * cell->getIdx()), true);
  }
};

TEST_F(TableViewTest, AScrollStartedForATapRunsToItsEndUnsnapped) {
  Cells cells(20);
  CCTableView* table = Make(&cells);
  table->setVerticalFillOrder(kCCTableViewFillTopDown);
  ScrollingPicks picks;
  table->setDelegate(&picks);
  Down(50, 30);
  Up(50, 30);
  for (int i = 0; i < 60; ++i) Step(1.0f / 60);
  EXPECT_EQ(picks.touched, (std::vector<unsigned int>{1}));
  // -660 is 16.5 cells from zero, so a snap to whole cells would have moved it.
  EXPECT_FLOAT_EQ(table->getContentOffset().y, -660) << "the release's glide snapped it back";
  EXPECT_TRUE(picks.stops.empty());
  // picks is destroyed at the end of this body, while TearDown still uses the table.
  table->setDelegate(&m_picks);
}

TEST_F(TableViewTest, ScrollingAThousandRowsNeverHoldsMoreCellsThanTheWindowPlusOne) {
  Cells cells(1000);
  cells.reuse = true;
  CCTableView* table = Make(&cells);
  table->setVerticalFillOrder(kCCTableViewFillTopDown);
  // ceil(2.5) + 1 = 4. A window over 30 to 130, for example, touches the cells starting at 0, 40,
  // 80 and 120.
  const int limit = static_cast<int>(std::ceil(100.0f / 40.0f)) + 1;
  int most = 0;
  const float bottom = table->minContainerOffset().y;
  // 40 is not a multiple of 13, so the window meets the cells at many alignments. From -39900 the
  // loop ends at -3, which is why offset 0 is set separately below.
  for (float y = bottom; y <= 0; y += 13) {
    table->setContentOffset(CCPoint(0, y), false);
    most = std::max(most, CountedCell::s_alive);
    ASSERT_LE(CountedCell::s_alive, limit) << "at offset " << y;
  }
  table->setContentOffset(CCPoint(0, 0), false);
  EXPECT_EQ(UsedIndices(table, 1000).back(), 999u);
  EXPECT_EQ(most, limit);
}

TEST_F(TableViewTest, AFlingStopsOnAWholeCellAndReportsItOnce) {
  Cells cells(20);
  CCTableView* table = Make(&cells);
  table->setVerticalFillOrder(kCCTableViewFillTopDown);
  Down(50, 20);
  Move(50, 35);
  Move(50, 57);
  Up(50, 57);
  // Runs until the stop is reported, for at most 200 frames; the 30 frames after it would catch a
  // second report.
  for (int i = 0; i < 200 && m_picks.stops.empty(); ++i) Step(1.0f / 60);
  for (int i = 0; i < 30; ++i) Step(1.0f / 60);
  ASSERT_EQ(m_picks.stops.size(), 1u);
  const float y = table->getContentOffset().y;
  // Compares the nearest multiple of 40 with y, after rounding y to a thousandth to drop float
  // noise.
  EXPECT_FLOAT_EQ(std::round(y / 40) * 40, std::round(y * 1000) / 1000) << y;
  EXPECT_EQ(m_picks.stops[0], table->currentCellIndex());
}

TEST_F(TableViewTest, WithoutCellsTheContainerStaysEmpty) {
  Cells cells(0);
  CCTableView* table = Make(&cells);
  EXPECT_EQ(table->getContainer()->getChildrenCount(), 0u);
  EXPECT_TRUE(cells.requested.empty());
  table->reloadData();
  EXPECT_TRUE(cells.requested.empty());
}

TEST(ArrayForObjectSortingTest, IndicesFollowTheIdsInOrder) {
  CCArrayForObjectSorting array;
  for (unsigned int id : {30u, 10u, 20u}) {
    CCSortedObject* object = new CCSortedObject(id);
    array.insertSortedObject(object);
    object->release();
  }
  // For an absent id the index is where it would be inserted: 15 goes to 1, and 99 to 3, the
  // count. An index is therefore no proof of presence, while objectWithObjectID gives null for 15.
  const struct {
    unsigned int id;
    unsigned int index;
  } cases[] = {{10, 0}, {15, 1}, {20, 1}, {30, 2}, {99, 3}, {0, 0}};
  for (const auto& c : cases) {
    CCSortedObject key(c.id);
    EXPECT_EQ(array.indexOfSortedObject(&key), c.index) << c.id;
  }
  EXPECT_EQ(array.indexOfSortedObject(nullptr), CC_INVALID_INDEX);
  EXPECT_EQ(array.objectWithObjectID(15), nullptr);
  ASSERT_NE(array.objectWithObjectID(20), nullptr);
  CCSortedObject twenty(20);
  // Removal goes by id: twenty is a different object from the one inserted.
  array.removeSortedObject(&twenty);
  EXPECT_EQ(array.count(), 2u);
  EXPECT_EQ(array.objectWithObjectID(20), nullptr);
  CCArrayForObjectSorting empty;
  EXPECT_EQ(empty.objectWithObjectID(1), nullptr);
}

}  // namespace
