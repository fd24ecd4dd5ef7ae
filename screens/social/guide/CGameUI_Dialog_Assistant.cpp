#include "screens/social/guide/CGameUI_Dialog_Assistant.h"

#include <string>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/PlayerRecordBags.h"
#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/functions/DistributionChannels.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IGamePlatformBridge.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "UI/src/input/UIKeyInput.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/base/DialogScene.h"
#include "screens/framework/base/GameUI_normalScene.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/actions/AssistantPages.h"
#include "screens/framework/util/actions/MailBoxes.h"
#include "screens/framework/util/actions/WebAddresses.h"
#include "screens/framework/util/kit/GameBase_language.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/shell/CGameUI_Scene_Cover.h"

using namespace cocos2d;

// The game's support mail (GameSystem/src/system/functions/ProductTexts.h, whose own text look-up clashes with
// the screens' one).
void SendSupportMail();

namespace {

constexpr float kAssistantDialogFade = 0.5f;
constexpr float kAssistantDialogHintSide = 32.0f;
constexpr float kAssistantDialogToastSeconds = 4.0f;
constexpr int32_t kAssistantLotteryGuideStep = 1008;
constexpr int32_t kAssistantCapsuleGuideStep = 2003;
bool AssistantUsable(CPictureButton* button) {
  return button != nullptr && button->isVisible() && button->isEnabled();
}

void AssistantSetActive(CPictureButton* button, bool active) {
  if (button != nullptr) button->SetActive(active);
}

// The server's switch is on and the new-player guide has passed the step.
bool AssistantFeatureOpen(int32_t serverSwitch, int32_t guideStep) {
  return serverSwitch != 0 && !GameUI_freshGuide::GetSharedInstance()->IsStepPending(guideStep);
}

struct SAssistantSocialLink {
  const char* picture;
  const char* linkKey;
};

constexpr SAssistantSocialLink kAssistantStoreBLinks[] = {
    {"GameUI_components_storeBCommunityBtn", "GAME_UI_GLOBAL_SNS_URL_STOREB"}};
constexpr SAssistantSocialLink kAssistantChineseLinks[] = {
    {"GameUI_components_txweiboBtn", "GAME_UI_GLOBAL_SNS_URL_TXWEIBO"},
    {"GameUI_components_weiboBtn", "GAME_UI_GLOBAL_SNS_URL_WEIBO"}};
constexpr SAssistantSocialLink kAssistantGlobalLinks[] = {
    {"GameUI_components_facebookBtn", "GAME_UI_GLOBAL_SNS_URL_FACEBOOK"},
    {"GameUI_components_twitterBtn", "GAME_UI_GLOBAL_SNS_URL_TWITTER"}};

// The language text is an address handed to the system's opener.
void AssistantOpenAddress(const std::string& address, const char* what) {
  OpenWebAddress(address, "CGameUI_Dialog_Assistant", what);
}

void AssistantPush(const char* screen, int32_t value0, int32_t value1) {
  SScreenArgs args;
  args.values[0] = value0;
  args.values[1] = value1;
  PushScreen(screen, args, kAssistantDialogFade);
}

}  // namespace

using AssistantHandler = void (CGameUI_Dialog_Assistant::*)(CCObject*, unsigned int);

// The pictures and captions in kAssistantShortcuts' order.
struct CGameUI_Dialog_Assistant::SPictureSlot {
  GameUI_imgBtn* CGameUI_Dialog_Assistant::*field;
  AssistantHandler action;
};

struct CGameUI_Dialog_Assistant::STextSlot {
  GameUI_customBtn* CGameUI_Dialog_Assistant::*field;
  const char* labelKey;
  AssistantHandler action;
};

