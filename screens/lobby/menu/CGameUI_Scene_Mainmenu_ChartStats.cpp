// CGameUI_Scene_Mainmenu_Chart: the statistics panel in the content layer,
// a level box, the unlock box and three boxes of battle statistics.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/records/save/SWebSaveStatInfo.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/IconTableReaders.h"
#include "GameSystem/src/tables/goods/ItemTableReaders.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "GameSystem/src/tables/progress/RankExpTableReaders.h"
#include "GameSystem/src/tables/weapons/GunRowReaders.h"
#include "cocos2d/scene/CCLayer.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "cocos2d/textures/CCTexture2D.h"
#include "cocos2d/textures/CCTextureCache.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/util/kit/WindowShape.h"
#include "screens/framework/util/labels/RankUtilities.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/framework/widgets/GameUI_progress.h"
#include "screens/lobby/menu/CGameUI_Scene_Mainmenu_Chart.h"

using namespace cocos2d;

namespace {

const ccColor3B kPanelTitleColour = {255, 255, 100};
const ccColor3B kPanelExpColour = {150, 255, 255};
const char* const kNoStatistic = "-";
// Panel width at scale 1 when no preview is shown. BuildStatsPanel centres the panel with a
// literal 280, half of this, so the two must change together.
constexpr float kPanelWidth = 560.0f;
// Vertical distance between two statistic rows at scale 1. It is not reduced on low windows, where
// only the font shrinks.
constexpr float kPanelRowStep = 24.0f;

// Font 0 at the size factor, placed by the anchor.
CCLabelTTF* AddPanelLabel(CCNode* parent, const std::string& text, float factor, const CCPoint& anchor,
                          const CCPoint& position, int z) {
  // The panel owns the label through addChild; the returned pointer is borrowed. It is null when
  // the label could not be made, so callers test it before setting a colour.
  CCLabelTTF* label = CreateUILabel(text.c_str(), 0, GetUIFontSize(0) * factor);
  if (label == nullptr) return nullptr;
  label->setAnchorPoint(anchor);
  label->setPosition(position);
  parent->addChild(label, z);
  return label;
}

// The frame is added beside the labels, not as their parent, so its stretching to the box does not
// distort them. A missing picture only leaves the box without a frame. The tag is not unique: the
// unlock box and the three statistics boxes share kStatsBoxTag, so a lookup by it yields just one
// of them.
void AddBoxFrame(CCNode* panel, const CCRect& box, int tag) {
  CCSprite* frame = CreateUIPicture("frame", "GameUI_frame_iconFrame_0.png");
  if (frame == nullptr) return;
  ScaleNodeToSize(frame, box.size);
  frame->setAnchorPoint(CCPoint(0, 0));
  frame->setPosition(box.origin);
  panel->addChild(frame, 0, tag);
}

// Without a record the text is "-", which keeps "nothing known" apart from a real 0. The value is
// evaluated before the call, so callers guard their own pointers and pass a 0 that is then
// dropped.
std::string CountText(const SWebSaveStatInfo* stats, int32_t value) {
  return stats != nullptr ? std::to_string(value) : std::string(kNoStatistic);
}

// Kills per death in single precision; without a death it is "1.000".
std::string KillDeathText(const SWebSaveStatInfo* stats) {
  // This test must come first, as the block below is reached through the pointer. With a record, 7
  // kills and 2 deaths give "3.500", while 7 kills and no death still give "1.000".
  if (stats == nullptr) return kNoStatistic;
  const SFightStat& versus = stats->m_aBlocks[SWebSaveStatInfo::kMultiFight];
  if (versus.m_nDeaths < 1) return "1.000";
  const float ratio = static_cast<float>(versus.m_nKills) / static_cast<float>(versus.m_nDeaths);
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", static_cast<double>(ratio));
  return text;
}

// Two lines of four. BuildUnlockBox knows only these two lines, so a ninth icon would land exactly
// on the fifth.
constexpr size_t kMaxUnlockIcons = 8;
constexpr int32_t kGunType = 1;
constexpr int32_t kLicenceType = 9;
constexpr int32_t kArmorType = 3;
// The shapes are fitted into the space an icon gets. Armour takes the tall one for its button;
// every other type, and every frame, takes the wide one.
const CCSize kWideIconShape(360, 160);
const CCSize kTallIconShape(240, 180);

// A licence stays when it is the next grade of its kind the player owns
// (grade 1 when none is owned); one that cannot be read goes.
bool IsNextLicence(const SMerchandiseDesc& row, const SWebSavePlayerData& mine) {
  int32_t kind = -1;
  int32_t grade = 1;
  if (GetLicenceMonsterValueOf(RecordTables(), &kind, &grade, row) != kTableOk) return false;
  // A negative level counts as 0, so an unowned kind keeps its grade 1 row. With grade 2 owned
  // only the grade 3 row stays; grades 1, 2 and 4 go.
  const int32_t owned = std::max(0, mine.GetLicenceLevel(kind));
  return (grade == 1 && owned < 1) || owned + 1 == grade;
}

// A gun's picture is in the gun table; every other item's in the item table.
int32_t UnlockIconId(const SMerchandiseDesc& row) {
  return row.m_nType == kGunType ? GetGunIconID(RecordTables(), row.m_nItemId)
                                 : GetItemIconID(RecordTables(), row.m_nItemId);
}

// One line of a statistics box: the key of its caption, a string literal that is not owned, and
// the finished value text.
struct SStatRow {
  const char* nameKey;
  std::string value;
};

}  // namespace

