/*
 * Builds and fills the block of picture and texts that describes one piece of equipment.
 * LayOutBesideList creates the nodes under a hidden root with sample texts, and FillShared later
 * reveals the root and replaces the contents from the item's record and merchandise row, calling
 * ShowTimeLeft for the time line. ShowUpgradeCount writes a counted line into a label its caller
 * passes in. The node members are the state these methods share.
 */
#include "screens/armory/SEquipInfoPanel.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/save/SWebSaveEquipBaseInfo.h"
#include "GameSystem/src/tables/goods/IconTableReaders.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "UI/src/widgets/BattleWidgetNodes.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/util/items/ItemEffectsText.h"
#include "screens/framework/util/items/ItemNameLabel.h"
#include "screens/framework/util/kit/UIScaleAndPictures.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/util/labels/RankUtilities.h"

using cocos2d::CCLabelTTF;
using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

// A missing label is skipped, so a panel without one of the lines can still use the same filling
// code.
void SetEquipPanelText(CCLabelTTF* label, const std::string& text) {
  if (label != nullptr) label->setString(text.c_str());
}

// A row without a text key yields an empty string, which clears what the label showed before.
std::string EquipPanelRowText(const char* key) { return key != nullptr ? GetUITextByKey(key) : std::string(); }

// A label anchored at its top left whose text wraps within the box.
CCLabelTTF* AddEquipPanelBlock(CCNode* parent, const char* text, const CCPoint& at, const CCSize& box) {
  CCLabelTTF* label = AddLeftLabel(parent, text, at);
  if (label == nullptr) return nullptr;
  // With the anchor at the top left, the given point is the upper corner of the box and wrapped
  // lines run downwards from it.
  label->setAnchorPoint(CCPoint(0, 1));
  label->setDimensions(box);
  return label;
}

}  // namespace

bool SEquipInfoPanel::FillShared(const SWebSaveEquipBaseInfo& item) {
  SMerchandiseDesc row;
  // On failure no node has been touched yet: the root keeps its visibility and former contents,
  // and the caller learns of it from the result.
  if (!ReadRecordMerchandise(item.m_nMerchandiseId, &row)) return false;
  ShowNode(root, true);
  char picture[128];
  if (icon != nullptr && row.m_nIconId >= 1 &&
      MakeIconFilename(RecordTables(), picture, sizeof picture, row.m_nIconId) >= 0) {
    SwapUIPicture(icon, "icon", picture);
  }
  const int skillCount = item.GetSkillCount();
  // The skill count serves as the quality and is limited to 0 to 5, so an item with 7 skills is
  // named like one with 5.
  SetItemNameLabel(name, EquipPanelRowText(row.m_szName), std::clamp(skillCount, 0, 5), true);
  SetEquipPanelText(description, EquipPanelRowText(row.m_szDesc));
  ShowTimeLeft(item);
  // A required rank of 0 or 1 hides both icon and number; 2 is the lowest rank shown.
  const bool ranked = row.m_nRankRequired >= 2;
  ShowNode(rankIcon, ranked);
  ShowNode(rank, ranked);
  if (ranked) {
    if (rankIcon != nullptr) SwapUIPicture(rankIcon, "icon", MakeRankIconFilename(row.m_nRankRequired).c_str());
    SetEquipPanelText(rank, std::to_string(row.m_nRankRequired));
  }
  std::vector<std::pair<int32_t, int32_t>> effects;
  for (int i = 0; i < skillCount; ++i) {
    if (const SEquipSkill* skill = item.GetSkillAt(i)) effects.emplace_back(skill->m_nType, skill->m_nValue1);
  }
  // Goes by the effects collected, not by skillCount, because GetSkillAt may give null and such
  // entries are left out.
  ShowNode(skills, !effects.empty());
  if (skills != nullptr && !effects.empty()) {
    skills->setString(BuildItemEffectsText(effects).c_str());
    // Needs no lower bound: a non-empty effect list means skillCount is at least 1.
    skills->setColor(GetItemQualityColor(std::min(skillCount, 5)));
  }
  return true;
}

