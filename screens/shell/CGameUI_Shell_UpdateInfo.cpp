/*
 * Lets a logged-in account fill in its nickname, title and portrait, optionally with an invite
 * code, and saves them on the server. The rows are built on entry and dropped on exit, and the
 * network replies arrive as notifications the panel observes between those two moments. Confirming
 * checks the form, spends the invite code first if one is typed, and only then sends the profile.
 * Each reply handler reads its result from the request's shared instance, not from the
 * notification's object. A successful save is copied into g_AccountInfo, and the cover then moves
 * on when the panel was opened to lead back to it.
 */
#include "screens/shell/CGameUI_Shell_UpdateInfo.h"

#include <algorithm>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IGamePlatformBridge.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/IconTableReaders.h"
#include "GameSystem/src/tables/goods/ItemTableReaders.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/extensions/CCListView.h"
#include "cocos2d/extensions/CCListViewCell.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/scene/CCLayerColor.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/SAccountInfo.h"
#include "net/requests/CGameHttp_Account_RndNickname.h"
#include "net/requests/CGameHttp_Account_UpdateInfo.h"
#include "net/requests/CGameHttp_Account_UseInviteCode.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_TextBox.h"
#include "screens/framework/widgets/GameUI_control.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/shell/CShellAccountForm.h"
#include "screens/shell/ShellPanelActions.h"

using namespace cocos2d;
using cocos2d::extension::CCListView;
using cocos2d::extension::CCListViewCell;
using cocos2d::extension::CCListViewDelegateData;
using cocos2d::extension::CCNotificationCenter;

namespace {

constexpr const char* kProfileClickSound = "ui_click.ogg";
// These names tie a request to its handler: SendProfileRequest gives them to the request, and
// kProfileObservers registers them. A name changed in only one of the two places leaves a reply
// that no handler here receives.
constexpr const char* kProfileUpdateInfoEvent = "GAME_EVENT_RESPONSE_ACCOUNT_UPDATEINFO";
constexpr const char* kProfileUpdateInfoTimeoutEvent = "GAME_EVENT_RESPONSE_ACCOUNT_UPDATEINFO_TIMEOUT";
constexpr const char* kProfileRndNicknameEvent = "GAME_EVENT_RESPONSE_ACCOUNT_RNDNICKNAME";
constexpr const char* kProfileRndNicknameTimeoutEvent = "GAME_EVENT_RESPONSE_ACCOUNT_RNDNICKNAME_TIMEOUT";
// This event has no timeout partner: OnConfirmButton gives the invite request the profile update's
// timeout name, so both failures reach OnRequestTimeout.
constexpr const char* kProfileUseInviteCodeEvent = "GAME_EVENT_RESPONSE_ACCOUNT_USEINVITECODE";
constexpr const char* kProfileErrTitle = "GAMEUI_SHELL_UPDATEINFO_MSG_ERR_TITLE";
// Channels that leave a row out: no invite codes in the store build unless
// the server opens them, no terms where the store shows its own.
constexpr const char* kProfileStoreChannel = "CHANNEL_iOS_Apple";
constexpr const char* kProfileNoTermsChannel = "CHANNEL_iOS_91";
// Invite codes the player may save the profile without.
constexpr int32_t kProfileUnknownInvite = 201801;
constexpr int32_t kProfileInviteUsed = 201803;

// One event and the member function that answers it. callfuncO_selector casts the pointer, so the
// compiler does not catch a handler whose parameters differ from a single CCObject*.
struct SProfileObserver {
  const char* name;
  SEL_CallFuncO handler;
};

// AddObservers and RemoveObservers both walk this table, so an entry added here is registered and
// removed together. The handlers have to stay public in the class, because the table names them
// from outside it.
const SProfileObserver kProfileObservers[] = {
    {kProfileUpdateInfoEvent, callfuncO_selector(CGameUI_Shell_UpdateInfo::OnUpdateInfoReply)},
    {kProfileUpdateInfoTimeoutEvent, callfuncO_selector(CGameUI_Shell_UpdateInfo::OnRequestTimeout)},
    {kProfileRndNicknameTimeoutEvent, callfuncO_selector(CGameUI_Shell_UpdateInfo::OnRequestTimeout)},
    {kProfileRndNicknameEvent, callfuncO_selector(CGameUI_Shell_UpdateInfo::OnRandomNicknameReply)},
    {kProfileUseInviteCodeEvent, callfuncO_selector(CGameUI_Shell_UpdateInfo::OnUseInviteCodeReply)},
};

// Falls back to an empty string when there is no platform bridge or it gives no name, since
// building a std::string from a null pointer is undefined behaviour.
std::string ProfileChannelName() {
  IGamePlatformBridge* platform = g_GameNeighbours.platform;
  const char* channel = platform != nullptr ? platform->GetChannelName() : nullptr;
  return channel != nullptr ? channel : "";
}

// A touch area over the node's box that calls the handler when a touch ends
// inside it.
GameUI_control* AddProfileTouchArea(CCNode* parent, const CCRect& box, CCObject* target,
                                    extension::SEL_CCControlHandler handler) {
  GameUI_control* area = GameUI_control::create(box.size);
  if (area == nullptr) return nullptr;
  // With the anchor in the lower left corner, box.origin can be used directly as the position. A
  // centred anchor would shift the area left and down by half its size.
  area->setAnchorPoint(CCPoint(0, 0));
  area->setPosition(box.origin);
  area->addTargetWithActionForControlEvents(target, handler, extension::CCControlEventTouchUpInside);
  area->SetTouchPriority(GameUI_Shell_normalUI::kTouchPriority);
  parent->addChild(area, 2);
  return area;
}

// Sends the account request as the current account with the panel's
// notifications, under the waiting overlay when asked.
void SendProfileRequest(CGameHttpAccountRequest* request, const char* success, const char* failure, bool overlay) {
  // The request objects are shared instances that keep their fields between uses, so the account
  // and both notification names are set again before each Send.
  request->SetUid(g_AccountInfo.m_nUid);
  request->SetLoginToken(g_AccountInfo.m_strLoginToken);
  request->SetSuccessNotification(success);
  request->SetFailNotification(failure);
  if (overlay) ShowHttpWaiting(1);
  if (request->Send()) return;
  // A refused Send starts no request of its own whose reply could take the overlay down, so the
  // overlay raised two lines earlier is lowered here.
  if (overlay) ShowHttpWaiting(0);
  GameLog("The profile panel's request is not sent: the last one is still out");
}

}  // namespace