// Looks the panel up by its tag on each call instead of caching it, so there is no pointer to go
// stale. The result is null before the panel is built or without a content layer.
CCLayer* CGameUI_Scene_Mainmenu_Chart::GetStatsPanel() {
  CCLayer* content = GetContentLayer();
  return content != nullptr ? dynamic_cast<CCLayer*>(content->getChildByTag(kStatsPanelTag)) : nullptr;
}

// Splits the panel into four equal rows with gaps of 10 and hands each builder its edges. With s =
// 1 and a content height of 630, the height is 610 and a row 145: level box 465 to 610, unlock box
// 310 to 455, statistics boxes 0 to 300. m_bPreview must be set before this runs, since it decides
// both width and position.
void CGameUI_Scene_Mainmenu_Chart::BuildStatsPanel(float s, const CCSize& content) {
  CCLayer* panel = CCLayer::create();
  if (panel == nullptr) return;
  const float width = m_bPreview ? PreviewPanelWidth(s) : kPanelWidth * s;
  const float height = content.height - 20 * s;
  panel->setContentSize(CCSize(width, height));
  // A CCLayer ignores its anchor when positioned unless told otherwise. With this and the anchor
  // (0, 0), the position below is the panel's bottom left corner.
  panel->ignoreAnchorPointForPosition(false);
  panel->setAnchorPoint(CCPoint(0, 0));
  // Right-aligned beside the preview, else centred.
  panel->setPosition(CCPoint(m_bPreview ? content.width - width - 10 * s : content.width / 2 - 280 * s, 10 * s));
  GetContentLayer()->addChild(panel, 1, kStatsPanelTag);
  // The 30 is the sum of the three gaps of 10 between four rows. The same 10 is repeated in the
  // unlock box's bottom edge and in BuildStatsBoxes, so a new gap has to be changed in all of
  // them.
  const float row = (height - 30 * s) / 4;
  BuildLevelBox(panel, s, width, height, row);
  BuildUnlockBox(panel, s, width, height - 2 * row - 10 * s, row);
  BuildStatsBoxes(panel, s, width, row);
}

