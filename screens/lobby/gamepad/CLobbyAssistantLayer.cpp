#include "screens/lobby/gamepad/CLobbyAssistantLayer.h"

#include <string>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/PlayerRecordBags.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/functions/DistributionChannels.h"
#include "GameSystem/src/system/hooks/IGamePlatformBridge.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "UI/src/input/UIKeyInput.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/actions/AssistantPages.h"
#include "screens/framework/util/actions/MailBoxes.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/shell/CGameUI_Scene_Cover.h"

using namespace cocos2d;
using cocos2d::extension::CCControlEvent;

// The game's support mail (GameSystem/src/system/functions/ProductTexts.h, whose own text look-up clashes with
// the screens' one).
void SendSupportMail();

namespace {

constexpr float kAssistantFade = 0.5f;
constexpr float kAssistantKeyIconSide = 32.0f;
constexpr float kAssistantToastSeconds = 4.0f;

}  // namespace

using AssistantAction = void (CLobbyAssistantLayer::*)(CCObject*, CCControlEvent);

// The pictures and captions in kAssistantShortcuts' order.
struct CLobbyAssistantLayer::SPictureSlot {
  GameUI_imgBtn* CLobbyAssistantLayer::*field;
  AssistantAction action;
};

struct CLobbyAssistantLayer::STextSlot {
  GameUI_customBtn* CLobbyAssistantLayer::*field;
  const char* labelKey;
  AssistantAction action;
};

const CLobbyAssistantLayer::SPictureSlot CLobbyAssistantLayer::kPictureSlots[8] = {
    {&CLobbyAssistantLayer::m_pLotteryBtn, &CLobbyAssistantLayer::OnLotteryButton},
    {&CLobbyAssistantLayer::m_pWeaponModifyBtn, &CLobbyAssistantLayer::OnWeaponModifyButton},
    {&CLobbyAssistantLayer::m_pWeaponUpgradeBtn, &CLobbyAssistantLayer::OnWeaponUpgradeButton},
    {&CLobbyAssistantLayer::m_pArmorUpgradeBtn, &CLobbyAssistantLayer::OnArmorUpgradeButton},
    {&CLobbyAssistantLayer::m_pGashaponBtn, &CLobbyAssistantLayer::OnGashaponButton},
    {&CLobbyAssistantLayer::m_pOptionsBtn, &CLobbyAssistantLayer::OnOptionsButton},
    {&CLobbyAssistantLayer::m_pEMailBtn, &CLobbyAssistantLayer::OnEMailButton},
    {&CLobbyAssistantLayer::m_pHelpBtn, &CLobbyAssistantLayer::OnHelpButton},
};

const CLobbyAssistantLayer::STextSlot CLobbyAssistantLayer::kTextSlots[4] = {
    {&CLobbyAssistantLayer::m_pMoreGamesBtn, "GAME_UI_ASSISTANT_BTN_MORE_GAME",
     &CLobbyAssistantLayer::OnMoreGamesButton},
    {&CLobbyAssistantLayer::m_pUserCenterBtn, "GAMEUI_SHELL_UCENTER_LBL_TITLE",
     &CLobbyAssistantLayer::OnUserCenterButton},
    {&CLobbyAssistantLayer::m_pGradeUsBtn, "GAME_UI_GLOBAL_LAB_GRADE_US", &CLobbyAssistantLayer::OnGradeUsButton},
    {&CLobbyAssistantLayer::m_pFeedbackBtn, "GAME_UI_GLOBAL_LAB_FEEDBACK", &CLobbyAssistantLayer::OnFeedbackButton},
};

CLobbyAssistantLayer* CLobbyAssistantLayer::create(const CCSize& size) {
  auto* page = new CLobbyAssistantLayer();
  page->BuildMenu(size);
  page->autorelease();
  return page;
}

int CLobbyAssistantLayer::ChooseRow() { return ChooseAssistantPage(); }

void CLobbyAssistantLayer::BuildMenu(const CCSize& size) {
  setContentSize(size);
  BuildPictureButtons(size);
  BuildMailBadge(size);
  BuildTextButtons(size);
  ApplySwitches();
}

void CLobbyAssistantLayer::BuildPictureButtons(const CCSize& size) {
  const float s = GetUIScale();
  const CCSize buttonSize(100 * s, 100 * s);
  for (int index = 0; index < 8; ++index) {
    const SPictureSlot& slot = kPictureSlots[index];
    const SAssistantShortcut& shortcut = kAssistantShortcuts[index];
    const int row = index / kSlotCount;
    const int column = index % kSlotCount;
    const auto handler = static_cast<extension::SEL_CCControlHandler>(slot.action);
    GameUI_imgBtn* button =
        GameUI_imgBtn::create(shortcut.normal, shortcut.pressed, this, handler, buttonSize, "components", nullptr, nullptr);
    this->*slot.field = button;
    if (button == nullptr) continue;
    button->setAnchorPoint(CCPoint(0.5f, 0.5f));
    button->setPosition(CCPoint(0.2f * (column + 1) * size.width, (row == kUpperRow ? 0.71f : 0.43f) * size.height));
    addChild(button, 3);
    if (CCLabelTTF* caption = CreateUILabel(GetUITextByKey(shortcut.captionKey).c_str(), 0, GetUIFontSize(0))) {
      caption->setAnchorPoint(CCPoint(0.5f, 0));
      caption->setPosition(CCPoint(0.5f * buttonSize.width, -15 * s));
      button->addChild(caption, 10);
    }
    AddKeyHint(button, row, kAssistantFaceKeys[column]);
  }
}

