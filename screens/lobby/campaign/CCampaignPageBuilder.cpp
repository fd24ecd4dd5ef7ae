/*
 * Fills a campaign chapter's table cell with its background, title and an icon for each level
 * group that has something to play. BuildChapterPage lists the groups, AddGroupIcon picks a
 * group's level and fills its icon, and the selection passed in decides which icon is marked. The
 * open and passed tests work on a shared snapshot of passed levels, which the public queries and
 * each page build refresh before using the private helpers. Icons are retained per page, while the
 * group list holds only the page built last.
 */
#include "screens/lobby/campaign/CCampaignPageBuilder.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/functions/LocalisedText.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/IconTableReaders.h"
#include "GameSystem/src/tables/levels/ILevelQueryHost.h"
#include "GameSystem/src/tables/levels/LevelGroupTableReaders.h"
#include "GameSystem/src/tables/levels/LevelQueries.h"
#include "GameSystem/src/tables/levels/LevelTableReaders.h"
#include "cocos2d/core/ccMacros.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/lobby/campaign/CLevelIcon.h"
#include "screens/lobby/campaign/ICampaignPageHost.h"

using namespace cocos2d;

namespace {

constexpr int kTextZ = 10;
constexpr float kTitleHigh = 40;
constexpr int kTitleFont = 4;
// "LevelTable.txt": the level that opens this one (-1 none).
constexpr int kPrerequisiteColumn = 12;

const char* const kPageTitleKeys[CCampaignPageBuilder::kPageCount] = {
    "GAME_UI_LOBBY_CAMPAIGN_TITLE_1", "GAME_UI_LOBBY_CAMPAIGN_TITLE_2", "GAME_UI_LOBBY_CAMPAIGN_TITLE_3"};
// Page 0 is always there: its label stays blank.
const char* const kPageLockedKeys[CCampaignPageBuilder::kPageCount] = {
    nullptr, "GAME_UI_LOBBY_CAMPAIGN_UNLOCK2", "GAME_UI_LOBBY_CAMPAIGN_UNLOCK3"};
// Indexed by a group's m_nValueC, so the order of the keys matters.
const char* const kGroupTypeKeys[] = {
    "GAME_UI_LOBBY_CAMPAIGN_LEVEL_TYPE_M", "GAME_UI_LOBBY_CAMPAIGN_LEVEL_TYPE_C",
    "GAME_UI_LOBBY_CAMPAIGN_LEVEL_TYPE_R", "GAME_UI_LOBBY_CAMPAIGN_LEVEL_TYPE_E"};
constexpr int kGroupTypeCount = static_cast<int>(sizeof kGroupTypeKeys / sizeof kGroupTypeKeys[0]);

// A type outside the table gives an empty text instead of reading past its end.
std::string GroupTypeText(int32_t type) {
  if (type < 0 || type >= kGroupTypeCount) return std::string();
  return GetUITextByKey(kGroupTypeKeys[type]);
}

std::string LevelText(int32_t textId) {
  std::string text;
  GetStringText(textId, 0, &text, CLevelIcon::kMaxTextBytes);
  return text;
}

// One award at most is shown, and m_nColumn24 wins: with 100 there and 5 in m_nColumn25 the icon
// gets the coin picture and "100". With neither above zero the icon's award fields are left as
// they were.
void FillAward(const SLevelInfoDesc& level, CLevelIcon* icon) {
  const char* picture = nullptr;
  int32_t amount = 0;
  if (level.m_nColumn24 >= 1) {
    picture = "GameUI_icon_coin.png";
    amount = level.m_nColumn24;
  } else if (level.m_nColumn25 > 0) {
    picture = "GameUI_icon_pop.png";
    amount = level.m_nColumn25;
  }
  if (picture == nullptr) return;
  icon->m_strAwardLabel = CLevelIcon::BoundedText(GetUITextByKey("GAME_UI_LOBBY_CAMPAIGN_LAB_AWARD").c_str());
  icon->m_strAwardValue = std::to_string(amount);
  icon->m_strAwardIcon = picture;
}

// The cell owns the label; the returned pointer is for placing it and lasts as long as the cell
// keeps its child.
CCLabelTTF* AddPageLabel(CCNode* cell, const char* text, const CCSize& size, int vAlignment) {
  CCLabelTTF* label = CCLabelTTF::create(text, size, kCCTextAlignmentCenter, vAlignment, GetUIFontName(kTitleFont),
                                         GetUIFontSize(kTitleFont));
  cell->addChild(label, kTextZ);
  return label;
}

}  // namespace