CGameUI_Shell_UpdateInfo* CGameUI_Shell_UpdateInfo::create() { return CreatePanel<CGameUI_Shell_UpdateInfo>(); }

// The rows are made anew at each entry and dropped in onExit. Typed text therefore does not
// outlive a visit: the nickname box starts from g_AccountInfo and the title box starts blank.
void CGameUI_Shell_UpdateInfo::onEnter() {
  GameUI_Shell_normalUI::onEnter();
  BuildPanel();
}

void CGameUI_Shell_UpdateInfo::onExit() {
  GameUI_Shell_normalUI::onExit();
  ClearPanel();
}

void CGameUI_Shell_UpdateInfo::BuildPanel() {
  // OnKeyDown compares this mark with its own and leaves the keys to the base class while another
  // panel's mark is set.
  g_nCurShellPanel = kPanelMark;
  AddReturnButton("");
  AddConfirmButton("");

  const float s = GetUIScale();
  const CCSize content = m_pContentLayer->getContentSize();
  CShellAccountForm::AddCaption(m_pContentLayer, "GAMEUI_SHELL_UPDATEINFO_LBL_TITLE", 0, CCPoint(0.5f, 1),
                                CCPoint(content.width / 2, content.height - 5 * s));

  m_pTitleBox = AddBoxRow("GAMEUI_SHELL_UPDATEINFO_LBL_USERTITLE", content.height - 80 * s, 420 * s, kTitleBytes, "");
  const float nickY = content.height - 135 * s;
  // The nickname box is narrower than the title box to leave room for the random button. At scale
  // 1 it runs from 190 to 190 + 360 = 550, and the button starts at 560.
  m_pNickBox = AddBoxRow("GAMEUI_SHELL_UPDATEINFO_LBL_NICKNAME", nickY, 360 * s, kNicknameBytes,
                         g_AccountInfo.m_strNickname.c_str());
  const std::string random = GetUITextByKey("GAMEUI_SHELL_UPDATEINFO_BTN_RND");
  if (GameUI_customBtn* button =
          GameUI_customBtn::create(random.c_str(), "GameUI_components_small_btn.png", "GameUI_components_small_btn.png",
                                   this, cccontrol_selector(CGameUI_Shell_UpdateInfo::OnRandomButton),
                                   CCSize(55 * s, 40 * s), GetUIFontName(0), GetUIFontSize(0))) {
    button->setAnchorPoint(CCPoint(0, 0.5f));
    button->setPosition(CCPoint(560 * s, nickY));
    m_pContentLayer->addChild(button, 1);
    button->SetTouchPriority(kTouchPriority);
    if (IUIKit* kit = GetUIKit()) {
      // The icon shows key 9020, which OnKeyDown maps to RequestRandomNickname. The two numbers
      // must change together.
      kit->CreateGamepadKeyIcon(9020, button, CCPoint(-4 * s, 20 * s), CCPoint(1, 0.5f), CCSize(32 * s, 32 * s), 0,
                                nullptr);
    }
    m_pRandomBtn = button;
  }

  AddAvatarRow(content.height - 240 * s);
  const std::string channel = ProfileChannelName();
  // In the store channel the row appears only with m_nInviteCodeOpen at 1 or more; in other
  // channels it is there whatever the value. Without the row m_pInviteBox stays null, and
  // OnConfirmButton treats that as no code typed.
  if (channel != kProfileStoreChannel || g_AccountInfo.m_nInviteCodeOpen >= 1) AddInviteRow(content.height - 330 * s);
  // Without this row m_pAgreeOn stays null, which OnConfirmButton takes to mean there is nothing
  // to agree to.
  if (channel != kProfileNoTermsChannel) AddTermsRow(content.height - 380 * s);
  AddGamepadHint(30 * s);

  // Return walks title, nickname, invite code; the last one confirms.
  if (m_pTitleBox != nullptr) {
    m_pTitleBox->SetReturnKeyType(GameUI_TextBox::kReturnNext);
    m_pTitleBox->SetNextTextBox(m_pNickBox);
  }
  if (m_pNickBox != nullptr && m_pInviteBox != nullptr) {
    m_pNickBox->SetReturnKeyType(GameUI_TextBox::kReturnNext);
    m_pNickBox->SetNextTextBox(m_pInviteBox);
  }
  if (m_pInviteBox != nullptr) {
    m_pInviteBox->SetReturnKeyType(GameUI_TextBox::kReturnFinish);
    m_pInviteBox->SetEnterPressDelegate(this);
  }
  AddObservers();
}