// A negative remainder and zero each select a fixed text; only a positive one is formatted as a
// duration. The raw remainder is returned so the caller can act on the same three cases.
int32_t SEquipInfoPanel::ShowTimeLeft(const SWebSaveEquipBaseInfo& item) {
  const int32_t left = item.GetExpireRemain();
  if (left < 0) {
    SetEquipPanelText(time, GetUITextByKey("GAME_UI_ARMORY_LAB_HAVE_YES"));
  } else if (left == 0) {
    SetEquipPanelText(time, GetUITextByKey("GAME_UI_ARMORY_LAB_HAVE_NO"));
  } else {
    char text[256];
    FormatDaysHoursMinutesSeconds(text, sizeof text, GetUITextByKey("GAME_UI_ITEM_LAB_MY_TIME_DHMS").c_str(), left);
    SetEquipPanelText(time, text);
  }
  return left;
}

void SEquipInfoPanel::ShowUpgradeCount(CCLabelTTF* label, bool shown, const char* key, int32_t count) {
  ShowNode(label, shown);
  // The text is set even when the label is hidden.
  SetEquipPanelText(label, FormatUIText(key, count));
}

// Stacks the lines downwards from the parent's top. With both scales 1, x = 200 and a parent of
// 800 x 300, the side column starts at 570, the name lies at y = 121, the time at 97, the upgrade
// lines at 75 and the description's top at 61. The returned 15 is where the caller can continue
// below it. The parent must not be null and needs its final size beforehand.
float SEquipInfoPanel::LayOutBesideList(CCNode* parent, float x, const char* placeholder, CCLabelTTF** first,
                                        CCLabelTTF** second) {
  const float s = GetUIScale();
  const CCSize size = parent->getContentSize();
  const CCSize win = GetLandscapeWinSize();
  const float wide = UIScaleWideOf(win.width, win.height);
  const float top = size.height;
  // The floor of 10 keeps the text width positive when x leaves hardly any room; the skills box
  // below has the same floor.
  const float width = std::max(size.width - x - 10 * s, 10.0f);
  root = CCNode::create();
  root->setContentSize(size);
  parent->addChild(root, 3);
  // The picture follows the wide scale while margins and line steps follow s, so later positions
  // are derived from picture.width and picture.height.
  const CCSize picture(360 * wide, 160 * wide);
  icon = PlaceUIPicture(root, "icon", placeholder, picture, CCPoint(0, 1), CCPoint(x, top - 5 * s), 1);
  const float side = x + picture.width + 10 * s;
  rankIcon = PlaceUIPicture(root, "icon", MakeRankIconFilename(2).c_str(), CCSize(22 * s, 22 * s), CCPoint(0, 0.5f),
                            CCPoint(side, top - 20 * s), 2);
  rank = AddLeftLabel(root, "99", CCPoint(side + 26 * s, top - 20 * s));
  skills = AddEquipPanelBlock(root, "", CCPoint(side, top - 40 * s),
                              CCSize(std::max(size.width - side - 10 * s, 10.0f), 150 * s));
  float y = top - 5 * s - picture.height - 14 * s;
  name = AddLeftLabel(root, "Item Name", CCPoint(x, y), 1);
  y -= 24 * s;
  time = AddLeftLabel(root, "Item Time", CCPoint(x, y));
  y -= 22 * s;
  CCLabelTTF* firstLine = AddLeftLabel(root, "Upgrade 1 Lvl", CCPoint(x, y));
  CCLabelTTF* secondLine = AddLeftLabel(root, "Upgrade 1 Lvl", CCPoint(x + width / 2, y));
  // A caller that does not want the upgrade labels may pass null; they are created under the root
  // all the same.
  if (first != nullptr) *first = firstLine;
  if (second != nullptr) *second = secondLine;
  y -= 14 * s;
  description = AddEquipPanelBlock(root, "item desc , item desc  item desc  item desc  item desc  item desc ",
                                   CCPoint(x, y), CCSize(width, 40 * s));
  y -= 46 * s;
  // Keeps the sample texts out of sight until FillShared has an item to show.
  root->setVisible(false);
  return y;
}
