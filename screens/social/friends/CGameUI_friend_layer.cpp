/*
 * Runs a sliding panel that lists the player's relations by tab, narrows them by a typed name and
 * looks up a nickname to send a friend application. Open leads through SelectTab to RefreshList,
 * which shows the save record's rows and asks the server only when there are none; replies arrive
 * as notifications. A touched row, a Look button and the choose key end in ChooseRow, which may
 * push a screen before it closes the panel. Requests are shared with other screens, so a busy one
 * leaves a wanted flag for UpdateFrame. Look buttons hold indexes into m_vecRows, so changing it
 * calls for a reload.
 */
#include "screens/social/friends/CGameUI_friend_layer.h"

#include <algorithm>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/save/SWebSaveRoleInfo.h"
#include "GameSystem/src/system/functions/DistributionChannels.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/text/CKeyWordFilter.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "UI/src/widgets/CGameUI_PlayerInfo.h"
#include "cocos2d/actions/CCCallFunc.h"
#include "cocos2d/actions/CCDelayTime.h"
#include "cocos2d/actions/CCEaseElasticIn.h"
#include "cocos2d/actions/CCEaseElasticOut.h"
#include "cocos2d/actions/CCMoveBy.h"
#include "cocos2d/actions/CCSequence.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/input/CCTouchDispatcher.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/relation/CGameHttp_Build_Relation.h"
#include "net/requests/relation/CGameHttp_Get_Relation_List.h"
#include "net/requests/server/CGameHttp_Server_SearchUid.h"
#include "net/wire/ApiNames.h"
#include "screens/framework/base/GameUI_friend_layer_delegate.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/util/labels/PlayerTexts.h"
#include "screens/framework/widgets/GameUI_TextBox.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"

using namespace cocos2d;
using cocos2d::extension::CCControlEvent;
using cocos2d::extension::CCNotificationCenter;
using cocos2d::extension::CCTableViewCell;

namespace {

const char* const kFriendPanelClick = "ui_click.ogg";
const char* const kFriendPanelButton = "GameUI_components_primaryBtn_0.png";
const char* const kFriendPanelButtonDown = "GameUI_components_primaryBtn_1.png";
const char* const kFriendPanelFrame = "GameUI_frame_friend_list_0.png";
const char* const kFriendPanelListFrame = "GameUI_frame_friend_list_1.png";
const char* const kFriendPanelSearchUp = "GameUI_components_Chat_nameButton_1.png";
const char* const kFriendPanelSearchDown = "GameUI_components_Chat_nameButton_0.png";
const char* const kFriendPanelNameBox = "GameUI_frame_Chat_NameBox.png";
const char* const kFriendPanelTabUp = "GameUI_components_friend_list_btnBG_0.png";
const char* const kFriendPanelTabDown = "GameUI_components_friend_list_btnBG_1.png";
// Tab by tab: friends, enemies, bodyguards, hirers.
const char* const kFriendPanelTabKeys[CGameUI_friend_layer::kTabs] = {
    "GAME_UI_MAIL_BTN_FRIENDS", "GAME_UI_MAIL_BTN_ENEMY", "GAME_UI_MAIL_BTN_BODYGUARD", "GAME_UI_MAIL_BTN_HIRER"};
// The content's own order within the panel. The values below order the children of the content:
// the catcher at 1 lies under the frames at 3, the search widgets at 4, the tabs at 10, the
// backdrop at 30 and the list at 40.
constexpr int kFriendPanelContentZ = 3;
constexpr int kFriendPanelBackdropZ = 30;
constexpr int kFriendPanelCatcherZ = 1;
constexpr int kFriendPanelListZ = 40;
constexpr int kFriendPanelTabZ = 10;
constexpr int kFriendPanelKeyIconSide = 32;
// Boxes whose answer the panel does nothing with, and the list's failures.
constexpr int kFriendPanelNoticeTag = 0;
constexpr int kFriendPanelListBoxTag = 1;
constexpr float kFriendPanelToastSeconds = 4.0f;
constexpr unsigned char kFriendPanelWhite[3] = {255, 255, 255};
constexpr unsigned char kFriendPanelYellow[3] = {255, 255, 0};

// Relation types count from 1 and the tab arrays from 0. Anything outside is pulled to the nearest
// tab: type 3 gives index 2, type 0 gives 0 and type 9 gives 3, so the result can index the arrays
// without another test.
int FriendPanelIndexOfType(int32_t type) { return std::clamp(type, 1, CGameUI_friend_layer::kTabs) - 1; }

// My own uid from the login record; 0 before one.
int64_t FriendPanelMyUid() {
  SWebSaveRoleInfo* role = GLI_GetPlayerAttrInfo();
  return role != nullptr ? role->m_nUid : 0;
}

// Gives null without a kit or a parent, so a caller that keeps the icon has to test it, as
// ShowTabKeyIcon does. The side is in the parent's own units, already scaled by the caller.
CCNode* FriendPanelKeyIcon(int key, CCNode* parent, const CCPoint& at, const CCPoint& anchor, float side) {
  IUIKit* kit = GetUIKit();
  if (kit == nullptr || parent == nullptr) return nullptr;
  return kit->CreateGamepadKeyIcon(key, parent, at, anchor, CCSize(side, side), 0, nullptr);
}

void FriendPanelPriority(GameUI_customBtn* button, int priority) {
  // A button that is not on stage is passed over. SetTouchesLive runs again when the panel enters
  // and ReloadRows after each rebuild, which gives it its priority then.
  if (button != nullptr && button->isRunning()) button->SetTouchPriority(priority);
}

// Whether the shared request is free for our send; while another screen's
// send is on its way, ours is wanted at the next frame's check.
bool FriendPanelTakeTurn(const CGameHttpBase* request, bool* wanted) {
  *wanted = request->IsPending();
  // The flag is written both ways, so the send that finally goes ahead also clears the wish left
  // by an earlier try.
  return !*wanted;
}

// Every touch taker under the node leaves the dispatcher.
void FriendPanelTakeOffTouches(CCNode* node) {
  if (node == nullptr) return;
  if (auto* delegate = dynamic_cast<CCTouchDelegate*>(node)) {
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(delegate);
  }
  CCArray* children = node->getChildren();
  for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
    FriendPanelTakeOffTouches(static_cast<CCNode*>(children->objectAtIndex(i)));
  }
}