// Adds a caption and a text box on one line and returns the box, or null if it could not be made.
// y is the height the caption is centred on, and the box is given the point half its height above
// that. The caption ends 10 scaled units before the box's left edge, so captions of different
// lengths line up on the right.
GameUI_TextBox* CGameUI_Shell_UpdateInfo::AddBoxRow(const char* labelKey, float y, float boxWidth, int maxBytes,
                                                    const char* text) {
  const float s = GetUIScale();
  const float left = 190 * s;
  const float high = 44 * s;
  CShellAccountForm::AddCaption(m_pContentLayer, labelKey, 0, CCPoint(1, 0.5f), CCPoint(left - 10 * s, y));
  GameUI_TextBox* box = CShellAccountForm::AddFramedTextBox(m_pContentLayer, CCPoint(left, y + high / 2),
                                                            CCSize(boxWidth, high), "", false, maxBytes, 1);
  if (box != nullptr) box->setString(text);
  return box;
}

void CGameUI_Shell_UpdateInfo::AddAvatarRow(float y) {
  const float s = GetUIScale();
  const CCSize content = m_pContentLayer->getContentSize();
  const CCSize list(560 * s, 120 * s);
  // Centres the list. In a content layer 800 wide at scale 1, left is (800 - 560) / 2 = 120; the
  // left end piece, anchored on its right edge, stops at 120, and the right one, anchored on its
  // left edge, starts at 680.
  const float left = (content.width - list.width) / 2;
  const struct {
    const char* name;
    float x;
    float anchorX;
  } ends[] = {{"GameUI_frame_picker_H1.png", left, 1}, {"GameUI_frame_picker_H2.png", left + list.width, 0}};
  for (const auto& end : ends) {
    if (CCSprite* cap = CreateUIPicture("frame", end.name)) {
      ScaleNodeToSize(cap, CCSize(20 * s, list.height));
      cap->setAnchorPoint(CCPoint(end.anchorX, 0.5f));
      cap->setPosition(CCPoint(end.x, y));
      m_pContentLayer->addChild(cap);
    }
  }
  m_pAvatarList = CCListView::create(extension::CCListViewModeHorizontal);
  if (m_pAvatarList == nullptr) return;
  m_pAvatarList->setContentSize(list);
  m_pAvatarList->setPosition(CCPoint(left, y - list.height / 2));
  m_pAvatarList->setDelegate(this);
  m_pContentLayer->addChild(m_pAvatarList, 1);
  // The delegate has to be set before reload, because reload asks it for the row count and the
  // cells. The lookup of row 0 below depends on those cells being there.
  m_pAvatarList->reload();
  CCListViewCell* first = m_pAvatarList->cellAtRow(0);
  if (first != nullptr && first->getChildByTag(kAvatarMarkTag) != nullptr) {
    first->getChildByTag(kAvatarMarkTag)->setVisible(true);
    m_nAvatarId = 0;
  }
  // The key cursor starts on the chosen portrait, so the first step moves to its neighbour.
  m_nAvatarCursor = m_nAvatarId;
}

