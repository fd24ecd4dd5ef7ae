// The zone selector and the zone list through the real director: rows
// built from the account record's zones and history, taps on rows, the
// controller's keys, and the way from the selector to the list and back.
#include <string>
#include <vector>

#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCDictionary.h"
#include "cocos2d/core/CCString.h"
#include "cocos2d/extensions/CCListView.h"
#include "cocos2d/extensions/CCListViewCell.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/SAccountInfo.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/shell/CGameUI_Scene_Cover.h"
#include "screens/shell/CGameUI_Shell_ZoneList.h"
#include "screens/shell/CGameUI_Shell_ZoneSelector.h"
#include "tests/screens/support/ScreensTestBed.h"
#include "tests/support/TestZones.h"

namespace zone_panels_test {

using cocos2d::CCPoint;
using cocos2d::CCSize;

// One zone as the tests spell it out, every value text, flags included, so that odd spellings such
// as "01" can be tried. The pointers are borrowed: the strings behind them must live until
// SetZones has read them.
struct SZone {
  const char* id;
  const char* top;
  const char* status;
  const char* isNew;
};

// The colour only fills the picture file. The tests find the picker by its node's tag and
// visibility, so no check depends on this red.
constexpr unsigned char kPickerRed[3] = {220, 30, 30};

// Every test works on the global account record and the global panel mark. A test sets zones and
// choice first and then shows a panel; a panel already on screen takes over a later Choose only
// when it is concealed and revealed.
class ZonePanelsTest : public screens_test::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    WriteSolid("GameUI_frame_picker_3.png", kPickerRed);
    const unsigned char slate[3] = {30, 40, 50};
    WriteSolid("GameUI_frame_gashapon_MerBackGround.png", slate);
    WriteSolid("GameUI_frame_textbox_bg.png", slate);
    // Zone 1 and 4 recommended ("01" is not), 2 and 3 played before (9 no
    // longer listed); zone 3 entered last.
    SetZones({{"1", "1", "1", "1"}, {"2", "0", "2", "0"}, {"3", "01", "3", "0"}, {"4", "1", "0", "0"}});
    g_AccountInfo.m_vecZoneHistory = {"2", "9", "3"};
    // Zone 3 closes the history, so it heads list 101. Unless a test chooses otherwise, the zone
    // list therefore opens with the picker on "101:0" and the choice "101/3".
    Choose("3", SAccountInfo::kZoneListHistory);
  }
  // These globals outlive the fixture, so zones or history left here would show up in the next
  // test's rows. The mark goes to 10, which is neither the zone list's 1 nor the selector's 0.
  void TearDown() override {
    g_AccountInfo.m_pZoneList->removeAllObjects();
    g_AccountInfo.m_vecZoneHistory.clear();
    g_AccountInfo.m_nZoneId = 0;
    g_AccountInfo.m_nZoneListId = 0;
    g_nCurShellPanel = 10;
    ScreensTest::TearDown();
  }

  // Replaces the content of the record's zone array and keeps the array itself. Call it before the
  // panel is shown.
  static void SetZones(const std::vector<SZone>& zones) {
    g_AccountInfo.m_pZoneList->removeAllObjects();
    for (const SZone& z : zones) g_AccountInfo.m_pZoneList->addObject(MakeTestZone(z.id, z.top, z.status, z.isNew));
  }
  // Writes the choice straight into the record without looking the zone up, so a test can also
  // choose one that is not listed, such as 7. The name follows the "zone N" pattern the test zones
  // carry. The server addresses stay untouched; only a choice made through the list sets them.
  static void Choose(const char* id, int32_t listId) {
    g_AccountInfo.m_nZoneId = std::stoi(id);
    g_AccountInfo.m_strZoneName = std::string("zone ") + id;
    g_AccountInfo.m_nZoneListId = listId;
  }

  CGameUI_Shell_ZoneList* ShowList() {
    CGameUI_Shell_ZoneList* list = CGameUI_Shell_ZoneList::create();
    // An EXPECT, because gtest's ASSERT macros return without a value and do not compile in a
    // function that returns one.
    EXPECT_NE(list, nullptr);
    list->ShowPanel(m_menu, nullptr, true);
    Frame(1.0 / 60);
    return list;
  }
  CGameUI_Shell_ZoneSelector* ShowSelector() {
    CGameUI_Shell_ZoneSelector* selector = CGameUI_Shell_ZoneSelector::create();
    EXPECT_NE(selector, nullptr);
    selector->ShowPanel(m_menu, nullptr, true);
    Frame(1.0 / 60);
    return selector;
  }

  // The zone ids of a list's rows.
  static std::vector<std::string> RowIds(CGameUI_Shell_ZoneList* list, int listId) {
    std::vector<std::string> ids;
    cocos2d::CCArray* rows = list->RowsOf(listId);
    // A list without a row array gives an empty result, the same as one with no rows.
    for (unsigned int i = 0; rows != nullptr && i < rows->count(); ++i) {
      // The casts are unchecked: each row has to be a zone dictionary whose "zone_id" is a
      // CCString.
      auto* zone = static_cast<cocos2d::CCDictionary*>(rows->objectAtIndex(i));
      ids.push_back(static_cast<cocos2d::CCString*>(zone->objectForKey("zone_id"))->getCString());
    }
    return ids;
  }
  // Where the picker picture shows: "list:row" of every drawn cell.
  static std::vector<std::string> ShownPickers(CGameUI_Shell_ZoneList* list) {
    // All three lists are searched, so comparing the result with a single entry also proves that
    // the other two lists show no picker.
    std::vector<std::string> shown;
    for (int id : {100, 101, 102}) {
      cocos2d::extension::CCListView* view = list->ListViewOf(id);
      if (view == nullptr) continue;
      for (unsigned int row = 0; row < view->getNumberOfRows(); ++row) {
        // A row scrolled out of view has no cell and is passed over, so a picker is reported only
        // for a row that is drawn.
        cocos2d::extension::CCListViewCell* cell = view->cellAtRow(row);
        cocos2d::CCNode* picker = cell != nullptr ? cell->getChildByTag(789) : nullptr;
        if (picker != nullptr && picker->isVisible()) shown.push_back(std::to_string(id) + ":" + std::to_string(row));
      }
    }
    return shown;
  }
  // Gives "list/zone id", where ShownPickers gives "list:row". The fourth row of the full list is
  // thus "102/4" here and "102:3" there.
  static std::string Chosen() {
    return std::to_string(g_AccountInfo.m_nZoneListId) + "/" + std::to_string(g_AccountInfo.m_nZoneId);
  }
  // The texts of the labels of a node's children, in child order.
  static std::vector<std::string> Labels(cocos2d::CCNode* node) {
    // Only direct children are read, and those that are not labels are skipped. A node that never
    // had a child may return a null array, hence the check in the loop.
    std::vector<std::string> texts;
    cocos2d::CCArray* children = node->getChildren();
    for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
      if (auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(children->objectAtIndex(i))) {
        texts.push_back(label->getString());
      }
    }
    return texts;
  }
  // Compares the whole text, so "zone 1" does not find "zone 12". Returns the first match, or
  // null, which some tests use to prove that a label is absent.
  static cocos2d::CCLabelTTF* LabelWith(cocos2d::CCNode* node, const std::string& text) {
    cocos2d::CCArray* children = node->getChildren();
    for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
      auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(children->objectAtIndex(i));
      if (label != nullptr && text == label->getString()) return label;
    }
    return nullptr;
  }
};

