/*
 * Runs the chat dialog: one table serves world shouts and private conversations, and m_nChannel
 * decides which list it shows. init builds the widgets, SwitchChannel shows those of the channel,
 * and a timer polls for new messages. A private partner comes from the friend panel, a typed name,
 * a tapped world row or an incoming line; the partner's uid then drives the picker and the
 * conversation request. Name lookups use a shared request, so TakeLookupReply must claim a reply
 * first, and CheckPending retries what found a shared request busy. The chosen channel outlives
 * the dialog in a file-level flag.
 */
#include "screens/social/chat/CGameUI_Dialog_Chat.h"

#include <algorithm>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/text/CKeyWordFilter.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/actions/CCBlink.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "cocos2d/textures/CCTextureCache.h"
#include "net/http/SAccountInfo.h"
#include "net/requests/chat/CGameHttp_Chat_FullList.h"
#include "net/requests/chat/CGameHttp_Chat_Send.h"
#include "net/requests/server/CGameHttp_Server_SearchUid.h"
#include "screens/framework/base/CMenuFriendPanel.h"
#include "screens/framework/base/IMenuNeighbours.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/util/labels/PlayerTexts.h"
#include "screens/framework/widgets/GameUI_TextBox.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/social/chat/CChatRows.h"

using namespace cocos2d;
using cocos2d::extension::CCNotificationCenter;
using cocos2d::extension::CCTableView;
using cocos2d::extension::CCTableViewCell;

namespace {

const char* const kChatClick = "ui_click.ogg";
const char* const kChatBtn = "GameUI_components_normalBtn_0.png";
const char* const kChatBtnDown = "GameUI_components_normalBtn_1.png";
const char* const kChatMarks[2] = {"GameUI_components_Chat_Mark_0.png", "GameUI_components_Chat_Mark_1.png"};
constexpr int kChatBoxOk = 0;
constexpr int kChatBoxTag = -1;
constexpr int kChatFriendPanelMode = 1;
constexpr int32_t kChatRelationFriend = 1;
constexpr float kChatToastSeconds = 4.0f;
constexpr float kChatBlinkSeconds = 2.0f;
constexpr unsigned int kChatBlinks = 10;
constexpr float kChatPickerWidth = 185;
constexpr float kChatFrameHeight = 320;
constexpr float kChatTabWidth = 120;
constexpr float kChatTabHeight = 62;
constexpr int kChatNewMessageZ = 14;

// The channel the next dialog opens in: false world, true private.
bool g_bChatRememberedPrivate = false;

// The codes given here are the ones OnKeyDown and OnKeyUp handle: 9010 is drawn on both send
// buttons and sends there. A changed binding has to be changed in both places.
void AddChatKeyIcon(int key, CCNode* parent, const CCPoint& at, float side) {
  IUIKit* kit = GetUIKit();
  if (kit == nullptr || parent == nullptr) return;
  kit->CreateGamepadKeyIcon(key, parent, at, CCPoint(0.5f, 0.5f), CCSize(side, side), 0, nullptr);
}

void ShowChatNode(CCNode* node, bool shown) {
  if (node != nullptr) node->setVisible(shown);
}

// Visibility and enabling move together, so a button of the other channel is disabled as well as
// hidden.
void ShowChatControl(extension::CCControl* control, bool shown) {
  if (control == nullptr) return;
  control->setVisible(shown);
  control->setEnabled(shown);
}

CCLabelTTF* AddChatLabel(CCNode* parent, const std::string& text, const CCPoint& anchor, const CCPoint& at, int z) {
  return AddUILabel(parent, text, at, anchor, z);
}

}  // namespace

// A dialog that fails to build leaves an empty scene rather than null, so the caller still gets
// something to show.
CCScene* CGameUI_Dialog_Chat::scene() {
  CCScene* scene = CCScene::create();
  CGameUI_Dialog_Chat* dialog = create();
  if (scene != nullptr && dialog != nullptr) scene->addChild(dialog);
  return scene;
}

CCScene* CGameUI_Dialog_Chat::scene(const char* name, int64_t uid, int openPrivate) {
  // Set before scene() runs, because init reads the flag to choose its first channel. A value
  // other than 1 leaves the remembered channel as it was.
  if (openPrivate == 1) g_bChatRememberedPrivate = true;
  CCScene* built = scene();
  // The dialog is found by the tag that init gave it; null here means the scene is empty or was
  // not built.
  CGameUI_Dialog_Chat* dialog =
      built != nullptr ? dynamic_cast<CGameUI_Dialog_Chat*>(built->getChildByTag(kNodeTag)) : nullptr;
  if (dialog != nullptr) {
    // The target is just stored here. onEnterTransitionDidFinish applies it, once the widgets are
    // on stage.
    dialog->m_strOpeningName = name != nullptr ? CChatRows::ShownText(name) : std::string();
    dialog->m_nOpeningUid = uid;
    dialog->m_bOpenPrivate = openPrivate == 1;
  }
  return built;
}

CGameUI_Dialog_Chat* CGameUI_Dialog_Chat::create() {
  auto* dialog = new CGameUI_Dialog_Chat();
  if (!dialog->init()) {
    // The object is not in the autorelease pool yet, so a failed init has to free it directly.
    delete dialog;
    return nullptr;
  }
  dialog->autorelease();
  return dialog;
}

// The flag outlives any dialog, so without this call the next one opens in the channel used last.
void CGameUI_Dialog_Chat::ResetRememberedChannel() { g_bChatRememberedPrivate = false; }

// The panel must exist before the Build methods, which read its size and add their nodes to it.
// SwitchChannel comes last, since it works on the widgets they made. Pictures, buttons and the
// friend panel may be missing and are tested where used.
bool CGameUI_Dialog_Chat::init() {
  if (!CGameUI_Dialog_normalDialog::init()) return false;
  setTag(kNodeTag);
  const float s = GetUIScale();
  const CCSize win = GetLandscapeWinSize();
  if (auto* ornament = dynamic_cast<CCSprite*>(m_pTitleOrnament)) {
    // The texture is swapped only when the picture loaded, so a missing file leaves the ornament
    // as the base dialog made it.
    if (CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(
            CheckImageFile("frame", "GameUI_frame_dialogTitle_0.png").c_str())) {
      ornament->setTexture(texture);
    }
  }
  if (m_pTitleLabel != nullptr) m_pTitleLabel->setString(GetUITextByKey("GAME_UI_CHAR_TITLE").c_str());
  if (m_pTopBar != nullptr) {
    AddChatKeyIcon(9004, m_pTopBar, CCPoint(140 * s, m_pTopBar->getContentSize().height / 2), 32 * 0.8f * s);
  }
  // The dialog's panel: the window below the top bar, less a margin.
  m_pPanel = CCNode::create();
  if (m_pPanel == nullptr) return false;
  // Side margins are 20 units each, with 15 below and 15 under the top bar. At scale 1, a 960 by
  // 640 window with a 70 bar gives a panel of 920 by 540.
  m_pPanel->setContentSize(CCSize(win.width - 40 * s, win.height - GetTopBarHeight() * s - 30 * s));
  m_pPanel->setPosition(CCPoint(20 * s, 15 * s));
  addChild(m_pPanel, 1);
  BuildTabs(s);
  BuildMessageArea(s);
  BuildInputRow(s);
  BuildPicker(s);
  BuildPrivateControls(s);
  AddFriendPanel(s);
  // The table, both text boxes and the picker are required; without one of them the dialog is
  // refused.
  if (m_pTable == nullptr || m_pChatInput == nullptr || m_pNameInput == nullptr || m_pPicker == nullptr) return false;
  // Without an account my uid is -1 and not 0, because 0 stands for the system as a sender and for
  // no partner in m_nPartnerUid. Neither can then be taken for me.
  m_nMine = g_AccountInfo.m_nUid > 0 ? g_AccountInfo.m_nUid : -1;
  m_View.Open();
  SwitchChannel(g_bChatRememberedPrivate ? kChannelPrivate : kChannelWorld);
  return true;
}