void CGameUI_Shell_UpdateInfo::AddInviteRow(float y) {
  const float s = GetUIScale();
  const float left = 190 * s;
  const float width = 300 * s;
  m_pInviteBox = AddBoxRow("GAMEUI_SHELL_UPDATEINFO_LBL_INVITECODE", y, width, kInviteCodeBytes, "");
  if (m_pInviteBox != nullptr) m_pInviteBox->SetChangeDelegate(this);
  // The reward starts 15 units right of the box: at scale 1 that is 190 + 300 + 15 = 505.
  AddRewardNodes(left + width + 15 * s, y);
}

// Prepares the picture and name of the invite reward but leaves both hidden; OnTextBoxChanged
// reveals them once a code of full length is typed. A reward id of 0 or less means no reward, and
// an id without a merchandise row is logged and skipped, so the invite row works without these
// nodes.
void CGameUI_Shell_UpdateInfo::AddRewardNodes(float x, float y) {
  const int32_t rewardId = g_AccountInfo.m_nInviteRewardId;
  if (rewardId <= 0) return;
  const CTableMng* tables = RecordTables();
  SMerchandiseDesc desc;
  if (FillMerchandiseDesc(tables, rewardId, &desc) != kTableOk) {
    GameLog("The invite reward %d has no merchandise row", rewardId);
    return;
  }
  const float s = GetUIScale();
  char icon[128] = "";
  if (MakeIconFilename(tables, icon, sizeof icon, GetItemIconID(tables, desc.m_nItemId)) >= 0) {
    m_pRewardIcon = CreateUIPicture("icon", icon);
  }
  if (m_pRewardIcon != nullptr) {
    const CCSize own = m_pRewardIcon->getContentSize();
    // Keeps the picture's proportions at a width of 100. A 200 by 100 picture at scale 1 becomes
    // 100 by 100 * 100 / 200 = 50. A width of 0 would divide by zero, so it gets a square instead.
    const float height = own.width > 0 ? 100 * s * own.height / own.width : 100 * s;
    ScaleNodeToSize(m_pRewardIcon, CCSize(100 * s, height));
    m_pRewardIcon->setAnchorPoint(CCPoint(0, 0.5f));
    m_pRewardIcon->setPosition(CCPoint(x, y));
    m_pRewardIcon->setVisible(false);
    m_pContentLayer->addChild(m_pRewardIcon, 1);
  }
  m_pRewardName =
      CreateUILabel(GetUITextByKey(desc.m_szName != nullptr ? desc.m_szName : "").c_str(), 0, GetUIFontSize(0));
  if (m_pRewardName != nullptr) {
    m_pRewardName->setAnchorPoint(CCPoint(0, 0.5f));
    m_pRewardName->setPosition(CCPoint(x + 110 * s, y));
    m_pRewardName->setVisible(false);
    m_pContentLayer->addChild(m_pRewardName, 1);
  }
}

