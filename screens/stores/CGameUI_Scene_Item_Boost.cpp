/*
 * Treats the stored item count of the selected merchandise as an end time and counts it down
 * against the server clock. ShowHolding takes that end time when a row is shown and writes the
 * label at once; UpdateFrame then works from the kept value without reading the player record
 * again. Both get their seconds from Remaining and share the last shown value, which decides
 * whether the label needs new text.
 */
#include "screens/stores/CGameUI_Scene_Item_Boost.h"

#include <algorithm>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/util/labels/TimeSplit.h"

cocos2d::CCScene* CGameUI_Scene_Item_Boost::scene(int context, int wantedSelection) {
  return MakeScene(new CGameUI_Scene_Item_Boost(), kNodeTag, context, wantedSelection);
}

int CGameUI_Scene_Item_Boost::HintFlag() const { return SGameOption::kUI1stHint_ItemBoost; }

std::string CGameUI_Scene_Item_Boost::NameText(const SMerchandiseDesc& row, int32_t units) const {
  // A row without a name key gives an empty name, so the text lookup never gets a null key.
  const std::string name = row.m_szName != nullptr ? GetUITextByKey(row.m_szName) : std::string();
  return FormatUIText("GAME_UI_ITEM_FMT_NAME_x_TIME_DAY", {name, units});
}

std::string CGameUI_Scene_Item_Boost::CountText(int64_t totalUnits) const {
  // int64_t is long on some platforms and long long on others; the cast gives CFormatArg the same
  // type everywhere.
  return FormatUIText("GAME_UI_ITEM_FMT_DAY", {CFormatArg(static_cast<long long>(totalUnits))});
}

int32_t CGameUI_Scene_Item_Boost::Remaining() const {
  if (m_nEndTime < 1) return 0;
  // A deadline that passed while the shop is open reads 0, not a negative time.
  const int64_t left = static_cast<int64_t>(m_nEndTime) - GetServerTime();
  // With an end time of 1000, server time 940 gives 60 and server time 1010 gives -10, clamped to
  // 0. The upper bound keeps the narrowing cast in range.
  return static_cast<int32_t>(std::clamp<int64_t>(left, 0, INT32_MAX));
}

void CGameUI_Scene_Item_Boost::ShowHolding(const SMerchandiseDesc& row) {
  const SWebSavePlayerData* mine = GetWebSaveSystem()->GetMyOnlinePlayerDataPtr();
  // For this class the count is a deadline in server seconds, not a quantity. Without a player
  // record it becomes 0, which Remaining reads as no boost.
  m_nEndTime = mine != nullptr ? mine->GetItemCount(row.m_nMerchandiseId) : 0;
  m_nShownRemaining = Remaining();
  if (cocos2d::CCLabelTTF* label = GetStatusLabel()) label->setString(FormatTimeDHMS(m_nShownRemaining).c_str());
}

void CGameUI_Scene_Item_Boost::UpdateFrame(float dt) {
  CItemShopScene::UpdateFrame(dt);
  cocos2d::CCLabelTTF* label = GetStatusLabel();
  // Runs after the base update; without a selection the label keeps its text, as the end time
  // belongs to the row last shown.
  if (label == nullptr || !HasSelection()) return;
  const int32_t remaining = Remaining();
  if (remaining == m_nShownRemaining) return;
  m_nShownRemaining = remaining;
  label->setString(FormatTimeDHMS(remaining).c_str());
}
