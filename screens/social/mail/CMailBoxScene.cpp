/*
 * Runs one mail box screen: a list, the selected mail beside it, action buttons and tabs to the
 * other boxes. After the enter transition it adds observers and asks for the list; the reply fills
 * m_vecMails, restores the selection and shows that mail, whose body is fetched once and then kept
 * in m_mapBodies. Taps, rests and keys lead through ChooseRow to ShowSelectedMail. The request
 * objects are shared instances, so a reply is matched by channel or mail id and not by the
 * selection. Derived boxes supply the style and override buttons, keys and the delete rule.
 */
#include "screens/social/mail/CMailBoxScene.h"

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/functions/DistributionChannels.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/core/CCString.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/scene/CCLayer.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/mail/CGameHttp_Mail_Delete.h"
#include "net/requests/mail/CGameHttp_Mail_Get.h"
#include "net/requests/mail/CGameHttp_Mail_ListGet.h"
#include "net/wire/ApiNames.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/util/labels/FirstVisitHint.h"
#include "screens/framework/util/labels/GamepadKeyHint.h"
#include "screens/framework/util/labels/PlayerTexts.h"
#include "screens/framework/widgets/GameUI_New_TextBox.h"
#include "screens/framework/widgets/GameUI_New_TextBox_TextField.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/social/mail/MailRows.h"
#include "screens/social/mail/MailTexts.h"

using namespace cocos2d;
using cocos2d::extension::CCControlEvent;
using cocos2d::extension::CCNotificationCenter;
using cocos2d::extension::CCTableViewCell;

namespace {

const char* const kMailBoxClick = "ui_click.ogg";
const char* const kMailBoxNormalBtn = "GameUI_components_normalBtn_0.png";
const char* const kMailBoxNormalBtnDown = "GameUI_components_normalBtn_1.png";
const char* const kMailBoxRowPicture = "GameUI_bg_shell_0.png";
const char* const kMailBoxUnreadPicture = "GameUI_superscript_exclamation.png";
const char* const kMailBoxBadgePicture = "GameUI_superscript_background.png";
// Tab pictures by box: up and current.
const char* const kMailBoxTabPictures[CMailBoxScene::kMailBoxes][2] = {
    {"GameUI_components_email_sys_0.png", "GameUI_components_email_sys_1.png"},
    {"GameUI_components_email_player_0.png", "GameUI_components_email_player_1.png"},
    {"GameUI_components_email_apply_0.png", "GameUI_components_email_apply_1.png"}};
// Indexed by box like the pictures above; the order system, player, application must agree in
// these tables, in EMailBox and in UnreadOfBox.
const char* const kMailBoxScreens[CMailBoxScene::kMailBoxes] = {kScreenMailSystem, kScreenMailPlayer,
                                                                 kScreenMailApply};
// Left edges 110 apart for tabs 120 wide, so neighbours overlap by 10 units and the style's z
// orders decide which one lies on top.
constexpr float kMailBoxTabX[CMailBoxScene::kMailBoxes] = {30, 140, 250};
// Above the z orders of the tabs, so that a badge is not covered by the next tab.
constexpr int kMailBoxBadgeZ = 9;
constexpr int kMailBoxBadgeLabelZ = 10;
constexpr int kMailBoxCaptionZ = 5;
constexpr int kMailBoxKeyIconSide = 32;
constexpr float kMailBoxHintScale = 0.8f;

// The mail last selected in each box, -1 for none. It outlives the scene because switching boxes
// replaces the scene, and it holds ids and not positions because the list may have changed by the
// next visit.
int32_t g_anRememberedMail[CMailBoxScene::kMailBoxes] = {-1, -1, -1};

// Gives null without a save system, so callers test the result before they touch the counts.
SWebSavePlayerData* MailBoxRecord() {
  CWebSaveSystem* saves = GetWebSaveSystem();
  return saves != nullptr ? saves->GetMyOnlinePlayerDataPtr() : nullptr;
}

// The array follows the order of EMailBox. A box out of range reads as 0.
int32_t UnreadOfBox(const SUnreadMail& unread, int box) {
  const int32_t counts[CMailBoxScene::kMailBoxes] = {unread.m_nSystem, unread.m_nUser, unread.m_nRequest};
  return box >= 0 && box < CMailBoxScene::kMailBoxes ? counts[box] : 0;
}

// Only draws the hint, at the button's left edge and half its height. What the key does is decided
// in GetKeyAction, so the number given here has to match the one handled there.
void AddMailBoxKeyIcon(int key, CCNode* button, float s) {
  IUIKit* kit = GetUIKit();
  if (kit == nullptr || button == nullptr) return;
  const CCSize size = button->getContentSize();
  kit->CreateGamepadKeyIcon(key, button, CCPoint(4 * s, size.height / 2), CCPoint(0, 0.5f),
                            CCSize(kMailBoxKeyIconSide * s, kMailBoxKeyIconSide * s), 0, nullptr);
}

}  // namespace

int32_t CMailBoxScene::GetRememberedMail(EMailBox box) {
  return box >= 0 && box < kMailBoxes ? g_anRememberedMail[box] : -1;
}

void CMailBoxScene::ResetRememberedMail() {
  for (int32_t& id : g_anRememberedMail) id = -1;
}

CMailBoxScene::CMailBoxScene(const SStyle& style, int entryValue) : m_Style(style), m_nEntryValue(entryValue) {
  setTag(kNodeTag);
}