void CGameUI_Shell_UpdateInfo::AddTermsRow(float y) {
  const float s = GetUIScale();
  const float left = 190 * s;
  const CCSize tick(32 * s, 32 * s);
  // Each entry holds the address of a member pointer, so the loop fills m_pAgreeOff and m_pAgreeOn
  // themselves. The two pictures share one spot, and only one of them is visible at a time.
  const struct {
    CCSprite** sprite;
    const char* name;
    bool shown;
  } boxes[] = {{&m_pAgreeOff, "GameUI_components_checkbox_0.png", false},
               {&m_pAgreeOn, "GameUI_components_checkbox_1.png", true}};
  for (const auto& box : boxes) {
    *box.sprite = CreateUIPicture("components", box.name);
    if (*box.sprite == nullptr) continue;
    ScaleNodeToSize(*box.sprite, tick);
    (*box.sprite)->setAnchorPoint(CCPoint(0, 0.5f));
    (*box.sprite)->setPosition(CCPoint(left, y));
    (*box.sprite)->setVisible(box.shown);
    m_pContentLayer->addChild(*box.sprite, 1);
  }
  m_bAgree = true;
  CCLabelTTF* agree = CShellAccountForm::AddCaption(m_pContentLayer, "GAMEUI_SHELL_UPDATEINFO_LBL_PROTOCOL_0", 0,
                                                    CCPoint(0, 0.5f), CCPoint(left + tick.width + 8 * s, y));
  // The touch area covers the tick and its caption together. At scale 1 the caption starts at 190
  // + 32 + 8 = 230; if it is 100 wide, the area runs from 190 to 330. If the caption could not be
  // made, the area shrinks to the tick alone.
  const float agreeRight = agree != nullptr ? agree->boundingBox().getMaxX() : left + tick.width;
  m_pAgreeArea = AddProfileTouchArea(m_pContentLayer, CCRect(left, y - tick.height / 2, agreeRight - left, tick.height),
                                     this, cccontrol_selector(CGameUI_Shell_UpdateInfo::OnAgreeArea));
  CCLabelTTF* terms = CShellAccountForm::AddCaption(m_pContentLayer, "GAMEUI_SHELL_UPDATEINFO_LBL_PROTOCOL_1", 0,
                                                    CCPoint(0, 0.5f), CCPoint(agreeRight + 4 * s, y));
  if (terms == nullptr) return;
  const CCRect box = terms->boundingBox();
  // A strip one unit high, two units under the text, serves as the underline that marks the
  // caption as a link.
  if (CCLayerColor* line = CCLayerColor::create(ccColor4B{255, 255, 255, 255}, box.size.width, 1)) {
    line->setPosition(CCPoint(box.getMinX(), box.getMinY() - 2));
    m_pContentLayer->addChild(line, 1);
  }
  m_pProtocolArea =
      AddProfileTouchArea(m_pContentLayer, box, this, cccontrol_selector(CGameUI_Shell_UpdateInfo::OnProtocolArea));
}

void CGameUI_Shell_UpdateInfo::AddGamepadHint(float y) {
  const float s = GetUIScale();
  const float x = m_pContentLayer->getContentSize().width / 2;
  CCLabelTTF* hint = CShellAccountForm::AddCaption(m_pContentLayer, "GAMEU_GAMEPAD_UPDATEINFO_TEXTBOXTIPS", 0,
                                                   CCPoint(0.5f, 0.5f), CCPoint(x, y));
  IUIKit* kit = GetUIKit();
  if (hint == nullptr || kit == nullptr) return;
  // The icon is anchored on its right edge, 4 scaled units before the centred hint, so it follows
  // the hint's width in each language. Key 9002 is also the one OnKeyDown uses to step through the
  // boxes.
  kit->CreateGamepadKeyIcon(9002, m_pContentLayer, CCPoint(hint->boundingBox().getMinX() - 4 * s, y), CCPoint(1, 0.5f),
                            CCSize(32 * s, 32 * s), 0, nullptr);
}

void CGameUI_Shell_UpdateInfo::AddObservers() {
  CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
  for (const SProfileObserver& observer : kProfileObservers) {
    centre->addObserver(this, observer.handler, observer.name, nullptr);
  }
}

void CGameUI_Shell_UpdateInfo::RemoveObservers() {
  CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
  for (const SProfileObserver& observer : kProfileObservers) centre->removeObserver(this, observer.name);
}

// Observers go first, so that no reply is delivered to a panel without rows. The pointers refer to
// nodes held by the content layer and would dangle once it is cleared; the other methods test them
// for null before use.
void CGameUI_Shell_UpdateInfo::ClearPanel() {
  RemoveObservers();
  ClearContent();
  m_pTitleBox = m_pNickBox = m_pInviteBox = nullptr;
  m_pAgreeOff = m_pAgreeOn = m_pRewardIcon = nullptr;
  m_pRewardName = nullptr;
  m_pAvatarList = nullptr;
  m_pAgreeArea = m_pProtocolArea = m_pRandomBtn = nullptr;
  m_nAvatarCount = 0;
}

void CGameUI_Shell_UpdateInfo::OnReturnButton() { ReturnBack(); }