TEST_F(ZonePanelsTest, ListsHoldTopHistoryAndAllZonesAndReopenOnTheChosenZone) {
  CGameUI_Shell_ZoneList* list = ShowList();
  EXPECT_EQ(g_nCurShellPanel, 1);
  EXPECT_EQ(RowIds(list, 100), (std::vector<std::string>{"1", "4"}));
  // The zone entered last first; 9 is no longer listed.
  EXPECT_EQ(RowIds(list, 101), (std::vector<std::string>{"3", "2"}));
  EXPECT_EQ(RowIds(list, 102), (std::vector<std::string>{"1", "2", "3", "4"}));
  for (int id : {100, 101, 102}) {
    ASSERT_NE(list->ListViewOf(id), nullptr);
    EXPECT_EQ(list->ListViewOf(id)->getTag(), id);
    EXPECT_EQ(list->ListViewOf(id)->getNumberOfRows(), RowIds(list, id).size());
  }
  // Zone 3 is in the history and in the full list as well, but the picker shows only in the list
  // it was chosen from.
  EXPECT_EQ(ShownPickers(list), std::vector<std::string>{"101:0"});
  EXPECT_EQ(list->GetCursorList(), 101);
  EXPECT_EQ(list->GetCursorRow(), 0);

  // A row's status in its colour, its name, and the new mark of a new zone.
  cocos2d::extension::CCListViewCell* first = list->ListViewOf(100)->cellAtRow(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Labels(first), (std::vector<std::string>{"GAMEUI_SHELL_ZONELIST_LBL_ZONE_STATUS_1", "zone 1",
                                                     "GAMEUI_SHELL_ZONELIST_LBL_ZONE_NEW"}));
  cocos2d::CCLabelTTF* mark = LabelWith(first, "GAMEUI_SHELL_ZONELIST_LBL_ZONE_NEW");
  EXPECT_EQ(mark->getColor().g, 204);
  // With the anchor at 1 the mark's position is its right edge, so a longer text grows to the
  // left.
  EXPECT_EQ(mark->getAnchorPoint().x, 1.0f);
  // Green alone tells the three status colours apart: 255 for status 1, 128 for status 0 and 0 for
  // status 2.
  EXPECT_EQ(LabelWith(first, "GAMEUI_SHELL_ZONELIST_LBL_ZONE_STATUS_1")->getColor().g, 255);

  // The chosen zone from the full list, two rows down: reopened there.
  Choose("3", SAccountInfo::kZoneListAll);
  // The new choice was written behind the open panel's back; concealing and revealing makes it
  // build its rows again from the record.
  list->ConcealPanel();
  list->RevealPanel();
  Frame(1.0 / 60);
  EXPECT_EQ(ShownPickers(list), std::vector<std::string>{"102:2"});
  EXPECT_EQ(list->GetCursorList(), 102);
  // Picker and cursor are separate: on reopening, the cursor takes its list from the chosen zone
  // but starts at row 0, although the picker is on row 2.
  EXPECT_EQ(list->GetCursorRow(), 0);
}