CMailBoxScene::~CMailBoxScene() {
  // The list calls back into this scene, so it has to forget it before the scene is gone.
  if (m_pList != nullptr) m_pList->ClearTarget();
}

// Only a failed scene build or a missing content layer fails the box; when another layer is
// absent, its builder just skips its part. BuildSideButtons is virtual and is called here and not
// in the constructor, where the override of the derived box would not be reached.
bool CMailBoxScene::init() {
  if (!BuildScene(kFrameWithoutTopButtons, false, false)) return false;
  if (GetContentLayer() == nullptr) return false;
  const float s = GetUIScale();
  const CCSize win = GetLandscapeWinSize();
  BuildList(s, win);
  BuildDetail(s, win);
  BuildSideButtons(s);
  BuildTabs(s);
  BuildWriteMail(s);
  return true;
}

void CMailBoxScene::BuildList(float s, const CCSize& win) {
  GameUI_picker::SCallbacks callbacks;
  callbacks.target = this;
  callbacks.builder = picker_builder_selector(CMailBoxScene::BuildMailRow);
  callbacks.chosen = picker_index_selector(CMailBoxScene::OnRowChosen);
  callbacks.touched = picker_index_selector(CMailBoxScene::OnRowTouched);
  m_pList = GameUI_picker::create(false, CCSize(200 * s, win.height - 240 * s), CCSize(160 * s, 70 * s), 1, 0, 0, 1,
                                  true, GameUI_picker::kMenuListPriority, callbacks);
  if (m_pList == nullptr) return;
  m_pList->setAnchorPoint(CCPoint(0, 1));
  // Hung by its top left corner: at scale 1 and a height of 640 the list is 400 tall and reaches
  // from 420 down to 20.
  m_pList->setPosition(CCPoint(30 * s, win.height - 220 * s));
  GetContentLayer()->addChild(m_pList);
}

void CMailBoxScene::BuildDetail(float s, const CCSize& win) {
  CCLayer* main = GetContentLayer();
  const float w = win.width;
  const float h = win.height;
  m_pUnreadLine = AddUILabel(main, "", CCPoint(30 * s, h - 200 * s), CCPoint(0, 0), 0);
  // m_pSenderLine is the caption of the button in one case and a plain line in the other, so
  // FillDetail can write the sender without asking for the style.
  if (m_Style.senderButton) {
    AddUILabel(main, GetUITextByKey("GAME_UI_MAIL_LAB_FROM"), CCPoint(w / 2 - 195 * s, h - 210 * s), CCPoint(0, 1), 0);
    const CCSize size(230 * s, 30 * s);
    m_pSenderButton = GameUI_customBtn::create("", kMailBoxNormalBtn, kMailBoxNormalBtnDown, this,
                                               cccontrol_selector(CMailBoxScene::OnSenderPressed), size);
    if (m_pSenderButton != nullptr) {
      m_pSenderButton->setAnchorPoint(CCPoint(0, 1));
      m_pSenderButton->setPosition(CCPoint(w / 2 - 115 * s, h - 205 * s));
      main->addChild(m_pSenderButton);
      m_pSenderLine = AddUILabel(m_pSenderButton, "", CCPoint(size.width / 2, size.height / 2), CCPoint(0.5f, 0.5f), 1);
      AddMailBoxKeyIcon(9052, m_pSenderButton, s);
    }
  } else {
    m_pSenderLine = AddUILabel(main, "", CCPoint(w / 2 - 195 * s, h - 210 * s), CCPoint(0, 1), 0);
  }
  // Looked up once: every shown mail writes them again.
  m_strTitleCaption = GetUITextByKey("GAME_UI_MAIL_LAB_TITLE");
  m_strDateCaption = GetUITextByKey("GAME_UI_MAIL_LAB_DATE");
  m_pTitleLine = AddUILabel(main, m_strTitleCaption, CCPoint(w / 2 - 195 * s, h - 245 * s), CCPoint(0, 1), 0);
  m_pDateLine = AddUILabel(main, m_strDateCaption, CCPoint(w / 2 - 195 * s, h - 280 * s), CCPoint(0, 1), 0);
  // At scale 1 and a height of 640 the body is 300 tall with its centre at 180. It reaches from
  // 330, which is 30 below the top of the date line, down to 30.
  const float bodyHeight = h - 340 * s;
  m_pBody = GameUI_New_TextBox::create("", CCSize(390 * s, bodyHeight), 0, GetUIFontName(2), GetUIFontSize(2));
  if (m_pBody != nullptr) {
    m_pBody->SetEditable(false);
    m_pBody->setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_pBody->setPosition(CCPoint(w / 2, h - 280 * s - bodyHeight / 2 - 30 * s));
    main->addChild(m_pBody, 1);
  }
}

// Derived boxes use this too; centre is in the right panel's own coordinates. It gives null
// without a panel or when the button cannot be made, so the members that hold the result may be
// null.
GameUI_customBtn* CMailBoxScene::AddSideButton(const char* textKey, const char* normal, const char* pressed,
                                               extension::SEL_CCControlHandler action, const CCPoint& centre,
                                               int key, float s) {
  CCLayer* panel = GetRightPanel();
  if (panel == nullptr) return nullptr;
  GameUI_customBtn* button = GameUI_customBtn::create(GetUITextByKey(textKey).c_str(), normal, pressed, this, action,
                                                      CCSize(180 * s, 50 * s));
  if (button == nullptr) return nullptr;
  button->setAnchorPoint(CCPoint(0.5f, 0.5f));
  button->setPosition(centre);
  panel->addChild(button);
  AddMailBoxKeyIcon(key, button, s);
  return button;
}