void FriendPanelEnable(GameUI_customBtn* button, bool on) {
  if (button != nullptr) button->setEnabled(on);
}

}  // namespace

CGameUI_friend_layer* CGameUI_friend_layer::create(CCNode* parent, int mode, GameUI_friend_layer_delegate* delegate,
                                                   int closingValue, bool openChat, const CCSize& size, int slide) {
  // Until autorelease the new panel has one reference and no parent, so a failed InitPanel can
  // delete it directly. Afterwards the owner's child list is what keeps it alive; with neither a
  // parent nor a running scene, only the autorelease pool holds it.
  auto* panel = new CGameUI_friend_layer();
  if (!panel->InitPanel(mode, closingValue, openChat, size, slide)) {
    delete panel;
    return nullptr;
  }
  panel->autorelease();
  panel->SetDelegate(delegate);
  CCNode* owner = parent != nullptr ? parent : CCDirector::sharedDirector()->getRunningScene();
  if (owner != nullptr) owner->addChild(panel, kPanelZ);
  return panel;
}

CGameUI_friend_layer::~CGameUI_friend_layer() {
  // The picker is a child and can outlast this body, so its target is cut first; otherwise it
  // could still call BuildRow or ChooseRow on a panel that is being destroyed.
  if (m_pList != nullptr) m_pList->ClearTarget();
  CGameHttp_Server_SearchUid* search = CGameHttp_Server_SearchUid::GetSharedInstance();
  // The shared search lives on after the panel, so it must not keep this address as its owner. An
  // owner that is another screen is left in place.
  if (search->IsOwnedBy(this)) search->SetOwner(nullptr);
}

// Fails only when the base or the content layer cannot be made. Any other widget may stay null,
// which is why later code tests each one before use. The search widgets are laid out for a width
// of 240 units, while the backdrop, outer frame and tabs follow the given size.
bool CGameUI_friend_layer::InitPanel(int mode, int closingValue, bool openChat, const CCSize& size, int slide) {
  if (!CGameUI_SceneBase::init()) return false;
  m_nMode = mode;
  m_nClosingValue = closingValue;
  m_bOpenChat = openChat;
  m_nSlide = std::clamp(slide, 0, 3);
  setContentSize(size);
  const float s = GetUIScale();
  const CCSize win = GetLandscapeWinSize();
  const float wp = 240 * s;
  // The menus' panel height; a smaller owner's frame keeps the widgets in it.
  const float hp = std::min(win.height - (GetTopBarHeight() + 20) * s, size.height);
  const float wc = size.width;

  m_pContent = CCLayer::create();
  if (m_pContent == nullptr) return false;
  m_pContent->setContentSize(size);
  m_pContent->ignoreAnchorPointForPosition(false);
  m_pContent->setAnchorPoint(CCPoint(0, 0));
  m_pContent->setPosition(CCPoint(0, 0));
  addChild(m_pContent, kFriendPanelContentZ);

  m_pBackdrop = GameUI_customBtn::create("", kFriendPanelButton, kFriendPanelButtonDown, this,
                                         cccontrol_selector(CGameUI_friend_layer::OnBackdrop), size);
  if (m_pBackdrop != nullptr) {
    m_pBackdrop->setAnchorPoint(CCPoint(0, 0));
    m_pBackdrop->setPosition(CCPoint(0, 0));
    m_pBackdrop->setVisible(false);
    m_pBackdrop->SetClickSound(nullptr);
    m_pContent->addChild(m_pBackdrop, kFriendPanelBackdropZ);
  }
  // Centred on the panel and twice the window each way, so it reaches a full window length in
  // every direction and covers the screen as long as that centre is on it. With a 960 by 640
  // window it measures 1920 by 1280, reaching 960 to the left and right.
  m_pOutsideCatcher =
      GameUI_customBtn::create("", kFriendPanelButton, kFriendPanelButtonDown, this,
                               cccontrol_selector(CGameUI_friend_layer::OnOutsideCatcher),
                               CCSize(win.width * 2, win.height * 2));
  if (m_pOutsideCatcher != nullptr) {
    m_pOutsideCatcher->setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_pOutsideCatcher->setPosition(CCPoint(wp / 2, hp / 2));
    m_pOutsideCatcher->setVisible(false);
    m_pOutsideCatcher->SetClickSound(nullptr);
    m_pContent->addChild(m_pOutsideCatcher, kFriendPanelCatcherZ);
  }
  PlaceUIPicture(m_pContent, "frame", kFriendPanelFrame, size, CCPoint(0, 0), CCPoint(0, 0), 3);
  // Runs from 50 units above the bottom to 5 below hp, so the tabs, 55 units high, overlap its
  // lower edge by 5.
  PlaceUIPicture(m_pContent, "frame", kFriendPanelListFrame, CCSize(wp - 10 * s, hp - 55 * s), CCPoint(0, 0),
                 CCPoint(5 * s, 50 * s), 3);

  // The two index callbacks differ in weight: chosen only moves the focus, while touched picks the
  // row and closes the panel.
  GameUI_picker::SCallbacks callbacks;
  callbacks.target = this;
  callbacks.builder = picker_builder_selector(CGameUI_friend_layer::BuildRow);
  callbacks.chosen = picker_index_selector(CGameUI_friend_layer::FocusRow);
  callbacks.touched = picker_index_selector(CGameUI_friend_layer::ChooseRow);
  // Fits the list between the tabs and the search row. At scale 1 with hp 560 the view is 220 by
  // 451 and, placed at 60, ends at 511, just under the search button that spans 515 to 545. A row
  // is then about 75.09 high, and six of them take 450.5.
  const CCSize view(wp - 20 * s, hp - 109 * s);
  // A hair under a sixth, so that six whole rows always fit the view.
  const CCSize row(wc - 20 * s, view.height / kRowsInView * 0.999f);
  m_pList = GameUI_picker::create(false, view, row, 1, 0, 0, 1, true, kTouchBase - 10, callbacks);
  if (m_pList != nullptr) {
    m_pList->setAnchorPoint(CCPoint(0, 0));
    m_pList->setPosition(CCPoint((wc - view.width) / 2, 60 * s));
    m_pContent->addChild(m_pList, kFriendPanelListZ);
  }

  // On this channel there is no typing: the text box is never made and the search button is hidden
  // and disabled. TypedText then gives an empty string, so the rows are never narrowed, and
  // SetTouchesLive repeats the channel test so that opening does not enable the button again.
  const bool tvBox = IsTVBoxChannel();
  m_pSearchButton = GameUI_customBtn::create("+", kFriendPanelSearchUp, kFriendPanelSearchDown, this,
                                             cccontrol_selector(CGameUI_friend_layer::OnSearchPressed),
                                             CCSize((wp - 10 * s) / 4, 30 * s));
  if (m_pSearchButton != nullptr) {
    m_pSearchButton->setAnchorPoint(CCPoint(1, 1));
    m_pSearchButton->setPosition(CCPoint(wp - 15 * s, hp - 15 * s));
    m_pContent->addChild(m_pSearchButton, 4);
    const CCSize own = m_pSearchButton->getContentSize();
    // The icon codes here and below must match the ones OnKeyDown answers: 9020 searches, 9021
    // opens or closes the keyboard, 9000 steps the tab and 9010 picks the focused row.
    FriendPanelKeyIcon(9020, m_pSearchButton, CCPoint(own.width, own.height / 2), CCPoint(1, 0.5f),
                       0.8f * kFriendPanelKeyIconSide * s);
    if (tvBox) {
      m_pSearchButton->setVisible(false);
      m_pSearchButton->setEnabled(false);
    }
  }
  if (!tvBox) {
    const CCSize box(0.65f * (wp - 10 * s), 30 * s);
    if (CCSprite* frame = PlaceUIPicture(m_pContent, "frame", kFriendPanelNameBox, box, CCPoint(0, 1),
                                         CCPoint(15 * s, hp - 15 * s), 4)) {
      // The icon is a child of the stretched frame and would be stretched with it, so its side is
      // divided by the frame's vertical scale. At scale 1 with a frame scale of 0.5 the side
      // becomes 64 and is drawn 32 high. The lower bound of 0.01 prevents a division by zero.
      FriendPanelKeyIcon(9021, frame, CCPoint(0, 0.6f * frame->getContentSize().height), CCPoint(1, 0.5f),
                         kFriendPanelKeyIconSide * s / std::max(frame->getScaleY(), 0.01f));
    }
    m_pTextBox = GameUI_TextBox::create("", GetUIFontName(0), GetUIFontSize(0), false,
                                        CCSize(box.width - 4 * s, box.height - 4 * s), kNameBoxBytes);
    if (m_pTextBox != nullptr) {
      m_pTextBox->setAnchorPoint(CCPoint(0, 1));
      m_pTextBox->setPosition(CCPoint(15 * s, hp - 15 * s));
      m_pTextBox->SetChangeDelegate(this);
      m_pContent->addChild(m_pTextBox, 4);
    }
  }
  BuildTabs();
  return true;
}