const CGameUI_Dialog_Assistant::SPictureSlot CGameUI_Dialog_Assistant::kPictureSlots[8] = {
    {&CGameUI_Dialog_Assistant::m_pLotteryBtn, &CGameUI_Dialog_Assistant::OnLotteryButton},
    {&CGameUI_Dialog_Assistant::m_pWeaponModifyBtn, &CGameUI_Dialog_Assistant::OnWeaponModifyButton},
    {&CGameUI_Dialog_Assistant::m_pWeaponUpgradeBtn, &CGameUI_Dialog_Assistant::OnWeaponUpgradeButton},
    {&CGameUI_Dialog_Assistant::m_pArmorUpgradeBtn, &CGameUI_Dialog_Assistant::OnArmorUpgradeButton},
    {&CGameUI_Dialog_Assistant::m_pGashaponBtn, &CGameUI_Dialog_Assistant::OnGashaponButton},
    {&CGameUI_Dialog_Assistant::m_pOptionsBtn, &CGameUI_Dialog_Assistant::OnOptionsButton},
    {&CGameUI_Dialog_Assistant::m_pMailBtn, &CGameUI_Dialog_Assistant::OnMailButton},
    {&CGameUI_Dialog_Assistant::m_pHelpBtn, &CGameUI_Dialog_Assistant::OnHelpButton},
};

const CGameUI_Dialog_Assistant::STextSlot CGameUI_Dialog_Assistant::kTextSlots[4] = {
    {&CGameUI_Dialog_Assistant::m_pMoreGamesBtn, "GAME_UI_ASSISTANT_BTN_MORE_GAME",
     &CGameUI_Dialog_Assistant::OnMoreGamesButton},
    {&CGameUI_Dialog_Assistant::m_pUserCenterBtn, "GAMEUI_SHELL_UCENTER_LBL_TITLE",
     &CGameUI_Dialog_Assistant::OnUserCenterButton},
    {&CGameUI_Dialog_Assistant::m_pRateBtn, "GAME_UI_GLOBAL_LAB_GRADE_US", &CGameUI_Dialog_Assistant::OnRateButton},
    {&CGameUI_Dialog_Assistant::m_pFeedbackBtn, "GAME_UI_GLOBAL_LAB_FEEDBACK",
     &CGameUI_Dialog_Assistant::OnFeedbackButton},
};

CCScene* CGameUI_Dialog_Assistant::scene() { return SceneWithNewDialog<CGameUI_Dialog_Assistant>(); }

bool CGameUI_Dialog_Assistant::OpenMailBox() { return OpenMailBoxScene(); }

int CGameUI_Dialog_Assistant::GetUnreadMailTotal() { return ::GetUnreadMailTotal(); }

int CGameUI_Dialog_Assistant::ChoosePage() { return ChooseAssistantPage(); }

GameUI_imgBtn* CGameUI_Dialog_Assistant::GetPictureButton(int index) const {
  return index >= 0 && index < 8 ? this->*kPictureSlots[index].field : nullptr;
}

GameUI_customBtn* CGameUI_Dialog_Assistant::GetTextButton(int index) const {
  return index >= 0 && index < 4 ? this->*kTextSlots[index].field : nullptr;
}

bool CGameUI_Dialog_Assistant::init() {
  if (!CGameUI_Dialog_normalDialog::init()) return false;
  CCLayer* content = GetContentLayer();
  if (content == nullptr) return false;
  if (IsInBattle()) {
    CGameSystem* game = ActiveGameSystem();
    m_nOptionsArgument = game != nullptr ? game->GetGameMode() : -1;
  }
  if (m_pTitleLabel != nullptr) m_pTitleLabel->setString(GetUITextByKey("GAME_UI_ASSISTANT_TITLE").c_str());
  BuildTitleHints();
  const CCSize area = content->getContentSize();
  BuildSocialPanel(area);
  // Without a network the shortcuts that need the servers are not offered.
  if (GameUI_normalScene::GetNetworkStatus() != 0) BuildPictureButtons(area);
  BuildTextButtons(area);
  BuildVersionButton();
  return true;
}