// Places its buttons from the top of the panel, while the derived boxes place theirs from the
// bottom. An override has to call this first if it goes on to use the delete buttons.
void CMailBoxScene::BuildSideButtons(float s) {
  CCLayer* panel = GetRightPanel();
  if (panel == nullptr) return;
  const CCSize area = panel->getContentSize();
  m_pDeleteAllButton = AddSideButton("GAME_UI_MAIL_BTN_DEL_ALL", kMailBoxNormalBtn, kMailBoxNormalBtnDown,
                                     cccontrol_selector(CMailBoxScene::OnDeleteAllPressed),
                                     CCPoint(area.width / 2, area.height - 30 * s), 9050, s);
  m_pDeleteButton = AddSideButton("GAME_UI_MAIL_BTN_DELETE", kMailBoxNormalBtn, kMailBoxNormalBtnDown,
                                  cccontrol_selector(CMailBoxScene::OnDeletePressed),
                                  CCPoint(area.width / 2, area.height - 110 * s), 9011, s);
}

void CMailBoxScene::BuildTabs(float s) {
  CCLayer* strip = GetBottomLayer();
  if (strip == nullptr) return;
  for (int i = 0; i < kMailBoxes; ++i) {
    const bool current = i == m_Style.box;
    const char* const* pictures = kMailBoxTabPictures[i];
    // The current tab gets its one picture and no handler, so pressing it does nothing; the others
    // get both pictures and OnTabPressed.
    GameUI_imgBtn* tab = current ? GameUI_imgBtn::create(pictures[1], this, nullptr, CCSize(120 * s, 65 * s), nullptr)
                                 : GameUI_imgBtn::create(pictures[0], pictures[1], this,
                                                         cccontrol_selector(CMailBoxScene::OnTabPressed),
                                                         CCSize(120 * s, 65 * s));
    if (tab == nullptr) continue;
    tab->setAnchorPoint(CCPoint(0, 0));
    tab->setPosition(CCPoint(kMailBoxTabX[i] * s, 20 * s));
    // The tag is the box number, which OnTabPressed casts back to learn where to go.
    tab->setTag(i);
    strip->addChild(tab, m_Style.tabZ[i]);
    m_apTabs[i] = tab;
    if (current) {
      AddUILabel(tab, GetUITextByKey(m_Style.tabCaption), CCPoint(10, 2.5f), CCPoint(0, 0), kMailBoxCaptionZ, 1);
    }
    // Badge and number hang on the strip and not on the tab, so their z order counts against all
    // tabs. At scale 1 the first tab spans 30 to 150 across and 20 to 85 up, and its badge is
    // centred on 130, 80, near the upper right corner.
    const CCPoint badgeAt(kMailBoxTabX[i] * s + 100 * s, 20 * s + 60 * s);
    m_apBadges[i] = PlaceUIPicture(strip, "icon", kMailBoxBadgePicture, CCSize(30 * s, 30 * s), CCPoint(0.5f, 0.5f),
                                   badgeAt, kMailBoxBadgeZ);
    // Hidden until the counts are known; SetBadge shows it for a count other than 0.
    if (m_apBadges[i] != nullptr) m_apBadges[i]->setVisible(false);
    m_apBadgeLabels[i] = AddUILabel(strip, "0", badgeAt, CCPoint(0.5f, 0.5f), kMailBoxBadgeLabelZ);
    if (m_apBadgeLabels[i] != nullptr) m_apBadgeLabels[i]->setVisible(false);
  }
  const float x = strip->getContentSize().width / 2 + 190 * s;
  AddGamepadKeyHint(9000, strip, CCPoint(x, 20 * s), kMailBoxHintScale * s,
                    "GAMEU_GAMEPAD_LAB_SWITCHOVER_EMAIL_CATEGORY");
  // Stacked on the hint before it: 20 plus 0.8 of 32 puts it at 45.6 units.
  AddGamepadKeyHint(9002, strip, CCPoint(x, 20 * s + kMailBoxHintScale * kMailBoxKeyIconSide * s),
                    kMailBoxHintScale * s, "GAMEU_GAMEPAD_LAB_CHOOSE_EMAIL_LIST");
}

void CMailBoxScene::BuildWriteMail(float s) {
  CCLayer* corner = GetBottomRightLayer();
  // OpenWriteMail repeats the channel test, because key 9020 gets there without this button.
  if (corner == nullptr || IsTVBoxChannel()) return;
  m_pWriteMailButton = GameUI_imgBtn::create("GameUI_components_email_write_mail_0.png",
                                             "GameUI_components_email_write_mail_1.png", this,
                                             cccontrol_selector(CMailBoxScene::OnWriteMailPressed),
                                             CCSize(83 * s, 83 * s));
  if (m_pWriteMailButton == nullptr) return;
  m_pWriteMailButton->setAnchorPoint(CCPoint(1, 0));
  m_pWriteMailButton->setPosition(CCPoint(corner->getContentSize().width - 10 * s, 0));
  corner->addChild(m_pWriteMailButton);
  AddUILabel(m_pWriteMailButton, GetUITextByKey("GAME_DLG_USERINFO_BTN_MAIL"), CCPoint(70 * s, -2 * s), CCPoint(1, 0),
             kMailBoxCaptionZ, 1);
  AddMailBoxKeyIcon(9020, m_pWriteMailButton, s);
}