// Each tab is two pictures in the same place, mark 0 for unselected and mark 1 for selected, under
// a transparent button that carries the caption. SwitchChannel shows one picture of each pair.
void CGameUI_Dialog_Chat::BuildTabs(float s) {
  const CCSize panel = m_pPanel->getContentSize();
  const float rowY = panel.height * 0.85f;
  const float tabW = kChatTabWidth * s;
  const float tabH = kChatTabHeight * s;
  // At scale 1 the tabs start at 185 and at 185 + 120 + 3 = 308, right of the picker's column.
  const float left[2] = {kChatPickerWidth * s, kChatPickerWidth * s + tabW + 3 * s};
  for (int tab = 0; tab < 2; ++tab) {
    for (int mark = 0; mark < 2; ++mark) {
      m_apMarks[tab][mark] = PlaceUIPicture(m_pPanel, "components", kChatMarks[mark], CCSize(tabW, tabH),
                                            CCPoint(0, 0), CCPoint(left[tab], rowY), 3);
    }
  }
  const char* captions[2] = {"GAME_UI_CHAR_TAB1_WORLD", "GAME_UI_CHAR_TAB_PRIVATE"};
  const extension::SEL_CCControlHandler actions[2] = {cccontrol_selector(CGameUI_Dialog_Chat::OnWorldTab),
                                                      cccontrol_selector(CGameUI_Dialog_Chat::OnPrivateTab)};
  GameUI_customBtn** tabs[2] = {&m_pWorldTab, &m_pPrivateTab};
  for (int tab = 0; tab < 2; ++tab) {
    *tabs[tab] = GameUI_customBtn::create(GetUITextByKey(captions[tab]).c_str(),
                                          "GameUI_components_RankList_transparent.png",
                                          "GameUI_components_RankList_transparent.png", this, actions[tab],
                                          CCSize(tabW, tabH), GetUIFontName(2), GetUIFontSize(2));
    if (*tabs[tab] == nullptr) continue;
    (*tabs[tab])->setAnchorPoint(CCPoint(0.5f, 0.5f));
    (*tabs[tab])->setPosition(CCPoint(left[tab] + tabW / 2, rowY + tabH / 2));
    m_pPanel->addChild(*tabs[tab], 4);
  }
  // The same formula stands in BuildMessageArea and BuildInputRow and must stay equal there, or
  // strip, frame and input row no longer line up. A 920 panel gives 920 - 185 - 60 = 675 at scale
  // 1, and the strip takes 675 - 240 = 435.
  const float frameWidth = panel.width - kChatPickerWidth * s - 60 * s;
  PlaceUIPicture(m_pPanel, "components", "GameUI_components_RankList_Show.png",
                 CCSize(std::max(frameWidth - 240 * s, 1.0f), tabH), CCPoint(0, 0),
                 CCPoint(left[1] + tabW, rowY), 3);
}

// The frame hangs from its top edge and the table sits inside it. With a 500 high panel at scale
// 1, the top is 425 + 2 = 427 and the bottom 107; the table, 300 high, runs from 117 to 417.
void CGameUI_Dialog_Chat::BuildMessageArea(float s) {
  const CCSize panel = m_pPanel->getContentSize();
  const float rowY = panel.height * 0.85f;
  const float frameWidth = panel.width - kChatPickerWidth * s - 60 * s;
  const float frameTop = rowY + 2 * s;
  const float frameLeft = kChatPickerWidth * s;
  PlaceUIPicture(m_pPanel, "components", "GameUI_components_RankList_Frame.png",
                 CCSize(frameWidth, kChatFrameHeight * s), CCPoint(0, 1), CCPoint(frameLeft, frameTop), 3);
  m_pRemoveButton = GameUI_imgBtn::create("GameUI_components_AgentClose_btn_0.png",
                                          "GameUI_components_AgentClose_btn_1.png", this,
                                          cccontrol_selector(CGameUI_Dialog_Chat::OnRemovePartner),
                                          CCSize(50 * s, 50 * s));
  if (m_pRemoveButton != nullptr) {
    m_pRemoveButton->setAnchorPoint(CCPoint(1, 1));
    m_pRemoveButton->setPosition(CCPoint(frameLeft + frameWidth - 2 * s, frameTop - 2 * s));
    m_pPanel->addChild(m_pRemoveButton, 5);
  }
  m_pTable = CCTableView::create(this, CCSize(frameWidth - 80 * s, 300 * s));
  if (m_pTable == nullptr) return;
  m_pTable->setDirection(extension::kCCScrollViewDirectionVertical);
  // Row 0 is at the top, so the last row of a list is the lowest one. RefreshRows counts on this
  // when it sets the offset.
  m_pTable->setVerticalFillOrder(extension::kCCTableViewFillTopDown);
  m_pTable->setDelegate(this);
  m_pTable->setPosition(CCPoint(frameLeft + 20 * s, frameTop - kChatFrameHeight * s + 10 * s));
  m_pPanel->addChild(m_pTable, 4);
}

// Lays the text box and two send buttons in one corner, one plain and one showing the price. Both
// call OnSendButton, which decides by channel and free shouts and not by the button pressed;
// ShowSendButtons and SwitchChannel choose the visible one.
void CGameUI_Dialog_Chat::BuildInputRow(float s) {
  const CCSize panel = m_pPanel->getContentSize();
  const float frameWidth = panel.width - kChatPickerWidth * s - 60 * s;
  // The row starts 15 units under the message frame: for a 500 high panel at scale 1, 427 - 320 -
  // 15 = 92.
  const float rowTop = panel.height * 0.85f + 2 * s - kChatFrameHeight * s - 15 * s;
  const CCSize back(frameWidth - 150 * s, 30 * s);
  const float left = kChatPickerWidth * s;
  PlaceUIPicture(m_pPanel, "frame", "GameUI_frame_textbox_bg.png", back, CCPoint(0, 1), CCPoint(left, rowTop), 0);
  AddChatKeyIcon(9052, m_pPanel, CCPoint(left, rowTop - back.height / 2), 32 * s);
  m_pChatInput = GameUI_TextBox::create(GetUITextByKey("GAME_UI_CHAT_INPUT").c_str(), GetUIFontName(2),
                                        GetUIFontSize(2), false,
                                        CCSize(back.width - 4 * s, back.height - 4 * s), kChatBytes);
  if (m_pChatInput != nullptr) {
    m_pChatInput->setAnchorPoint(CCPoint(0, 0.5f));
    m_pChatInput->setPosition(CCPoint(left + 2 * s, rowTop - back.height / 2));
    m_pPanel->addChild(m_pChatInput, 3);
  }
  const CCSize button(120 * s, 40 * s);
  const CCPoint corner(panel.width - 60 * s, rowTop + 5 * s);
  m_pSendButton = GameUI_customBtn::create(GetUITextByKey("GAME_UI_CHAR_BTN_SEND").c_str(), kChatBtn, kChatBtnDown,
                                           this, cccontrol_selector(CGameUI_Dialog_Chat::OnSendButton), button);
  m_pPaidSendButton = GameUI_customBtn::create("", kChatBtn, kChatBtnDown, this,
                                               cccontrol_selector(CGameUI_Dialog_Chat::OnSendButton), button);
  int z = 3;
  for (GameUI_customBtn* send : {m_pSendButton, m_pPaidSendButton}) {
    if (send == nullptr) continue;
    send->setAnchorPoint(CCPoint(1, 1));
    send->setPosition(corner);
    m_pPanel->addChild(send, z++);
    AddChatKeyIcon(9010, send, CCPoint(0, button.height), 25.6f * s);
  }
  if (m_pPaidSendButton != nullptr) {
    AddChatLabel(m_pPaidSendButton, GetUITextByKey("GAME_UI_CHAR_BTN_SEND"), CCPoint(0, 0.5f),
                 CCPoint(8 * s, button.height / 2), 2);
    CCSprite* credit = PlaceUIPicture(m_pPaidSendButton, "icon", "GameUI_icon_credit.png", CCSize(22 * s, 22 * s),
                                      CCPoint(1, 0.5f), CCPoint(button.width - 5 * s, button.height / 2), 2);
    // The price ends 8 units left of the icon: in a 120 button at scale 1 the icon starts at 93
    // and the price ends at 85. Without the icon its room is given back and the price ends at 107.
    const float iconLeft = button.width - 5 * s - (credit != nullptr ? 22 * s : 0);
    AddChatLabel(m_pPaidSendButton, std::to_string(g_RecordServerConfig.m_nChatShoutPrice), CCPoint(1, 0.5f),
                 CCPoint(iconLeft - 8 * s, button.height / 2), 2);
  }
  // Made empty; ShowFreeShouts writes the count whenever the world channel is shown or a shout
  // went out.
  m_pFreeShoutLabel = AddChatLabel(m_pPanel, "", CCPoint(0, 1), CCPoint(left, 30 * s + GetUIFontSize(0)), 4);
}

