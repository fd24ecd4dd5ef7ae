// The campaign lobby's chapter pages built into a cell on the real director:
// which level each group shows, which groups and pages stay closed, the
// badge read back from GL, the opening page and the selection on build.
#include <set>
#include <string>
#include <vector>

#include "cocos2d/core/CCArray.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "tests/screens/lobby/CampaignPageFixture.h"

namespace campaign_test {

namespace {

// The texts of the cell's own labels (title and unlock text).
std::vector<std::string> CellTexts(cocos2d::CCNode* cell) {
  std::vector<std::string> texts;
  cocos2d::CCObject* child = nullptr;
  // Only the cell's direct children are visited, so a caption nested inside an icon is not
  // collected. That is what lets a count of one text further down mean that the title stands
  // alone.
  CCARRAY_FOREACH(cell->getChildren(), child) {
    if (auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(child)) texts.emplace_back(label->getString());
  }
  return texts;
}

bool Holds(const std::vector<std::string>& texts, const std::string& text) {
  for (const std::string& one : texts) {
    if (one == text) return true;
  }
  return false;
}

}  // namespace

TEST_F(CampaignPageTest, AGroupShowsItsFirstLevelNotPassedAndStaysOnTheLast) {
  // Each level names the one before it as its prerequisite, with -1 for none, so passing 101 opens
  // 102 and passing 102 opens 103.
  LoadLevels({{101, -1}, {102, 101}, {103, 102}});
  LoadGroups({{10, 1, 0.5f, 0.5f, 0, {101, 102, 103}}});
  const struct {
    std::initializer_list<int32_t> passed;
    int32_t shown;
    const char* progress;
    bool isNew;
  } cases[] = {{{}, 101, "1/3", true}, {{101}, 102, "2/3", true}, {{101, 102, 103}, 103, "3/3", false}};
  for (const auto& c : cases) {
    Pass(c.passed);
    Build(0);
    // An ASSERT, because the next line takes element 0: with an empty list, going on would read
    // past its end.
    ASSERT_EQ(Icons(0).size(), 1u) << c.progress;
    const CLevelIcon* icon = Icons(0)[0];
    EXPECT_EQ(icon->m_nLevelId, c.shown);
    EXPECT_EQ(icon->m_strProgress, c.progress);
    EXPECT_EQ(icon->m_nAppraise, c.isNew ? 0 : 3);
    EXPECT_EQ(icon->m_nPage, 0);
    EXPECT_EQ(icon->m_nGroup, 0);
    EXPECT_EQ(icon->m_nNeedPlayerLevel, 3);
    EXPECT_EQ(icon->m_strTypeText, "T");
    EXPECT_EQ(icon->m_strIconFile, "Level_test.png");
  }
}

TEST_F(CampaignPageTest, LockedGroupsAndInstancesTheServerHasNotOpenedShowNothing) {
  // 201 waits for 999, never passed; 301 is an instance.
  LoadLevels({{101, -1}, {201, 999}, {301, -1}});
  LoadGroups({{10, 1, 0.2f, 0.5f, 0, {101}}, {20, 1, 0.5f, 0.5f, 1, {201}}, {30, 1, 0.8f, 0.5f, 3, {301}}});
  const struct {
    bool listed;
    int32_t su;
    std::vector<int32_t> shown;
  } cases[] = {{false, 0, {101}}, {true, 0, {101}}, {true, 1, {101, 301}}};
  for (const auto& c : cases) {
    // The flags outlive a build, so they are cleared before each case; the first case needs 301 to
    // have no entry at all, which differs from an entry holding 0.
    m_Store.ClearItemFlags();
    if (c.listed) m_Store.SetItemFlag(301, c.su);
    Build(0);
    EXPECT_EQ(ShownLevels(0), c.shown) << c.listed << " " << c.su;
  }
  // The group that shows nothing keeps its index for the others.
  EXPECT_EQ(Icons(0)[1]->m_nGroup, 2);
}

TEST_F(CampaignPageTest, ChaptersWithoutTheirLevelDataShowTheirUnlockText) {
  LoadLevels({{101, -1}, {111, -1, 2}, {121, -1, 3}});
  LoadGroups({{10, 1, 0.5f, 0.5f, 0, {101}}, {11, 2, 0.5f, 0.5f, 0, {111}}, {12, 3, 0.5f, 0.5f, 0, {121}}});
  // In these rows page p has its icon once the version reaches p + 1. Version 2, for example,
  // shows 111 on page 1 but still the unlock text on page 2, which gets its icon at version 3.
  const struct {
    int version;
    int page;
    const char* text;  // null: icons, no unlock text
  } cases[] = {{1, 1, "GAME_UI_LOBBY_CAMPAIGN_UNLOCK2"}, {1, 2, "GAME_UI_LOBBY_CAMPAIGN_UNLOCK3"},
               {2, 1, nullptr},
               {2, 2, "GAME_UI_LOBBY_CAMPAIGN_UNLOCK3"},
               {3, 2, nullptr}};
  for (const auto& c : cases) {
    m_Levels.version = c.version;
    Build(c.page);
    const std::vector<std::string> texts = CellTexts(m_pCell);
    // Pages count from 0 while the text keys count from 1, so page 1 carries the title ending in
    // 2. The title is expected whether the page is open or not.
    const std::string title = "GAME_UI_LOBBY_CAMPAIGN_TITLE_" + std::to_string(c.page + 1);
    EXPECT_TRUE(Holds(texts, title)) << c.version << " " << c.page;
    if (c.text != nullptr) {
      EXPECT_TRUE(Holds(texts, c.text)) << c.version << " " << c.page;
      EXPECT_TRUE(Icons(c.page).empty());
    } else {
      // One text in all means the title alone: an unlock text added beside the icons would make it
      // two.
      EXPECT_EQ(texts.size(), 1u) << c.version << " " << c.page;
      EXPECT_EQ(Icons(c.page).size(), 1u);
    }
  }
}

TEST_F(CampaignPageTest, APageWithoutAnOpenGroupShowsABlankOnTheFirstChapter) {
  LoadLevels({{101, 999}});
  LoadGroups({{10, 1, 0.5f, 0.5f, 0, {101}}});
  Build(0);
  EXPECT_TRUE(Icons(0).empty());
  // The label is still there and holds a single space, not one of the chapter unlock texts, so the
  // search is for " " and not for a missing label.
  EXPECT_TRUE(Holds(CellTexts(m_pCell), " "));
}

TEST_F(CampaignPageTest, ALevelWithoutAResultCarriesTheNewBadge) {
  DrawWholeFrames();
  LoadLevels({{101, -1}, {102, -1}});
  LoadGroups({{10, 1, 0.25f, 0.5f, 0, {101}}, {20, 1, 0.75f, 0.5f, 0, {102}}});
  Pass({102});
  Build(0);
  ASSERT_EQ(Icons(0).size(), 2u);
  // The middle of the strip over each picture, clear of the captions.
  auto stripPixel = [this](CLevelIcon* icon) {
    const cocos2d::CCRect box = icon->boundingBox();
    // The 80 is measured in the icon's own units, so it takes both the icon scale and the UI scale
    // to become an offset in the cell. boundingBox is already in the cell's coordinates, and its
    // values go to Pixel unchanged, which relies on the cell starting at the window's bottom left
    // corner.
    const float top = box.origin.y + 80 * CLevelIcon::kIconScale * GetUIScale();
    return Pixel(static_cast<int>(box.origin.x + box.size.width * 0.45f), static_cast<int>(top + 4));
  };
  // Both samples are taken at the same place on their icons. 101 has no result and 102 has been
  // passed, so the differing colours come from the badge.
  const SPixel badge = stripPixel(Icons(0)[0]);
  const SPixel strip = stripPixel(Icons(0)[1]);
  EXPECT_EQ(badge, (SPixel{kNewColour[0], kNewColour[1], kNewColour[2], 255}));
  EXPECT_EQ(strip, (SPixel{kStripColour[0], kStripColour[1], kStripColour[2], 255}));
  // The level picture itself, below the strip.
  const cocos2d::CCRect box = Icons(0)[0]->boundingBox();
  EXPECT_EQ(Pixel(static_cast<int>(box.origin.x + box.size.width / 2), static_cast<int>(box.origin.y + 6)),
            (SPixel{kLevelColour[0], kLevelColour[1], kLevelColour[2], 255}));
}

TEST_F(CampaignPageTest, TheLobbyOpensOnTheHighestPageWithAStrictlyOpenLevel) {
  LoadLevels({{101, -1}, {102, 101}, {111, 102, 2}, {121, 111, 3}});
  LoadGroups({{10, 1, 0.5f, 0.5f, 0, {101, 102}}, {11, 2, 0.5f, 0.5f, 0, {111}}, {12, 3, 0.5f, 0.5f, 0, {121}}});
  const struct {
    std::initializer_list<int32_t> passed;
    int page;
  } cases[] = {{{}, 0}, {{101}, 0}, {{102}, 1}, {{111}, 2}};
  for (const auto& c : cases) {
    Pass(c.passed);
    EXPECT_EQ(m_pBuilder->FindOpeningPage(), c.page);
  }
  // Strictly open needs the level or its prerequisite passed; the loose
  // sense also opens a level without prerequisite.
  EXPECT_TRUE(m_pBuilder->IsLevelOpen(101, 0));
  EXPECT_TRUE(m_pBuilder->IsLevelOpen(101, 1));
  // The second argument chooses the sense: 1 is the strict one and 0 the loose one. An id without
  // a table row is therefore refused with 1 but let through with 0.
  EXPECT_FALSE(m_pBuilder->IsLevelOpen(555, 1));  // no row: no prerequisite
  EXPECT_TRUE(m_pBuilder->IsLevelOpen(555, 0));
}

TEST_F(CampaignPageTest, IconTagsOfAPageAreDistinctAndStableOverRebuilds) {
  std::vector<SLevelSpec> levels;
  std::vector<SGroupRow> groups;
  for (int i = 0; i < 12; ++i) {
    levels.push_back({101 + i, -1});
    // Twelve groups spread from 0.10 to 0.87 of the width, their kinds running 0, 1, 2 in turn, so
    // tags are compared both within a kind and across kinds.
    groups.push_back({10 + i, 1, 0.1f + 0.07f * static_cast<float>(i), 0.5f, i % 3, {101 + i}});
  }
  LoadLevels(levels);
  LoadGroups(groups);
  Build(0);
  std::vector<int> first;
  std::set<int> distinct;
  for (CLevelIcon* icon : Icons(0)) {
    first.push_back(icon->getTag());
    distinct.insert(icon->getTag());
    // getChildByTag returns the first child with the tag, so a tag shared with an earlier child
    // would give back the wrong node here.
    EXPECT_EQ(m_pCell->getChildByTag(icon->getTag()), icon);
  }
  EXPECT_EQ(distinct.size(), 12u);
  Build(0);
  std::vector<int> again;
  for (CLevelIcon* icon : Icons(0)) again.push_back(icon->getTag());
  EXPECT_EQ(again, first);
}

TEST_F(CampaignPageTest, SelectionOnBuild) {
  // The fourth and fifth values return as awards at the end of the test: 101 shows its 40 as
  // coins, 102 has 0 there and so shows its 15 as pop, and 103 leaves both out and gets no award
  // label.
  LoadLevels({{101, -1, 1, 40}, {102, -1, 1, 0, 15}, {103, -1}, {104, -1}});
  LoadGroups({{10, 1, 0.2f, 0.5f, 0, {101}}, {20, 1, 0.4f, 0.5f, 1, {102}}, {30, 1, 0.6f, 0.5f, 0, {103}},
              {40, 1, 0.8f, 0.5f, 2, {104}}});
  auto selectedLevels = [this] {
    std::vector<int32_t> ids;
    for (CLevelIcon* icon : Icons(0)) {
      if (icon->getChildByTag(CLevelIcon::kFrameTag)->isVisible()) ids.push_back(icon->m_nLevelId);
    }
    return ids;
  };

  // First build: each first-kind icon in turn, the last one stays.
  SCampaignSelection building;
  building.m_bBuildingPicker = true;
  SCampaignPageResult result = Build(0, building);
  // Groups 0 and 2 are of the first kind, so the lobby hears of 101 and then 103, and the frame
  // ends up on 103 alone. No earlier choice was given, so no remembered icon comes back.
  EXPECT_EQ(m_pLobby->quiet, (std::vector<int32_t>{101, 103}));
  EXPECT_EQ(selectedLevels(), (std::vector<int32_t>{103}));
  EXPECT_EQ(result.m_pRememberedIcon, nullptr);
  EXPECT_TRUE(m_pBuilder->IsIconSelectReady());

  // A remembered choice is marked only, whatever its kind.
  m_pLobby->quiet.clear();
  m_pLobby->selected = nullptr;
  SCampaignSelection remembered;
  remembered.m_nLastPage = 0;
  remembered.m_nLastGroup = 1;
  remembered.m_bBuildingPicker = true;
  result = Build(0, remembered);
  ASSERT_NE(result.m_pRememberedIcon, nullptr);
  EXPECT_EQ(result.m_pRememberedIcon->m_nLevelId, 102);
  EXPECT_EQ(result.m_nSelectedTag, result.m_pRememberedIcon->getTag());
  EXPECT_TRUE(m_pLobby->quiet.empty());
  EXPECT_EQ(selectedLevels(), (std::vector<int32_t>{102}));

  // Scrolled back to: the lobby's selected group, told again when first-kind.
  SCampaignSelection scrolled;
  scrolled.m_nSelectedPage = 0;
  scrolled.m_nSelectedGroup = 2;
  result = Build(0, scrolled);
  // The list was empty after the previous build, so this single 103 comes from the scrolled build:
  // group 2 is of the first kind.
  EXPECT_EQ(m_pLobby->quiet, (std::vector<int32_t>{103}));
  EXPECT_EQ(result.m_nSelectedTag, Icons(0)[2]->getTag());

  // Awards: coins first, else pop, else none.
  EXPECT_EQ(Icons(0)[0]->m_strAwardValue, "40");
  EXPECT_EQ(Icons(0)[0]->m_strAwardIcon, "GameUI_icon_coin.png");
  EXPECT_EQ(Icons(0)[0]->m_strAwardLabel, "GAME_UI_LOBBY_CAMPAIGN_LAB_AWARD");
  EXPECT_EQ(Icons(0)[1]->m_strAwardValue, "15");
  EXPECT_EQ(Icons(0)[1]->m_strAwardIcon, "GameUI_icon_pop.png");
  EXPECT_TRUE(Icons(0)[2]->m_strAwardLabel.empty());
}

TEST_F(CampaignPageTest, ATapOnAnIconReachesTheLobby) {
  LoadLevels({{101, -1}, {102, -1}});
  LoadGroups({{10, 1, 0.25f, 0.5f, 0, {101}}, {20, 1, 0.75f, 0.5f, 0, {102}}});
  Build(0);
  // The point is the second group's own place, 0.75 across and 0.5 up, so 102 must answer and not
  // 101.
  Tap(0.75f * static_cast<float>(m_wide), 0.5f * static_cast<float>(m_high));
  Run(0.05);
  EXPECT_EQ(m_pLobby->tapped, (std::vector<int32_t>{102}));
}

// The shipped chapters: a new player's road starts at the depot, and the
// vault instance shows while the server entry lists it open.
TEST_F(CampaignPageTest, TheShippedRoadStartsAtTheDepot) {
  CTableMng content;
  ASSERT_EQ(content.LoadAll(ZORVO_CONTENT_DIR "/"), 1);
  // Declared after the table it points to, so it is destroyed first. The cell, the level host and
  // the lobby are the fixture's own.
  CCampaignPageBuilder road(&content, &m_Levels, m_pLobby, cccontrol_selector(CPagesLobbyDouble::OnIconTapped),
                            m_pLobby);
  m_Levels.version = 1;
  for (bool listed : {false, true}) {
    m_Store.ClearItemFlags();
    if (listed) m_Store.SetItemFlag(1019, 1);
    road.BuildChapterPage(m_pCell, CellSize(), 0, SCampaignSelection());
    std::vector<int32_t> shown;
    for (CLevelIcon* icon : road.GetPageIcons(0)) shown.push_back(icon->m_nLevelId);
    const std::vector<int32_t> expected = listed ? std::vector<int32_t>{1007, 1019} : std::vector<int32_t>{1007};
    EXPECT_EQ(shown, expected) << listed;
  }
  // Taken from the last pass of the loop and read before the same cell is built again for page 1
  // below.
  const CLevelIcon* depot = road.GetPageIcons(0)[0];
  EXPECT_EQ(depot->m_strProgress, "1/3");
  EXPECT_EQ(depot->m_strIconFile, "level_depot.jpg");
  EXPECT_EQ(road.FindOpeningPage(), 0);
  road.BuildChapterPage(m_pCell, CellSize(), 1, SCampaignSelection());
  EXPECT_TRUE(Holds(CellTexts(m_pCell), "GAME_UI_LOBBY_CAMPAIGN_UNLOCK2"));
}

}  // namespace campaign_test