void CGameUI_friend_layer::BuildTabs() {
  const float s = GetUIScale();
  // The tabs share the width left after a margin of 5 units on each side: a panel 240 wide at
  // scale 1 gives four tabs of 57.5, starting at 5, 62.5, 120 and 177.5.
  const CCSize tab((getContentSize().width - 10 * s) / kTabs, 55 * s);
  for (int i = 0; i < kTabs; ++i) {
    GameUI_customBtn* button = GameUI_customBtn::create("", kFriendPanelTabUp, kFriendPanelTabDown, this,
                                                        cccontrol_selector(CGameUI_friend_layer::OnTabButton), tab);
    // A tab that cannot be made leaves its button, mark and icon entries null, and the others keep
    // their places.
    if (button == nullptr) continue;
    button->setAnchorPoint(CCPoint(0, 0));
    button->setPosition(CCPoint(5 * s + i * tab.width, 0));
    // The tag carries the relation type, 1 to 4, that OnTabButton hands to SelectTab; the array
    // index is one less.
    button->setTag(i + 1);
    m_pContent->addChild(button, kFriendPanelTabZ);
    m_apTabs[i] = button;
    AddUILabel(button, GetUITextByKey(kFriendPanelTabKeys[i]), CCPoint(tab.width / 2, tab.height / 2),
               CCPoint(0.5f, 0.5f), 5);
    m_apTabMarks[i] = PlaceUIPicture(button, "components", kFriendPanelTabDown, tab, CCPoint(0, 0), CCPoint(0, 0), 2);
    if (m_apTabMarks[i] != nullptr) m_apTabMarks[i]->setVisible(i == 0);
    m_apTabKeyIcons[i] = FriendPanelKeyIcon(9000, button, CCPoint(tab.width / 2, tab.height / 2 + 10 * s),
                                            CCPoint(0.5f, 0), kFriendPanelKeyIconSide * s);
  }
  ShowTabKeyIcon(0);
}

// Stops each icon's actions before starting the pulse, so a repeated call for the same tab does
// not stack a second pulse on it, and a hidden icon does not go on pulsing.
void CGameUI_friend_layer::ShowTabKeyIcon(int index) {
  for (int i = 0; i < kTabs; ++i) {
    CCNode* icon = m_apTabKeyIcons[i];
    if (icon == nullptr) continue;
    icon->stopAllActions();
    icon->setVisible(i == index);
    if (i == index) icon->runAction(PulseActionLarge());
  }
}

// Sets the place where the open panel rests. SlideIn starts from the remembered copy, so a place
// given through plain setPosition is lost at the next opening.
void CGameUI_friend_layer::SetPanelPosition(const CCPoint& point) {
  setPosition(point);
  m_ShownPosition = point;
}

void CGameUI_friend_layer::onEnter() {
  CGameUI_SceneBase::onEnter();
  // Entering put the children back on the touch dispatcher.
  SetTouchesLive(m_bOpen);
}

void CGameUI_friend_layer::onEnterTransitionDidFinish() {
  CGameUI_SceneBase::onEnterTransitionDidFinish();
  SetTouchesLive(m_bOpen);
  // Has to come before the put-off SelectTab below: with no saved rows that call sends the list
  // request, whose reply is heard only through these observers.
  AddObservers();
  if (m_bSelectOnEnter) {
    m_bSelectOnEnter = false;
    SelectTab(1);
  }
}