// A status outside 0 to 2, or one that is no number, is shown like status 0, in text and colour
// alike.
TEST_F(ZonePanelsTest, StatusTextAndColourFollowTheZoneStatus) {
  struct Case {
    const char* status;
    const char* key;
    unsigned char r, g, b;
  } cases[] = {{"0", "GAMEUI_SHELL_ZONELIST_LBL_ZONE_STATUS_0", 255, 128, 0},
               {"1", "GAMEUI_SHELL_ZONELIST_LBL_ZONE_STATUS_1", 0, 255, 0},
               {"2", "GAMEUI_SHELL_ZONELIST_LBL_ZONE_STATUS_2", 255, 0, 0},
               {"3", "GAMEUI_SHELL_ZONELIST_LBL_ZONE_STATUS_0", 255, 128, 0},
               {"x", "GAMEUI_SHELL_ZONELIST_LBL_ZONE_STATUS_0", 255, 128, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    // The label is made from the dictionary alone, without a panel, and "status" is the only key
    // it needs here.
    auto* zone = cocos2d::CCDictionary::create();
    zone->setObject(cocos2d::CCString::create(c.status), "status");
    cocos2d::CCLabelTTF* label = CGameUI_Shell_ZoneList::CreateStatusLabel(zone);
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->getString(), c.key);
    EXPECT_EQ(label->getColor().r, c.r);
    EXPECT_EQ(label->getColor().g, c.g);
    EXPECT_EQ(label->getColor().b, c.b);
  }
}