void CGameUI_Shell_UpdateInfo::OnConfirmButton() {
  // Needed although ToggleAgree disables the button: the confirm keys and the return key in the
  // invite box call this method directly and never touch the button.
  if (m_pAgreeOn != nullptr && !m_bAgree) {
    GameLog("The profile is not saved while the terms are not agreed");
    return;
  }
  const std::string nickname = m_pNickBox != nullptr ? m_pNickBox->getString() : "";
  if (nickname.empty()) {
    ShowShellPanelBox(this, 0, kProfileErrTitle, GetUITextByKey("GAMEUI_SHELL_UPDATEINFO_MSG_EMPTY_NICKNAME"));
    return;
  }
  const std::string code = m_pInviteBox != nullptr ? m_pInviteBox->getString() : "";
  if (code.empty()) {
    SendUpdateInfo();
    return;
  }
  auto* request = CGameHttp_Account_UseInviteCode::GetSharedInstance();
  request->SetInviteCode(code);
  // The profile itself is not sent yet. OnUseInviteCodeReply sends it when the code is accepted,
  // or OnMsgBoxResult does when the player chooses to go on without the code.
  SendProfileRequest(request, kProfileUseInviteCodeEvent, kProfileUpdateInfoTimeoutEvent, true);
}

// Reached from a confirm without a code, from an accepted code and from the box that offers to
// skip the code, so it reads the boxes itself instead of taking their text from the caller.
void CGameUI_Shell_UpdateInfo::SendUpdateInfo() {
  const std::string nickname = m_pNickBox != nullptr ? m_pNickBox->getString() : "";
  const std::string title = m_pTitleBox != nullptr ? m_pTitleBox->getString() : "";
  // The nickname is tested first, so when both texts contain a filtered word only the nickname's
  // message is shown.
  const char* refused = ShellTextHasKeyWord(nickname) ? "GAME_UI_FILTER_NICK_TIPS"
                        : ShellTextHasKeyWord(title)  ? "GAME_UI_FILTER_TEAM_TIPS"
                                                    : nullptr;
  if (refused != nullptr) {
    // The invite code's overlay may still be up.
    ShowHttpWaiting(0);
    ShowShellFilterToast(refused);
    return;
  }
  auto* request = CGameHttp_Account_UpdateInfo::GetSharedInstance();
  request->SetUserTitle(title);
  request->SetNickname(nickname);
  request->SetAvatarId(m_nAvatarId);
  request->SetAvatarUrl("");
  SendProfileRequest(request, kProfileUpdateInfoEvent, kProfileUpdateInfoTimeoutEvent, true);
}

void CGameUI_Shell_UpdateInfo::RequestRandomNickname() {
  // Sent without the overlay, so the player can go on using the panel while the name is fetched.
  SendProfileRequest(CGameHttp_Account_RndNickname::GetSharedInstance(), kProfileRndNicknameEvent,
                     kProfileRndNicknameTimeoutEvent, false);
}

void CGameUI_Shell_UpdateInfo::OnUseInviteCodeReply(CCObject*) {
  const int32_t code = CGameHttp_Account_UseInviteCode::GetSharedInstance()->GetCode();
  if (code == 0) {
    // The overlay stays up here, so the wait looks like one step to the player; OnUpdateInfoReply
    // or OnRequestTimeout lowers it.
    SendUpdateInfo();
    return;
  }
  ShowHttpWaiting(0);
  // Only these two codes offer to save without the invite code. A reply of 201802, for example,
  // shows its message and ends the attempt.
  if (code != kProfileUnknownInvite && code != kProfileInviteUsed) {
    ShowShellPanelCodeBox(this, 0, kProfileErrTitle, code);
    return;
  }
  // Yes saves the profile without the code, No lets the player correct it.
  char text[CUITexts::kBufferSize];
  ::GetUITextById(text, sizeof text, code);
  CGameUI_messagebox::MessageBox(this, kBoxSkipInviteCode, this, GetUITextByKey(kProfileErrTitle).c_str(), text, 3);
}

void CGameUI_Shell_UpdateInfo::OnMsgBoxResult(CGameUI_messagebox*, int button, int tag, int) {
  // The tag keeps answers to other message boxes of this panel from starting a save.
  if (tag == kBoxSkipInviteCode && button == 1) SendUpdateInfo();
}

