/*
 * Draws how much durability one owned item has left and starts a paid repair of it. SetItem looks
 * up the record and its merchandise row, decides whether the bar shows at all and scales the fill.
 * A tap on the control that init lays over the whole bar enters OnRepair, which prices the item
 * afresh and sends the shared repair request. The reply arrives in httpRepair_SEL, which on
 * success redraws through SetItem, and then informs the delegate. The bound id and the price are
 * kept in members between request and reply.
 */
#include "screens/armory/GameUI_repairBar.h"

#include <algorithm>
#include <string>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/PlayerRecordPrices.h"
#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/save/SWebSaveEquipBaseInfo.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "cocos2d/sprites/CCSprite.h"
#include "net/requests/prop/CGameHttp_prop_repair.h"
#include "screens/armory/CRepairBarDelegate.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/bridge/CBuyer.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_control.h"

namespace {

// Values found in a merchandise row: the two types are compared with m_nType, kTimeLimited with
// m_nColumn21.
constexpr int kGunType = 1;
constexpr int kArmorType = 3;
constexpr int kTimeLimited = 2;
constexpr int kCoinsPayType = 1;
constexpr float kToastSeconds = 2.0f;
constexpr const char* kFolder = "components";

void ShowRepairToast(const std::string& text) {
  const float s = GetUIScale();
  CGameUI_popMessage::ShowPopMessage(text.c_str(), nullptr, 0, kToastSeconds, cocos2d::CCSize(480 * s, 160 * s),
                                     nullptr, nullptr, 0, 0, 0, 0);
}

// The record and its merchandise row; null (logged when the row is missing).
SWebSaveEquipBaseInfo* FindItemWithRow(int32_t userPropId, SMerchandiseDesc* row) {
  // The record is looked up by id on each call, so SetItem and OnRepair work on its present state
  // and the bar keeps no pointer into the records.
  SWebSaveEquipBaseInfo* item = GLI_FindPlayerEquip(userPropId);
  if (item == nullptr) return nullptr;
  if (FillMerchandiseDesc(RecordTables(), item->m_nMerchandiseId, row) != kTableOk) {
    GameLog("Error! <GameUI_repairBar> get item info failed: merchandiseID = %d", item->m_nMerchandiseId);
    return nullptr;
  }
  return item;
}

}  // namespace

GameUI_repairBar* GameUI_repairBar::create(const cocos2d::CCSize& size) {
  auto* bar = new GameUI_repairBar(size);
  if (!bar->init()) {
    delete bar;
    return nullptr;
  }
  bar->autorelease();
  return bar;
}

bool GameUI_repairBar::init() {
  if (!cocos2d::CCLayer::init()) return false;
  setContentSize(m_Size);
  const float s = GetUIScale();
  const float w = m_Size.width;
  const float h = m_Size.height;
  // The icon is a square as high as the bar, capped at 25 scaled units. At scale 1 a bar of 200 x
  // 40 gives c = 25, g = 2 and a progress area of 171 x 15. The max keeps a very narrow bar from
  // getting a negative width.
  const float c = std::min(h, 25.0f * s);
  const float g = 2.0f * s;
  m_BarSize = cocos2d::CCSize(std::max(w - c - 2 * g, 0.0f), 0.6f * c);
  m_pControl = GameUI_control::create(m_Size);
  if (m_pControl != nullptr) {
    m_pControl->setAnchorPoint(cocos2d::CCPoint(0, 0));
    m_pControl->setPosition(cocos2d::CCPoint(0, 0));
    m_pControl->addTargetWithActionForControlEvents(
        this, cccontrol_selector(GameUI_repairBar::OnRepair),
        cocos2d::extension::CCControlEventTouchUpInside);
    m_pControl->setTouchEnabled(true);
    // Order 5 puts the touch area above the pictures, which sit at 0, 1 and 3.
    addChild(m_pControl, 5);
  }
  const cocos2d::CCPoint leftMiddle(0, 0.5f);
  m_pIcon = PlaceUIPicture(this, kFolder, "GameUI_components_repairIcon.png", cocos2d::CCSize(c, c), leftMiddle,
                           cocos2d::CCPoint(0, h / 2), 0);
  m_pBackground = PlaceUIPicture(this, kFolder, "GameUI_components_repairProgressBG_0.png", m_BarSize, leftMiddle,
                                 cocos2d::CCPoint(c + g, h / 2), 1);
  // The fill has the same spot and left-middle anchor as the background, so when SetItem narrows
  // it the left edge stays put and the right end moves.
  m_pFill = PlaceUIPicture(this, kFolder, "GameUI_components_repairProgress_0.png", m_BarSize, leftMiddle,
                           cocos2d::CCPoint(c + g, h / 2), 3);
  return true;
}