// These controls belong to the private channel; SwitchChannel hides them while the world shows. At
// scale 1 the name box starts at 185 + 240 = 425, and its button 5 units past its 200 width, at
// 630.
void CGameUI_Dialog_Chat::BuildPrivateControls(float s) {
  const CCSize panel = m_pPanel->getContentSize();
  const float rowY = panel.height * 0.85f;
  m_pFriendsButton = GameUI_customBtn::create(GetUITextByKey("GAME_UI_CHAR_BTN_FRIENDS").c_str(), kChatBtn,
                                              kChatBtnDown, this,
                                              cccontrol_selector(CGameUI_Dialog_Chat::OnFriendsButton),
                                              CCSize(120 * s, 50 * s));
  if (m_pFriendsButton != nullptr) {
    m_pFriendsButton->setAnchorPoint(CCPoint(1, 0));
    m_pFriendsButton->setPosition(CCPoint(panel.width - 60 * s, rowY + 7 * s));
    m_pPanel->addChild(m_pFriendsButton, 4);
    AddChatKeyIcon(9051, m_pFriendsButton, CCPoint(0, 50 * s), 25.6f * s);
  }
  const float frameLeft = kChatPickerWidth * s + 240 * s;
  const float frameTop = rowY + kChatTabHeight * s - 11 * s;
  m_pNameFrame = PlaceUIPicture(m_pPanel, "frame", "GameUI_frame_Chat_NameBox.png", CCSize(200 * s, 40 * s),
                                CCPoint(0, 1), CCPoint(frameLeft, frameTop), 4);
  // As a child of the frame, the key icon disappears with it and needs no handling of its own.
  if (m_pNameFrame != nullptr) AddChatKeyIcon(9050, m_pNameFrame, CCPoint(100 * s, 40 * s), 32 * s);
  m_pNameInput = GameUI_TextBox::create(GetUITextByKey("GAME_UI_CHAR_LAB_INPUT").c_str(), GetUIFontName(2),
                                        GetUIFontSize(2), false, CCSize(196 * s, 36 * s), kNameBytes);
  if (m_pNameInput != nullptr) {
    m_pNameInput->setAnchorPoint(CCPoint(0, 0.5f));
    m_pNameInput->setPosition(CCPoint(frameLeft + 2 * s, frameTop - 20 * s));
    m_pPanel->addChild(m_pNameInput, 4);
  }
  m_pNameButton = GameUI_customBtn::create(GetUITextByKey("GAMEUI_SHELL_REGISTER_BTN_REGISTER").c_str(),
                                           "GameUI_components_Chat_nameButton_1.png",
                                           "GameUI_components_Chat_nameButton_0.png", this,
                                           cccontrol_selector(CGameUI_Dialog_Chat::OnNameButton),
                                           CCSize(80 * s, 40 * s));
  if (m_pNameButton != nullptr) {
    m_pNameButton->setAnchorPoint(CCPoint(0, 1));
    m_pNameButton->setPosition(CCPoint(frameLeft + 205 * s, frameTop));
    m_pPanel->addChild(m_pNameButton, 4);
    AddChatKeyIcon(9020, m_pNameButton, CCPoint(0, 40 * s), 25.6f * s);
  }
}

// The picker holds no partners itself: it is told a count and calls back for the rows and the
// picks. The callbacks point at this dialog, so onExit clears the target.
void CGameUI_Dialog_Chat::BuildPicker(float s) {
  const CCSize panel = m_pPanel->getContentSize();
  const float frameTop = panel.height * 0.85f + 2 * s;
  GameUI_picker::SCallbacks callbacks;
  callbacks.target = this;
  callbacks.builder = picker_builder_selector(CGameUI_Dialog_Chat::BuildPartnerRow);
  callbacks.chosen = picker_index_selector(CGameUI_Dialog_Chat::OnPartnerChosen);
  callbacks.touched = picker_index_selector(CGameUI_Dialog_Chat::OnPartnerTouched);
  m_pPicker = GameUI_picker::create(false, CCSize(kChatPickerWidth * s, kChatFrameHeight * s),
                                    CCSize(180 * s, 64 * s), 1, 0, 0, 1, true, GameUI_picker::kMenuListPriority,
                                    callbacks);
  if (m_pPicker == nullptr) return;
  // With the anchor ignored, the next two lines would place the lower left corner. Turned off, the
  // picker's middle is set 160 units below the frame's top at scale 1, so both cover the same
  // height.
  m_pPicker->ignoreAnchorPointForPosition(false);
  m_pPicker->setAnchorPoint(CCPoint(0, 0.5f));
  m_pPicker->setPosition(CCPoint(0, frameTop - kChatFrameHeight * s / 2));
  m_pPanel->addChild(m_pPicker, 4);
  const CCSize view = m_pPicker->getContentSize();
  // The arrows are children of the picker and lie above its rows. BlinkArrows uses them to point
  // at partners with new lines.
  m_pUpArrow = CreateUIPicture("frame", "GameUI_frame_picker_1.png");
  m_pDownArrow = CreateUIPicture("frame", "GameUI_frame_picker_2.png");
  if (m_pUpArrow != nullptr) {
    m_pUpArrow->setAnchorPoint(CCPoint(0.5f, 1));
    m_pUpArrow->setPosition(CCPoint(view.width / 2, view.height));
    m_pPicker->addChild(m_pUpArrow, 10);
  }
  if (m_pDownArrow != nullptr) {
    m_pDownArrow->setAnchorPoint(CCPoint(0.5f, 0));
    m_pDownArrow->setPosition(CCPoint(view.width / 2, 0));
    m_pPicker->addChild(m_pDownArrow, 10);
  }
}