void CGameUI_friend_layer::onExit() {
  // A scene pushed on top also makes the panel exit, so replies that come while it is covered are
  // not heard. The observers return when the panel has entered again.
  RemoveObservers();
  CGameUI_SceneBase::onExit();
}

void CGameUI_friend_layer::AddObservers() {
  if (m_bObserving) return;
  // Also tells Open whether a reply could be heard, and so whether it may select a tab at once.
  m_bObserving = true;
  CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
  const std::pair<SEL_CallFuncO, const char*> events[] = {
      {callfuncO_selector(CGameUI_friend_layer::OnRelationListReply), kListEvent},
      {callfuncO_selector(CGameUI_friend_layer::OnRelationListFailed), kListFailEvent},
      {callfuncO_selector(CGameUI_friend_layer::OnSearchReply), kSearchEvent},
      {callfuncO_selector(CGameUI_friend_layer::OnSearchFailed), kSearchFailEvent},
      {callfuncO_selector(CGameUI_friend_layer::OnBuildRelationReply), kApplyEvent}};
  for (const auto& event : events) centre->addObserver(this, event.first, event.second, nullptr);
}

void CGameUI_friend_layer::RemoveObservers() {
  if (!m_bObserving) return;
  m_bObserving = false;
  CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
  // These names must stay the same as those in AddObservers. The centre holds plain pointers, so a
  // name left out here would keep this panel's address after it is gone.
  for (const char* name : {kListEvent, kListFailEvent, kSearchEvent, kSearchFailEvent, kApplyEvent}) {
    centre->removeObserver(this, name);
  }
}

// Switches all touch handling of the content at once. Either way it first takes the whole subtree
// off the dispatcher and sets the enabled flags; only a live panel on stage goes on to the
// priorities and the text box.
void CGameUI_friend_layer::SetTouchesLive(bool live) {
  m_bTouchesLive = live;
  // Off the dispatcher outright while closed: screens that enable every
  // control they hold would otherwise wake the hidden panel's buttons.
  FriendPanelTakeOffTouches(m_pContent);
  for (GameUI_customBtn* tab : m_apTabs) FriendPanelEnable(tab, live);
  FriendPanelEnable(m_pSearchButton, live && !IsTVBoxChannel());
  FriendPanelEnable(m_pBackdrop, live);
  FriendPanelEnable(m_pOutsideCatcher, live && m_bOpen);
  if (m_pList != nullptr && m_pList->GetTableView() != nullptr) m_pList->GetTableView()->setTouchEnabled(live);
  // Off stage the flags are enough, since onEnter comes back here once the nodes are running.
  if (!live || !isRunning()) return;
  // A lower number is asked first: tabs, search button and list at 10 below the base, Look buttons
  // at 8 below, the backdrop at 5 below and the catcher at the base itself. The catcher has to
  // stay behind the others, because its handler closes the panel.
  for (GameUI_customBtn* tab : m_apTabs) FriendPanelPriority(tab, kTouchBase - 10);
  FriendPanelPriority(m_pSearchButton, kTouchBase - 10);
  if (m_pList != nullptr) m_pList->SetTouchPriority(kTouchBase - 10);
  for (const auto& look : m_vecLookButtons) {
    FriendPanelEnable(look.first, true);
    FriendPanelPriority(look.first, kTouchBase - 8);
  }
  FriendPanelPriority(m_pBackdrop, kTouchBase - 5);
  FriendPanelPriority(m_pOutsideCatcher, kTouchBase);
  // The sweep above took the text box off as well, so it is registered again here. The false lets
  // a touch it claims go on to later takers.
  if (m_pTextBox != nullptr) {
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(m_pTextBox, GameUI_TextBox::kTouchPriority,
                                                                            false);
  }
}

// Gives the move that brings the panel in; SlideOut uses its negative. For a panel 240 wide
// resting at x 960 and sliding from the right, the move is -240, so the slide starts at 1200 and
// ends at 960. Going down is negative because y grows upwards.
CCPoint CGameUI_friend_layer::SlideVector() const {
  const CCSize size = getContentSize();
  switch (m_nSlide) {
    case kSlideFromAbove:
      return CCPoint(0, -size.height);
    case kSlideFromLeft:
      return CCPoint(size.width, 0);
    case kSlideFromBelow:
      return CCPoint(0, size.height);
    default:
      return CCPoint(-size.width, 0);
  }
}

void CGameUI_friend_layer::SlideIn() {
  setVisible(true);
  // When the panel is opened again during its closing slide, this also drops the pending
  // OnSlideOutDone, which would hide it. The position is then set afresh because the move is
  // relative and would otherwise start from wherever the old slide stopped.
  stopAllActions();
  const CCPoint move = SlideVector();
  setPosition(CCPoint(m_ShownPosition.x - move.x, m_ShownPosition.y - move.y));
  runAction(CCSequence::create(CCEaseElasticOut::create(CCMoveBy::create(kSlideInSeconds, move), 0.6f),
                               CCDelayTime::create(kSlideInRest), nullptr));
}

// The move starts from where the panel is, even in the middle of its opening slide, so the hidden
// panel may end elsewhere than usual. SlideIn does not depend on that place.
void CGameUI_friend_layer::SlideOut() {
  stopAllActions();
  const CCPoint move = SlideVector();
  runAction(CCSequence::create(
      CCEaseElasticIn::create(CCMoveBy::create(kSlideOutSeconds, CCPoint(-move.x, -move.y)), 1.0f),
      CCCallFunc::create(this, callfunc_selector(CGameUI_friend_layer::OnSlideOutDone)), nullptr));
}

// Ends the closing. Touches go off and the parent gets its keys back only here, not in Close, so
// while the panel slides away neither of them answers keys. A parent that is not a
// CGameUI_SceneBase has no keys to give back.
void CGameUI_friend_layer::OnSlideOutDone() {
  setVisible(false);
  if (m_bOpen) return;
  SetTouchesLive(false);
  if (auto* parent = dynamic_cast<CGameUI_SceneBase*>(getParent())) parent->EnableKeyEvents();
}