void CGameUI_Shell_UpdateInfo::OnUpdateInfoReply(CCObject*) {
  ShowHttpWaiting(0);
  const int32_t code = CGameHttp_Account_UpdateInfo::GetSharedInstance()->GetCode();
  if (code != 0) {
    ShowShellPanelCodeBox(this, 0, kProfileErrTitle, code);
    return;
  }
  const std::string nickname = m_pNickBox != nullptr ? m_pNickBox->getString() : "";
  if (IGameReporting* reporting = g_GameNeighbours.reporting) {
    reporting->LogAnalyticsEvent("state_create_role", nickname.c_str());
  }
  // The local account changes only after the server answered 0, so a refused save leaves the old
  // nickname and title in place. Only the code is read from the reply; the texts come from the
  // boxes.
  g_AccountInfo.m_nInfoLevel = 1;
  g_AccountInfo.m_strNickname = nickname;
  g_AccountInfo.m_strUserTitle = m_pTitleBox != nullptr ? m_pTitleBox->getString() : "";
  if (m_bBackToCover) SetCoverStateAndClose(kProfileSavedState);
}

void CGameUI_Shell_UpdateInfo::OnRandomNicknameReply(CCObject*) {
  auto* request = CGameHttp_Account_RndNickname::GetSharedInstance();
  const int32_t code = request->GetCode();
  if (code != 0) {
    ShowShellPanelCodeBox(this, 0, "GAMEUI_SHELL_MSG_ERR_TITLE", code);
    return;
  }
  // Replaces whatever is in the box, but only after a reply of 0; on an error the typed name
  // stays.
  if (m_pNickBox != nullptr) m_pNickBox->setString(request->GetNickname().c_str());
}

// Shared by the profile, invite code and random nickname requests. It leaves the boxes as they
// are, so the player can try again with the same text.
void CGameUI_Shell_UpdateInfo::OnRequestTimeout(CCObject*) {
  ShowHttpWaiting(0);
  ShowShellPanelTimeoutBox(this);
}

void CGameUI_Shell_UpdateInfo::OnTextBoxEnterPressed() { OnConfirmButton(); }

void CGameUI_Shell_UpdateInfo::OnTextBoxChanged() {
  if (m_pInviteBox == nullptr || m_pRewardIcon == nullptr || m_pRewardName == nullptr) return;
  // Compares the length in bytes only; whether the code is valid is not known until the server
  // answers on confirm. One byte fewer than kInviteCodeBytes hides the reward again.
  const bool whole = CShellAccountForm::TextOf(m_pInviteBox).size() == static_cast<size_t>(kInviteCodeBytes);
  m_pRewardIcon->setVisible(whole);
  m_pRewardName->setVisible(whole);
}

void CGameUI_Shell_UpdateInfo::CCListView_numberOfCells(CCListView*, CCListViewDelegateData* data) {
  data->numberOfRows = kAvatarCount;
  // Kept for MoveAvatarCursor, which limits the cursor with it. ClearPanel sets it back to 0.
  m_nAvatarCount = kAvatarCount;
}

void CGameUI_Shell_UpdateInfo::CCListView_cellForRow(CCListView*, CCListViewDelegateData* data) {
  const float s = GetUIScale();
  const CCSize size(140 * s, 120 * s);
  auto* cell = new CCListViewCell();
  if (!cell->initWithColor(ccColor4B{0, 0, 0, 0}, size.width, size.height)) {
    delete cell;
    // Returns with data->cell untouched. The cell is deleted directly because it has not been
    // handed to the autorelease pool yet.
    return;
  }
  cell->autorelease();
  cell->setSelectedOpacity(0);
  const CCPoint centre(size.width / 2, size.height / 2);
  if (CCSprite* mark = CreateUIPicture("frame", "GameUI_frame_picker_3.png")) {
    ScaleNodeToSize(mark, CCSize(120 * s, 120 * s));
    mark->setPosition(centre);
    // A cell may be built long after the choice was made, when its row scrolls into view, so it
    // takes its mark from m_nAvatarId.
    mark->setVisible(static_cast<int>(data->row) == m_nAvatarId);
    cell->addChild(mark, 0, kAvatarMarkTag);
  }
  const std::string name = "GameUI_icon_portrait_" + std::to_string(data->row) + ".png";
  if (CCSprite* portrait = CreateUIPicture("icon", name.c_str())) {
    // The portrait lies above the mark and is 4 units smaller, so a chosen mark shows as a rim of
    // 2 scaled units on each side.
    ScaleNodeToSize(portrait, CCSize(116 * s, 116 * s));
    portrait->setPosition(centre);
    cell->addChild(portrait, 1);
  }
  data->cell = cell;
}

void CGameUI_Shell_UpdateInfo::CCListView_didClickCellAtRow(CCListView*, CCListViewDelegateData* data) {
  SelectAvatar(static_cast<int>(data->row));
}