// The friend panel comes from the menu's neighbours and is optional: without it the friends button
// does nothing, and partners are still reached by name or from a world row.
void CGameUI_Dialog_Chat::AddFriendPanel(float s) {
  IMenuNeighbours* menus = GetMenuNeighbours();
  if (menus == nullptr) return;
  const CCSize panel = m_pPanel->getContentSize();
  m_pFriendPanel = menus->CreateFriendPanel(this, kChatFriendPanelMode, CCSize(240 * s, panel.height + 10 * s));
  if (m_pFriendPanel == nullptr) return;
  m_pFriendPanel->SetDelegate(this);
  m_pFriendPanel->ignoreAnchorPointForPosition(false);
  m_pFriendPanel->setAnchorPoint(CCPoint(1, 0.5f));
  m_pFriendPanel->SetPanelPosition(
      CCPoint(m_pPanel->getPositionX() + panel.width, m_pPanel->getPositionY() + panel.height / 2));
}

void CGameUI_Dialog_Chat::onEnter() {
  if (m_pChatInput != nullptr) {
    m_pChatInput->SetReturnKeyType(GameUI_TextBox::kReturnFinish);
    m_pChatInput->SetEnterPressDelegate(this);
  }
  // Removed before they are added, so that a second onEnter does not register the same observers
  // twice.
  RemoveObservers();
  CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
  centre->addObserver(this, callfuncO_selector(CGameUI_Dialog_Chat::OnLookupReply), kLookupEvent, nullptr);
  centre->addObserver(this, callfuncO_selector(CGameUI_Dialog_Chat::OnLookupFail), kLookupFailEvent, nullptr);
  CGameUI_Dialog_normalDialog::onEnter();
  // The channel is shown again on entry, which also empties the name box and puts the controls
  // back in step with the remembered channel.
  SwitchChannel(g_bChatRememberedPrivate ? kChannelPrivate : kChannelWorld);
  schedule(schedule_selector(CGameUI_Dialog_Chat::Poll), kPollSeconds);
}

void CGameUI_Dialog_Chat::onEnterTransitionDidFinish() {
  // Cleared before use, so that a later entry does not apply the stored target again. The private
  // channel is already showing, because scene() set the flag before init ran.
  if (m_bOpenPrivate) {
    m_bOpenPrivate = false;
    SetPrivateTarget(m_strOpeningName, m_nOpeningUid);
  }
  if (m_pFriendPanel != nullptr) {
    m_pFriendPanel->Close();
    m_pFriendPanel->setVisible(false);
  }
  CGameUI_Dialog_normalDialog::onEnterTransitionDidFinish();
}

// Undoes what onEnter set up. Giving up the lookup first makes TakeLookupReply refuse a late
// answer, and both timers stop even if CheckPending was not running.
void CGameUI_Dialog_Chat::onExit() {
  // A reply after the dialog left belongs to nobody.
  TakeLookupReply();
  RemoveObservers();
  unschedule(schedule_selector(CGameUI_Dialog_Chat::Poll));
  unschedule(schedule_selector(CGameUI_Dialog_Chat::CheckPending));
  if (m_pPicker != nullptr) m_pPicker->ClearTarget();
  CGameUI_Dialog_normalDialog::onExit();
}

void CGameUI_Dialog_Chat::RemoveObservers() {
  CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
  centre->removeObserver(this, kLookupEvent);
  centre->removeObserver(this, kLookupFailEvent);
}

// A missing box gives an empty text too, so OnSendButton may use m_pChatInput without a test once
// the text is not empty.
std::string CGameUI_Dialog_Chat::ChatInputText() const {
  return m_pChatInput != nullptr && m_pChatInput->getString() != nullptr ? m_pChatInput->getString() : "";
}

void CGameUI_Dialog_Chat::SetChatPlaceholder(const std::string& text) {
  if (m_pChatInput != nullptr) m_pChatInput->setPlaceHolder(text.c_str());
}

// A channel other than the world counts as private. The world side fills the table itself; the
// private side does not, so its caller has to select a partner or refresh the rows, as
// OnPrivateTab does.
void CGameUI_Dialog_Chat::SwitchChannel(int channel) {
  const bool world = channel == kChannelWorld;
  m_nChannel = world ? kChannelWorld : kChannelPrivate;
  g_bChatRememberedPrivate = !world;
  for (int tab = 0; tab < 2; ++tab) {
    const bool selected = (tab == 0) == world;
    ShowChatNode(m_apMarks[tab][1], selected);
    ShowChatNode(m_apMarks[tab][0], !selected);
  }
  ShowChatNode(m_pFreeShoutLabel, world);
  ShowChatControl(m_pFriendsButton, !world);
  ShowChatNode(m_pPicker, !world);
  // Hiding the picker does not by itself stop its touches, so they are turned off along with it.
  if (m_pPicker != nullptr) m_pPicker->setTouchEnabled(!world);
  ShowChatNode(m_pUpArrow, !world);
  ShowChatNode(m_pDownArrow, !world);
  ShowChatNode(m_pNameFrame, !world);
  ShowChatNode(m_pNameInput, !world);
  ShowChatControl(m_pNameButton, !world);
  ShowChatControl(m_pRemoveButton, !world && !m_Partners.IsEmpty());
  // A half-typed name does not survive a switch. The prompt returns as well, until
  // SetPrivateTarget puts a partner's name there.
  if (m_pNameInput != nullptr) {
    m_pNameInput->setString("");
    m_pNameInput->setPlaceHolder(GetUITextByKey("GAME_UI_CHAR_LAB_INPUT").c_str());
  }
  if (world) {
    ShowChatNode(m_pNewMessageLabel, false);
    if (m_pChatInput != nullptr) m_pChatInput->setString("");
    SetChatPlaceholder(GetUITextByKey("GAME_UI_CHAT_INPUT"));
    ShowFreeShouts();
    ShowSendButtons();
    RefreshRows();
    // OnWorldTab disabled the tab for the length of the switch; this ends it.
    if (m_pWorldTab != nullptr) m_pWorldTab->setEnabled(true);
  } else {
    // My name comes from the role record, or from the account when there is none. OnSendButton
    // puts it on the bubble it shows before the server has answered.
    const SWebSaveRoleInfo* role = GLI_GetPlayerAttrInfo();
    m_strMyNickname = role != nullptr ? role->m_sNickname : g_AccountInfo.m_strNickname;
    // The private branch of OnSendButton checks no price, so the plain button is shown whatever
    // the number of free shouts.
    ShowChatControl(m_pSendButton, true);
    ShowChatControl(m_pPaidSendButton, false);
    if (m_pPrivateTab != nullptr) m_pPrivateTab->setEnabled(true);
  }
}

void CGameUI_Dialog_Chat::ShowFreeShouts() {
  if (m_pFreeShoutLabel != nullptr) {
    m_pFreeShoutLabel->setString(FormatUIText("GAME_UI_CHAT_SHOUT", GetFreeWorldShoutsLeft()).c_str());
  }
}

void CGameUI_Dialog_Chat::ShowSendButtons() {
  // Private chat keeps the plain button that SwitchChannel set. In the world exactly one of the
  // two is shown, the priced one from zero free shouts down.
  if (m_nChannel != kChannelWorld) return;
  const bool paid = GetFreeWorldShoutsLeft() <= 0;
  ShowChatControl(m_pPaidSendButton, paid);
  ShowChatControl(m_pSendButton, !paid);
}

void CGameUI_Dialog_Chat::OnWorldTab(CCObject*, unsigned int) {
  if (m_pWorldTab != nullptr) m_pWorldTab->setEnabled(false);
  SwitchChannel(kChannelWorld);
}

void CGameUI_Dialog_Chat::OnPrivateTab(CCObject*, unsigned int) {
  // A second press must not select the partner again. The world tab has no such test and simply
  // sets its channel up afresh.
  if (m_nChannel == kChannelPrivate) return;
  SwitchChannel(kChannelPrivate);
  SelectCurrentPartner();
  // The request started by the line above redraws when its answer comes. This call shows what is
  // already there in the meantime.
  RefreshRows();
}