// Creates the widgets once and keeps their pointers for RefreshLevelBox, which fills in the
// experience at the end. From the bottom up, the bar takes 4 to 20, the rank name and experience
// start at 20, the level number at 28, and the icon hangs from the top edge.
void CGameUI_Scene_Mainmenu_Chart::BuildLevelBox(CCLayer* panel, float s, float width, float top, float row) {
  const float bottom = top - row;
  AddBoxFrame(panel, CCRect(0, bottom, width, row), kLevelBoxTag);
  if (CCLabelTTF* title = AddPanelLabel(panel, GetUITextByKey("GAME_UI_RANKLIST_LAB_USER_LVL"), 1, CCPoint(0, 1),
                                        CCPoint(10 * s, top - 5 * s), 100)) {
    title->setColor(kPanelTitleColour);
  }
  const CCSize barSize(width - 20 * s, 16 * s);
  m_pExpBar = GameUI_progress::create(CreateUIPicture("components", "GameUI_components_making_progress_bg.png"),
                                      CreateUIPicture("components", "GameUI_components_making_progress_fs.png"),
                                      barSize);
  if (m_pExpBar != nullptr) {
    // The member holds a reference of its own besides the panel's, so the pointer stays valid even
    // if the panel goes first. It needs a matching release.
    m_pExpBar->retain();
    m_pExpBar->setMinimumValue(0);
    m_pExpBar->setMaximumValue(1);
    // The range is 0 to 1 because RefreshLevelBox sets a fraction, not experience points. Without
    // a player record the bar stays at this 0.
    m_pExpBar->setValue(0);
    // The bar is placed by its centre: the anchor (0.5, 0) is applied to the position here.
    m_pExpBar->setPosition(CCPoint(width / 2, bottom + 4 * s + barSize.height / 2));
    panel->addChild(m_pExpBar, 0);
  }
  const SWebSavePlayerData* mine = GLI_GetPlayerSave();
  // Without a record the box is built for level 1, so the icon, number and name still have
  // something to show.
  const int level = mine != nullptr ? mine->m_Role.GetLevel() : 1;
  m_pRankIcon = CreateUIPicture("icon", MakeRankIconFilename(level).c_str());
  if (m_pRankIcon != nullptr) {
    const CCSize own = m_pRankIcon->getContentSize();
    // Keeps 60 units of the row free under the icon for the bar and the labels.
    const CCSize fitted = FitSizeInto(own, CCSize(width, row - 60 * s));
    // A picture of zero size would make the scale a division by zero; it keeps its scale instead.
    if (own.width > 0 && own.height > 0) {
      m_pRankIcon->setScaleX(fitted.width / own.width);
      m_pRankIcon->setScaleY(fitted.height / own.height);
    }
    m_pRankIcon->setAnchorPoint(CCPoint(0.5f, 1));
    m_pRankIcon->setPosition(CCPoint(width / 2, top));
    panel->addChild(m_pRankIcon, 0);
  }
  m_pLevelLabel = CreateUILabel(std::to_string(level).c_str(), 2, GetUIFontSize(2));
  if (m_pLevelLabel != nullptr) {
    m_pLevelLabel->setAnchorPoint(CCPoint(0.5f, 0));
    m_pLevelLabel->setPosition(CCPoint(width / 2, bottom + 28 * s));
    panel->addChild(m_pLevelLabel, 0);
  }
  m_pRankNameLabel = AddPanelLabel(panel, FillRankNameString(level), 1, CCPoint(0, 0),
                                   CCPoint(10 * s, bottom + 20 * s), 0);
  // Starts empty and is filled by RefreshLevelBox; without a record it stays empty. The right-hand
  // anchor makes longer numbers grow to the left, inside the box.
  m_pExpLabel = AddPanelLabel(panel, "", 1, CCPoint(1, 0), CCPoint(width - 10 * s, bottom + 20 * s), 0);
  if (m_pExpLabel != nullptr) m_pExpLabel->setColor(kPanelExpColour);
  RefreshLevelBox();
}

// Updates the existing widgets in place and creates none, so it can be called repeatedly. Each
// pointer is tested separately, since any of the widgets may have failed to build.
void CGameUI_Scene_Mainmenu_Chart::RefreshLevelBox() {
  const SWebSavePlayerData* mine = GLI_GetPlayerSave();
  if (mine == nullptr) return;
  const int level = mine->m_Role.GetLevel();
  const int maxRank = g_GameSettings.n_PlayerMaxRankLevel;
  const int64_t into = GetExpIntoRank(RecordTables(), mine->m_Role.GetExp(), maxRank);
  // The experience into the rank and the experience the rank needs must use the same level cap, or
  // text and bar would not fit together.
  const int64_t need = GetRankExpNeeded(RecordTables(), level, maxRank);
  // Both in 64 bits: a total past 2^31 still prints whole.
  if (m_pExpLabel != nullptr) m_pExpLabel->setString((std::to_string(into) + " / " + std::to_string(need)).c_str());
  if (m_pExpBar != nullptr) {
    // A need below 1 gives an empty bar instead of a division by zero. The division is done in
    // double and only the fraction is narrowed: 750 of 3000 gives 0.25.
    m_pExpBar->setValue(need >= 1 ? static_cast<float>(static_cast<double>(into) / static_cast<double>(need)) : 0.0f);
  }
  if (m_pRankIcon != nullptr) {
    const std::string file = CheckImageFile("icon", MakeRankIconFilename(level).c_str());
    // The texture cache returns an already loaded picture, so a refresh at the same level loads
    // nothing again. If loading fails the old icon stays. Only the texture changes; scale and
    // position remain those set in BuildLevelBox.
    if (CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(file.c_str())) {
      m_pRankIcon->setTexture(texture);
    }
  }
  if (m_pLevelLabel != nullptr) m_pLevelLabel->setString(std::to_string(level).c_str());
  if (m_pRankNameLabel != nullptr) m_pRankNameLabel->setString(FillRankNameString(level).c_str());
}

