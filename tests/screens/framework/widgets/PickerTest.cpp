/*
 * Builds pickers of 40-point cells over different view lengths and checks how empty spacer cells
 * at both ends let the first and last real cell reach the middle. The table works with raw indexes
 * that include the spacers, while the owner's callbacks receive real indexes. Calls made directly
 * on the picker's table callbacks stand in for touches and for the end of a scroll.
 */
#include <gtest/gtest.h>

#include "cocos2d/extensions/CCTableViewCell.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "tests/screens/support/ScreensTestBed.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

// The owner: builds numbered cells and keeps what it heard.
class PickerOwner : public CCObject {
 public:
  // The tag marks the cell with its real index, so a test can tell which cell a node is without
  // looking at its picture.
  void Build(GameUI_picker*, CCTableViewCell* cell, int index) {
    built.push_back(index);
    cell->setTag(1000 + index);
  }
  void Chosen(int index) { chosen.push_back(index); }
  void Touched(int index) { touched.push_back(index); }
  GameUI_picker::SCallbacks Callbacks() {
    GameUI_picker::SCallbacks callbacks;
    callbacks.target = this;
    callbacks.builder = picker_builder_selector(PickerOwner::Build);
    callbacks.chosen = picker_index_selector(PickerOwner::Chosen);
    callbacks.touched = picker_index_selector(PickerOwner::Touched);
    return callbacks;
  }
  std::vector<int> built;
  std::vector<int> chosen;
  std::vector<int> touched;
};

class PickerTest : public screens_test::ScreensTest {
 protected:
  // Cells are 40 long, so viewLength / 40 is the number in view. A failed creation is passed on as
  // null for the caller to check.
  GameUI_picker* Make(float viewLength, int count, bool framed = false) {
    GameUI_picker* picker = GameUI_picker::create(framed, CCSize(viewLength, 40), CCSize(40, 40), 0, count, 0, 1.0f,
                                                  true, -10, m_owner.Callbacks());
    if (picker != nullptr) m_scene->addChild(picker);
    return picker;
  }
  PickerOwner m_owner;
};

// The spacers together number one less than the visible cells, and an odd one goes to the trailing
// side: 160 / 40 shows 4, leaving 3, split into 1 and 2. A view of 10 would hold no cell and is
// raised to 1, which needs no spacer.
TEST_F(PickerTest, SpacersLetTheEndCellsReachTheMiddle) {
  const struct {
    float view;
    int visible, leading, trailing;
  } cases[] = {{200, 5, 2, 2}, {160, 4, 1, 2}, {40, 1, 0, 0}, {10, 1, 0, 0}};
  for (const auto& c : cases) {
    GameUI_picker* picker = Make(c.view, 6);
    ASSERT_NE(picker, nullptr) << c.view;
    EXPECT_EQ(picker->GetVisibleCells(), c.visible) << c.view;
    EXPECT_EQ(picker->GetLeadingSpacers(), c.leading) << c.view;
    EXPECT_EQ(picker->GetTrailingSpacers(), c.trailing) << c.view;
    EXPECT_EQ(picker->GetTotalCells(), 6 + c.leading + c.trailing) << c.view;
    EXPECT_GT(picker->GetFittedCellSize().width, 0.0f) << "a view too small for one cell still shows one";
  }
}

TEST_F(PickerTest, RealCellsAreBuiltByTheirRealIndexAndSpacersStayEmpty) {
  GameUI_picker* picker = Make(200, 6);
  Frame(1.0 / 60);
  // Raw cells 0 to 5 fill the view: spacers 0 and 1, real cells 0 to 3.
  ASSERT_FALSE(m_owner.built.empty());
  EXPECT_EQ(m_owner.built.front(), 0);
  for (int index : m_owner.built) EXPECT_TRUE(index >= 0 && index <= 3) << index;
  ASSERT_NE(picker->GetCellNode(0), nullptr);
  EXPECT_EQ(picker->GetCellNode(0)->getTag(), 1000);
  // Handing over the node of real cell 1 must report 1, not its raw index 3, which counts the two
  // leading spacers.
  picker->tableCellTouched(picker->GetTableView(), static_cast<CCTableViewCell*>(picker->GetCellNode(1)));
  EXPECT_EQ(m_owner.touched, (std::vector<int>{1}));
  CCTableViewCell* spacer = picker->GetTableView()->cellAtIndex(0);
  ASSERT_NE(spacer, nullptr);
  picker->tableCellTouched(picker->GetTableView(), spacer);
  EXPECT_EQ(m_owner.touched.size(), 1u) << "touching a spacer calls nothing";
}

// Six cells end at index 5, so both 99 and 9 come down to it. The two calls together give one
// report and one sound.
TEST_F(PickerTest, ScrollingPastTheEndChoosesTheLastCell) {
  GameUI_picker* picker = Make(200, 6);
  picker->ScrollToIndex(99, false);
  EXPECT_EQ(picker->GetChosenIndex(), 5);
  picker->tableViewDidStopAtCellIndex(9);
  EXPECT_EQ(m_owner.chosen, (std::vector<int>{5}));
  EXPECT_EQ(m_kit->sounds, (std::vector<std::string>{"ui_slide.ogg"}));
}

// With no cells there is no last index to fall back on, so stopping and scrolling must do nothing
// at all.
TEST_F(PickerTest, WithoutRealCellsNothingIsBuiltOrChosen) {
  GameUI_picker* picker = Make(200, 0);
  Frame(1.0 / 60);
  EXPECT_TRUE(m_owner.built.empty());
  picker->tableViewDidStopAtCellIndex(0);
  picker->ScrollToIndex(3, false);
  EXPECT_TRUE(m_owner.chosen.empty());
  EXPECT_TRUE(m_kit->sounds.empty());
  // The picker stays usable: raising the count later builds both new cells without a scroll.
  picker->SetCellCount(2);
  Frame(1.0 / 60);
  EXPECT_EQ(m_owner.built, (std::vector<int>{0, 1}));
}

}  // namespace