void CGameUI_friend_layer::Open() {
  if (m_bOpen) return;
  // Set before SetTouchesLive, which reads it when it decides whether to enable the outside
  // catcher.
  m_bOpen = true;
  m_bPickedThisOpening = false;
  SetTouchesLive(true);
  SlideIn();
  // A panel opened before its owner entered asks once it hears the replies.
  if (m_bObserving) {
    SelectTab(1);
  } else {
    m_bSelectOnEnter = true;
  }
  EnableKeyEvents();
  // The parent gives up its keys for as long as the panel is up, so that one press is not answered
  // by both.
  if (auto* parent = dynamic_cast<CGameUI_SceneBase*>(getParent())) parent->DisableKeyEvents();
  FriendPanelEnable(m_pOutsideCatcher, true);
}

void CGameUI_friend_layer::Close() {
  // Comes before the test, so the catcher ends up disabled even when the panel was closed already.
  FriendPanelEnable(m_pOutsideCatcher, false);
  if (!m_bOpen) return;
  // Cleared before the delegate is told, so a Close called from inside its answer returns at the
  // test above and the slide and the notice are not started twice.
  m_bOpen = false;
  CloseKeyboard();
  SlideOut();
  // The delegate hears cancelled as true unless ChooseRow has picked someone since the last Open.
  if (GameUI_friend_layer_delegate* delegate = GetDelegate()) delegate->OnFriendLayerClosed(!m_bPickedThisOpening);
  DisableKeyEvents();
}

void CGameUI_friend_layer::SelectTab(int32_t type) {
  m_nCurrentTab = FriendPanelIndexOfType(type) + 1;
  m_nFocusedRow = 0;
  for (int i = 0; i < kTabs; ++i) {
    if (m_apTabMarks[i] != nullptr) m_apTabMarks[i]->setVisible(i == m_nCurrentTab - 1);
  }
  RefreshList();
}

void CGameUI_friend_layer::StepTab(int step) {
  // Adding kTabs keeps the left side from going negative, so the tabs wrap both ways. From tab 1 a
  // step of -1 gives (0 - 1 + 4) % 4 = 3, which is tab 4; from tab 4 a step of 1 gives 8 % 4 = 0,
  // which is tab 1.
  const int index = (m_nCurrentTab - 1 + step + kTabs) % kTabs;
  SelectTab(index + 1);
  ShowTabKeyIcon(index);
}

std::string CGameUI_friend_layer::TypedText() const {
  if (m_pTextBox == nullptr) return std::string();
  const char* text = m_pTextBox->getString();
  return text != nullptr ? text : "";
}

// A visible cursor stands for an open keyboard. The key handlers use this to decide whether a
// press closes the keyboard or acts on the list.
bool CGameUI_friend_layer::IsEditing() const { return m_pTextBox != nullptr && m_pTextBox->IsCursorVisible(); }

void CGameUI_friend_layer::CloseKeyboard() {
  if (m_pTextBox != nullptr) m_pTextBox->DetachIME();
}

// Refills m_vecRows from the save record for the current tab; without a record it stays empty. The
// typed text may stand anywhere in the nickname but must match in case: "an" keeps "Dan" and drops
// "Anna". The caller must reload the list afterwards, because the built rows still carry the old
// indexes.
void CGameUI_friend_layer::TakeRecordRows() {
  m_vecRows.clear();
  SWebSavePlayerData* record = GLI_GetPlayerSave();
  if (record == nullptr) return;
  std::vector<SWebSaveRelationInfo> relations;
  record->GetRelations(m_nCurrentTab, &relations);
  const std::string typed = TypedText();
  for (SWebSaveRelationInfo& relation : relations) {
    if (!typed.empty() && relation.m_sNickname.find(typed) == std::string::npos) continue;
    m_vecRows.push_back(std::move(relation));
  }
}

void CGameUI_friend_layer::RefreshList() {
  // Cleared before the rows are taken, so a new tab starts unfiltered. An empty result then means
  // that the record has no such relations, not that the filter hid them, and only in that case is
  // the server asked.
  if (m_pTextBox != nullptr) m_pTextBox->setString("");
  TakeRecordRows();
  if (!m_vecRows.empty()) {
    RebuildList();
    return;
  }
  ReloadRows(0);
  SendListRequest();
}

void CGameUI_friend_layer::SendListRequest() {
  CGameHttp_Get_Relation_List* list = CGameHttp_Get_Relation_List::GetSharedInstance();
  if (!FriendPanelTakeTurn(list, &m_bListWanted)) return;
  // The tab is read at the moment of sending, so a request that had to wait asks for the tab shown
  // by then. Type and event names are set before each send because the request object is shared.
  list->SetRelationType(m_nCurrentTab);
  list->SetSuccessNotification(kListEvent);
  list->SetFailNotification(kListFailEvent);
  list->Request();
}

void CGameUI_friend_layer::RebuildList() {
  const int n = static_cast<int>(m_vecRows.size());
  const int v = m_pList != nullptr ? m_pList->GetVisibleCells() : kRowsInView;
  // Puts the focus in the middle of what can be seen. With six visible rows, 3 relations focus row
  // 1, 10 relations focus row 3, and none gives 0.
  ReloadRows(n == 0 ? 0 : n < v ? n / 2 : v / 2);
}

void CGameUI_friend_layer::ReloadRows(int focus) {
  // Both steps come before the rebuild: BuildRow puts the key icon on the row that equals the
  // focus, and it adds each Look button it makes to the list emptied here.
  m_nFocusedRow = focus;
  m_vecLookButtons.clear();
  if (m_pList == nullptr) return;
  m_pList->SetCellCount(static_cast<int>(m_vecRows.size()));
  m_pList->ScrollToIndex(focus, false);
  // Reloading left cells that no longer hold their button.
  m_vecLookButtons.erase(std::remove_if(m_vecLookButtons.begin(), m_vecLookButtons.end(),
                                        [](const std::pair<GameUI_customBtn*, int>& look) {
                                          return look.first->getParent() == nullptr;
                                        }),
                         m_vecLookButtons.end());
  // BuildRow may make a button before its cell is on stage, and FriendPanelPriority passes over
  // such a button, so the state is given once more here.
  for (const auto& look : m_vecLookButtons) {
    FriendPanelEnable(look.first, m_bTouchesLive);
    if (m_bTouchesLive) FriendPanelPriority(look.first, kTouchBase - 8);
  }
}