void CMailBoxScene::onEnter() { GameUI_normalScene::onEnter(); }

void CMailBoxScene::onEnterTransitionDidFinish() {
  GameUI_normalScene::onEnterTransitionDidFinish();
  // The observers go in before the request, so its answer cannot arrive with nobody listening.
  AddObservers();
  if (IGameReporting* reporting = g_GameNeighbours.reporting) reporting->LogAnalyticsEvent("ui_mail", "system");
  RequestMailList();
  ShowFirstVisitHintOnce(m_Style.hintFlag, m_Style.hintKey, this);
}

void CMailBoxScene::onExit() {
  // Saved for the next visit, where ShowMailList looks the id up again. With nothing selected the
  // older id stays.
  if (HasSelectedMail()) g_anRememberedMail[m_Style.box] = m_vecMails[m_nSelected].m_nMailId;
  GameUI_normalScene::onExit();
  RemoveObservers();
}

void CMailBoxScene::AddObservers() {
  // The flag pairs this with RemoveObservers: a second call adds nothing, and an exit before the
  // transition had finished finds nothing to remove.
  if (m_bObserving) return;
  m_bObserving = true;
  CCNotificationCenter* center = CCNotificationCenter::sharedNotificationCenter();
  const std::pair<SEL_CallFuncO, const char*> events[] = {
      {callfuncO_selector(CMailBoxScene::OnMailListReply), kListEvent},
      {callfuncO_selector(CMailBoxScene::OnMailListTimeOut), kListTimeOutEvent},
      {callfuncO_selector(CMailBoxScene::OnMailContentReply), kContentEvent},
      {callfuncO_selector(CMailBoxScene::OnMailContentTimeOut), kContentTimeOutEvent},
      {callfuncO_selector(CMailBoxScene::OnDeleteMailReply), kDeleteEvent},
      {callfuncO_selector(CMailBoxScene::OnDeleteMailTimeOut), kDeleteTimeOutEvent}};
  for (const auto& event : events) center->addObserver(this, event.first, event.second, nullptr);
}

void CMailBoxScene::RemoveObservers() {
  if (!m_bObserving) return;
  m_bObserving = false;
  CCNotificationCenter* center = CCNotificationCenter::sharedNotificationCenter();
  // Has to list the same names as AddObservers; one left out would go on calling this scene after
  // it has left.
  for (const char* name : {kListEvent, kListTimeOutEvent, kContentEvent, kContentTimeOutEvent, kDeleteEvent,
                           kDeleteTimeOutEvent}) {
    center->removeObserver(this, name);
  }
}

// The test to make before reading m_vecMails at m_nSelected: in an empty box the index is 0, not
// negative, and still points at nothing.
bool CMailBoxScene::HasSelectedMail() const {
  return m_nSelected >= 0 && m_nSelected < static_cast<int32_t>(m_vecMails.size());
}

// The pointer leads into m_vecMails, so it holds only until the list is replaced or filtered.
SMailApplication* CMailBoxScene::SelectedMail() { return HasSelectedMail() ? &m_vecMails[m_nSelected] : nullptr; }

// Searches by id because positions shift when mails are deleted; null when the mail has left the
// list.
SMailApplication* CMailBoxScene::FindMail(int32_t mailId) {
  for (SMailApplication& mail : m_vecMails) {
    if (mail.m_nMailId == mailId) return &mail;
  }
  return nullptr;
}

void CMailBoxScene::ShowCodeBox(const char* titleKey, int32_t code) {
  CGameUI_messagebox::MessageBoxOfCode(this, kNoticeBoxTag, this, titleKey, code);
}

void CMailBoxScene::RequestMailList() {
  CGameHttp_Mail_ListGet* list = CGameHttp_Mail_ListGet::GetSharedInstance();
  // Another box's list on its way: its reply asks for ours.
  if (list->IsPending()) return;
  // The boxes share this request object, so channel and event names are written anew each time,
  // and only while no request is pending.
  list->SetMailChannel(m_Style.channel);
  list->SetSuccessNotification(kListEvent);
  list->SetFailNotification(kListTimeOutEvent);
  list->Send();
}

void CMailBoxScene::OnMailListReply(CCObject* request) {
  auto* list = dynamic_cast<CGameHttp_Mail_ListGet*>(request);
  if (list == nullptr) return;
  if (list->GetMailChannel() != m_Style.channel) {
    // The reply of a list asked before this box's own.
    RequestMailList();
    return;
  }
  if (list->GetCode() != ApiNames::kCodeOk) {
    GameLog("Warning: CMailBoxScene::OnMailListReply() code=%d, msg='%s'", list->GetCode(), list->GetMsg().c_str());
    ShowCodeBox("GAMEHTTP_COMMON_SYS_ERR", list->GetCode());
    return;
  }
  // The style names the field that holds the sender, as the system box reads another one than the
  // player and application boxes.
  ShowMailList(ReadMailRows(list->GetMailList(), m_Style.senderKey));
}