void CGameUI_Dialog_Assistant::BuildTitleHints() {
  IUIKit* kit = GetUIKit();
  if (kit == nullptr || m_pTopBar == nullptr) return;
  const float s = GetUIScale();
  const float side = 0.8f * kAssistantDialogHintSide * s;
  const float middle = m_pTopBar->getContentSize().height / 2;
  kit->CreateGamepadKeyIcon(9050, m_pTopBar, CCPoint(140 * s, middle), CCPoint(0, 0.5f), CCSize(side, side), 0,
                            GetUITextByKey("GAMEU_GAMEPAD_LAB_CHOOSE_UP_BUTTON").c_str());
  kit->CreateGamepadKeyIcon(9052, m_pTopBar, CCPoint(380 * s, middle), CCPoint(0, 0.5f), CCSize(side, side), 0,
                            GetUITextByKey("GAMEU_GAMEPAD_LAB_CHOOSE_DOWN_BUTTON").c_str());
}

void CGameUI_Dialog_Assistant::BuildSocialPanel(const CCSize& area) {
  const float s = GetUIScale();
  CCSprite* panel = PlaceUIPicture(GetContentLayer(), "frame", "GameUI_frame_mssagebox_portrait_hollow.png",
                                   CCSize(240 * s, 282 * s), CCPoint(0, 0.5f),
                                   CCPoint(60 * s, area.height / 2 + 28 * s), 3);
  if (panel == nullptr) return;
  const SAssistantSocialLink* links = kAssistantGlobalLinks;
  size_t count = 2;
  if (std::string(GameBase_language::GetInstance()->GetLanguageCode()) == "zh_CN") {
    if (IsPartnerStoreBChannel()) {
      links = kAssistantStoreBLinks;
      count = 1;
    } else if (Common_IsPartnerStoreChannel()) {
      count = 0;
    } else {
      links = kAssistantChineseLinks;
    }
  }
  // The panel is scaled: its buttons are placed in its own unscaled frame.
  const CCSize frame = panel->getContentSize();
  const float across = frame.width / (240 * s);
  const float down = frame.height / (282 * s);
  for (size_t i = 0; i < count; ++i) {
    const std::string normal = std::string(links[i].picture) + "_0.png";
    const std::string pressed = std::string(links[i].picture) + "_1.png";
    GameUI_imgBtn* button =
        GameUI_imgBtn::create(normal.c_str(), pressed.c_str(), this,
                              static_cast<extension::SEL_CCControlHandler>(&CGameUI_Dialog_Assistant::OnSocialButton),
                              CCSize(48 * s * across, 48 * s * down), "components", nullptr, nullptr);
    if (button == nullptr) continue;
    button->setAnchorPoint(CCPoint(0, 1));
    button->setPosition(CCPoint((24 + 72 * static_cast<float>(i)) * s * across, frame.height - 24 * s * down));
    panel->addChild(button, 3);
    m_vecSocialButtons.push_back(button);
    m_vecSocialLinks.push_back(links[i].linkKey);
  }
}

void CGameUI_Dialog_Assistant::BuildPictureButtons(const CCSize& area) {
  const float s = GetUIScale();
  const CCSize size(100 * s, 100 * s);
  const float column = (area.width - 300 * s) / 5;
  for (int index = 0; index < 8; ++index) {
    const SPictureSlot& slot = kPictureSlots[index];
    const SAssistantShortcut& shortcut = kAssistantShortcuts[index];
    GameUI_imgBtn* button =
        GameUI_imgBtn::create(shortcut.normal, shortcut.pressed, this,
                              static_cast<extension::SEL_CCControlHandler>(slot.action), size, "components", nullptr,
                              nullptr);
    this->*slot.field = button;
    if (button == nullptr) continue;
    const int page = index / 4;
    const float x = area.width - (3.5f - static_cast<float>(index % 4)) * column;
    const float y = page == kShoulderPage ? 0.78f * area.height - 42 * s : area.height / 2 - 42 * s;
    button->setAnchorPoint(CCPoint(0.5f, 0.5f));
    button->setPosition(CCPoint(x, y));
    GetContentLayer()->addChild(button, 3);
    if (CCLabelTTF* label = CreateUILabel(GetUITextByKey(shortcut.captionKey).c_str(), 0, 18 * s)) {
      label->setAnchorPoint(CCPoint(0.5f, 0));
      label->setPosition(CCPoint(size.width / 2, -15 * s));
      button->addChild(label, 10);
    }
    AddKeyHint(button, page, kAssistantFaceKeys[index % 4]);
  }
  if (m_pMailBtn == nullptr) return;
  const CCSize mail = m_pMailBtn->getContentSize();
  const CCPoint corner(mail.width - 11 * s, mail.height - 11 * s);
  m_pMailBadge = PlaceUIPicture(m_pMailBtn, "icon", "GameUI_superscript_background.png", CCSize(22 * s, 22 * s),
                                CCPoint(0.5f, 0.5f), corner, 9);
  if (m_pMailBadge != nullptr) m_pMailBadge->setVisible(false);
  m_pMailBadgeLabel = AddUILabel(m_pMailBtn, " ", corner, CCPoint(0.5f, 0.5f), 10);
  if (m_pMailBadgeLabel != nullptr) m_pMailBadgeLabel->setVisible(false);
}

