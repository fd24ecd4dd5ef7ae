/*
 * Carries one upgrade attempt from the screen to my record. The attempt is stored first, then
 * sent; the drawn outcome is parsed into separate reply fields, and applying it shows the toast,
 * counts progress and updates the record. The stored attempt must last until then, because type,
 * prices and keep-level charge are taken from it and not from the reply. It is cleared at the end,
 * while the reply fields stay readable.
 */
#include "net/requests/prop/CGameHttp_prop_upgrade.h"

#include <algorithm>

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/hooks/GameFlowHooks.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "cocos2d/core/CCDictionary.h"
#include "net/requests/CReplyValues.h"
#include "net/wire/CWireWriter.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/util/kit/UIUtilities.h"

namespace Upgrade = ApiNames::Upgrade;

namespace {

// The quest and achievement events of a successful upgrade.
constexpr int32_t kRateOfFireProgress = 400;
constexpr int32_t kDamageProgress = 401;
constexpr int32_t kArmorProgress = 402;

std::string Formatted(const char* key, int32_t value) {
  std::string text;
  CheckedFormat(&text, GetUITextByKey(key).c_str(), {value});
  return text;
}

}  // namespace

void CGameHttp_prop_upgrade::SetUpgradeInfo(int32_t userPropId, int32_t type, int32_t result, int32_t value1,
                                            int32_t value2, int32_t payGold, int32_t payPoint, int32_t holdPoint) {
  // Cleared before the type check, so that a rejected call cannot leave the previous attempt and
  // its prices in place.
  Clear();
  if (type < Upgrade::kTypeDamage || type > Upgrade::kTypeMoveSpeed) return;
  m_nUserPropId = userPropId;
  m_nType = type;
  m_nResult = result;
  m_nValue1 = std::max(value1, 0);
  m_nValue2 = std::max(value2, 0);
  m_nPayGold = payGold;
  m_nPayPoint = payPoint;
  m_nHoldPoint = holdPoint;
}

void CGameHttp_prop_upgrade::Clear() {
  m_nUserPropId = -1;
  m_nType = 0;
  m_nResult = 0;
  m_nValue1 = 0;
  m_nValue2 = 0;
  m_nPayGold = 0;
  m_nPayPoint = 0;
  m_nHoldPoint = 0;
}

void CGameHttp_prop_upgrade::FillFields(CWireWriter& fields) {
  fields.SetInt(Upgrade::kUserPropId, m_nUserPropId)
      .SetInt(Upgrade::kUpgradeType, m_nType)
      .SetInt(Upgrade::kResult, m_nResult)
      .SetInt(Upgrade::kUpgradeVal1, m_nValue1)
      .SetInt(Upgrade::kUpgradeVal2, m_nValue2)
      .SetInt(Upgrade::kPayGold, m_nPayGold)
      .SetInt(Upgrade::kPayPoint, m_nPayPoint)
      .SetInt(Upgrade::kHoldPoint, m_nHoldPoint);
}

void CGameHttp_prop_upgrade::ParseResponse(cocos2d::CCDictionary* reply) {
  // Anything but the server's 1 is a failure.
  m_nReplyResult = CReplyValues::Int32(reply, Upgrade::kResult, 0) == 1 ? 1 : 0;
  // Bounded before the toast and the record use it: a count of -3 becomes 0, and one above
  // kMaxUpgrades becomes kMaxUpgrades.
  m_nReplyCount = std::clamp(CReplyValues::Int32(reply, Upgrade::kUpgradeCnt, 0), 0, Upgrade::kMaxUpgrades);
  m_nReplyValue1 = CReplyValues::Int32(reply, Upgrade::kVal1, 0);
  m_nReplyValue2 = CReplyValues::Int32(reply, Upgrade::kVal2, 0);
}

void CGameHttp_prop_upgrade::ApplyResponse(cocos2d::CCDictionary* /*reply*/) {
  // Comes before the record check, so the outcome is shown even without a record, and before
  // Clear, which would wipe the keep-level charge the text depends on.
  ShowResult();
  SWebSavePlayerData* mine = MyRecord();
  if (mine != nullptr) {
    if (m_nReplyResult == 1) {
      // Defence and move speed share the armour event; damage and rate of fire have their own.
      const int32_t event = m_nType == Upgrade::kTypeDamage      ? kDamageProgress
                            : m_nType == Upgrade::kTypeRateOfFire ? kRateOfFireProgress
                                                                  : kArmorProgress;
      mine->m_Quests.AddProgress(event, 0, 0);
    }
    // Called for success and failure alike. Piece, type, prices and charge come from the stored
    // attempt, while result, count and values come from the reply.
    mine->ApplyUpgradeResult(m_nUserPropId, m_nType, m_nReplyResult, m_nPayGold, m_nPayPoint, m_nReplyCount,
                             m_nReplyValue1, m_nReplyValue2, m_nHoldPoint);
    NotifyUI_RefreshPlayerBar();
  }
  // The attempt is used up: the id is -1 again until SetUpgradeInfo is called for the next one.
  Clear();
}

void CGameHttp_prop_upgrade::ShowResult() {
  const bool success = m_nReplyResult == 1;
  // The charge is paid only with a failure.
  const bool held = m_nHoldPoint >= 1 && !success;
  // Green for a success, yellow for a failure with the charge paid, red for a failure without it.
  // Result 0 with a charge of 5 gives the yellow text, and result 0 with no charge and a count of
  // 2 gives the red text with 2 in it.
  cocos2d::ccColor3B colour{0, 255, 0};
  if (success) {
    m_strResultText = Formatted("GAME_UI_UPGRADE_SUCCESS_ADD_LVL", m_nReplyCount);
  } else if (held) {
    m_strResultText = GetUITextByKey("GAME_UI_UPGRADE_FAILED_CUR_LVL");
    colour = {255, 255, 0};
  } else {
    m_strResultText = Formatted("GAME_UI_UPGRADE_FAILED_SUB_LVL", m_nReplyCount);
    colour = {255, 0, 0};
  }
  // A success with a charge set says nothing of it and reports nothing, since the charge is not
  // spent then. Reporting is optional and skipped when no reporter is set.
  if (held) {
    m_strResultText += "\r\n" + Formatted("GAME_UI_UPGRADE_KEEP_LVL_CREDIT_DESC", m_nHoldPoint);
    if (IGameReporting* reporting = g_GameNeighbours.reporting) {
      const std::string label = "UpgradeKeepLvl=" + std::to_string(m_nHoldPoint);
      reporting->LogAnalyticsEvent("action_expend_credits", label.c_str());
    }
  }
  // The box grows with the UI scale: at scale 2 it is 960 by 320.
  const float scale = GetUIScale();
  CGameUI_popMessage* toast = CGameUI_popMessage::ShowPopMessage(
      m_strResultText.c_str(), nullptr, 0, 4.0f, cocos2d::CCSize(480 * scale, 160 * scale), nullptr, nullptr, 0, 0, 0, 0);
  if (toast != nullptr) toast->SetTextColor(colour);
}