void GameUI_repairBar::Hide() {
  setVisible(false);
  // Disabling the control along with the layer makes IsRepairButtonEnabled report false for a
  // hidden bar.
  if (m_pControl != nullptr) m_pControl->setEnabled(false);
}

void GameUI_repairBar::SetPictures(bool warn) {
  const char* fill = warn ? "GameUI_components_repairProgress_1.png" : "GameUI_components_repairProgress_0.png";
  const char* back = warn ? "GameUI_components_repairProgressBG_1.png" : "GameUI_components_repairProgressBG_0.png";
  // init succeeds even when a picture could not be made, so each sprite is tested before use, here
  // and in SetItem.
  if (m_pFill != nullptr) SwapUIPicture(m_pFill, kFolder, fill);
  if (m_pBackground != nullptr) SwapUIPicture(m_pBackground, kFolder, back);
}

// Everything is hidden first, so an early return leaves nothing of the former item on screen.
// m_fRatio is written only when the bar shows; for a hidden bar it still holds the last shown
// ratio, or 0.5 at the start.
void GameUI_repairBar::SetItem(int32_t userPropId) {
  for (cocos2d::CCNode* node : {static_cast<cocos2d::CCNode*>(m_pIcon), static_cast<cocos2d::CCNode*>(m_pFill),
                                static_cast<cocos2d::CCNode*>(m_pBackground)}) {
    if (node != nullptr) node->setVisible(false);
  }
  Hide();
  m_nUserPropId = userPropId;
  SMerchandiseDesc row;
  SWebSaveEquipBaseInfo* item = FindItemWithRow(userPropId, &row);
  if (item == nullptr || row.m_nColumn21 == kTimeLimited) return;
  const int32_t maximum = row.m_nColumn14;
  const bool known = row.m_nType == kGunType || row.m_nType == kArmorType;
  const int32_t current = known ? item->m_nDurability : 0;
  // A gun or armour piece at 80 of 100 passes on to be drawn, one at 100 of 100 stays hidden.
  // Other types are compared as if they had 100, which hides them for a maximum of up to 100.
  if ((known ? current : 100) >= maximum || IsInBattle()) return;
  setVisible(true);
  if (m_pControl != nullptr) m_pControl->setEnabled(true);
  // The test guards the division when the row gives no positive maximum.
  m_fRatio = maximum > 0 ? static_cast<float>(current) / static_cast<float>(maximum) : 0.0f;
  SetPictures(IsWornDown(current, maximum));
  if (m_pFill != nullptr) {
    // A ratio of 0.8 on a 171 wide area gives a fill of 136.8. A negative durability is drawn as
    // an empty bar.
    const float width = std::max(m_fRatio, 0.0f) * m_BarSize.width;
    ScaleNodeToSize(m_pFill, cocos2d::CCSize(width, m_BarSize.height));
  }
  for (cocos2d::CCNode* node : {static_cast<cocos2d::CCNode*>(m_pIcon), static_cast<cocos2d::CCNode*>(m_pFill),
                                static_cast<cocos2d::CCNode*>(m_pBackground)}) {
    if (node != nullptr) node->setVisible(true);
  }
}