// Moving the focus rebuilds the rows, since the key icon is a child built into the focused cell.
void CGameUI_friend_layer::FocusRow(int row) { ReloadRows(row); }

std::string CGameUI_friend_layer::ShownText(const std::string& text) {
  const std::string clean = CleanPlayerText(text, kMaxNameBytes);
  std::string masked;
  const CKeyWordFilter filter(RecordTables(), [](const char* key) { return GetUITextByKey(key); });
  // On 0 the cleaned text is shown as it is. Otherwise the masked text is cleaned again, so that
  // it too keeps to kMaxNameBytes. This affects the display only: ChooseRow hands on the nickname
  // as the record holds it.
  if (filter.FilterKeyWords(clean, &masked) == 0) return clean;
  return CleanPlayerText(masked, kMaxNameBytes);
}

void CGameUI_friend_layer::BuildRow(GameUI_picker* picker, CCTableViewCell* cell, int row) {
  if (picker == nullptr || cell == nullptr) return;
  // The cell may come back from an earlier row. Its old Look button leaves the dispatcher and
  // m_vecLookButtons before the children are removed, because that removal can free it and later
  // loops over the list would follow a dead pointer.
  if (CCNode* old = cell->getChildByTag(GameUI_picker::kTouchChildTag)) {
    if (auto* delegate = dynamic_cast<CCTouchDelegate*>(old)) {
      CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(delegate);
    }
    m_vecLookButtons.erase(std::remove_if(m_vecLookButtons.begin(), m_vecLookButtons.end(),
                                          [old](const std::pair<GameUI_customBtn*, int>& look) {
                                            return look.first == old;
                                          }),
                           m_vecLookButtons.end());
  }
  cell->removeAllChildrenWithCleanup(true);
  // Tested only after the cell has been emptied, so a reused cell for a row that no longer exists
  // is left blank and does not show its old relation.
  if (row < 0 || row >= static_cast<int>(m_vecRows.size())) return;
  const SWebSaveRelationInfo& relation = m_vecRows[row];
  const float s = GetUIScale();
  const CCSize size = picker->GetFittedCellSize();
  const ccColor3B white = ccc3(kFriendPanelWhite[0], kFriendPanelWhite[1], kFriendPanelWhite[2]);
  const ccColor3B yellow = ccc3(kFriendPanelYellow[0], kFriendPanelYellow[1], kFriendPanelYellow[2]);
  const std::string name = ShownText(relation.m_sNickname);
  const std::string title = ShownText(relation.m_sTitle);
  CGameUI_PlayerInfo* card = CGameUI_PlayerInfo::create(
      CCSize(size.width - 5 * s, size.height - 5 * s), nullptr, nullptr, relation.m_sAvatarUrl.c_str(), name.c_str(),
      title.c_str(), relation.m_nLevel, white, true, 10 * s, row, yellow, false, 0);
  if (card != nullptr) {
    card->setAnchorPoint(CCPoint(0, 0));
    card->setPosition(CCPoint(5 * s, 0));
    cell->addChild(card, 5);
    // The card's button has no target: the list and the Look button take the touches.
    FriendPanelTakeOffTouches(card);
  }
  GameUI_customBtn* look =
      GameUI_customBtn::create(GetUITextByKey("GAME_UI_GLOBAL_LOOK").c_str(), kFriendPanelButton,
                               kFriendPanelButtonDown, this, cccontrol_selector(CGameUI_friend_layer::OnLookButton),
                               CCSize(50 * s, 0.9f * size.height));
  if (look != nullptr) {
    look->setAnchorPoint(CCPoint(0, 0.5f));
    look->setPosition(CCPoint(size.width - 10 * s - 50 * s, size.height / 2));
    // The tag is how the next BuildRow for this cell finds the button again to unregister it.
    cell->addChild(look, 5, GameUI_picker::kTouchChildTag);
    look->setEnabled(m_bTouchesLive);
    m_vecLookButtons.emplace_back(look, row);
    // Rows can also be built while the panel is closed, and their buttons must then stay off the
    // dispatcher like the rest of the content.
    if (m_bTouchesLive) {
      FriendPanelPriority(look, kTouchBase - 8);
    } else {
      FriendPanelTakeOffTouches(look);
    }
  }
  if (row == m_nFocusedRow) {
    FriendPanelKeyIcon(9010, cell, CCPoint(size.width - 30 * s, size.height / 2), CCPoint(0.5f, 0.5f),
                       kFriendPanelKeyIconSide * s);
  }
}

void CGameUI_friend_layer::OnLookButton(CCObject* sender, CCControlEvent) {
  if (m_pList == nullptr) return;
  for (const auto& look : m_vecLookButtons) {
    if (look.first != sender) continue;
    // Only a button wholly inside the list's view acts.
    const CCSize own = look.first->getContentSize();
    const float bottom = look.first->convertToWorldSpace(CCPoint(0, 0)).y;
    const float top = look.first->convertToWorldSpace(CCPoint(0, own.height)).y;
    const float listBottom = m_pList->convertToWorldSpace(CCPoint(0, 0)).y;
    const float listTop = m_pList->convertToWorldSpace(CCPoint(0, m_pList->getContentSize().height)).y;
    if (bottom >= listBottom && top <= listTop) ChooseRow(look.second);
    // Leaves at once, because ChooseRow can reach the delegate through Close, and a rebuild
    // started there would change the list this loop runs over.
    return;
  }
}