CCampaignPageBuilder::CCampaignPageBuilder(const CTableMng* tables, const ILevelQueryHost* levels, CCObject* target,
                                           extension::SEL_CCControlHandler action, ICampaignPageHost* host)
    : m_pTables(tables), m_pLevels(levels), m_pTarget(target), m_pAction(action), m_pHost(host) {}

// Gives back the references taken in AddGroupIcon; icons still in a cell live on with that cell.
CCampaignPageBuilder::~CCampaignPageBuilder() {
  for (int page = 0; page < kPageCount; ++page) ReleasePageIcons(page);
}

// The page must already be in range, as it is used as an index unchecked. Clearing the list after
// the releases keeps a second call from releasing the same icons again.
void CCampaignPageBuilder::ReleasePageIcons(int page) {
  for (CLevelIcon* icon : m_vecPageIcons[static_cast<size_t>(page)]) icon->release();
  m_vecPageIcons[static_cast<size_t>(page)].clear();
}

// An out of range page yields a shared empty list. The reference for a valid page shows new
// contents after that page is rebuilt, so icons copied from it need their own retain to be kept.
const std::vector<CLevelIcon*>& CCampaignPageBuilder::GetPageIcons(int page) const {
  static const std::vector<CLevelIcon*> kNone;
  return page >= 0 && page < kPageCount ? m_vecPageIcons[static_cast<size_t>(page)] : kNone;
}

// Cleared first, so without a store or record the snapshot is empty and no level counts as passed.
void CCampaignPageBuilder::RefreshPassedLevels() const {
  m_PassedLevels.clear();
  const CWebSaveSystem* store = GetWebSaveSystem();
  const SWebSavePlayerData* mine = store != nullptr ? store->GetMyPlayerDataPtr() : nullptr;
  if (mine != nullptr) mine->GetPassedLevelIds(&m_PassedLevels);
}

// Searches the snapshot only; the caller must have refreshed it.
bool CCampaignPageBuilder::IsPassed(int32_t levelId) const {
  return std::find(m_PassedLevels.begin(), m_PassedLevels.end(), levelId) != m_PassedLevels.end();
}

// A level is open when it or its prerequisite is passed. With strict other than 1, a level without
// a prerequisite is open too. So a level with prerequisite 11 opens in both modes once 11 is
// passed, while one with -1 is open at strict 0 but at strict 1 only after being passed itself.
bool CCampaignPageBuilder::IsOpenAmong(int32_t levelId, int strict) const {
  // Only the prerequisite column, read as the level row reader reads it; a
  // level without a row has none.
  const uint32_t key = static_cast<uint32_t>(levelId);
  // Column 0 holds the level's own id, so a match proves that the row exists.
  const bool hasRow = levelId >= 0 && m_pTables != nullptr &&
                      m_pTables->GetIntByKey(kLevelTableName, 0, key, 0) == levelId;
  const int32_t prerequisite = hasRow ? m_pTables->GetIntByKey(kLevelTableName, 0, key, kPrerequisiteColumn) : -1;
  if (strict != 1 && prerequisite == -1) return true;
  return IsPassed(levelId) || IsPassed(prerequisite);
}

bool CCampaignPageBuilder::IsLevelPassed(int32_t levelId) const {
  RefreshPassedLevels();
  return IsPassed(levelId);
}

bool CCampaignPageBuilder::IsLevelOpen(int32_t levelId, int strict) const {
  RefreshPassedLevels();
  return IsOpenAmong(levelId, strict);
}

// Searches from the last page down, so the furthest chapter with progress wins and page 0 is the
// fallback. Strict mode matters here: otherwise a level without a prerequisite would make its
// chapter count as reached for a new player. Chapters are numbered from 1, hence page + 1.
int CCampaignPageBuilder::FindOpeningPage() const {
  RefreshPassedLevels();
  std::vector<SLevelGroupDesc> groups;
  for (int page = kPageCount - 1; page > 0; --page) {
    groups.clear();
    ListLevelGroups(m_pTables, *m_pLevels, page + 1, &groups);
    for (const SLevelGroupDesc& group : groups) {
      for (int32_t levelId : group.m_LevelIds) {
        if (IsOpenAmong(levelId, 1)) return page;
      }
    }
  }
  return 0;
}

int32_t CCampaignPageBuilder::ChooseShownLevel(const SLevelGroupDesc& group, int* shownIndex) const {
  RefreshPassedLevels();
  return ShownLevelAmong(group, shownIndex);
}

