/*
 * Offers a gift for downloading the second resource package and lets the player claim it once the
 * level data is recent enough. Two full-page panels lie on top of each other, and UpdatePanels
 * activates one by the client's level data version: the download panel or the gift panel. Pressing
 * the first asks for confirmation and then restarts for the download; pressing the second sends
 * the claim. The claim's reply comes through the notification center and opens a reward box, and
 * answering that box marks the gift as taken in the player's record.
 */
#include "screens/rewards/notice/CUpdatePackageLayer.h"

#include <string>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/actions/CCAction.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/arena/ClientLevelVersion.h"
#include "net/requests/player/CGameHttp_Player_lvlDownGift.h"
#include "net/wire/ApiNames.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/shell/RestartForResourceDownload.h"

using namespace cocos2d;
using cocos2d::extension::CCNotificationCenter;

namespace {

const char* const kUpdatePanelPicture = "GameUI_frame_normal_3.png";
const char* const kUpdateClickSound = "ui_click.ogg";
constexpr int kUpdatePanelZ = 3;
constexpr int kUpdateInPanelZ = 2;
// Marks the prompt's pulse so that it can be stopped or replaced without touching the node's other
// actions.
constexpr int kUpdatePulseTag = 3440;
constexpr ccColor3B kUpdateGiftWordColour = {255, 0, 0};

}  // namespace