// Partners.

void CGameUI_Dialog_Chat::SetPrivateTarget(const std::string& name, int64_t uid) {
  // A panel closed without a pick names nobody.
  if (uid < 1) return;
  m_strPartnerName = name;
  SetChatPlaceholder(FormatUIText("GAME_UI_CHAR_SAIDTO", {name}));
  if (m_pNameInput != nullptr) m_pNameInput->setPlaceHolder(name.c_str());
  // The partner must be in the list and m_nPartnerUid set before SelectCurrentPartner, which looks
  // that uid up to find the row.
  m_Partners.Add({uid, name});
  m_nPartnerUid = uid;
  ShowPartnerControls();
  SelectCurrentPartner();
}

// Called after the partner list changes: the picker does not watch the list and has to be told the
// new count, and the remove button goes away with the last partner.
void CGameUI_Dialog_Chat::ShowPartnerControls() {
  ShowChatControl(m_pRemoveButton, m_nChannel == kChannelPrivate && !m_Partners.IsEmpty());
  if (m_pPicker != nullptr) {
    m_pPicker->SetCellCount(static_cast<int>(m_Partners.GetList().size()));
  }
}

void CGameUI_Dialog_Chat::SelectCurrentPartner() {
  const int index = m_Partners.IndexOf(m_nPartnerUid);
  if (m_pPicker != nullptr) {
    // The count is set before scrolling, so that a partner just added already has a row to scroll
    // to.
    m_pPicker->SetCellCount(static_cast<int>(m_Partners.GetList().size()));
    m_pPicker->ScrollToIndex(index, false);
  }
  SelectPartner(index);
}

// Makes the partner at the index current. A partner whose conversation was already asked for is
// just redrawn; another one is requested. With m_nAskedUid at 7, picking 7 again sends nothing,
// while picking 9 asks for 9.
void CGameUI_Dialog_Chat::SelectPartner(int index) {
  if (m_Partners.IsEmpty()) {
    m_nPartnerUid = 0;
    // No partner has uid -1, so whoever is added next will be asked for, even the one just
    // removed.
    m_nAskedUid = -1;
    m_View.ClearPrivateList();
    RefreshRows();
    return;
  }
  const int64_t uid = m_Partners.UidAt(index);
  // An index without a partner leaves the current selection alone.
  if (uid < 1) return;
  ShowChatNode(m_pNewMessageLabel, false);
  m_nPartnerUid = uid;
  if (uid == m_nAskedUid) {
    RefreshRows();
    return;
  }
  RequestConversation();
}

void CGameUI_Dialog_Chat::OnPartnerChosen(int index) {
  if (m_nChannel == kChannelPrivate) SelectPartner(index);
}

void CGameUI_Dialog_Chat::OnPartnerTouched(int index) {
  // The touched row is selected at once, without waiting for the scroll. If the picker then
  // reports the same row through OnPartnerChosen, m_nAskedUid turns that into a redraw, provided
  // the request went out.
  if (m_pPicker != nullptr) m_pPicker->ScrollToIndex(index, true);
  if (m_nChannel == kChannelPrivate && !m_Partners.IsEmpty()) SelectPartner(index);
}

void CGameUI_Dialog_Chat::BuildPartnerRow(GameUI_picker* picker, CCTableViewCell* cell, int index) {
  const std::vector<SChatPartner>& list = m_Partners.GetList();
  if (picker == nullptr || index < 0 || static_cast<size_t>(index) >= list.size()) return;
  const SChatPartner& partner = list[static_cast<size_t>(index)];
  // One marker per new line from this partner: with two lines from uid 7 in m_NewPrivate, the row
  // of 7 gets two. OnNewMessages clears that list at the start, so markers speak for the latest
  // poll alone.
  const int markers = static_cast<int>(
      std::count_if(m_NewPrivate.begin(), m_NewPrivate.end(),
                    [&partner](const SChatMessage& message) { return message.m_nSenderUid == partner.m_nUid; }));
  CChatRows::FillPartnerRow(cell, partner, markers, picker->GetFittedCellSize());
}

// Asks the server for the current partner's conversation, or puts the request off while the shared
// one is busy. The pending flag is cleared first and set again just on the busy path, which is how
// CheckPending knows whether to go on.
void CGameUI_Dialog_Chat::RequestConversation() {
  m_bConversationPending = false;
  if (m_nPartnerUid < 1) return;
  // Noted before the request goes out, so that selecting the same partner while the answer is
  // awaited does not ask twice.
  m_nAskedUid = m_nPartnerUid;
  if (m_nPartnerUid == m_nMine) {
    // Told once; the picker is left as it is, so nothing asks again.
    m_View.ClearPrivateList();
    RefreshRows();
    ShowNotice(GetUITextByKey("GAME_UI_CHAT_CANNOT_CHATSELF"));
    return;
  }
  if (CGameHttp_Chat_FullList::GetSharedInstance()->IsPending()) {
    // Another screen's send: asked again at the next check.
    m_nAskedUid = -1;
    // With m_nAskedUid back at -1, choosing the partner again may also ask at once, without
    // waiting for the timer.
    m_bConversationPending = true;
    schedule(schedule_selector(CGameUI_Dialog_Chat::CheckPending), kCheckSeconds);
    return;
  }
  // The waiting box must come down again on both ways out: in the callback once an answer is
  // there, or at the end when nothing was sent.
  ShowHttpWaiting(1);
  const int64_t uid = m_nPartnerUid;
  const bool sent = m_View.RequestPrivateConversation(uid, [this](bool success) {
    ShowHttpWaiting(0);
    if (m_pPrivateTab != nullptr) m_pPrivateTab->setEnabled(true);
    if (!success) return;
    // The rows are drawn before the view is told that the conversation was shown. A failed answer
    // returns earlier and does neither.
    RefreshRows();
    m_View.OnPrivateConversationShown();
  });
  if (!sent) ShowHttpWaiting(0);
}

void CGameUI_Dialog_Chat::CheckPending(float) {
  // The flag is cleared before the retry because RequestTargetUid sets it again if the search is
  // still busy. The timer stops once neither the lookup nor the conversation is waiting.
  if (m_bLookupPending) {
    m_bLookupPending = false;
    RequestTargetUid();
  }
  if (m_bConversationPending) RequestConversation();
  if (!m_bLookupPending && !m_bConversationPending) {
    unschedule(schedule_selector(CGameUI_Dialog_Chat::CheckPending));
  }
}

void CGameUI_Dialog_Chat::OnFriendsButton(CCObject*, unsigned int) {
  if (m_pFriendPanel != nullptr) m_pFriendPanel->Toggle();
}

void CGameUI_Dialog_Chat::OnFriendLayerClosed(bool cancelled) {
  // Closing the panel without a choice keeps the current partner; a uid below 1 is turned away in
  // SetPrivateTarget.
  if (cancelled || m_pFriendPanel == nullptr) return;
  SetPrivateTarget(CChatRows::ShownText(m_pFriendPanel->GetChosenNickname()), m_pFriendPanel->GetChosenUid());
}