// Shows what the player's current level unlocks: a hint text at level 1 or without a record,
// otherwise up to eight icons. The number of icons decides their size and layout.
void CGameUI_Scene_Mainmenu_Chart::BuildUnlockBox(CCLayer* panel, float s, float width, float bottom, float row) {
  AddBoxFrame(panel, CCRect(0, bottom, width, row), kStatsBoxTag);
  if (CCLabelTTF* title = AddPanelLabel(panel, GetUITextByKey("GAME_UI_GLOBAL_LAB_UNLOCK_CUR"), 1, CCPoint(0, 1),
                                        CCPoint(10 * s, bottom + row - 5 * s), 100)) {
    title->setColor(kPanelTitleColour);
  }
  const SWebSavePlayerData* mine = GLI_GetPlayerSave();
  const int level = mine != nullptr ? mine->m_Role.GetLevel() : 1;
  const CCPoint centre(width / 2, bottom + row / 2);
  // Past this return the record is known to exist, which the licence filter below relies on when
  // it dereferences it.
  if (mine == nullptr || level < 2) {
    AddPanelLabel(panel, GetUITextByKey("GAME_UI_MAINMENU_UNLOCK_TIPS"), 1, CCPoint(0.5f, 0.5f), centre, 102);
    return;
  }
  std::vector<SMerchandiseDesc> listed;
  ListMerchandiseByRank(RecordTables(), &listed, level, true, true);
  std::vector<SMerchandiseDesc> rows;
  // Inside this loop "row" is a merchandise entry and hides the parameter of the same name, the
  // box height. After the loop it means the height again.
  for (const SMerchandiseDesc& row : listed) {
    if (row.m_nType != kLicenceType || IsNextLicence(row, *mine)) rows.push_back(row);
  }
  // Entries beyond the eighth are dropped in list order, after the licence filter, so filtered
  // licences do not use up places.
  const size_t n = std::min(rows.size(), kMaxUnlockIcons);
  if (n == 0) return;
  // The space one icon may fill: nearly the whole box for one, a quarter of the width for up to
  // four, and about two fifths of the height once there are two lines. With a width of 560, a row
  // of 145 and six icons it is 134.4 by 60.9.
  const CCSize box = n == 1   ? CCSize(width - 8 * s, row - 8 * s)
                     : n <= 4 ? CCSize(width / 4, row - 8 * s)
                              : CCSize(0.24f * width, 0.42f * row);
  const CCSize wide = FitSizeInto(kWideIconShape, box);
  const CCSize tall = FitSizeInto(kTallIconShape, box);
  // Spacing always follows the wide shape, which the frames use, so neighbouring frames touch
  // without a gap even where a button is tall.
  const float w = wide.width;
  std::vector<CCPoint> centres;
  if (n == 1) {
    centres = {centre};
  } else if (n == 2) {
    centres = {CCPoint(centre.x - w / 2, centre.y), CCPoint(centre.x + w / 2, centre.y)};
  } else if (n == 3) {
    // With three, the first entry takes the middle, the second the left and the third the right,
    // unlike the left to right order of the other counts.
    centres = {centre, CCPoint(centre.x - w, centre.y), CCPoint(centre.x + w, centre.y)};
  } else {
    // Four icons sit on the centre line. From five on, the upper line's frames rest at 0.4 of the
    // box height and the lower line's, 0.38 further down, at 0.02.
    const float top = n == 4 ? centre.y : bottom + 0.4f * row + wide.height / 2;
    for (size_t k = 0; k < n; ++k) {
      const float y = k < 4 ? top : top - 0.38f * row;
      // The columns lie at -1.5, -0.5, 0.5 and 1.5 widths from the centre. A fifth icon (k = 4)
      // gets -1.5 again and stands under the first, so a short second line fills from the left and
      // is not centred.
      centres.emplace_back(centre.x + (static_cast<float>(k % 4) - 1.5f) * w, y);
    }
  }
  for (size_t k = 0; k < n; ++k) AddUnlockIcon(panel, rows[k], centres[k], wide, tall);
}