// The common end of a touched row, a Look button and the choose key. In card mode it pushes the
// player's card, otherwise the chat when the panel was made with openChat; with neither, closing
// and telling the delegate is all that happens. An index outside the rows does nothing.
void CGameUI_friend_layer::ChooseRow(int row) {
  if (row < 0 || row >= static_cast<int>(m_vecRows.size())) return;
  const SWebSaveRelationInfo& chosen = m_vecRows[row];
  m_nChosenUid = chosen.m_nUid;
  m_strChosenNickname = chosen.m_sNickname;
  // My own row is remembered as the choice but opens nothing, and the panel stays open.
  if (chosen.m_nUid == FriendPanelMyUid()) return;
  SScreenArgs args;
  args.id = chosen.m_nUid;
  if (m_nMode == kModeOpenCard) {
    PushScreen(kScreenUserInfo, args, kPickFade);
  } else if (m_bOpenChat) {
    args.text = m_strChosenNickname;
    // With the 1, BuildChatDialog opens the private channel with this name and uid; without it the
    // chat would open in its remembered channel and ignore both.
    args.values[0] = 1;
    PushScreen(kScreenChat, args, kPickFade);
  }
  // Set before Close, which reads it to report a pick and not a cancelled panel.
  m_bPickedThisOpening = true;
  Close();
}

// Narrows the saved rows at each change and never asks the server, even when nothing matches. The
// focus goes back to the first row, since the old index may now mean someone else.
void CGameUI_friend_layer::OnTextBoxChanged() {
  TakeRecordRows();
  ReloadRows(0);
}

void CGameUI_friend_layer::ShowNotice(const char* titleKey, const char* textKey) {
  CGameUI_messagebox::MessageBox(nullptr, kFriendPanelNoticeTag, this, GetUITextByKey(titleKey).c_str(),
                                 GetUITextByKey(textKey).c_str(), 0);
}

// The list's failures pass panelDelegate false, so their box reports to no one; the search and the
// application name the panel as delegate.
void CGameUI_friend_layer::ShowCodeBox(int32_t code, int tag, bool panelDelegate) {
  char text[CUITexts::kBufferSize] = {};
  GetUITextById(text, sizeof text, code);
  CGameUI_messagebox::MessageBox(nullptr, tag, panelDelegate ? this : nullptr,
                                 GetUITextByKey("GAME_UI_RECHARGE_LAB_MSG_TIPS").c_str(), text, 0);
}

void CGameUI_friend_layer::OnSearchButton() {
  if (TypedText().empty()) {
    ShowNotice("GAME_MSG_TITLE_NOTES", "GAME_UI_CHAT_SEND_NULL_NAME");
    return;
  }
  SendSearch();
}

void CGameUI_friend_layer::SendSearch() {
  ShowHttpWaiting(1);
  // Kept for the reply, because the application mail uses this name even when the box has been
  // edited since. A search that had to wait reads the box anew when it is tried again.
  m_strSearched = TypedText();
  CGameHttp_Server_SearchUid* search = CGameHttp_Server_SearchUid::GetSharedInstance();
  if (!FriendPanelTakeTurn(search, &m_bSearchWanted)) return;
  search->SetSearchNickname(m_strSearched);
  // Set before sending, since both reply handlers turn away a search that is not owned by this
  // panel. When Send refuses, the ownership is given up again together with the waiting sign.
  search->SetOwner(this);
  search->SetSuccessNotification(kSearchEvent);
  search->SetFailNotification(kSearchFailEvent);
  if (!search->Send()) {
    ShowHttpWaiting(0);
    search->SetOwner(nullptr);
  }
}

void CGameUI_friend_layer::UpdateFrame(float dt) {
  CGameUI_SceneBase::UpdateFrame(dt);
  // The pending test comes first, so a search that is still waiting is not started over at every
  // frame. Once the shared request is free, the call itself clears the flag.
  if (m_bSearchWanted && !CGameHttp_Server_SearchUid::GetSharedInstance()->IsPending()) SendSearch();
  if (m_bListWanted && !CGameHttp_Get_Relation_List::GetSharedInstance()->IsPending()) SendListRequest();
}

void CGameUI_friend_layer::OnSearchReply(CCObject* request) {
  auto* search = dynamic_cast<CGameHttp_Server_SearchUid*>(request);
  // Notifications reach every observer of the event, so a search sent by another screen must be
  // passed over here.
  if (search == nullptr || !search->IsOwnedBy(this)) return;
  // Given up before the result is looked at, so each of the early returns below leaves the shared
  // request without an owner.
  search->SetOwner(nullptr);
  ShowHttpWaiting(0);
  if (search->GetCode() != ApiNames::kCodeOk) {
    GameLog("Warning: CGameUI_friend_layer::OnSearchReply() code=%d, msg='%s'", search->GetCode(),
            search->GetMsg().c_str());
    ShowCodeBox(search->GetCode(), kFriendPanelNoticeTag, true);
    return;
  }
  const int64_t found = search->GetSearchUid();
  if (found == 0) {
    ShowNotice("GAME_MSG_TITLE_NOTES", "GAME_UI_CHAR_REPLY_CANNOT_FOUND_PLAYER");
    return;
  }
  if (found == FriendPanelMyUid()) {
    ShowNotice("GAME_MSG_TITLE_NOTES", "GAME_UI_FRIEND_LAYER_ADDMYSELF");
    return;
  }
  for (const SWebSaveRelationInfo& row : m_vecRows) {
    if (row.m_nUid == found) {
      ShowNotice("GAME_MSG_TITLE_NOTES", "GAMEU_FRIENDLAYER_FRIEND_ALREADY");
      return;
    }
  }
  SendFriendApply(m_strSearched, found);
}

void CGameUI_friend_layer::OnSearchFailed(CCObject* request) {
  // The request layer has said what went wrong; the send is over.
  auto* search = dynamic_cast<CGameHttp_Server_SearchUid*>(request);
  if (search != nullptr && search->IsOwnedBy(this)) search->SetOwner(nullptr);
}

void CGameUI_friend_layer::SendFriendApply(const std::string& nickname, int64_t uid) {
  const std::string title = GetUITextByKey("GAME_UI_USERINFO_FRIEND_TITLE");
  SWebSaveRoleInfo* role = GLI_GetPlayerAttrInfo();
  const std::string mine = role != nullptr ? role->m_sNickname : std::string();
  const std::string body = FormatUIText("GAME_UI_APPLY_FRIEND_CONTENT", {nickname, mine, title});
  CGameHttp_Build_Relation* apply = CGameHttp_Build_Relation::GetSharedInstance();
  apply->SetRelationType(ApiNames::Relation::kFriend);
  apply->SetTargetUid(uid);
  apply->SetMailBody(body);
  apply->SetSuccessNotification(kApplyEvent);
  // This request is not marked with an owner, so the flag is what tells OnBuildRelationReply that
  // the answer belongs to this panel. When Send refuses, the flag stays false and the reply to the
  // application already under way is ignored.
  m_bApplySent = apply->Send();
  if (!m_bApplySent) GameLog("Waring: CGameUI_friend_layer::SendFriendApply() an application is on its way");
}

