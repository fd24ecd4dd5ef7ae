#include "screens/armory/SGunInfoPanel.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/save/SWebSaveGunInfo.h"
#include "GameSystem/src/tables/goods/IconTableReaders.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "UI/src/widgets/BattleWidgetNodes.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/armory/GameUI_weaponPartBar.h"
#include "screens/framework/util/ItemEffectsText.h"
#include "screens/framework/util/ItemNameLabel.h"
#include "screens/framework/util/RankUtilities.h"
#include "screens/framework/util/UIScaleAndPictures.h"
#include "screens/framework/util/UIUtilities.h"

namespace {

void SetGunPanelText(cocos2d::CCLabelTTF* label, const std::string& text) {
  if (label != nullptr) label->setString(text.c_str());
}

std::string GunPanelRowText(const char* key) { return key != nullptr ? GetUITextByKey(key) : std::string(); }

}  // namespace

bool SGunInfoPanel::Fill(const SWebSaveGunInfo& gun) {
  SMerchandiseDesc row;
  if (!ReadRecordMerchandise(gun.m_nMerchandiseId, &row)) return false;
  ShowNode(root, true);
  char picture[128];
  if (icon != nullptr && row.m_nIconId >= 1 &&
      MakeIconFilename(RecordTables(), picture, sizeof picture, row.m_nIconId) >= 0) {
    SwapUIPicture(icon, "icon", picture);
  }
  const int skillCount = gun.GetSkillCount();
  SetItemNameLabel(name, GunPanelRowText(row.m_szName), std::clamp(skillCount, 0, 5), true);
  SetGunPanelText(description, GunPanelRowText(row.m_szDesc));
  ShowNode(damageLevel, gun.m_nDamageUpgrades != 0);
  ShowNode(rofLevel, gun.m_nROFUpgrades != 0);
  SetGunPanelText(damageLevel, FormatUIText("GAME_UI_GLOBAL_DAMAGE_LEVEL_DESC", gun.m_nDamageUpgrades));
  SetGunPanelText(rofLevel, FormatUIText("GAME_UI_GLOBAL_ROF_LEVEL_DESC", gun.m_nROFUpgrades));
  ShowTimeLeft(gun);
  const bool ranked = row.m_nRankRequired >= 2;
  ShowNode(rankIcon, ranked);
  ShowNode(rank, ranked);
  if (ranked) {
    if (rankIcon != nullptr) SwapUIPicture(rankIcon, "icon", MakeRankIconFilename(row.m_nRankRequired).c_str());
    SetGunPanelText(rank, std::to_string(row.m_nRankRequired));
  }
  for (GameUI_weaponPartBar* bar : parts) {
    if (bar != nullptr) bar->SetGun(gun.m_nUserItemId);
  }
  std::vector<std::pair<int32_t, int32_t>> effects;
  for (int i = 0; i < skillCount; ++i) {
    if (const SEquipSkill* skill = gun.GetSkillAt(i)) effects.emplace_back(skill->m_nType, skill->m_nValue1);
  }
  ShowNode(skills, !effects.empty());
  if (skills != nullptr && !effects.empty()) {
    skills->setString(BuildItemEffectsText(effects).c_str());
    skills->setColor(GetItemQualityColor(std::min(skillCount, 5)));
  }
  return true;
}

int32_t SGunInfoPanel::ShowTimeLeft(const SWebSaveGunInfo& gun) {
  const int32_t left = gun.GetExpireRemain();
  if (left < 0) {
    SetGunPanelText(time, GetUITextByKey("GAME_UI_ARMORY_LAB_HAVE_YES"));
  } else if (left == 0) {
    SetGunPanelText(time, GetUITextByKey("GAME_UI_ARMORY_LAB_HAVE_NO"));
  } else {
    char text[256];
    FormatDaysHoursMinutesSeconds(text, sizeof text, GetUITextByKey("GAME_UI_ITEM_LAB_MY_TIME_DHMS").c_str(), left);
    SetGunPanelText(time, text);
  }
  return left;
}