void CLobbyAssistantLayer::BuildMailBadge(const CCSize& size) {
  const float s = GetUIScale();
  const CCPoint corner(0.6f * size.width + 50 * s - 11 * s, 0.43f * size.height + 50 * s - 11 * s);
  m_pMailBadge = PlaceUIPicture(this, "components", "GameUI_superscript_background.png", CCSize(22 * s, 22 * s),
                                CCPoint(0.5f, 0.5f), corner, 9);
  // Hidden until a total is known: without a record there is nothing to count.
  if (m_pMailBadge != nullptr) m_pMailBadge->setVisible(false);
  m_pMailBadgeLabel = CreateUILabel(" ", 0, GetUIFontSize(0));
  if (m_pMailBadgeLabel != nullptr) {
    m_pMailBadgeLabel->setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_pMailBadgeLabel->setPosition(corner);
    m_pMailBadgeLabel->setVisible(false);
    addChild(m_pMailBadgeLabel, 10);
  }
  m_nShownMailCount = -1;
}

void CLobbyAssistantLayer::BuildTextButtons(const CCSize& size) {
  const float s = GetUIScale();
  const CCSize buttonSize(150 * s, 50 * s);
  const float step = buttonSize.width + (size.width - 40 * s - 4 * buttonSize.width) / 3;
  const bool inBattle = IsInBattle();
  int place = 0;
  for (const STextSlot& slot : kTextSlots) {
    if (slot.field == &CLobbyAssistantLayer::m_pUserCenterBtn && inBattle) continue;
    GameUI_customBtn* button = GameUI_customBtn::create(
        GetUITextByKey(slot.labelKey).c_str(), "GameUI_components_normalBtn_0.png",
        "GameUI_components_normalBtn_1.png", this, static_cast<extension::SEL_CCControlHandler>(slot.action),
        buttonSize, GetUIFontName(2), GetUIFontSize(2));
    this->*slot.field = button;
    const float x = 20 * s + step * static_cast<float>(place++);
    if (button == nullptr) continue;
    button->setAnchorPoint(CCPoint(0, 0));
    button->setPosition(CCPoint(x, 10 * s));
    addChild(button, 3);
    AddKeyHint(button, kLowerRow, kAssistantFaceKeys[&slot - kTextSlots]);
  }
}

void CLobbyAssistantLayer::AddKeyHint(CPictureButton* button, int row, int keyCode) {
  IUIKit* kit = GetUIKit();
  const float side = kAssistantKeyIconSide * GetUIScale();
  const CCSize size = button->getContentSize();
  CCNode* hint = kit == nullptr ? nullptr
                                : kit->CreateGamepadKeyIcon(keyCode, button, CCPoint(size.width / 2, size.height / 2),
                                                            CCPoint(0.5f, 0.5f), CCSize(side, side), 0, nullptr);
  m_vecKeyHints[row].push_back(hint);
}

void CLobbyAssistantLayer::ApplySwitches() {
  SetButtonActive(m_pLotteryBtn, g_RecordServerConfig.m_nLuckyHouseOpen != 0);
  SetButtonActive(m_pGashaponBtn, g_RecordServerConfig.m_nCapsuleToyOpen != 0);
  // A partner store's build links out of the application nowhere.
  const bool linksOut = !Common_IsPartnerStoreChannel();
  SetButtonActive(m_pMoreGamesBtn, linksOut);
  SetButtonActive(m_pGradeUsBtn, linksOut);
}

void CLobbyAssistantLayer::ShowMenu() {
  setVisible(true);
  for (const SPictureSlot& slot : kPictureSlots) SetButtonActive(this->*slot.field, true);
  SetButtonActive(m_pUserCenterBtn, true);
  SetButtonActive(m_pFeedbackBtn, true);
  ApplySwitches();
}

void CLobbyAssistantLayer::HideMenu() {
  setVisible(false);
  for (const SPictureSlot& slot : kPictureSlots) SetButtonActive(this->*slot.field, false);
  for (const STextSlot& slot : kTextSlots) SetButtonActive(this->*slot.field, false);
}

CPictureButton* CLobbyAssistantLayer::GetButton(int row, int slot) const {
  if (slot < 0 || slot >= kSlotCount) return nullptr;
  if (row == kUpperRow || row == kMiddleRow) return this->*kPictureSlots[row * kSlotCount + slot].field;
  if (row == kLowerRow) return this->*kTextSlots[slot].field;
  return nullptr;
}