void CGameUI_friend_layer::OnBuildRelationReply(CCObject* request) {
  auto* apply = dynamic_cast<CGameHttpBase*>(request);
  if (apply == nullptr || !m_bApplySent) return;
  m_bApplySent = false;
  if (apply->GetCode() != ApiNames::kCodeOk) {
    GameLog("Warning: CGameUI_friend_layer::OnBuildRelationReply() code=%d, msg='%s'", apply->GetCode(),
            apply->GetMsg().c_str());
    ShowCodeBox(apply->GetCode(), kFriendPanelNoticeTag, true);
    return;
  }
  const float s = GetUIScale();
  // Hung on the running scene and not on the panel, so the message stays up when the panel slides
  // away.
  CGameUI_popMessage::ShowPopMessage(GetUITextByKey("GAME_UI_USERINFO_SEND_APPLY_OK").c_str(),
                                     CCDirector::sharedDirector()->getRunningScene(), 0, kFriendPanelToastSeconds,
                                     CCSize(480 * s, 160 * s), nullptr, nullptr, 0, 0, 0, 0);
}

void CGameUI_friend_layer::OnRelationListReply(CCObject* request) {
  auto* list = dynamic_cast<CGameHttpBase*>(request);
  if (list == nullptr) return;
  if (list->GetCode() != ApiNames::kCodeOk) {
    GameLog("Warning: CGameUI_friend_layer::OnRelationListReply() code=%d, msg='%s'", list->GetCode(),
            list->GetMsg().c_str());
    ShowCodeBox(list->GetCode(), kFriendPanelListBoxTag, false);
    return;
  }
  // The rows come from the save record for the tab shown now, not from the reply, so an answer for
  // a tab left meanwhile cannot put its rows under this one. RebuildList sends nothing, so a
  // player with no relations does not cause request after request.
  TakeRecordRows();
  RebuildList();
}

void CGameUI_friend_layer::OnRelationListFailed(CCObject* request) {
  auto* list = dynamic_cast<CGameHttpBase*>(request);
  // A notification without a request object counts as no reply, while an ok code shows no box.
  const int32_t code = list != nullptr ? list->GetCode() : ApiNames::kCodeNoReply;
  if (code != ApiNames::kCodeOk) ShowCodeBox(code, kFriendPanelListBoxTag, false);
}

void CGameUI_friend_layer::OnTabButton(CCObject* sender, CCControlEvent) {
  auto* tab = dynamic_cast<CCNode*>(sender);
  // Touches stay live until the closing slide has ended, so a tap on a tab during that time is
  // turned away here.
  if (tab != nullptr && m_bOpen) SelectTab(tab->getTag());
}

void CGameUI_friend_layer::OnSearchPressed(CCObject*, CCControlEvent) { OnSearchButton(); }

void CGameUI_friend_layer::OnBackdrop(CCObject*, CCControlEvent) {}

void CGameUI_friend_layer::OnOutsideCatcher(CCObject*, CCControlEvent) { Close(); }

// True means the key is used up; keys that break out go to the base class, and a closed panel
// takes none. While the keyboard is open, the tab, row and choose keys only close it, and the
// press does not also move or pick anything.
bool CGameUI_friend_layer::OnKeyDown(CUIKeyEvent* event) {
  if (event == nullptr || !m_bOpen) return false;
  const bool editing = IsEditing();
  const bool tvBox = IsTVBoxChannel();
  switch (event->GetKeyCode()) {
    case 9000:
    case 9004:
      PlayUISound(kFriendPanelClick);
      if (editing) {
        CloseKeyboard();
      } else {
        StepTab(event->GetKeyCode() == 9000 ? 1 : -1);
      }
      return true;
    case 9002:
    case 9006:
      if (editing) {
        PlayUISound(kFriendPanelClick);
        CloseKeyboard();
      } else if (event->GetKeyCode() == 9002) {
        // The focus stops at the first row and does not wrap as the tabs do.
        FocusRow(std::max(m_nFocusedRow - 1, 0));
      } else {
        FocusRow(std::min(m_nFocusedRow + 1, static_cast<int>(m_vecRows.size()) - 1));
      }
      return true;
    case 9010:
      PlayUISound(kFriendPanelClick);
      if (editing) {
        CloseKeyboard();
      } else {
        ChooseRow(m_nFocusedRow);
      }
      return true;
    case 9011:
    case 9062:
    case 9063:
      if (tvBox) break;
      PlayUISound(kFriendPanelClick);
      // Outside the TV box channel these keys are used up even when nothing is being typed, so the
      // base class does not see the press. Their release closes the keyboard too and then goes on
      // to the base.
      if (editing) CloseKeyboard();
      return true;
    case 9020:
      if (tvBox || m_pSearchButton == nullptr || !m_pSearchButton->isEnabled()) break;
      PlayUISound(kFriendPanelClick);
      OnSearchButton();
      return true;
    case 9021:
      if (tvBox || m_pTextBox == nullptr) break;
      PlayUISound(kFriendPanelClick);
      if (editing) {
        CloseKeyboard();
      } else {
        m_pTextBox->AttachIME();
      }
      return true;
    default:
      break;
  }
  return CGameUI_SceneBase::OnKeyDown(event);
}

bool CGameUI_friend_layer::OnKeyUp(CUIKeyEvent* event) {
  if (event == nullptr || !m_bOpen) return false;
  const int code = event->GetKeyCode();
  if (code == 9011 || code == 9062 || code == 9063) {
    CloseKeyboard();
  } else if (code == 9041 || code == 9051) {
    PlayUISound(kFriendPanelClick);
    if (IsEditing()) {
      PlayUISound(kFriendPanelClick);
      CloseKeyboard();
    }
    // The panel closes on the release, not the press. The parent's keys return only after the
    // slide, so the same release does not act on the parent as well.
    Close();
    return true;
  }
  return CGameUI_SceneBase::OnKeyUp(event);
}