void CGameUI_Dialog_Chat::OnNameButton(CCObject*, unsigned int) {
  const std::string typed =
      m_pNameInput != nullptr && m_pNameInput->getString() != nullptr ? m_pNameInput->getString() : "";
  if (typed.empty()) {
    ShowNotice(GetUITextByKey("GAME_UI_CHAT_SEND_NULL_NAME"));
    return;
  }
  ShowChatControl(m_pNameButton, false);
  // Makes OnLookupReply bring the button back and accept the uid only if it is a friend's.
  m_bTypedName = true;
  // The typed name takes the partner's place before the answer is known, because the search reads
  // it from there. The old one is kept for a lookup that fails.
  m_strPreviousName = m_strPartnerName;
  m_strPartnerName = typed;
  RequestTargetUid();
}

void CGameUI_Dialog_Chat::ChooseWorldRowSender(const std::string& name) {
  m_strPartnerName = name;
  // A sender tapped in the world list need not be a friend, so the reply skips the relation check.
  m_bTypedName = false;
  SwitchChannel(kChannelPrivate);
  SetChatPlaceholder(FormatUIText("GAME_UI_CHAR_SAIDTO", {name}));
  RequestTargetUid();
}

// Looks up m_strPartnerName on the server. The answer arrives as a notification, so the name has
// to stay in that member until OnLookupReply reads it.
void CGameUI_Dialog_Chat::RequestTargetUid() {
  CGameHttp_Server_SearchUid* search = CGameHttp_Server_SearchUid::GetSharedInstance();
  if (search->IsPending()) {
    // The friend panel's search: ours goes at the next check.
    m_bLookupPending = true;
    schedule(schedule_selector(CGameUI_Dialog_Chat::CheckPending), kCheckSeconds);
    return;
  }
  // Name, notifications and owner are all set before Send, since the reply is matched by them.
  search->SetSearchNickname(m_strPartnerName);
  search->SetSuccessNotification(kLookupEvent);
  search->SetFailNotification(kLookupFailEvent);
  // The friend panel sends the same request: only the owner of a send
  // takes its reply.
  search->SetOwner(this);
  if (!search->Send()) {
    // Nothing was sent, so ownership is given up; otherwise the reply to another screen's search
    // could be taken for ours.
    search->SetOwner(nullptr);
    search->SetSuccessNotification("");
    search->SetFailNotification("");
  }
}

// Claims a lookup reply once: the first call for our own search clears the owner and returns true,
// a second one returns false. Replies to the friend panel's search are refused here. onExit calls
// it just to give the search up.
bool CGameUI_Dialog_Chat::TakeLookupReply() {
  CGameHttp_Server_SearchUid* search = CGameHttp_Server_SearchUid::GetSharedInstance();
  if (!search->IsOwnedBy(this)) return false;
  search->SetOwner(nullptr);
  return true;
}

void CGameUI_Dialog_Chat::OnLookupFail(CCObject*) {
  if (!TakeLookupReply()) return;
  // The name typed for the lookup led nowhere, so the partner's name from before it comes back.
  m_strPartnerName = m_strPreviousName;
  ShowCodeText(CGameHttp_Server_SearchUid::GetSharedInstance()->GetCode(), "GAME_MSG_TITLE_NOTES");
}

// Turns an answered lookup into the current partner. An error code, a missing uid, a typed name
// that is no friend's and my own uid all end it early, so the partner list is touched only after
// these tests.
void CGameUI_Dialog_Chat::OnLookupReply(CCObject*) {
  if (!TakeLookupReply()) return;
  CGameHttp_Server_SearchUid* search = CGameHttp_Server_SearchUid::GetSharedInstance();
  // The player may have gone to the world channel during the lookup, and there the button has to
  // stay hidden.
  if (m_bTypedName) ShowChatControl(m_pNameButton, m_nChannel == kChannelPrivate);
  if (search->GetCode() != 0) {
    m_strPartnerName = m_strPreviousName;
    ShowCodeText(search->GetCode(), "GAME_MSG_TITLE_NOTES");
    return;
  }
  const int64_t uid = search->GetSearchUid();
  if (uid < 1) {
    ShowNotice(GetUITextByKey("GAME_UI_CHAT_NO_FRIEND"));
    return;
  }
  if (m_bTypedName) {
    m_bTypedName = false;
    const SWebSavePlayerData* mine = GLI_GetPlayerSave();
    // The relation is tested only when my save is at hand; without it the name is accepted.
    if (mine != nullptr && !mine->HasRelation(uid, kChatRelationFriend)) {
      ShowNotice(GetUITextByKey("GAME_UI_CHAT_NO_FRIEND"));
      return;
    }
  }
  if (uid == m_nMine) return;
  m_Partners.Add({uid, m_strPartnerName});
  m_nPartnerUid = uid;
  ShowPartnerControls();
  SelectCurrentPartner();
}

void CGameUI_Dialog_Chat::OnRemovePartner(CCObject*, unsigned int) {
  // Removal uses the old uid, so it must come before the line that moves on to the first partner
  // left. With nobody left, SelectCurrentPartner ends in SelectPartner's empty branch, which sets
  // the uid to 0 and clears the conversation.
  m_Partners.Remove(m_nPartnerUid);
  ShowPartnerControls();
  if (m_pPicker != nullptr) m_pPicker->ScrollToIndex(0, false);
  m_nPartnerUid = m_Partners.UidAt(0);
  SelectCurrentPartner();
}

// Polling.

void CGameUI_Dialog_Chat::Poll(float) {
  // World and private lines come back in one answer; OnNewMessages uses those of the channel
  // showing at that moment.
  m_View.RequestNewMessages([this](const std::vector<SChatMessage>& globals,
                                   const std::vector<SChatMessage>& privates) { OnNewMessages(globals, privates); });
}

void CGameUI_Dialog_Chat::OnNewMessages(const std::vector<SChatMessage>& globals,
                                        const std::vector<SChatMessage>& privates) {
  // Cleared on each answer, even in the world channel, so markers and arrows do not repeat lines
  // from an earlier poll.
  m_NewPrivate.clear();
  if (m_nChannel == kChannelWorld) {
    if (!globals.empty()) RefreshRows();
    return;
  }
  // Private lines that came while the world showed are the server's to
  // hand over again with the conversation.
  m_NewPrivate = m_View.MergePrivateMessages(privates);
  bool met = false;
  // Meet stands first in the test on purpose: it has to run for each message. With met in front,
  // the first success would skip the messages after it.
  for (const SChatMessage& message : m_NewPrivate) met = m_Partners.Meet(message) || met;
  if (met) {
    // Made on first use and kept. Selecting a partner or going to the world channel hides it
    // again.
    if (m_pNewMessageLabel == nullptr) {
      const CCSize panel = m_pPanel->getContentSize();
      m_pNewMessageLabel = AddChatLabel(m_pPanel, GetUITextByKey("GAME_UI_CHAT_NEW_MESSAGE"), CCPoint(0, 1),
                                        CCPoint(panel.width / 2, panel.height / 2), kChatNewMessageZ);
    }
    ShowChatNode(m_pNewMessageLabel, true);
    ShowPartnerControls();
  }
  if (m_NewPrivate.empty()) return;
  if (m_pPicker != nullptr) m_pPicker->SetCellCount(static_cast<int>(m_Partners.GetList().size()));
  // The row is looked up by uid and not remembered as a number, so a list that changed does not
  // move the selection to someone else.
  if (m_pPicker != nullptr) m_pPicker->ScrollToIndex(m_Partners.IndexOf(m_nPartnerUid), false);
  RefreshRows();
  BlinkArrows();
}