// Returns an autoreleased layer, so the caller must add it to a parent or retain it. A layer with
// either panel missing is deleted and null returned.
CUpdatePackageLayer* CUpdatePackageLayer::create(const CCSize& pageSize) {
  auto* layer = new CUpdatePackageLayer();
  if (!layer->initPackage(pageSize)) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

bool CUpdatePackageLayer::initPackage(const CCSize& pageSize) {
  if (!CNoticBaseLayer::init()) return false;
  // The size comes before the panels, because MakePanel reads it to size and centre them.
  setContentSize(pageSize);
  const float s = GetUIScale();
  BuildDownloadPanel(s);
  BuildGiftPanel(s);
  if (m_pDownloadBtn == nullptr || m_pGiftBtn == nullptr) return false;
  // Both panels start inactive, since UpdatePanels returns without touching them on an updated
  // install. Without this step both would then be left active on top of each other.
  m_pDownloadBtn->SetActive(false);
  m_pGiftBtn->SetActive(false);
  UpdatePanels();
  return true;
}

// Both panels get the same size and place, so no more than one may be active at a time. The height
// leaves 10 scaled units free above and below: a page 500 high at scale 1 gives a panel of 480.
GameUI_customBtn* CUpdatePackageLayer::MakePanel(extension::SEL_CCControlHandler action) {
  const CCSize page = getContentSize();
  const float s = GetUIScale();
  GameUI_customBtn* panel = GameUI_customBtn::create(" ", kUpdatePanelPicture, kUpdatePanelPicture, this, action,
                                                     CCSize(page.width, page.height - 20 * s), nullptr, 0, nullptr,
                                                     nullptr, 0, "frame");
  if (panel == nullptr) return nullptr;
  panel->setAnchorPoint(CCPoint(0.5f, 0.5f));
  panel->setPosition(CCPoint(page.width / 2, page.height / 2));
  addChild(panel, kUpdatePanelZ);
  return panel;
}

void CUpdatePackageLayer::BuildDownloadPanel(float s) {
  m_pDownloadBtn = MakePanel(cccontrol_selector(CUpdatePackageLayer::OnDownloadButton));
  if (m_pDownloadBtn == nullptr) return;
  const CCSize size = m_pDownloadBtn->getContentSize();
  // The summary line, left to right.
  const float lineY = 0.9f * size.height;
  // Each label starts where the previous one ends, measured by its drawn width. At scale 1 the
  // first stands at 20; if it is 100 wide with a label scale of 0.5, the next starts at 70. A
  // label that could not be made takes no room.
  float x = 20 * s;
  const std::string summary = FormatUIText("GAME_UI_NOTICE_DOWNGIFT_SIMPDESC",
                                           {g_FormulaConstants.n_GameResourceStageValue_1_2,
                                            g_FormulaConstants.n_GameResource2ndMax});
  const struct {
    std::string text;
    int font;
    bool red;
  } parts[] = {{GetUITextByKey("GAME_UI_NOTICE_DOWNGIFT_HAVE"), 1, false},
               {GetUITextByKey("GAME_UI_NOTICE_DOWNGIFT_GIFT"), 6, true},
               {summary, 1, false}};
  for (const auto& part : parts) {
    CCLabelTTF* label = AddUILabel(m_pDownloadBtn, part.text, CCPoint(x, lineY), CCPoint(0, 0.5f), kUpdateInPanelZ,
                                   part.font);
    if (label == nullptr) continue;
    if (part.red) label->setColor(kUpdateGiftWordColour);
    x += label->getContentSize().width * label->getScaleX();
  }
  // The description hangs from its top edge, 8 scaled units under the line's largest font, the 6
  // of the red word. With a panel 400 high, a font size of 30 and scale 1, the line is at 360 and
  // the description starts at 337.
  const float descTop = lineY - GetUIFontSize(6) / 2 - 8 * s;
  CCLabelTTF* desc = AddUILabel(m_pDownloadBtn, GetUITextByKey("GAME_UI_NOTICE_DOWNGIFT_DESC"),
                                CCPoint(20 * s, descTop), CCPoint(0, 1), kUpdateInPanelZ, 0);
  if (desc != nullptr) {
    // A height of 0 lets the label wrap at the given width and grow downwards as far as the text
    // needs. The width keeps the 20 unit margin on both sides.
    desc->setDimensions(CCSize(size.width - 40 * s, 0));
    desc->setHorizontalAlignment(kCCTextAlignmentLeft);
  }
  AddGiftLook(m_pDownloadBtn, 0.55f * size.height, s);
  m_pDownloadPrompt = AddPrompt(m_pDownloadBtn, "GAME_UI_NOTICE_DOWNGIFT_CLICKTODOWNLOAD", 0.1f * size.height, s);
}

void CUpdatePackageLayer::BuildGiftPanel(float s) {
  m_pGiftBtn = MakePanel(cccontrol_selector(CUpdatePackageLayer::OnGiftButton));
  if (m_pGiftBtn == nullptr) return;
  const CCSize size = m_pGiftBtn->getContentSize();
  AddUILabel(m_pGiftBtn, GetUITextByKey("GAME_UI_NOTICE_DOWNGIFT_SUCCEED_DOWNLOAD"),
             CCPoint(size.width / 2, 0.85f * size.height), CCPoint(0.5f, 1), kUpdateInPanelZ, 2);
  AddGiftLook(m_pGiftBtn, 0.7f * size.height, s);
  m_pGiftPrompt = AddPrompt(m_pGiftBtn, "GAME_UI_NOTICE_CLICKTOGET", 0.1f * size.height, s);
}

// Stacks the gift's picture and its text downwards from top, centred in the panel. The gift comes
// from the server's configuration, and nothing is added when that describes no gift to show.
void CUpdatePackageLayer::AddGiftLook(CCNode* panel, float top, float s) {
  const SRecordServerConfig& config = g_RecordServerConfig;
  const SDownloadGiftLook look =
      CDownloadGiftLook::OfConfig(config.m_nLvlDownGiftType, config.m_nLvlDownGiftCnt, config.m_nLvlDownGiftId);
  if (!look.shown) return;
  const float x = panel->getContentSize().width / 2;
  CCSprite* picture = CreateUIPicture("icon", look.picture.c_str());
  float bottom = top;
  if (picture != nullptr) {
    ScaleNodeToFit(picture, CCSize(look.fit.width * s, look.fit.height * s), 0);
    picture->setAnchorPoint(CCPoint(0.5f, 1));
    picture->setPosition(CCPoint(x, top));
    picture->setTag(kGiftPictureTag);
    panel->addChild(picture, kUpdateInPanelZ);
    // The scaled height counts, since the picture was just fitted. From a top of 220, a picture
    // 100 high at scale 0.8 ends at 140 and the text starts at 136 with a UI scale of 1. Without a
    // picture the text moves up to just under top.
    bottom -= picture->getContentSize().height * picture->getScaleY();
  }
  CCLabelTTF* text = AddUILabel(panel, look.text, CCPoint(x, bottom - 4 * s), CCPoint(0.5f, 1), kUpdateInPanelZ, 1);
  if (text != nullptr && look.coloured) text->setColor(look.colour);
}

// May return null, which the callers store as it is; the code that shows, hides or pulses prompts
// therefore checks for it.
CCLabelTTF* CUpdatePackageLayer::AddPrompt(CCNode* panel, const char* key, float y, float s) {
  CCLabelTTF* prompt = AddUILabel(panel, GetUITextByKey(key), CCPoint(panel->getContentSize().width / 2, y),
                                  CCPoint(0.5f, 0.5f), kUpdateInPanelZ, 1);
  if (prompt == nullptr) return nullptr;
  if (IUIKit* kit = GetUIKit()) {
    // The icon is anchored by its right edge 4 scaled units left of the prompt's text, so it does
    // not shift the centred text.
    CCNode* hint = kit->CreateGamepadKeyIcon(kClaimKey, prompt, CCPoint(-4 * s, prompt->getContentSize().height / 2),
                                             CCPoint(1, 0.5f), CCSize(32 * s, 32 * s), 0, nullptr);
    if (hint != nullptr) hint->runAction(PulseActionLarge());
  }
  return prompt;
}

// Can be called again on a node that already pulses, as each Show does. The old pulse is stopped
// first so that two do not run at once, and the scale is put back to 1 because a pulse stopped
// midway leaves the node at an in-between size.
void CUpdatePackageLayer::StartPulse(CCNode* node) {
  if (node == nullptr) return;
  node->stopActionByTag(kUpdatePulseTag);
  node->setScale(1.0f);
  CCAction* pulse = PulseForever(0.3f, 1.1f, 0.5f, 1.0f);
  pulse->setTag(kUpdatePulseTag);
  node->runAction(pulse);
}

void CUpdatePackageLayer::Show() { UpdatePanels(); }

void CUpdatePackageLayer::Hide() {
  // Stops the layer's own actions alone. The prompts run theirs themselves, so their pulses are
  // stopped one by one below; Show starts the right one again.
  stopAllActions();
  if (m_pDownloadBtn != nullptr) m_pDownloadBtn->SetActive(false);
  if (m_pGiftBtn != nullptr) m_pGiftBtn->SetActive(false);
  for (CCLabelTTF* prompt : {m_pDownloadPrompt, m_pGiftPrompt}) {
    if (prompt == nullptr) continue;
    prompt->stopActionByTag(kUpdatePulseTag);
    prompt->setVisible(false);
  }
}

// Safe to repeat: it sets both panels and both prompts each time, so a changed data version is
// picked up at the next Show. On an updated install it leaves everything as it stands.
void CUpdatePackageLayer::UpdatePanels() {
  if (IsUpdatedInstall() || m_pDownloadBtn == nullptr || m_pGiftBtn == nullptr) return;
  // The minimum version itself is enough: with a minimum of 5, version 4 shows the download panel
  // and version 5 the gift panel.
  const bool missing = ClientLevelVersion() < ApiNames::Gift::kMinLvlDataVersion;
  m_pDownloadBtn->SetActive(missing);
  m_pGiftBtn->SetActive(!missing);
  CCLabelTTF* shown = missing ? m_pDownloadPrompt : m_pGiftPrompt;
  CCLabelTTF* hidden = missing ? m_pGiftPrompt : m_pDownloadPrompt;
  if (hidden != nullptr) hidden->setVisible(false);
  if (shown != nullptr) {
    shown->setVisible(true);
    StartPulse(shown);
  }
}

// The center does not retain the layer, so onExit must remove both names added here. m_bObserving
// keeps that removal paired with the registration.
void CUpdatePackageLayer::onEnter() {
  CNoticBaseLayer::onEnter();
  CCNotificationCenter* center = CCNotificationCenter::sharedNotificationCenter();
  center->addObserver(this, callfuncO_selector(CUpdatePackageLayer::GetGiftCallback),
                      CGameHttp_Player_lvlDownGift::kSuccessNotification, nullptr);
  center->addObserver(this, callfuncO_selector(CUpdatePackageLayer::OnGiftTimeout),
                      CGameHttp_Player_lvlDownGift::kFailNotification, nullptr);
  m_bObserving = true;
}

void CUpdatePackageLayer::onExit() {
  if (m_bObserving) {
    CCNotificationCenter* center = CCNotificationCenter::sharedNotificationCenter();
    center->removeObserver(this, CGameHttp_Player_lvlDownGift::kSuccessNotification);
    center->removeObserver(this, CGameHttp_Player_lvlDownGift::kFailNotification);
    m_bObserving = false;
  }
  CNoticBaseLayer::onExit();
}

bool CUpdatePackageLayer::OnKeyDown(CUIKeyEvent* event) {
  if (event != nullptr && event->GetKeyCode() == kClaimKey) {
    // The key does no more than a touch could: the panel has to exist, be visible and be enabled.
    // When neither panel qualifies, the key goes on to the base class.
    auto usable = [](GameUI_customBtn* button) {
      return button != nullptr && button->isVisible() && button->isEnabled();
    };
    if (usable(m_pDownloadBtn)) {
      PlayUISound(kUpdateClickSound);
      ShowDownloadPrompt();
      return true;
    }
    if (usable(m_pGiftBtn)) {
      PlayUISound(kUpdateClickSound);
      ClaimGift();
      return true;
    }
  }
  return CNoticBaseLayer::OnKeyDown(event);
}

void CUpdatePackageLayer::OnDownloadButton(CCObject*, unsigned int) { ShowDownloadPrompt(); }

void CUpdatePackageLayer::OnGiftButton(CCObject*, unsigned int) { ClaimGift(); }

void CUpdatePackageLayer::ShowDownloadPrompt() {
  const std::string title = GetUITextByKey("GAME_UI_NOTICE_DOWNGIFT_MSG_TITLE");
  const std::string text = GetUITextByKey("GAME_UI_NOTICE_DOWNGIFT_MSG_CONTENT2");
  const std::string size = FormatUIText("GAME_UI_NOTICE_DOWNGIFT_MSG_CONTENT1", g_FormulaConstants.n_DataPackage2_Size);
  // The tag brings the answer back to OnMsgBoxResult, where button 1 starts the restart; nothing
  // is downloaded before that.
  CGameUI_messagebox::MessageBox(nullptr, kConfirmBoxTag, this, title.c_str(), text.c_str(), 2, true, size.c_str());
}

// Sends the claim unless the player's record already shows the gift as taken, in which case a box
// says so and no request goes out. Without a record it does nothing.
void CUpdatePackageLayer::ClaimGift() {
  const SWebSavePlayerData* mine = GLI_GetPlayerSave();
  if (mine == nullptr) return;
  if (mine->m_Role.m_anDaily[SWebSaveRoleInfo::kLevelDownGiftState] != 0) {
    const std::string title = GetUITextByKey("GAME_UI_RECHARGE_LAB_MSG_TIPS");
    const std::string text = GetUITextByKey("GAME_UI_NOTICE_DOWNGIFT_GETGIFT_ALREADY");
    CGameUI_messagebox::MessageBox(nullptr, 0, nullptr, title.c_str(), text.c_str(), 0);
    return;
  }
  CGameHttp_Player_lvlDownGift* request = CGameHttp_Player_lvlDownGift::GetSharedInstance();
  request->SetSuccessNotification(CGameHttp_Player_lvlDownGift::kSuccessNotification);
  request->SetFailNotification(CGameHttp_Player_lvlDownGift::kFailNotification);
  // Taken down by GetGiftCallback or OnGiftTimeout. It also stays up when Send refuses, because
  // the claim already in flight ends in one of those two.
  ShowHttpWaiting(1);
  if (request->Send()) return;
  // A claim already in flight answers this layer too.
  GameLog("Warning: CUpdatePackageLayer::ClaimGift() a claim is in flight");
}

// Has no delegate, so closing the box does not come back to OnMsgBoxResult.
void CUpdatePackageLayer::ShowCodeBox(const char* titleKey, int32_t code) {
  CGameUI_messagebox::MessageBoxOfCode(nullptr, 0, nullptr, titleKey, code);
}

void CUpdatePackageLayer::GetGiftCallback(CCObject* object) {
  // Comes before any check, so that the waiting display ends whatever the reply holds.
  ShowHttpWaiting(0);
  auto* request = dynamic_cast<CGameHttp_Player_lvlDownGift*>(object);
  if (request == nullptr) return;
  const int32_t code = request->GetCode();
  // A refusal by the server also arrives under the success notification, so the code decides
  // whether there is a reward to show.
  if (code != ApiNames::kCodeOk) {
    ShowCodeBox("GAME_UI_RECHARGE_LAB_MSG_TIPS", code);
    GameLog("Warning: CUpdatePackageLayer::GetGiftCallback code=%d, msg='%s'", code, request->GetMsg().c_str());
    return;
  }
  // The request has put the reply's gift and balances into my record.
  m_RewardLook = CDownloadGiftLook::OfGiftRecord(request->GetGiftInfo());
  const std::string title = GetUITextByKey("GAMEUI_PVE_LOTTEY_MSG_TITLE");
  // A gift without a picture still gets its box: the picture argument is then null and the text
  // stands alone.
  const bool withPicture = m_RewardLook.shown && !m_RewardLook.picture.empty();
  CGameUI_messagebox::MessageBoxLottery(nullptr, kRewardBoxTag, this, title.c_str(),
                                        withPicture ? m_RewardLook.picture.c_str() : nullptr, nullptr,
                                        m_RewardLook.boxKind, nullptr, true, 0, m_RewardLook.text.c_str(),
                                        withPicture, 0);
}

// Reached when the claim failed without a usable answer. If the object is not a request, the box
// falls back to the no-reply code.
void CUpdatePackageLayer::OnGiftTimeout(CCObject* object) {
  ShowHttpWaiting(0);
  auto* request = dynamic_cast<CGameHttpBase*>(object);
  ShowCodeBox("GAMEHTTP_COMMON_TIMEOUT", request != nullptr ? request->GetCode() : ApiNames::kCodeNoReply);
}

void CUpdatePackageLayer::OnMsgBoxResult(CGameUI_messagebox*, int button, int tag, int) {
  if (tag == kConfirmBoxTag && button == 1) {
    RestartForResourceDownload();
  } else if (tag == kRewardBoxTag) {
    // Any button of the reward box counts, since the gift has been granted by then. The mark makes
    // the next ClaimGift answer that the gift was already taken instead of sending again.
    if (SWebSavePlayerData* mine = GLI_GetPlayerSave()) mine->m_Role.m_anDaily[SWebSaveRoleInfo::kLevelDownGiftState] = 1;
  }
}