void CGameUI_Dialog_Assistant::BuildTextButtons(const CCSize& area) {
  const float s = GetUIScale();
  const CCSize size(180 * s, 60 * s);
  const float step = size.width + (area.width - 880 * s) / 3;
  const bool inBattle = IsInBattle();
  for (int index = 0; index < 4; ++index) {
    const STextSlot& slot = kTextSlots[index];
    if (slot.field == &CGameUI_Dialog_Assistant::m_pUserCenterBtn && inBattle) continue;
    GameUI_customBtn* button = GameUI_customBtn::create(
        GetUITextByKey(slot.labelKey).c_str(), "GameUI_components_normalBtn_0.png",
        "GameUI_components_normalBtn_1.png", this, static_cast<extension::SEL_CCControlHandler>(slot.action), size,
        GetUIFontName(0), 24 * s);
    this->*slot.field = button;
    if (button == nullptr) continue;
    button->setAnchorPoint(CCPoint(0, 0));
    button->setPosition(CCPoint(80 * s + static_cast<float>(index) * step, 10 * s));
    GetContentLayer()->addChild(button, 3);
    AddKeyHint(button, kTriggerPage, kAssistantFaceKeys[index]);
  }
  // A partner store's build links out of the application nowhere.
  if (Common_IsPartnerStoreChannel()) {
    AssistantSetActive(m_pMoreGamesBtn, false);
    AssistantSetActive(m_pRateBtn, false);
  }
}

void CGameUI_Dialog_Assistant::BuildVersionButton() {
  const float s = GetUIScale();
  IGamePlatformBridge* platform = g_GameNeighbours.platform;
  std::string version;
  if (platform != nullptr) {
    const char* shortVersion = platform->GetBundleShortVersion();
    const char* build = platform->GetBundleVersion();
    version = std::string(shortVersion != nullptr ? shortVersion : "") + " " + (build != nullptr ? build : "");
  }
  m_pVersionBtn = GameUI_customBtn::create(
      version.c_str(), "GameUI_components_friend_list_btnBG_0.png", "GameUI_components_friend_list_btnBG_1.png", this,
      static_cast<extension::SEL_CCControlHandler>(&CGameUI_Dialog_Assistant::OnVersionButton),
      CCSize(180 * s, 20 * s), GetUIFontName(0), 18 * s);
  if (m_pVersionBtn == nullptr) return;
  m_pVersionBtn->setAnchorPoint(CCPoint(0, 0));
  m_pVersionBtn->setPosition(CCPoint(80 * s, 80 * s));
  GetContentLayer()->addChild(m_pVersionBtn, 3);
}

void CGameUI_Dialog_Assistant::AddKeyHint(CCNode* button, int page, int keyCode) {
  IUIKit* kit = GetUIKit();
  if (kit == nullptr) return;
  const float side = kAssistantDialogHintSide * GetUIScale();
  const CCSize size = button->getContentSize();
  CCNode* hint = kit->CreateGamepadKeyIcon(keyCode, button, CCPoint(size.width / 2, size.height / 2),
                                           CCPoint(0.5f, 0.5f), CCSize(side, side), 0, nullptr);
  if (hint != nullptr) m_vecKeyHints[page].push_back(hint);
}