void CMailBoxScene::ShowMailList(std::vector<SMailApplication> mails) {
  m_vecMails = std::move(mails);
  const int count = static_cast<int>(m_vecMails.size());
  // Only told: the list still loads whole.
  const bool full = count >= kFullBoxCount;
  // The flag chooses between the two texts, so one notice at most appears, also for a box past
  // both limits.
  if (full || count >= kAlmostFullBoxCount) {
    const std::string title =
        GetUITextByKey(full ? "GAME_UI_MAIL_MSG_FULL_TITLE" : "GAME_UI_MAIL_MSG_ALMOST_FULL_TITLE");
    const std::string text =
        GetUITextByKey(full ? "GAME_UI_MAIL_MSG_FULL_CONTEXT" : "GAME_UI_MAIL_MSG_ALMOST_FULL_CONTEXT");
    CGameUI_messagebox::MessageBox(this, kNoticeBoxTag, this, title.c_str(), text.c_str(), 0);
  }
  const int32_t remembered = g_anRememberedMail[m_Style.box];
  // A remembered id is looked up in the new list: 57 among 81, 57, 40 selects index 1. If it is
  // gone, m_nSelected keeps its value and ReloadMailList brings it into range.
  if (remembered == -1) {
    m_nSelected = 0;
  } else {
    for (int i = 0; i < count; ++i) {
      if (m_vecMails[i].m_nMailId == remembered) {
        m_nSelected = i;
        break;
      }
    }
  }
  // Has to run before the scroll and before ShowSelectedMail, since it sets the cell count and
  // corrects an index that no longer fits.
  ReloadMailList();
  RefreshUnreadBadges();
  if (m_pList != nullptr) m_pList->ScrollToIndex(m_nSelected, true);
  ShowSelectedMail();
}

// Failed body and delete requests end here too, so the waiting cover is lifted in each case, even
// where none was put up. A missing request object counts as no reply, and a request that carries
// the OK code shows no box.
void CMailBoxScene::OnMailListTimeOut(CCObject* request) {
  ShowHttpWaiting(0);
  auto* list = dynamic_cast<CGameHttpBase*>(request);
  const int32_t code = list != nullptr ? list->GetCode() : ApiNames::kCodeNoReply;
  if (code != ApiNames::kCodeOk) ShowCodeBox("GAMEUI_SHELL_NORMALLOGIN_LOGIN_ERR_TITLE", code);
}

void CMailBoxScene::ReloadMailList() {
  const int count = static_cast<int>(m_vecMails.size());
  // An index past the end falls back to the first row, not to the last: with 2 mails left, index 2
  // becomes 0. An empty list ends with index 0 as well.
  if (m_nSelected >= count || m_nSelected < 0) m_nSelected = 0;
  if (m_pList == nullptr) return;
  m_pList->SetCellCount(count);
  if (count > 0) m_pList->ScrollToIndex(m_nSelected, false);
}

// The box indexes the arrays unchecked, so it must be a real one. A count of 0 hides both picture
// and number.
void CMailBoxScene::SetBadge(EMailBox box, int32_t count) {
  if (m_apBadgeLabels[box] != nullptr) {
    m_apBadgeLabels[box]->setString(std::to_string(count).c_str());
    m_apBadgeLabels[box]->setVisible(count != 0);
  }
  if (m_apBadges[box] != nullptr) m_apBadges[box]->setVisible(count != 0);
}

// Takes the counts from the player's record and not from the loaded list, which covers this box
// alone. Without a record badges and line stay as they are.
void CMailBoxScene::RefreshUnreadBadges() {
  SWebSavePlayerData* record = MailBoxRecord();
  if (record == nullptr) return;
  const SUnreadMail& unread = record->GetUnreadMailCounts();
  for (int i = 0; i < kMailBoxes; ++i) SetBadge(static_cast<EMailBox>(i), UnreadOfBox(unread, i));
  m_nOwnUnread = UnreadOfBox(unread, m_Style.box);
  if (m_pUnreadLine != nullptr) m_pUnreadLine->setString(FormatUIText("GAME_UI_MAIL_LAB_UNREAD", m_nOwnUnread).c_str());
}

// Lowers the own count, its badge, the line and the record together, so that they agree: with 3
// unread, badge and line go to 2. At 0 it does nothing, which keeps the count from going negative.
// The mail's own read mark is left to the caller.
void CMailBoxScene::MarkSelectedMailRead() {
  if (m_nOwnUnread <= 0) return;
  --m_nOwnUnread;
  SetBadge(m_Style.box, m_nOwnUnread);
  if (m_pUnreadLine != nullptr) m_pUnreadLine->setString(FormatUIText("GAME_UI_MAIL_LAB_UNREAD", m_nOwnUnread).c_str());
  if (SWebSavePlayerData* record = MailBoxRecord()) record->LowerUnreadMailCount(m_Style.box);
}

void CMailBoxScene::ShowSelectedMail() {
  SMailApplication* mail = SelectedMail();
  if (mail == nullptr) return;
  const auto cached = m_mapBodies.find(mail->m_nMailId);
  // A body fetched before is shown at once, without another request.
  if (cached != m_mapBodies.end()) {
    FillDetail(*mail, cached->second);
    RefreshActionButtons();
    return;
  }
  // Opening the mail makes it read, before its body has arrived. Setting m_nRead right away keeps
  // a second visit from lowering the count again.
  if (mail->m_nRead == 0) {
    MarkSelectedMailRead();
    mail->m_nRead = 1;
  }
  // The buttons follow the selection at once, while the texts of the mail change only when the
  // body is there.
  RefreshActionButtons();
  SendDetailRequest(*mail);
}

void CMailBoxScene::SendDetailRequest(const SMailApplication& mail) {
  CGameHttp_Mail_Get* get = CGameHttp_Mail_Get::GetSharedInstance();
  // One body at a time: the reply of the one in flight asks for the row
  // selected by then.
  if (get->IsPending()) return;
  get->SetMailChannel(m_Style.channel);
  get->SetMailId(mail.m_nMailId);
  get->SetSuccessNotification(kContentEvent);
  get->SetFailNotification(kContentTimeOutEvent);
  get->Send();
}