bool GameUI_repairBar::IsWornDown(int32_t durability, int32_t maximum) {
  // Cross-multiplying avoids rounding: of a maximum of 150, 45 is worn (450 <= 450) and 46 is not
  // (460 > 450). The 64-bit operands keep large values from overflowing.
  return static_cast<int64_t>(durability) * 10 <= static_cast<int64_t>(maximum) * 3;
}

bool GameUI_repairBar::IsRepairButtonEnabled() const {
  return m_pControl != nullptr && m_pControl->isEnabled();
}

void GameUI_repairBar::OnRepair(cocos2d::CCObject*, cocos2d::extension::CCControlEvent) {
  if (m_nUserPropId < 0) return;
  SMerchandiseDesc row;
  if (FindItemWithRow(m_nUserPropId, &row) == nullptr) return;
  // Stays -1 for a type that is neither gun nor armour, so such an item takes the same refusal
  // below as one with nothing to repair.
  int32_t price = -1;
  if (row.m_nType == kArmorType) price = GLI_GetArmorRepairPrice(m_nUserPropId);
  if (row.m_nType == kGunType) price = GLI_GetGunRepairPrice(m_nUserPropId);
  if (price < 1) {
    ShowRepairToast(GetUITextByKey("GAME_UI_ARMORY_MSG_REPAIR_FULL"));
    PlayUISound("ui_error.ogg");
    return;
  }
  // Affordability is settled before the shared request is touched, so a refusal here leaves its
  // fields as they were.
  if (CBuyer::CheckCanAfford(kCoinsPayType, 1, price, 0, 0, nullptr, 1) != CBuyer::kCanAfford) return;
  CGameHttp_prop_repair* request = CGameHttp_prop_repair::GetSharedInstance();
  // All repair bars share this one request. While it is pending a further tap is dropped, since
  // filling it again would replace the callback target and item of the repair under way.
  if (request->IsPending()) return;
  request->SetSuccessCallback(this, callfuncO_selector(GameUI_repairBar::httpRepair_SEL));
  request->SetPayGold(price);
  request->SetUserPropId(m_nUserPropId);
  request->HoldUntilDelivered(this);
  // Kept for the reply, where httpRepair_SEL prints this amount in the finished text.
  m_nPaid = price;
  request->Request();
}

// Although registered as the success callback, it also receives replies with a non-zero code, so
// the code decides between the error box and the finished toast.
void GameUI_repairBar::httpRepair_SEL(cocos2d::CCObject*) {
  ShowHttpWaiting(0);
  CGameHttp_prop_repair* request = CGameHttp_prop_repair::GetSharedInstance();
  const int32_t code = request->GetCode();
  if (code != 0) {
    char text[CUITexts::kBufferSize];
    GetUITextById(text, sizeof text, code);
    const std::string title = GetUITextByKey("GAMEHTTP_COMMON_SYS_ERR");
    CGameUI_messagebox::MessageBox(nullptr, 0, nullptr, title.c_str(), text, 0);
    GameLog("Warning: GameUI_repairBar::httpRepair_SEL() code=%d, msg='%s'", code, request->GetMsg().c_str());
  } else {
    std::string text;
    CheckedFormat(&text, GetUITextByKey("GAME_UI_ARMORY_MSG_REPAIR_FINISH").c_str(), {m_nPaid});
    ShowRepairToast(text);
    // Redraws from the record as it now stands; once that holds full durability the bar hides
    // itself.
    SetItem(m_nUserPropId);
    if (IGameReporting* reporting = g_GameNeighbours.reporting) reporting->LogAnalyticsEvent("action_repair", nullptr);
  }
  // Runs last and for both outcomes, so the delegate finds the bar already redrawn and must check
  // the code itself.
  if (delegate != nullptr) delegate->OnRepairResult(m_nUserPropId, code);
}