void CGameUI_Dialog_Assistant::onEnter() {
  CGameUI_Dialog_normalDialog::onEnter();
  SetCloseEnabled(false);
}

void CGameUI_Dialog_Assistant::onEnterTransitionDidFinish() {
  CGameUI_Dialog_normalDialog::onEnterTransitionDidFinish();
  SetCloseEnabled(true);
}

void CGameUI_Dialog_Assistant::onExit() { CGameUI_Dialog_normalDialog::onExit(); }

void CGameUI_Dialog_Assistant::SetCloseEnabled(bool enabled) {
  CGameUI_Dialog_normalDialog::SetCloseEnabled(enabled);
  if (m_pLotteryBtn != nullptr) {
    const bool open = AssistantFeatureOpen(g_RecordServerConfig.m_nLuckyHouseOpen, kAssistantLotteryGuideStep);
    m_pLotteryBtn->setVisible(open);
    m_pLotteryBtn->SetEnabled(open && enabled);
  }
  if (m_pGashaponBtn != nullptr) {
    const bool open = AssistantFeatureOpen(g_RecordServerConfig.m_nCapsuleToyOpen, kAssistantCapsuleGuideStep);
    m_pGashaponBtn->setVisible(open);
    m_pGashaponBtn->SetEnabled(open && enabled);
  }
  for (GameUI_imgBtn* button :
       {m_pWeaponModifyBtn, m_pWeaponUpgradeBtn, m_pArmorUpgradeBtn, m_pOptionsBtn, m_pMailBtn, m_pHelpBtn}) {
    if (button != nullptr) button->SetEnabled(enabled);
  }
  if (m_pMoreGamesBtn != nullptr) {
    m_pMoreGamesBtn->SetEnabled(enabled);
    if (Common_IsPartnerStoreChannel()) AssistantSetActive(m_pMoreGamesBtn, false);
  }
}

void CGameUI_Dialog_Assistant::UpdateFrame(float dt) {
  CGameUI_Dialog_normalDialog::UpdateFrame(dt);
  RefreshMailBadge();
  if (IsGamepadConnected() == 1) UpdatePageHints();
}

void CGameUI_Dialog_Assistant::RefreshMailBadge() {
  const int total = GetUnreadMailTotal();
  if (total != m_nShownUnread) m_nShownUnread = total;
  if (m_pMailBadge == nullptr) return;
  const bool shown = total >= 1;
  if (shown && m_pMailBadgeLabel != nullptr) m_pMailBadgeLabel->setString(std::to_string(total).c_str());
  m_pMailBadge->setVisible(shown);
  if (m_pMailBadgeLabel != nullptr) m_pMailBadgeLabel->setVisible(shown);
}

void CGameUI_Dialog_Assistant::UpdatePageHints() { ShowAssistantPageHints(m_vecKeyHints, ChoosePage()); }

bool CGameUI_Dialog_Assistant::OnKeyDown(CUIKeyEvent* event) {
  const int slot = event != nullptr ? AssistantSlotOfKey(event->GetKeyCode()) : -1;
  if (slot < 0) return CGameUI_Dialog_normalDialog::OnKeyDown(event);
  const int page = ChoosePage();
  // The lucky house and the capsule toys need their buttons: without them
  // the key is the base dialog's.
  if ((page == kShoulderPage && slot == 0 && !AssistantUsable(m_pLotteryBtn)) ||
      (page == kPlainPage && slot == 0 && !AssistantUsable(m_pGashaponBtn))) {
    return CGameUI_Dialog_normalDialog::OnKeyDown(event);
  }
  PlayUISound(kUIClickSound);
  if (page == kTriggerPage && slot == 2 && !AssistantUsable(m_pRateBtn)) return true;
  if (page == kTriggerPage && slot == 0 && Common_IsPartnerStoreChannel()) return true;
  const AssistantHandler action =
      page == kTriggerPage ? kTextSlots[slot].action : kPictureSlots[page * 4 + slot].action;
  (this->*action)(nullptr, 0);
  return true;
}