// Title and date are written whole, caption included, because each label holds both parts in one
// string.
void CMailBoxScene::FillDetail(const SMailApplication& mail, const std::string& body) {
  if (m_pSenderLine != nullptr) m_pSenderLine->setString(mail.m_strSenderNickname.c_str());
  if (m_pTitleLine != nullptr) m_pTitleLine->setString((m_strTitleCaption + mail.m_strSubject).c_str());
  if (m_pDateLine != nullptr) m_pDateLine->setString((m_strDateCaption + FormatMailTime(mail.m_nSendTime)).c_str());
  if (m_pBody != nullptr) m_pBody->setString(body.c_str());
}

// Empties the values but keeps the captions. It is needed after a deletion, when there may be no
// mail left to overwrite the old text.
void CMailBoxScene::ClearDetail() {
  if (m_pSenderLine != nullptr) m_pSenderLine->setString("");
  if (m_pTitleLine != nullptr) m_pTitleLine->setString(m_strTitleCaption.c_str());
  if (m_pDateLine != nullptr) m_pDateLine->setString(m_strDateCaption.c_str());
  if (m_pBody != nullptr) m_pBody->setString("");
}

// Reads the text back from the inner field; empty when the box or its field is missing.
std::string CMailBoxScene::GetBodyText() const {
  if (m_pBody == nullptr || m_pBody->GetTextField() == nullptr) return std::string();
  return m_pBody->GetTextField()->getString();
}

void CMailBoxScene::OnMailContentReply(CCObject* request) {
  auto* get = dynamic_cast<CGameHttp_Mail_Get*>(request);
  if (get == nullptr) return;
  if (get->GetCode() != ApiNames::kCodeOk) {
    GameLog("Warning: CMailBoxScene::OnMailContentReply() code=%d, msg='%s'", get->GetCode(), get->GetMsg().c_str());
    ShowCodeBox("GAMEHTTP_COMMON_SYS_ERR", get->GetCode());
    return;
  }
  const int32_t asked = get->GetMailId();
  // Stored before the selection is looked at, so a body that arrives after the user moved on is
  // there when he comes back. What is kept is the result of CleanPlayerText, so FillDetail can
  // show it as it stands.
  m_mapBodies.emplace(asked, CleanPlayerText(get->GetMailBody(), kMaxMailBodyBytes));
  SMailApplication* mail = SelectedMail();
  if (mail == nullptr) return;
  if (mail->m_nMailId != asked) {
    // The user moved on while the body was on its way: his row is asked
    // for once this reply is done with.
    scheduleOnce(schedule_selector(CMailBoxScene::AskSelectedMailAgain), 0);
    return;
  }
  // The title has to be adjusted before it is written, and the list reloaded afterwards: a new
  // subject or read mark changes the row's key in BuildMailRow, and the row is drawn anew.
  AdjustShownTitle(*mail);
  FillDetail(*mail, m_mapBodies[asked]);
  ReloadMailList();
}

// Reads the selection when it runs, not when it was scheduled, so a move made in between is
// followed.
void CMailBoxScene::AskSelectedMailAgain(float) { ShowSelectedMail(); }

void CMailBoxScene::OnMailContentTimeOut(CCObject* request) { OnMailListTimeOut(request); }

void CMailBoxScene::DeleteMail(bool all) {
  // Guards delete all as well: an empty box sends nothing.
  if (!HasSelectedMail()) return;
  CGameHttp_Mail_Delete* remove = CGameHttp_Mail_Delete::GetSharedInstance();
  ShowHttpWaiting(1);
  remove->SetMailChannel(m_Style.channel);
  remove->SetDeleteAll(all ? 1 : 0);
  if (!all) {
    // Kept as an id, because another row may be selected by the time the reply removes this one.
    m_nDeletedMailId = m_vecMails[m_nSelected].m_nMailId;
    remove->SetMailId(std::to_string(m_nDeletedMailId));
  }
  m_bDeleteAll = all;
  remove->SetSuccessNotification(kDeleteEvent);
  remove->SetFailNotification(kDeleteTimeOutEvent);
  // A request that was not sent brings no reply to lift the cover, so it is lifted here.
  if (!remove->Send()) ShowHttpWaiting(0);
}

void CMailBoxScene::AskDeleteAllMails() {
  const std::string title = GetUITextByKey("GAME_MSG_TITLE_ARE_YOU_SURE");
  const std::string text = GetUITextByKey("GAME_UI_MAIL_MSG_DELETE_ALL_CONTENT");
  // The answer arrives in OnMsgBoxResult, which knows this question by its tag.
  CGameUI_messagebox::MessageBox(this, kDeleteAllBoxTag, this, title.c_str(), text.c_str(), 2);
}