// Shows the mark on the chosen row and hides it on the others. Rows without a cell at the moment
// are passed over. m_nAvatarId, the value sent to the server, changes only if the index is in
// range and its cell exists.
void CGameUI_Shell_UpdateInfo::SelectAvatar(int index) {
  if (m_pAvatarList == nullptr) return;
  for (int row = 0; row < kAvatarCount; ++row) {
    CCListViewCell* cell = m_pAvatarList->cellAtRow(static_cast<unsigned int>(row));
    CCNode* mark = cell != nullptr ? cell->getChildByTag(kAvatarMarkTag) : nullptr;
    if (mark != nullptr) mark->setVisible(row == index);
  }
  if (index >= 0 && index < kAvatarCount && m_pAvatarList->cellAtRow(static_cast<unsigned int>(index)) != nullptr) {
    m_nAvatarId = index;
  }
}

// Flips the agreement and keeps the two tick pictures and the confirm button in step with it, so
// m_bAgree should not be changed alone while the row is shown.
void CGameUI_Shell_UpdateInfo::ToggleAgree() {
  m_bAgree = !m_bAgree;
  if (m_pAgreeOn != nullptr) m_pAgreeOn->setVisible(m_bAgree);
  if (m_pAgreeOff != nullptr) m_pAgreeOff->setVisible(!m_bAgree);
  if (m_pConfirmBtn != nullptr) m_pConfirmBtn->setEnabled(m_bAgree);
}

void CGameUI_Shell_UpdateInfo::OpenProtocolPage() {
  IGamePlatformBridge* platform = g_GameNeighbours.platform;
  const char* site = platform != nullptr ? platform->GetSiteUrl() : nullptr;
  // A null platform also gives a null site, so this test covers the platform pointer used for
  // OpenURL below.
  if (site == nullptr || site[0] == '\0') {
    GameLog("The terms page has no site address to open");
    return;
  }
  const std::string url = std::string(site) + "/protocol.php?channelid=" + ProfileChannelName();
  platform->OpenURL(url.c_str());
}

void CGameUI_Shell_UpdateInfo::MoveAvatarCursor(int step) {
  if (m_pAvatarList == nullptr) return;
  // Stops at both ends instead of wrapping: from 0 a step of -1 gives -1 and is raised to 0, and
  // from the last row a step of 1 stays there. With a count of 0 the inner limit is -1 and the
  // result is still 0.
  m_nAvatarCursor = std::max(0, std::min(m_nAvatarCount - 1, m_nAvatarCursor + step));
  // The list shows four portraits at a time: one not drawn yet is brought
  // into view, or the cursor would pass it without choosing it.
  const auto row = static_cast<unsigned int>(m_nAvatarCursor);
  // The scroll is not animated, so the row's cell can be found by SelectAvatar right after it.
  if (m_pAvatarList->cellAtRow(row) == nullptr) m_pAvatarList->scrollCellToBack(row, false);
  SelectAvatar(m_nAvatarCursor);
}

// Keys handled here play the click sound and return true; the rest go to the base class, which
// decides the result.
bool CGameUI_Shell_UpdateInfo::OnKeyDown(CUIKeyEvent* event) {
  if (g_nCurShellPanel != kPanelMark) return GameUI_Shell_normalUI::OnKeyDown(event);
  const int key = event->GetKeyCode();
  switch (key) {
    case 9000:
    case 9004: MoveAvatarCursor(key == 9000 ? 1 : -1); break;
    case 9002:
    case 9006: CShellAccountForm::StepTextBoxes({m_pTitleBox, m_pNickBox, m_pInviteBox}); break;
    case 9010:
    case 9060: OnConfirmButton(); break;
    case 9011: OnReturnButton(); break;
    case 9020: RequestRandomNickname(); break;
    case 9062:
    case 9063:
      for (GameUI_TextBox* box : {m_pTitleBox, m_pNickBox, m_pInviteBox}) {
        if (box == nullptr) continue;
        box->DetachIME();
        break;
      }
      break;
    default: return GameUI_Shell_normalUI::OnKeyDown(event);
  }
  PlayUISound(kProfileClickSound);
  return true;
}

// The sender and event parameters are unused but required by cccontrol_selector. Key 9020 makes
// the same request without going through here.
void CGameUI_Shell_UpdateInfo::OnRandomButton(CCObject*, unsigned int) { RequestRandomNickname(); }

void CGameUI_Shell_UpdateInfo::OnAgreeArea(CCObject*, unsigned int) { ToggleAgree(); }

void CGameUI_Shell_UpdateInfo::OnProtocolArea(CCObject*, unsigned int) { OpenProtocolPage(); }