// Points to new senders who may be out of the picker's view. Rows up to and including the current
// one count as above, later ones as below: with row 2 current, senders in rows 0 and 4 make both
// arrows blink, ten times in two seconds.
void CGameUI_Dialog_Chat::BlinkArrows() {
  const std::vector<SChatPartner>& list = m_Partners.GetList();
  const size_t current = static_cast<size_t>(m_Partners.IndexOf(m_nPartnerUid));
  bool above = false;
  bool below = false;
  for (size_t i = 0; i < list.size(); ++i) {
    const bool sender = std::any_of(m_NewPrivate.begin(), m_NewPrivate.end(), [&](const SChatMessage& message) {
      return message.m_nSenderUid == list[i].m_nUid;
    });
    if (!sender) continue;
    (i <= current ? above : below) = true;
  }
  if (above && m_pUpArrow != nullptr) m_pUpArrow->runAction(CCBlink::create(kChatBlinkSeconds, kChatBlinks));
  if (below && m_pDownArrow != nullptr) m_pDownArrow->runAction(CCBlink::create(kChatBlinkSeconds, kChatBlinks));
}

// Rows.

void CGameUI_Dialog_Chat::RefreshRows() {
  // The conversation's shown rows are gathered again only once it or the
  // partner changed.
  const bool world = m_nChannel != kChannelPrivate;
  // The world table reads the view's list directly. Private rows are a filtered copy, built anew
  // when the change count or the partner differs from the last time: count 5 and partner 7 twice
  // in a row reuse the copy.
  if (world) {
    m_ShownRows.clear();
  } else if (!m_bShownRowsKept || m_nShownChanges != m_View.GetPrivateChanges() ||
             m_nShownPartnerUid != m_nPartnerUid) {
    m_ShownRows.clear();
    for (const SChatMessage& message : m_View.GetPrivateList()) {
      // The test for a uid of at least 1 matters when there is no partner: m_nPartnerUid is then
      // 0, and system lines with sender 0 would match it.
      const bool partner = m_nPartnerUid >= 1 && message.m_nSenderUid == m_nPartnerUid;
      if (message.m_nSenderUid == m_nMine || partner) m_ShownRows.push_back(message);
    }
  }
  // False after a world refresh, since the copy was emptied there; going back to private then
  // gathers the rows again.
  m_bShownRowsKept = !world;
  m_nShownChanges = m_View.GetPrivateChanges();
  m_nShownPartnerUid = m_nPartnerUid;
  if (m_pTable == nullptr) return;
  // The reload goes first because it sets the content's height. Offset 0 is the bottom of the
  // content, and as rows fill downwards that is where the last lines are.
  m_pTable->reloadData();
  m_pTable->setContentOffset(CCPoint(0, 0), false);
  m_pTable->setVisible(true);
}

CCSize CGameUI_Dialog_Chat::cellSizeForTable(CCTableView* table) {
  // Rows span the table's view and are 60 units high before scaling. tableCellAtIndex takes its
  // layout size from here as well, so contents and cells agree.
  m_RowSize = CCSize(table != nullptr ? table->getViewSize().width : 0, CChatRows::kRowHeight * GetUIScale());
  return m_RowSize;
}

unsigned int CGameUI_Dialog_Chat::numberOfCellsInTableView(CCTableView*) {
  if (m_nChannel == kChannelPrivate && !m_ShownRows.empty()) {
    m_nRowCount = static_cast<int32_t>(m_ShownRows.size());
  } else if (!m_View.GetGlobalList().empty()) {
    m_nRowCount = static_cast<int32_t>(m_View.GetGlobalList().size());
  }
  return static_cast<unsigned int>(m_nRowCount);
}

CCTableViewCell* CGameUI_Dialog_Chat::tableCellAtIndex(CCTableView* table, unsigned int idx) {
  CCTableViewCell* cell = table->dequeueCell();
  if (cell == nullptr) {
    cell = new CCTableViewCell();
    cell->autorelease();
  }
  const CCSize row = cellSizeForTable(table);
  const std::vector<SChatMessage>& world = m_View.GetGlobalList();
  if (m_nChannel == kChannelPrivate && idx < m_ShownRows.size()) {
    const SChatMessage& message = m_ShownRows[idx];
    const bool mine = message.m_nSenderUid == m_nMine;
    // The fill function holds message, mine and row by reference. They live until this method
    // returns, so it must not be kept for later.
    m_RowNodes.Place(cell, message, mine ? CChatRowNodes::kMyBubble : CChatRowNodes::kPartnerBubble, row,
                     [&](CCNode* content) { CChatRows::FillPrivateRow(content, message, mine, row); });
  } else if (m_nChannel == kChannelWorld && idx < world.size()) {
    m_RowNodes.Place(cell, world[idx], CChatRowNodes::kWorldRow, row,
                     [&](CCNode* content) { CChatRows::FillWorldRow(content, world[idx], row); });
  } else {
    // A recycled cell still carries the children of its former row, so an index without a message
    // has to be emptied.
    cell->removeAllChildrenWithCleanup(true);
  }
  return cell;
}

void CGameUI_Dialog_Chat::tableCellTouched(CCTableView*, CCTableViewCell* cell) {
  if (m_nChannel != kChannelWorld || cell == nullptr) return;
  const std::vector<SChatMessage>& world = m_View.GetGlobalList();
  const unsigned int idx = cell->getIdx();
  // The list may have changed since the cell was drawn, so the index is tested again. Senders
  // below 1 are system lines, and there is nobody to write to.
  if (idx >= world.size() || world[idx].m_nSenderUid < 1) return;
  ChooseWorldRowSender(CChatRows::ShownText(world[idx].m_sNickname));
}

// Sending.

void CGameUI_Dialog_Chat::OnTextBoxEnterPressed() { OnSendButton(); }

// Masks the text, then sends it by one of three ways: private, paid shout or free shout. The
// buttons, the text box's enter and the send key all come here, so each condition for sending is
// tested here and not in the callers.
void CGameUI_Dialog_Chat::OnSendButton(CCObject*, unsigned int) {
  // One line at a time: the next waits for the last one's answer.
  if (CGameHttp_Chat_Send::GetSharedInstance()->IsPending()) return;
  std::string text = ChatInputText();
  if (!text.empty()) {
    std::string masked;
    const CKeyWordFilter filter(RecordTables(), [](const char* key) { return GetUITextByKey(key); });
    if (filter.FilterKeyWords(text, &masked) != 0) {
      // Cut to the size the box was made with, because masking can change the length. The result
      // goes back into the box, so the player sees what is being sent.
      text = CleanPlayerText(masked, kChatBytes);
      m_pChatInput->setString(text.c_str());
    }
  }
  // Tested after the masking, so a text that cleaning left empty is refused too.
  if (text.empty()) {
    ShowNotice(GetUITextByKey("GAME_UI_CHAT_SEND_NULL_CONTENT"));
    return;
  }
  IGameReporting* reporting = g_GameNeighbours.reporting;
  if (m_nChannel == kChannelPrivate) {
    if (m_nPartnerUid == m_nMine) {
      ShowNotice(GetUITextByKey("GAME_UI_CHAT_CANNOT_CHATSELF"));
      return;
    }
    if (m_nPartnerUid < 1) {
      ShowNotice(GetUITextByKey("GAME_UI_CHAT_NO_FRIEND"));
      return;
    }
    // A private line is shown before the server has it, under chat id 0 and my own time stamp.
    // OnSendDone takes it back by its text if the send fails.
    SChatMessage mine;
    mine.m_nChatId = 0;
    mine.m_nSenderUid = m_nMine;
    mine.m_sNickname = m_strMyNickname;
    mine.m_sBody = text;
    mine.m_nSendTime = static_cast<int32_t>(RecordServerTime());
    m_View.AppendOwnMessage(mine);
    RefreshRows();
    SendChat(text);
    if (reporting != nullptr) reporting->LogAnalyticsEvent("action_chat", nullptr);
    return;
  }
  if (GetFreeWorldShoutsLeft() <= 0) {
    const int32_t price = g_RecordServerConfig.m_nChatShoutPrice;
    const SWebSaveRoleInfo* role = GLI_GetPlayerAttrInfo();
    // A missing role record counts as too few credits. With no free shouts, a price of 20 and 15
    // credits, the notice is shown and nothing is sent. Credits are not deducted here.
    if (role == nullptr || role->GetCredits() < price) {
      ShowNotice(FormatUIText("GAME_UI_CHAR_REPLY_LOW_CREDITS", price));
      return;
    }
    // Set before sending, since OnSendDone reads it to choose the message and to decide whether a
    // free shout was used.
    m_bPaidShout = true;
    SendChat(text);
    if (reporting != nullptr) reporting->LogAnalyticsEvent("action_broadcast", "buy");
    return;
  }
  m_bPaidShout = false;
  SendChat(text);
  if (reporting != nullptr) reporting->LogAnalyticsEvent("action_broadcast", "free");
}