void CMailBoxScene::OnDeleteMailReply(CCObject* request) {
  // Done before the checks below, as their early returns would otherwise leave the cover up.
  ShowHttpWaiting(0);
  auto* remove = dynamic_cast<CGameHttpBase*>(request);
  if (remove == nullptr) return;
  if (remove->GetCode() != ApiNames::kCodeOk) {
    GameLog("Warning: CMailBoxScene::OnDeleteMailReply() code=%d, msg='%s'", remove->GetCode(),
            remove->GetMsg().c_str());
    ShowCodeBox("GAMEHTTP_COMMON_SYS_ERR", remove->GetCode());
    return;
  }
  ClearDetail();
  std::vector<SMailApplication> kept;
  for (SMailApplication& mail : m_vecMails) {
    // Delete all goes by KeepsOnDeleteAll, with which the application box holds back unanswered
    // requests; a single delete goes by id. The test must come before the move, which may empty
    // the mail's texts.
    const bool goes = m_bDeleteAll ? !KeepsOnDeleteAll(mail) : mail.m_nMailId == m_nDeletedMailId;
    if (goes) {
      m_mapBodies.erase(mail.m_nMailId);
    } else {
      kept.push_back(std::move(mail));
    }
  }
  m_vecMails.swap(kept);
  const float s = GetUIScale();
  CGameUI_popMessage::ShowPopMessage(GetUITextByKey("GAME_UI_MAIL_MSG_DELETE_SUCCESS").c_str(), this, 0,
                                     kToastSeconds, CCSize(480 * s, 160 * s), nullptr, nullptr, 0, 0, 0, 0);
  // The index is kept, so the following mail moves into the gap: of 81, 57, 40 with 57 deleted at
  // index 1, index 1 now means 40. If 40 at index 2 was deleted, the index no longer fits and
  // becomes 0.
  ReloadMailList();
  if (m_pList != nullptr) m_pList->ScrollToIndex(m_nSelected, true);
  ShowSelectedMail();
}

void CMailBoxScene::OnDeleteMailTimeOut(CCObject* request) { OnMailListTimeOut(request); }

void CMailBoxScene::BuildMailRow(GameUI_picker* picker, CCTableViewCell* cell, int index) {
  if (cell == nullptr || picker == nullptr || index < 0 || index >= static_cast<int>(m_vecMails.size())) return;
  const SMailApplication& mail = m_vecMails[index];
  // A reload hands most cells back with the row they showed: a row whose
  // texts and mark are unchanged keeps its labels, rendered once.
  const std::string key = std::to_string(mail.m_nMailId) + "|" + std::to_string(mail.m_nRead) + "|" +
                          std::to_string(mail.m_nSendTime) + "|" + mail.m_strSenderNickname + "|" + mail.m_strSubject;
  // The cell carries the key of its row as user object. Reading mail 57 turns the key's start from
  // 57|0 to 57|1, so the row is built again, now without its mark. The child count catches a cell
  // that has a key but nothing drawn.
  auto* shown = dynamic_cast<CCString*>(cell->getUserObject());
  if (shown != nullptr && key == shown->getCString() && cell->getChildrenCount() > 0) return;
  cell->removeAllChildrenWithCleanup(true);
  // The node retains its user object, so the autoreleased string lives on until the next build of
  // this cell.
  cell->setUserObject(CCString::create(key));
  const float s = GetUIScale();
  const CCSize row = picker->GetFittedCellSize();
  PlaceUIPicture(cell, "bg", kMailBoxRowPicture, row, CCPoint(0.5f, 0.5f), CCPoint(row.width / 2, row.height / 2), 0);
  // Sender, subject and date stand 20 units apart around the middle: at scale 1, in a row 70 high,
  // at 45, 25 and 5.
  const std::pair<std::string, float> lines[] = {{mail.m_strSenderNickname, row.height / 2 + 10 * s},
                                                 {mail.m_strSubject, row.height / 2 - 10 * s},
                                                 {FormatMailTime(mail.m_nSendTime), row.height / 2 - 30 * s}};
  for (size_t i = 0; i < 3; ++i) {
    CCLabelTTF* label = AddUILabel(cell, lines[i].first, CCPoint(10 * s, lines[i].second), CCPoint(0, 0), 1);
    // Sender and subject are shortened only when they came out wider than the row, which is known
    // after the label is made. The date, index 2, is left whole.
    if (label == nullptr || i == 2 || label->getContentSize().width <= row.width) continue;
    std::string text = lines[i].first;
    ShortenLabelText(&text);
    label->setString(text.c_str());
  }
  if (mail.m_nRead == 0) {
    if (CCSprite* mark = CreateUIPicture("icon", kMailBoxUnreadPicture)) {
      mark->setScale(s);
      mark->setAnchorPoint(CCPoint(0.5f, 0.5f));
      mark->setPosition(CCPoint(row.width - 10 * s, row.height / 2 + 15 * s));
      cell->addChild(mark, m_Style.unreadMarkZ);
    }
  }
}

void CMailBoxScene::OnRowTouched(int index) {
  if (m_pList == nullptr || index < 0 || index >= static_cast<int>(m_vecMails.size())) return;
  m_pList->ScrollToIndex(index, true);
  // The list reports no rest after its own animated scroll: the touched
  // row is chosen now.
  ChooseRow(index);
}

void CMailBoxScene::OnRowChosen(int index) { ChooseRow(index); }

// Taps, rests and keys meet here. The index is checked again because it comes from the list widget
// and not from m_vecMails.
void CMailBoxScene::ChooseRow(int index) {
  if (index < 0 || index >= static_cast<int>(m_vecMails.size())) return;
  m_nSelected = index;
  ShowSelectedMail();
}

void CMailBoxScene::MoveSelection(int step) {
  if (m_pList == nullptr || m_vecMails.size() < 2) return;
  const int last = static_cast<int>(m_vecMails.size()) - 1;
  // Counts from the cell the list has chosen and stops at the ends: with 5 mails, a step down from
  // 4 asks for 5 and stays at 4.
  const int index = std::max(0, std::min(last, m_pList->GetChosenIndex() + step));
  m_pList->ScrollToIndex(index, true);
  ChooseRow(index);
}