bool CLobbyAssistantLayer::OnKeyDown(CUIKeyEvent* event) {
  const int slot = event != nullptr ? AssistantSlotOfKey(event->GetKeyCode()) : -1;
  if (slot < 0) return CLobbyMenuBaseLayer::OnKeyDown(event);
  const int row = ChooseRow();
  PlayClick();
  CPictureButton* button = GetButton(row, slot);
  if (!IsUsable(button)) return CLobbyMenuBaseLayer::OnKeyDown(event);
  const AssistantAction action =
      row == kLowerRow ? kTextSlots[slot].action : kPictureSlots[row * kSlotCount + slot].action;
  (this->*action)(button, extension::CCControlEventTouchUpInside);
  return true;
}

void CLobbyAssistantLayer::UpdateFrame(float dt) {
  CLobbyMenuBaseLayer::UpdateFrame(dt);
  RefreshMailBadge();
  if (IsGamepadConnected() == 1) UpdateRowHints();
}

void CLobbyAssistantLayer::UpdateRowHints() { ShowAssistantPageHints(m_vecKeyHints, ChooseRow()); }

void CLobbyAssistantLayer::RefreshMailBadge() {
  const int total = GetUnreadMailTotal();
  if (total == m_nShownMailCount) return;
  m_nShownMailCount = total;
  if (m_pMailBadge == nullptr) return;
  const bool shown = total >= 1;
  if (m_pMailBadgeLabel != nullptr) {
    if (shown) m_pMailBadgeLabel->setString(std::to_string(total).c_str());
    m_pMailBadgeLabel->setVisible(shown);
  }
  m_pMailBadge->setVisible(shown);
}

void CLobbyAssistantLayer::OpenScreen(CPictureButton* button, const char* name, int value0, int value1) {
  SetButtonActive(button, false);
  SScreenArgs args;
  args.values[0] = value0;
  args.values[1] = value1;
  // Nothing opened (the screen is not available): the shortcut stays.
  if (!PushScreen(name, args, kAssistantFade)) SetButtonActive(button, true);
}

void CLobbyAssistantLayer::OnLotteryButton(CCObject*, CCControlEvent) {
  OpenScreen(m_pLotteryBtn, kScreenLuckyHouse, 0, 0);
}

void CLobbyAssistantLayer::OnWeaponModifyButton(CCObject*, CCControlEvent) {
  const int32_t gun = GLI_GetCurrentBagGun();
  if (gun >= 1) {
    OpenScreen(m_pWeaponModifyBtn, kScreenWeaponModify, gun, -1);
    return;
  }
  const float s = GetUIScale();
  CGameUI_popMessage::ShowPopMessage(GetUITextByKey("GAME_UI_ASSISTANT_NO_WEAPON_MODIFY").c_str(), nullptr, 0,
                                     kAssistantToastSeconds, CCSize(480 * s, 160 * s), nullptr, this, 0, 0, 0, 0);
}

void CLobbyAssistantLayer::OnWeaponUpgradeButton(CCObject*, CCControlEvent) {
  OpenScreen(m_pWeaponUpgradeBtn, kScreenWeaponUpgrade, -1, 0);
}

void CLobbyAssistantLayer::OnArmorUpgradeButton(CCObject*, CCControlEvent) {
  OpenScreen(m_pArmorUpgradeBtn, kScreenArmorUpgrade, -1, 0);
}

void CLobbyAssistantLayer::OnGashaponButton(CCObject*, CCControlEvent) {
  OpenScreen(m_pGashaponBtn, kScreenGashapon, 0, 0);
}

void CLobbyAssistantLayer::OnOptionsButton(CCObject*, CCControlEvent) {
  OpenScreen(m_pOptionsBtn, kScreenOptions, m_nOptionsContext, 0);
}

void CLobbyAssistantLayer::OnEMailButton(CCObject*, CCControlEvent) {
  SetButtonActive(m_pEMailBtn, false);
  if (!OpenMailBoxScene()) SetButtonActive(m_pEMailBtn, true);
}

void CLobbyAssistantLayer::OnHelpButton(CCObject*, CCControlEvent) { OpenScreen(m_pHelpBtn, kScreenHelp, 0, 0); }

void CLobbyAssistantLayer::OnMoreGamesButton(CCObject*, CCControlEvent) {
  OpenScreen(m_pMoreGamesBtn, kScreenMoreGames, 0, 0);
}

void CLobbyAssistantLayer::OnUserCenterButton(CCObject*, CCControlEvent) {
  if (IsInBattle()) return;
  CGameUI_Scene_Cover* cover = CGameUI_Scene_Cover::create();
  CCScene* scene = cover != nullptr ? CCScene::create() : nullptr;
  if (scene == nullptr) return;
  SetButtonActive(m_pUserCenterBtn, false);
  scene->addChild(cover);
  CCDirector::sharedDirector()->pushScene(scene);
  cover->OpenUserCenter();
}

void CLobbyAssistantLayer::OnGradeUsButton(CCObject*, CCControlEvent) {
  IGamePlatformBridge* platform = g_GameNeighbours.platform;
  if (platform == nullptr) return;
  const char* address = platform->GetCoverPageUrl();
  platform->OpenURL(address != nullptr ? address : "");
}

void CLobbyAssistantLayer::OnFeedbackButton(CCObject*, CCControlEvent) { SendSupportMail(); }