TEST_F(ZonePanelsTest, TappedRowBecomesTheChosenZoneAlone) {
  CGameUI_Shell_ZoneList* list = ShowList();
  TapNode(list->ListViewOf(102)->cellAtRow(3));
  EXPECT_EQ(Chosen(), "102/4");
  EXPECT_EQ(g_AccountInfo.m_strZoneName, "zone 4");
  // Both addresses come from the tapped zone's own record. Choose never wrote them, so finding
  // zone 4's here shows that the tap copied them.
  EXPECT_EQ(g_AccountInfo.m_strGameServerUrl, "http://g4.test");
  EXPECT_EQ(g_AccountInfo.m_strRoomServerUrl, "r4.test:5000");
  EXPECT_EQ(ShownPickers(list), std::vector<std::string>{"102:3"});
  // -1 means that no row is selected. List 101 had its row 0 selected on opening, and a tap in
  // another list has to clear that.
  EXPECT_EQ(list->SelectedRowOf(101), -1);
  // The cursor stays where the keys left it.
  EXPECT_EQ(list->GetCursorList(), 101);
  EXPECT_EQ(list->GetCursorRow(), 0);

  // Zone 1 is also row 0 of list 102, but the choice records the list that was tapped, and the
  // picker leaves "102:3".
  TapNode(list->ListViewOf(100)->cellAtRow(0));
  EXPECT_EQ(Chosen(), "100/1");
  EXPECT_EQ(g_AccountInfo.m_strGameServerUrl, "http://g1.test");
  EXPECT_EQ(ShownPickers(list), std::vector<std::string>{"100:0"});
}