void CGameUI_Scene_Mainmenu_Chart::AddUnlockIcon(CCNode* parent, const SMerchandiseDesc& row, const CCPoint& centre,
                                                 const CCSize& wide, const CCSize& tall) {
  // Added before the button at the same depth, so it is drawn behind it. It is a sibling, so the
  // button's pulse does not move it.
  if (CCSprite* frame = CreateUIPicture("frame", "GameUI_frame_armory.png")) {
    ScaleNodeToSize(frame, wide);
    frame->setAnchorPoint(CCPoint(0.5f, 0.5f));
    frame->setPosition(centre);
    parent->addChild(frame);
  }
  char icon[128] = "";
  // A negative result means no icon name could be made; the buffer then gets a fixed picture name
  // so that the button is not created from an empty one.
  if (MakeIconFilename(RecordTables(), icon, sizeof icon, UnlockIconId(row)) < 0) {
    std::snprintf(icon, sizeof icon, "%s", "GameUI_frame_armory.png");
  }
  GameUI_imgBtn* button =
      GameUI_imgBtn::create(icon, icon, this, cccontrol_selector(CGameUI_Scene_Mainmenu_Chart::OnUnlockIconTouched),
                            row.m_nType == kArmorType ? tall : wide, "icon", nullptr, nullptr);
  if (button == nullptr) return;
  // The tag carries the merchandise id to OnUnlockIconTouched, which has no other way to know the
  // item. It must not be used for anything else.
  button->setTag(row.m_nMerchandiseId);
  button->setAnchorPoint(CCPoint(0.5f, 0.5f));
  button->setPosition(centre);
  parent->addChild(button);
  if (CCAction* pulse = PulseActionSmall()) button->runAction(pulse);
}

// Reads the entry again from the table by the button's tag, because the list the icons were built
// from is gone by then. It then picks the shop and its two arguments by type.
void CGameUI_Scene_Mainmenu_Chart::OnUnlockIconTouched(CCObject* sender, extension::CCControlEvent) {
  auto* button = dynamic_cast<CCNode*>(sender);
  SMerchandiseDesc row;
  if (button == nullptr || FillMerchandiseDesc(RecordTables(), button->getTag(), &row) != kTableOk) return;
  SScreenArgs args;
  // Default arguments: -1 first, the merchandise id second. Guns and armour use the reverse order,
  // so id 120 is sent as (120, 0) for a gun but as (-1, 120) for type 4. A licence replaces the
  // second value with its kind.
  args.values[0] = -1;
  args.values[1] = row.m_nMerchandiseId;
  const char* screen = nullptr;
  switch (row.m_nType) {
    case kGunType:
    case kArmorType:
      args.values[0] = row.m_nMerchandiseId;
      args.values[1] = 0;
      screen = kScreenArmoryShop;
      break;
    case 4:
      screen = kScreenItemBoost;
      break;
    case 5:
      screen = kScreenItemMunition;
      break;
    case kLicenceType: {
      // The UAV shop opens on the licence's kind, read from its monster's row.
      int32_t kind = -1;
      int32_t grade = 1;
      if (GetLicenceMonsterValueOf(RecordTables(), &kind, &grade, row) != kTableOk) {
        GameLog("Waring: the licence %d has no kind to open the UAV shop on", row.m_nMerchandiseId);
        return;
      }
      args.values[1] = kind;
      screen = kScreenUAVShop;
      break;
    }
    case 12:
      screen = kScreenItemShop;
      break;
    // Other types can still appear as icons, but touching them does nothing. This return also
    // keeps a null screen name from reaching PushScreen.
    default:
      return;
  }
  PushScreen(screen, args, 0.5f);
}