void CGameUI_Dialog_Chat::SendChat(const std::string& body) {
  // The count from before the send travels with the callback, so that OnSendDone can tell whether
  // the reply changed it. The body is copied as well, for a failed private line must be found by
  // it.
  const int32_t freeBefore = GetFreeWorldShoutsLeft();
  m_View.SendLine(m_nChannel, body,
                  [this, body, freeBefore](bool success) { OnSendDone(success, body, freeBefore); });
}

void CGameUI_Dialog_Chat::OnSendDone(bool success, const std::string& body, int32_t freeBefore) {
  const int32_t code = CGameHttp_Chat_Send::GetSharedInstance()->GetCode();
  if (!success) {
    // The rows must be redrawn after the line is taken back, or its bubble would stay in the
    // table.
    if (m_nChannel == kChannelPrivate) {
      m_View.RemoveOwnMessage(body);
      RefreshRows();
    }
    // Codes from 1000 up are logged and shown, negative ones are shown under another title, and 0
    // to 999 end without a message. The typed text stays in the box in each case, so it can be
    // sent again.
    if (code >= 1000) {
      GameLog("Warning: CGameUI_Dialog_Chat::GetSendCallBack code=%d, msg='%s'", code,
              CGameHttp_Chat_Send::GetSharedInstance()->GetMsg().c_str());
      ShowCodeText(code, "GAME_UI_RECHARGE_LAB_MSG_TIPS");
    } else if (code < 0) {
      ShowCodeText(code, "GAMEUI_SHELL_NORMALLOGIN_LOGIN_ERR_TITLE");
    }
    return;
  }
  // With one free shout before sending, a reply that sets the count to 0 is left alone; if it
  // still reads 1, it is lowered here. Either way ShowSendButtons then brings up the priced
  // button.
  if (m_nChannel == kChannelWorld) {
    // The reply names the shouts left; without it one is used up here.
    if (!m_bPaidShout && GetFreeWorldShoutsLeft() == freeBefore) ConsumeFreeWorldShout();
    ShowFreeShouts();
    ShowSendButtons();
    const float s = GetUIScale();
    // The reply's balances are my credits already.
    const std::string toast = m_bPaidShout
                                  ? FormatUIText("GAME_UI_CHAR_REPLY_COST", g_RecordServerConfig.m_nChatShoutPrice)
                                  : GetUITextByKey("GAME_UI_CHAT_SHOUT_SUCCEED");
    CGameUI_popMessage::ShowPopMessage(toast.c_str(), this, 0, kChatToastSeconds, CCSize(480 * s, 160 * s), nullptr,
                                       nullptr, 0, 0, 0, 0);
  }
  if (m_pChatInput != nullptr) m_pChatInput->setString("");
}

void CGameUI_Dialog_Chat::ShowNotice(const std::string& text, const char* titleKey) {
  CGameUI_messagebox::MessageBox(this, kChatBoxTag, this, GetUITextByKey(titleKey).c_str(), text.c_str(), kChatBoxOk);
}

void CGameUI_Dialog_Chat::ShowCodeText(int32_t code, const char* titleKey) {
  // Zeroed first, so the notice gets a valid empty string if no text is written for the code.
  char text[CUITexts::kBufferSize] = {};
  GetUITextById(text, sizeof text, code);
  ShowNotice(text, titleKey);
}

// Keys.

bool CGameUI_Dialog_Chat::OnKeyDown(CUIKeyEvent* event) {
  const int code = event->GetKeyCode();
  // A handled key returns true; breaking out of the switch passes it on to the base dialog.
  // Several cases click before testing their control, so the sound also comes when the key is then
  // passed on.
  switch (code) {
    case 9000:
    case 9004:
      PlayUISound(kChatClick);
      if (m_nChannel == kChannelWorld) {
        if (IsControlUsable(m_pPrivateTab)) OnPrivateTab();
      } else if (IsControlUsable(m_pWorldTab)) {
        OnWorldTab();
      }
      return true;
    case 9002:
      if (m_pPicker != nullptr && m_pPicker->isVisible() && m_Partners.GetList().size() > 1) {
        PlayUISound(kChatClick);
        // One row up, stopping at the first: at row 0 the result is max(-1, 0) = 0, which selects
        // the same partner again.
        const int index = std::max(m_Partners.IndexOf(m_nPartnerUid) - 1, 0);
        m_pPicker->ScrollToIndex(index, false);
        SelectPartner(index);
        return true;
      }
      break;
    case 9006:
      PlayUISound(kChatClick);
      if (m_pPicker != nullptr && m_pPicker->isVisible() && !m_Partners.IsEmpty()) {
        const int last = static_cast<int>(m_Partners.GetList().size()) - 1;
        // One row down, stopping at the last: with three partners and row 2 current, min(3, 2)
        // stays at 2.
        const int index = std::min(m_Partners.IndexOf(m_nPartnerUid) + 1, last);
        m_pPicker->ScrollToIndex(index, false);
        SelectPartner(index);
        return true;
      }
      break;
    case 9010:
      PlayUISound(kChatClick);
      // One of the two send buttons is hidden at a time, so either being usable is enough.
      if (IsControlUsable(m_pSendButton) || IsControlUsable(m_pPaidSendButton)) {
        OnSendButton();
        return true;
      }
      break;
    case 9020:
      PlayUISound(kChatClick);
      if (IsControlUsable(m_pNameButton)) {
        OnNameButton();
        return true;
      }
      break;
    case 9040:
    case 9050:
    case 9042:
    case 9052: {
      PlayUISound(kChatClick);
      // 9040 and 9050 go to the name box, the other two to the chat box. A second press leaves the
      // box again. In the world channel the name box is hidden, so its keys fall through to the
      // base dialog.
      GameUI_TextBox* box = code == 9040 || code == 9050 ? m_pNameInput : m_pChatInput;
      if (box != nullptr && box->isVisible()) {
        if (box->IsCursorVisible()) {
          box->DetachIME();
        } else {
          box->AttachIME();
        }
        return true;
      }
      break;
    }
    default:
      break;
  }
  return CGameUI_Dialog_normalDialog::OnKeyDown(event);
}

bool CGameUI_Dialog_Chat::OnKeyUp(CUIKeyEvent* event) {
  const int code = event->GetKeyCode();
  // Opening the friend panel waits for the key's release. These codes count as handled even when
  // the button is not usable, so the base dialog does not see them.
  if (code == 9041 || code == 9051) {
    PlayUISound(kChatClick);
    if (IsControlUsable(m_pFriendsButton)) OnFriendsButton();
    return true;
  }
  return CGameUI_Dialog_normalDialog::OnKeyUp(event);
}