// The number of passed levels serves as the index, which gives the next one to play when they are
// passed in list order. Of three levels, one passed gives index 1; all three passed give min(3, 2)
// = 2, so the last stays on show. With no open level the result is -1 and shownIndex is not
// written.
int32_t CCampaignPageBuilder::ShownLevelAmong(const SLevelGroupDesc& group, int* shownIndex) const {
  const int count = static_cast<int>(group.m_LevelIds.size());
  int passed = 0;
  bool open = false;
  for (int32_t levelId : group.m_LevelIds) {
    if (IsPassed(levelId)) ++passed;
    open = open || IsOpenAmong(levelId, 0);
  }
  if (!open || count == 0) return -1;
  const int shown = std::min(passed, count - 1);
  if (shownIndex != nullptr) *shownIndex = shown;
  return group.m_LevelIds[static_cast<size_t>(shown)];
}

// An instance level is open only with a flag of 1 under its id; no store, no entry or another
// value keeps it closed.
bool CCampaignPageBuilder::IsInstanceOpen(int32_t levelId) const {
  const CWebSaveSystem* store = GetWebSaveSystem();
  if (store == nullptr) return false;
  const auto found = store->GetItemFlags().find(levelId);
  return found != store->GetItemFlags().end() && found->second == 1;
}

// Needs m_vecLevelGroups filled and the snapshot refreshed, which BuildChapterPage does before its
// loop. Null means that the group gets no icon: no level is open, an instance is closed, the level
// is not available to this player, or the icon could not be created.
CLevelIcon* CCampaignPageBuilder::AddGroupIcon(CCNode* cell, const CCSize& cellSize, int page, int groupIndex) {
  const SLevelGroupDesc& group = m_vecLevelGroups[static_cast<size_t>(groupIndex)];
  const int count = static_cast<int>(group.m_LevelIds.size());
  int shown = 0;
  const int32_t levelId = ShownLevelAmong(group, &shown);
  if (levelId < 0) return nullptr;
  if (group.m_nValueC == kInstanceGroupType && !IsInstanceOpen(levelId)) return nullptr;

  SLevelInfoDesc level;
  FillLevelInfoDesc(m_pTables, levelId, &level);
  if (level.m_nRequiredDataVersion <= 0 || GetLevelClientValueForMe(*m_pLevels, level) == 0) return nullptr;
  char picture[CLevelIcon::kMaxTextBytes + 1] = {};
  // A missing picture is only logged; the icon is still created.
  if (MakeIconFilename(m_pTables, picture, sizeof picture, level.m_nIconId) < 0) {
    CCLOG("Campaign level %d: no picture for icon %d", levelId, level.m_nIconId);
  }
  const CWebSaveSystem* store = GetWebSaveSystem();
  const SWebSavePlayerData* mine = store != nullptr ? store->GetMyOnlinePlayerDataPtr() : nullptr;
  // No record means the level has no result yet: CreateIcon is told so and the grade below becomes
  // 0.
  const SLevelRecord* result = mine != nullptr ? mine->GetLevelRecord(levelId) : nullptr;

  const std::string typeText = GroupTypeText(group.m_nValueC);
  CLevelIcon* icon = CLevelIcon::CreateIcon(picture, typeText.c_str(), result == nullptr, m_pTarget, m_pAction);
  if (icon == nullptr) return nullptr;
  // Counts the icons made so far, not the groups, so it must be read before the push below. If
  // group 1 of 0, 1, 2 is skipped, groups 0 and 2 get kFirstIconTag and kFirstIconTag + 1; use
  // m_nGroup to get back to the group.
  icon->setTag(kFirstIconTag + static_cast<int>(m_vecPageIcons[static_cast<size_t>(page)].size()));
  icon->setAnchorPoint(CCPoint(0.5f, 0.5f));
  // The group's position is a fraction of the cell: 0.25 in a cell 960 wide puts the centre at
  // 240.
  icon->setPosition(CCPoint(group.m_fValue5 * cellSize.width, group.m_fValue6 * cellSize.height));
  cell->addChild(icon);
  // Keeps the icon valid in the page's list even after the cell drops its children;
  // ReleasePageIcons gives this reference back.
  icon->retain();
  m_vecPageIcons[static_cast<size_t>(page)].push_back(icon);

  icon->m_nPage = page;
  icon->m_nGroup = groupIndex;
  icon->m_nLevelId = levelId;
  icon->m_nWeaponLimit = level.m_nWeaponRestriction;
  icon->m_nNeedPlayerLevel = level.m_nRequiredExp;
  icon->m_nAppraise = result != nullptr ? result->m_nGrade : 0;
  icon->m_strIconFile = picture;
  icon->m_strTypeText = CLevelIcon::BoundedText(typeText.c_str());
  FillAward(level, icon);
  icon->m_strName = LevelText(level.m_nNameTextId);
  icon->m_strDesc = LevelText(level.m_nDescTextId);
  // Counts from 1: with one of three levels passed, index 1 reads "2/3", and with all passed it
  // stays at "3/3".
  icon->m_strProgress = std::to_string(shown + 1) + "/" + std::to_string(count);
  return icon;
}