void CGameUI_Dialog_Assistant::OnSocialButton(CCObject* sender, unsigned int) {
  for (size_t i = 0; i < m_vecSocialButtons.size(); ++i) {
    if (m_vecSocialButtons[i] == sender) {
      AssistantOpenAddress(GetUITextByKey(m_vecSocialLinks[i]), m_vecSocialLinks[i]);
      return;
    }
  }
}

void CGameUI_Dialog_Assistant::OnLotteryButton(CCObject*, unsigned int) {
  AssistantPush(kScreenLuckyHouse, 0, 0);
}

void CGameUI_Dialog_Assistant::OpenGunScreen(int userPropId, const char* screen, int tab, const char* missingKey) {
  if (userPropId >= 1 && GLI_FindPlayerGun(userPropId) != nullptr) {
    AssistantPush(screen, userPropId, tab);
    return;
  }
  const float s = GetUIScale();
  CGameUI_popMessage::ShowPopMessage(GetUITextByKey(missingKey).c_str(), nullptr, 0, kAssistantDialogToastSeconds,
                                     CCSize(480 * s, 160 * s), nullptr, this, 0, 0, 0, 0);
}

void CGameUI_Dialog_Assistant::OnWeaponModifyButton(CCObject*, unsigned int) {
  OpenGunScreen(GLI_GetBagGunForModify(), kScreenWeaponModify, -1, "GAME_UI_ASSISTANT_NO_WEAPON_CAN_MODIFY");
}

void CGameUI_Dialog_Assistant::OnWeaponUpgradeButton(CCObject*, unsigned int) {
  OpenGunScreen(GLI_GetBagGunForUpgrade(), kScreenWeaponUpgrade, 0, "GAME_UI_ASSISTANT_NO_WEAPON_CAN_UPGRADE");
}

void CGameUI_Dialog_Assistant::OnArmorUpgradeButton(CCObject*, unsigned int) {
  AssistantPush(kScreenArmorUpgrade, -1, 0);
}

void CGameUI_Dialog_Assistant::OnGashaponButton(CCObject*, unsigned int) { AssistantPush(kScreenGashapon, 0, 0); }

void CGameUI_Dialog_Assistant::OnOptionsButton(CCObject*, unsigned int) {
  AssistantPush(kScreenOptions, m_nOptionsArgument, 0);
}

void CGameUI_Dialog_Assistant::OnMailButton(CCObject*, unsigned int) { OpenMailBox(); }

void CGameUI_Dialog_Assistant::OnHelpButton(CCObject*, unsigned int) { AssistantPush(kScreenHelp, 0, 0); }

void CGameUI_Dialog_Assistant::OnMoreGamesButton(CCObject*, unsigned int) { AssistantPush(kScreenMoreGames, 0, 0); }

void CGameUI_Dialog_Assistant::OnUserCenterButton(CCObject*, unsigned int) {
  if (IsInBattle()) return;
  CCScene* scene = BuildScreen(kScreenCover, SScreenArgs());
  if (scene == nullptr) return;
  CGameUI_Scene_Cover* cover = nullptr;
  for (unsigned int i = 0; i < scene->getChildrenCount() && cover == nullptr; ++i) {
    cover = dynamic_cast<CGameUI_Scene_Cover*>(scene->getChildren()->objectAtIndex(i));
  }
  if (cover == nullptr) {
    GameLog("Warning: CGameUI_Dialog_Assistant: the cover screen holds no cover; the user centre is not opened");
    return;
  }
  CCDirector::sharedDirector()->pushScene(scene);
  cover->OpenUserCenter();
}

void CGameUI_Dialog_Assistant::OnRateButton(CCObject*, unsigned int) {
  IGamePlatformBridge* platform = g_GameNeighbours.platform;
  const char* address = platform != nullptr ? platform->GetCoverPageUrl() : nullptr;
  AssistantOpenAddress(address != nullptr ? address : "", "the cover page");
}

void CGameUI_Dialog_Assistant::OnFeedbackButton(CCObject*, unsigned int) { SendSupportMail(); }