// Lays out two boxes on the left and one of double height on the right, and fills them from the
// totals record. The labels are not kept, so the numbers stay as they were at build;
// RefreshLevelBox does not touch them.
void CGameUI_Scene_Mainmenu_Chart::BuildStatsBoxes(CCLayer* panel, float s, float width, float row) {
  const float high = GetLandscapeWinSize().height;
  // Low windows get tighter spacing in two steps: below 710 the gap shrinks, and below 650 the
  // text also drops to 0.9 and the longer boxes start slightly lower. With s = 1 their first row
  // lies 29 under the top at a height of 720 and 27 at 640.
  const float gap = (high < 710 ? 5 : 15) * s;
  const float extra = high < 650 ? 8 * s : 0.0f;
  const float factor = high < 650 ? 0.9f : 1.0f;
  // Two columns with a gap of 10: a width of 560 gives 275 each, the right one starting at 285.
  const float half = (width - 10 * s) / 2;
  const SWebSaveStatInfo* stats = GLI_GetPlayerTotalInfo();
  // Both block pointers are null exactly when the record is, so testing either of them below is
  // the same as testing the record.
  const SFightStat* arena = stats != nullptr ? &stats->m_aBlocks[SWebSaveStatInfo::kArenaAttack] : nullptr;
  const SFightStat* versus = stats != nullptr ? &stats->m_aBlocks[SWebSaveStatInfo::kMultiFight] : nullptr;
  // A rank of 0 or less also shows "-", unlike the counters, where 0 is printed as a number.
  const std::string heroRank =
      stats != nullptr && stats->m_nHeroRank > 0 ? std::to_string(stats->m_nHeroRank) : std::string(kNoStatistic);

  struct SBox {
    CCRect rect;
    const char* titleKey;
    float firstRowDrop;  // from the box's top to its first row's top
    std::vector<SStatRow> rows;
  };
  // Ties count as lost in both the arena and the versus rows: 3 ties and 5 losses show 8. The
  // right box spans both left boxes and their gap, 2 * row + 10, so its top lines up with the
  // upper left one.
  const SBox boxes[3] = {
      {CCRect(0, row + 10 * s, half, row), "GAME_UI_MAINMENU_CHART_RANK", kPanelRowStep * s + gap + extra - 10 * s,
       {{"GAME_UI_MAINMENU_CHART_LAB_RANK", heroRank},
        {"GAME_UI_MAINMENU_CHART_LAB_ARENA_WIN", CountText(stats, arena ? arena->m_nWins : 0)},
        {"GAME_UI_MAINMENU_CHART_LAB_ARENA_LOST",
         CountText(stats, arena ? arena->m_nTies + arena->m_nLosses : 0)}}},
      {CCRect(0, 0, half, row), "GAME_UI_MAINMENU_CHART_SKILL", kPanelRowStep * s + gap,
       {{"GAME_UI_MAINMENU_CHART_LAB_SKILL_HEADSHOT", CountText(stats, stats ? stats->GetTotalHeadshots() : 0)},
        {"GAME_UI_MAINMENU_CHART_LAB_SKILL_MAXCOMBO", CountText(stats, stats ? stats->GetBestMaxCombo() : 0)}}},
      {CCRect(half + 10 * s, 0, half, 2 * row + 10 * s), "GAME_UI_MAINMENU_CHART_STATISTICS",
       kPanelRowStep * s + gap + extra - 10 * s,
       {{"GAME_UI_MAINMENU_CHART_LAB_VS_COUNT", CountText(stats, versus ? versus->m_nCount : 0)},
        {"GAME_UI_MAINMENU_CHART_LAB_VS_WIN", CountText(stats, versus ? versus->m_nWins : 0)},
        {"GAME_UI_MAINMENU_CHART_LAB_VS_LOST", CountText(stats, versus ? versus->m_nTies + versus->m_nLosses : 0)},
        {"GAME_UI_MAINMENU_CHART_LAB_VS_KILL", CountText(stats, versus ? versus->m_nKills : 0)},
        {"GAME_UI_MAINMENU_CHART_LAB_VS_DEATH", CountText(stats, versus ? versus->m_nDeaths : 0)},
        {"GAME_UI_MAINMENU_CHART_LAB_VS_KD", KillDeathText(stats)}}},
  };
  for (const SBox& box : boxes) {
    AddBoxFrame(panel, box.rect, kStatsBoxTag);
    const float top = box.rect.origin.y + box.rect.size.height;
    const float x = box.rect.origin.x;
    if (CCLabelTTF* title = AddPanelLabel(panel, GetUITextByKey(box.titleKey), factor, CCPoint(0, 1),
                                          CCPoint(x + 10 * s, top - 5 * s), 0)) {
      title->setColor(kPanelTitleColour);
    }
    // Rows run down from here by a fixed step. With s = 1, a row of 145 and a tall window, the
    // upper left box ends at 300 and its rows start at 271, 247 and 223. Nothing clips them, so an
    // added row must fit the box height.
    float y = top - box.firstRowDrop;
    for (const SStatRow& line : box.rows) {
      AddPanelLabel(panel, GetUITextByKey(line.nameKey), factor, CCPoint(0, 1), CCPoint(x + 20 * s, y), 1);
      // Anchored at its right edge, so values of different length line up on the right, 20 units
      // inside the box.
      AddPanelLabel(panel, line.value, factor, CCPoint(1, 1), CCPoint(x + box.rect.size.width - 20 * s, y), 1);
      y -= kPanelRowStep * s;
    }
  }
}