// A null cell or a page out of range returns a default result and changes nothing. Otherwise the
// page is rebuilt from scratch, so icon pointers from its previous build must not be used
// afterwards without a retain.
SCampaignPageResult CCampaignPageBuilder::BuildChapterPage(CCNode* cell, const CCSize& cellSize, int page,
                                                           const SCampaignSelection& selection) {
  SCampaignPageResult result;
  if (cell == nullptr || page < 0 || page >= kPageCount) return result;
  ReleasePageIcons(page);
  // The cell may still carry an earlier page; without this the new icons would be drawn over the
  // old ones.
  cell->removeAllChildrenWithCleanup(true);

  char background[64];
  std::snprintf(background, sizeof background, "GameUI_bg_lobby_campaign_%d.png", page);
  const CCPoint centre(cellSize.width / 2, cellSize.height / 2);
  PlaceUIPicture(cell, "bg", background, cellSize, CCPoint(0.5f, 0.5f), centre, 0);
  CCLabelTTF* title = AddPageLabel(cell, GetUITextByKey(kPageTitleKeys[page]).c_str(),
                                   CCSize(cellSize.width, kTitleHigh), kCCVerticalTextAlignmentCenter);
  title->setAnchorPoint(CCPoint(0.5f, 1));
  title->setPosition(CCPoint(cellSize.width / 2, cellSize.height - 10));

  // Replaces the groups of whichever page was built before, so m_nGroup of another page's icon
  // does not index this list any more.
  m_vecLevelGroups.clear();
  ListLevelGroups(m_pTables, *m_pLevels, page + 1, &m_vecLevelGroups);
  // Page 1 needs an installed data version of at least 2 and page 2 at least 3; page 0 needs none.
  const bool available = page == 0 || m_pLevels->GetInstalledLevelDataVersion() > page;
  if (available) {
    // Stays false while icons are made and selected, and is raised after the loop. An unavailable
    // page leaves it untouched.
    m_bIconSelectReady = false;
    // Read once for the whole page, as the helpers called for each group do not refresh it
    // themselves.
    RefreshPassedLevels();
    const bool remembered = selection.m_nLastPage != -1 && selection.m_nLastGroup != -1;
    for (int gi = 0; gi < static_cast<int>(m_vecLevelGroups.size()); ++gi) {
      CLevelIcon* icon = AddGroupIcon(cell, cellSize, page, gi);
      if (icon == nullptr) continue;
      const bool firstKind = m_vecLevelGroups[static_cast<size_t>(gi)].m_nValueC == 0;
      // A remembered selection overrides the other two cases: only the icon matching both page and
      // group is marked, and the host is not told.
      if (remembered) {
        if (page != selection.m_nLastPage || gi != selection.m_nLastGroup) continue;
        result.m_pRememberedIcon = icon;
        icon->SetSelected(true);
        result.m_nSelectedTag = icon->getTag();
      } else if (selection.m_bBuildingPicker) {
        if (firstKind && m_pHost != nullptr) m_pHost->SelectIconQuietly(icon);
      } else if (page == selection.m_nSelectedPage && gi == selection.m_nSelectedGroup) {
        icon->SetSelected(true);
        result.m_nSelectedTag = icon->getTag();
        if (firstKind && m_pHost != nullptr) m_pHost->SelectIconQuietly(icon);
      }
    }
    m_bIconSelectReady = true;
  }
  // An available page that ended up without icons gets the same text as a page whose data is not
  // installed.
  if (!available || m_vecPageIcons[static_cast<size_t>(page)].empty()) {
    const char* key = kPageLockedKeys[page];
    const std::string text = key != nullptr ? GetUITextByKey(key) : std::string(" ");
    CCLabelTTF* label = AddPageLabel(cell, text.c_str(), CCSize(cellSize.width, kTitleHigh),
                                     kCCVerticalTextAlignmentCenter);
    label->setPosition(centre);
  }
  return result;
}
