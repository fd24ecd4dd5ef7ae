#pragma once
// The campaign lobby's chapter pages: which level of each group of a chapter
// the player sees, whether he may enter it, and the page's cell with its
// background, title and level icons. A page is rebuilt from the tables and
// the player record each time; only the lobby's remembered selection
// survives. Main thread only.
#include <array>
#include <cstdint>
#include <vector>

#include "GameSystem/src/tables/levels/SLevelGroupDesc.h"
#include "cocos2d/core/CCSize.h"
#include "cocos2d/extensions/CCInvocation.h"

namespace cocos2d {
class CCNode;
class CCObject;
}  // namespace cocos2d

class CLevelIcon;
class CTableMng;
class ICampaignPageHost;
class ILevelQueryHost;

// The lobby's selection as a page build sees it.
struct SCampaignSelection {
  // The remembered choice; -1 none.
  int32_t m_nLastPage = -1;
  int32_t m_nLastGroup = -1;
  // First build of the list, or a chapter change by keys.
  bool m_bBuildingPicker = false;
  // The lobby's selected page and group; -1 none.
  int32_t m_nSelectedPage = -1;
  int32_t m_nSelectedGroup = -1;
};

// What a page build selected.
struct SCampaignPageResult {
  // The icon of the remembered choice; null when not on this page.
  CLevelIcon* m_pRememberedIcon = nullptr;
  // Tag of the icon marked selected; -1 none.
  int32_t m_nSelectedTag = -1;
};

class CCampaignPageBuilder {
 public:
  static constexpr int kPageCount = 3;
  // Icon tags run from here, one per icon of a page.
  static constexpr int kFirstIconTag = 5000;
  // Column 7 of "LevelGroup.txt": its levels are opened by the server.
  static constexpr int32_t kInstanceGroupType = 3;

  // Icons report touch-up-inside to action on target. The tables, query
  // host and lobby host outlive the builder.
  CCampaignPageBuilder(const CTableMng* tables, const ILevelQueryHost* levels, cocos2d::CCObject* target,
                       cocos2d::extension::SEL_CCControlHandler action, ICampaignPageHost* host);
  // Lets go of the icons it keeps.
  ~CCampaignPageBuilder();
  CCampaignPageBuilder(const CCampaignPageBuilder&) = delete;
  CCampaignPageBuilder& operator=(const CCampaignPageBuilder&) = delete;

  // Empties the cell and fills it with page 0..2 (others build nothing).
  SCampaignPageResult BuildChapterPage(cocos2d::CCNode* cell, const cocos2d::CCSize& cellSize, int page,
                                       const SCampaignSelection& selection);

  // The level is in my record's passed list.
  bool IsLevelPassed(int32_t levelId) const;
  // Passed, or its prerequisite passed; without strict also any level
  // without prerequisite.
  bool IsLevelOpen(int32_t levelId, int strict) const;
  // The highest page holding a strictly open level; 0 when none does.
  int FindOpeningPage() const;
  // The level the group shows: its first not passed, its last when all are;
  // -1 when none of its levels is open (not strictly). *shownIndex gets its
  // place in the group.
  int32_t ChooseShownLevel(const SLevelGroupDesc& group, int* shownIndex) const;

  // The icons of the page's last build, in creation order; kept alive
  // until the page is built again, even when its cell lets them go.
  const std::vector<CLevelIcon*>& GetPageIcons(int page) const;
  // The groups of the page built last.
  const std::vector<SLevelGroupDesc>& GetLevelGroups() const { return m_vecLevelGroups; }
  bool IsIconSelectReady() const { return m_bIconSelectReady; }

 private:
  // The group's icon added to the cell, or null when the group shows none.
  CLevelIcon* AddGroupIcon(cocos2d::CCNode* cell, const cocos2d::CCSize& cellSize, int page, int groupIndex);
  bool IsInstanceOpen(int32_t levelId) const;
  int32_t ShownLevelAmong(const SLevelGroupDesc& group, int* shownIndex) const;
  bool IsPassed(int32_t levelId) const;
  bool IsOpenAmong(int32_t levelId, int strict) const;
  void RefreshPassedLevels() const;
  void ReleasePageIcons(int page);

  const CTableMng* m_pTables;
  const ILevelQueryHost* m_pLevels;
  cocos2d::CCObject* m_pTarget;
  cocos2d::extension::SEL_CCControlHandler m_pAction;
  ICampaignPageHost* m_pHost;
  std::array<std::vector<CLevelIcon*>, kPageCount> m_vecPageIcons;
  std::vector<SLevelGroupDesc> m_vecLevelGroups;
  // My record's passed levels, read once per question or page.
  mutable std::vector<int32_t> m_PassedLevels;
  bool m_bIconSelectReady = true;
};