// A tab that could not be built counts as disabled, which also blocks key 9000 towards that box.
bool CMailBoxScene::IsTabEnabled(EMailBox box) const {
  return m_apTabs[box] != nullptr && m_apTabs[box]->isEnabled();
}

void CMailBoxScene::SwitchToBox(EMailBox box, bool byTab) {
  if (box == m_Style.box || box < 0 || box >= kMailBoxes) return;
  if (byTab) {
    // Tabs that lead back where a fade is already going stay pressed once.
    const bool disables = m_Style.box == kPlayerBox || (m_Style.box == kApplyBox && box == kSystemBox) ||
                          (m_Style.box == kSystemBox && box == kPlayerBox);
    // GetKeyAction reads the same state, so key 9000 no longer leads to this box either. Leaving
    // the player box disables whichever tab was pressed; leaving the system box does so for the
    // player tab alone, and leaving the application box for the system tab alone.
    if (disables && m_apTabs[box] != nullptr) m_apTabs[box]->SetEnabled(false);
  }
  SScreenArgs args;
  // The entry value is handed from box to box, so it survives any number of switches.
  args.values[0] = m_nEntryValue;
  ReplaceScreen(kMailBoxScreens[box], args, kBoxFade);
}

void CMailBoxScene::OpenWriteMail() {
  if (IsTVBoxChannel()) return;
  PushScreen(kScreenWriteMail, SScreenArgs(), m_Style.writeMailFade);
}

void CMailBoxScene::OpenSenderCard() {
  const SMailApplication* mail = SelectedMail();
  if (mail == nullptr) return;
  SScreenArgs args;
  args.id = mail->m_nSenderUid;
  PushScreen(kScreenUserInfo, args, 0);
}

void CMailBoxScene::OnTabPressed(CCObject* sender, CCControlEvent) {
  auto* tab = dynamic_cast<CCNode*>(sender);
  if (tab != nullptr) SwitchToBox(static_cast<EMailBox>(tab->getTag()), true);
}

void CMailBoxScene::OnDeletePressed(CCObject*, CCControlEvent) { DeleteMail(false); }

void CMailBoxScene::OnDeleteAllPressed(CCObject*, CCControlEvent) { AskDeleteAllMails(); }

void CMailBoxScene::OnWriteMailPressed(CCObject*, CCControlEvent) { OpenWriteMail(); }

void CMailBoxScene::OnSenderPressed(CCObject*, CCControlEvent) { OpenSenderCard(); }

void CMailBoxScene::OnMsgBoxResult(CGameUI_messagebox*, int button, int tag, int) {
  // Other boxes of this scene name it as their listener too, so the tag is tested before the
  // button counts.
  if (tag == kDeleteAllBoxTag && button == 1) DeleteMail(true);
}

// Names the action without carrying it out, so that a derived box can answer for its own keys and
// pass the rest on to this one. The second value says whether the event also goes to the menu
// frame after the action.
CMailBoxScene::SKeyAction CMailBoxScene::GetKeyAction(int key) const {
  const EMailBox next = static_cast<EMailBox>((m_Style.box + 1) % kMailBoxes);
  switch (key) {
    case 9000:
      return {IsTabEnabled(next) ? kKeyNextBox : kNoKeyAction, false};
    case 9004:
      return {kKeyPreviousBox, false};
    case 9002:
      // With fewer than two mails there is no row to move to, and the key is left to the frame.
      return {m_vecMails.size() >= 2 ? kKeyRowUp : kNoKeyAction, false};
    case 9006:
      return {m_vecMails.size() >= 2 ? kKeyRowDown : kNoKeyAction, false};
    default:
      return {kNoKeyAction, false};
  }
}

void CMailBoxScene::DoKeyAction(EKeyAction action) {
  switch (action) {
    case kKeyNextBox:
      SwitchToBox(static_cast<EMailBox>((m_Style.box + 1) % kMailBoxes), false);
      break;
    case kKeyPreviousBox:
      // Adding kMailBoxes before the remainder keeps it from going negative: from box 0, 0 + 3 - 1
      // gives 2. The forward step wraps the other way, from 2 over 3 to 0.
      SwitchToBox(static_cast<EMailBox>((m_Style.box + kMailBoxes - 1) % kMailBoxes), false);
      break;
    case kKeyRowUp:
      MoveSelection(-1);
      break;
    case kKeyRowDown:
      MoveSelection(1);
      break;
    case kKeyDelete:
      DeleteMail(false);
      break;
    case kKeyWriteMail:
      OpenWriteMail();
      break;
    case kKeyAskDeleteAll:
      AskDeleteAllMails();
      break;
    case kKeySenderCard:
      OpenSenderCard();
      break;
    default:
      break;
  }
}

bool CMailBoxScene::OnKeyDown(CUIKeyEvent* event) {
  if (event == nullptr) return false;
  const SKeyAction act = GetKeyAction(event->GetKeyCode());
  // A key with no action here belongs to the menu frame, and the frame's answer is returned. Once
  // an action has run the key counts as handled, whatever the frame makes of an event passed on to
  // it.
  if (act.action == kNoKeyAction) return GameUI_normalScene::OnKeyDown(event);
  PlayUISound(kMailBoxClick);
  DoKeyAction(act.action);
  if (act.passOn) GameUI_normalScene::OnKeyDown(event);
  return true;
}