TEST_F(ZonePanelsTest, ControllerKeysMoveTheCursorThroughListsAndRows) {
  // Starting in list 100 makes the first three steps one full round to the right.
  Choose("1", SAccountInfo::kZoneListTop);
  CGameUI_Shell_ZoneList* list = ShowList();
  // What one key press must leave behind: the choice as Chosen() writes it and the only picker as
  // ShownPickers() writes it. Each step goes on from the one before, so their order matters.
  struct Step {
    int key;
    const char* chosen;
    const char* picker;
  } steps[] = {
      {9000, "101/3", "101:0"}, {9000, "102/1", "102:0"}, {9000, "100/1", "100:0"},  // right: 100 -> 101 -> 102 -> 100
      {9006, "100/4", "100:1"}, {9006, "100/4", "100:1"},                            // down stays on the last row
      {9002, "100/1", "100:0"}, {9002, "100/1", "100:0"},                            // up stays on row 0
      {9004, "102/1", "102:0"}, {9004, "101/3", "101:0"}, {9004, "100/1", "100:0"},  // left: back round
      {9000, "101/3", "101:0"}, {9006, "101/2", "101:1"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(std::to_string(step.key) + " -> " + step.chosen);
    KeyDown(step.key);
    Frame(1.0 / 60);
    EXPECT_EQ(Chosen(), step.chosen);
    EXPECT_EQ(ShownPickers(list), std::vector<std::string>{step.picker});
  }
  // One sound for each press, including the two that move nowhere: the second down on the last row
  // and the second up on row 0.
  EXPECT_EQ(m_kit->sounds.size(), std::size(steps));
}

TEST_F(ZonePanelsTest, DownOnAnEmptyListSelectsNothingAndKeepsTheZone) {
  g_AccountInfo.m_vecZoneHistory.clear();
  Choose("2", SAccountInfo::kZoneListAll);
  CGameUI_Shell_ZoneList* list = ShowList();
  KeyDown(9004);  // 102 -> 101, which is empty
  Frame(1.0 / 60);
  // The cursor does enter the empty list, but there is no row to choose, so the record keeps zone
  // 2 from list 102.
  EXPECT_EQ(list->GetCursorList(), 101);
  EXPECT_EQ(Chosen(), "102/2");
  KeyDown(9006);
  Frame(1.0 / 60);
  EXPECT_EQ(Chosen(), "102/2");
  // Leaving list 102 cleared its selection and list 101 has none to give, so no row is marked
  // although the record still names a zone.
  EXPECT_TRUE(ShownPickers(list).empty());
  for (int id : {100, 101, 102}) EXPECT_EQ(list->SelectedRowOf(id), -1);
}

// Past the rows a list shows, the cursor's row is brought into view and chosen.
TEST_F(ZonePanelsTest, CursorBeyondTheShownRowsScrollsThemAndChooses) {
  std::vector<SZone> many;
  std::vector<std::string> ids;
  for (int i = 1; i <= 12; ++i) ids.push_back(std::to_string(i));
  // The entries point into the strings in ids, so ids is filled first and left alone afterwards;
  // adding to it now could move the strings and leave the pointers dangling.
  for (const std::string& id : ids) many.push_back({id.c_str(), "0", "1", "0"});
  SetZones(many);
  Choose("1", SAccountInfo::kZoneListAll);
  CGameUI_Shell_ZoneList* list = ShowList();
  ASSERT_EQ(list->ListViewOf(102)->cellAtRow(10), nullptr) << "eight rows fit";
  // Twelve zones are rows 0 to 11, so eleven presses from row 0 end on row 11, zone 12. No frame
  // runs between them: the cursor must not depend on rows being drawn.
  for (int i = 0; i < 11; ++i) KeyDown(9006);
  Frame(1.0 / 60);
  EXPECT_EQ(Chosen(), "102/12");
  EXPECT_EQ(ShownPickers(list), std::vector<std::string>{"102:11"});
}

TEST_F(ZonePanelsTest, SelectorShowsTheChosenZoneWithItsStatusAndMark) {
  Choose("1", SAccountInfo::kZoneListTop);
  CGameUI_Shell_ZoneSelector* selector = ShowSelector();
  EXPECT_EQ(g_nCurShellPanel, 0);
  cocos2d::CCNode* content = selector->GetContentLayer();
  EXPECT_EQ(Labels(content), (std::vector<std::string>{"GAMEUI_SHELL_MORMALLOGIN_LBL_SERVER",
                                                       "GAMEUI_SHELL_ZONELIST_LBL_ZONE_STATUS_1", "zone 1",
                                                       "GAMEUI_SHELL_ZONELIST_LBL_ZONE_NEW"}));
  // On one line, left to right, 10 apart (before the scale).
  const float s = GetUIScale();
  cocos2d::CCLabelTTF* status = LabelWith(content, "GAMEUI_SHELL_ZONELIST_LBL_ZONE_STATUS_1");
  cocos2d::CCLabelTTF* name = LabelWith(content, "zone 1");
  // boundingBox() is in the parent's coordinates with the label's scale already applied, so the
  // gap of 10 has to be scaled too. The name's position is its left edge.
  EXPECT_FLOAT_EQ(name->getPositionX(), status->boundingBox().getMaxX() + 10 * s);
  EXPECT_FLOAT_EQ(name->getPositionY(), status->getPositionY());
  ASSERT_NE(selector->GetConfirmButton(), nullptr);
  ASSERT_NE(selector->GetReturnButton(), nullptr);

  // A chosen zone the list no longer holds: its name alone.
  Choose("7", SAccountInfo::kZoneListAll);
  selector->ConcealPanel();
  selector->RevealPanel();
  EXPECT_EQ(Labels(selector->GetContentLayer()),
            (std::vector<std::string>{"GAMEUI_SHELL_MORMALLOGIN_LBL_SERVER", "zone 7"}));
}

TEST_F(ZonePanelsTest, ZoneListOpenedFromTheSelectorReturnsToItRebuilt) {
  CGameUI_Shell_ZoneSelector* selector = ShowSelector();
  KeyDown(9021);  // Y: the zone list
  Frame(1.0 / 60);
  EXPECT_EQ(g_nCurShellPanel, 1);
  // The list is opened over the selector's own parent and added after it, so it is the last child.
  auto* list = dynamic_cast<CGameUI_Shell_ZoneList*>(m_menu->getChildren()->lastObject());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetReturnTarget(), selector);
  EXPECT_FALSE(selector->GetContentLayer()->isVisible());
  EXPECT_EQ(selector->GetContentLayer()->getChildrenCount(), 0u);

  TapNode(list->ListViewOf(102)->cellAtRow(1));
  EXPECT_EQ(Chosen(), "102/2");
  // The list's confirm button, tapped: the selector again, showing zone 2.
  TapNode(list->GetConfirmButton());
  Frame(1.0 / 60);
  EXPECT_EQ(g_nCurShellPanel, 0);
  EXPECT_TRUE(selector->GetContentLayer()->isVisible());
  EXPECT_NE(LabelWith(selector->GetContentLayer(), "zone 2"), nullptr);
  // Zone 3 was the choice when the selector was first built. Its absence shows that the labels
  // were built anew and not added to the old ones.
  EXPECT_EQ(LabelWith(selector->GetContentLayer(), "zone 3"), nullptr);
  EXPECT_EQ(list->getParent(), m_menu) << "the list stays, hidden";
  EXPECT_FALSE(list->GetContentLayer()->isVisible());

  // Keys reach the selector now: Y opens a new list over the same parent.
  KeyDown(9021);
  Frame(1.0 / 60);
  auto* again = dynamic_cast<CGameUI_Shell_ZoneList*>(m_menu->getChildren()->lastObject());
  ASSERT_NE(again, nullptr);
  // The first list is still a child of the menu and so still alive; a different pointer therefore
  // means a new panel.
  EXPECT_NE(again, list);
  EXPECT_EQ(again->GetCursorList(), 102);
  EXPECT_EQ(ShownPickers(again), std::vector<std::string>{"102:1"});
}

TEST_F(ZonePanelsTest, SelectorLoginSendsTheCoverToServerEntryAndReturnGivesItsControlsBack) {
  cocos2d::CCScene* scene = CGameUI_Scene_Cover::scene();
  // The director changes scenes at the start of a later frame, so the cover is not running until
  // Run has passed some.
  cocos2d::CCDirector::sharedDirector()->replaceScene(scene);
  Run(0.1);
  auto* cover = dynamic_cast<CGameUI_Scene_Cover*>(scene->getChildByTag(CGameUI_Scene_Cover::kNodeTag));
  ASSERT_NE(cover, nullptr);
  cover->HideCoverControls();
  // The login button tapped, then the A key; read before the cover's next
  // frame runs server entry.
  for (bool tap : {true, false}) {
    SCOPED_TRACE(tap ? "tapped" : "A");
    // Set again in each pass, or the second would find the state the first one left and pass
    // without its key doing anything.
    cover->SetCoverState(ENUM_COVER_STATE_BUSY);
    CGameUI_Shell_ZoneSelector* selector = CGameUI_Shell_ZoneSelector::create();
    selector->ShowPanel(cover, nullptr, true);
    Frame(1.0 / 60);
    // Login takes the selector off the cover, which may drop the last reference. This one keeps it
    // alive for the getParent() check and is given back at the end of the pass.
    selector->retain();
    if (tap) {
      TapNode(selector->GetConfirmButton());
    } else {
      KeyDown(9010);
    }
    EXPECT_EQ(cover->GetCoverState(), ENUM_COVER_STATE_SERVER_ENTER);
    EXPECT_EQ(selector->getParent(), nullptr);
    selector->release();
  }
  // Takes back the server entry the last pass asked for, before the frames below could run it.
  cover->SetCoverState(ENUM_COVER_STATE_BUSY);
  CGameUI_Shell_ZoneSelector* selector = CGameUI_Shell_ZoneSelector::create();
  selector->ShowPanel(cover, nullptr, true);
  Frame(1.0 / 60);
  KeyDown(9011);
  Frame(1.0 / 60);
  EXPECT_TRUE(cover->AreControlsShown());
  // Nothing holds the selector this time, so it may already be gone: its pointer is only compared
  // with the children, never followed.
  EXPECT_FALSE(cover->getChildren()->containsObject(selector));
}

TEST_F(ZonePanelsTest, KeysOfAnotherPanelsMarkAreNotTaken) {
  CGameUI_Shell_ZoneList* list = ShowList();
  // The list set its mark to 1 when shown. With 7 in place the right key must do nothing; taken,
  // it would have moved the cursor to 102, chosen "102/1" and played a sound.
  g_nCurShellPanel = 7;
  KeyDown(9000);
  Frame(1.0 / 60);
  EXPECT_EQ(list->GetCursorList(), 101);
  EXPECT_EQ(Chosen(), "101/3");
  EXPECT_TRUE(m_kit->sounds.empty());
}

}  // namespace zone_panels_test
