/*
 * Builds the account panel when it is created and turns the player's touches and controller keys
 * into account actions. BuildPanel lays out the header, the account buttons and, unless switched
 * off, the social-network list, then starts observing notifications. A title change goes out
 * through one shared request and comes back as a reply or timeout notification, which ends the
 * waiting display and shows a box. Binding boxes are opened from the list, and their results
 * return through OnMsgBoxResult. The node members are borrowed pointers into the node tree, so
 * ClearPanel stops the callbacks and nulls them before the content is cleared.
 */
#include "screens/shell/CGameUI_Shell_UserCenter.h"

#include <cstring>
#include <string>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/hooks/IGamePlatformBridge.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/progress/RankExpTableReaders.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/HttpLog.h"
#include "net/http/SAccountInfo.h"
#include "net/requests/CGameHttp_Account_ChangeUserTitle.h"
#include "screens/framework/base/IMenuNeighbours.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/CCSpriteUrl.h"
#include "screens/framework/widgets/GameUI_TextBox.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/rooms/SnsSwitch.h"
#include "screens/shell/PartnerUserSystem.h"
#include "screens/shell/ShellPanelActions.h"
#include "screens/shell/ShellPanels.h"
#include "screens/shell/SnsAccountDialogs.h"

using namespace cocos2d;

// HasPartnerUserCenter compares the whole name, case included. The size 4 is repeated in the
// header's declaration, so a new channel needs both changed.
const char* const kPartnerUserCenterChannels[4] = {"CHANNEL_iOS_PP", "CHANNEL_iOS_91", "CHANNEL_iOS_TongBuTui",
                                                    "CHANNEL_Android_LSSJ"};

namespace {

constexpr const char* kUserCenterClickSound = "ui_click.ogg";
// This name and the timeout name below serve twice: AddObservers listens for them and
// OnChangeTitle hands them to the request. Both uses must keep the same constant, or the waiting
// display would never be taken down.
constexpr const char* kTitleReplyEvent = "GAME_EVENT_RESPONSE_ACCOUNT_CHANGEUSERTITLE";
constexpr const char* kTitleTimeoutEvent = "GAME_EVENT_RESPONSE_ACCOUNT_CHANGEUSERTITLE_TIMEOUT";
// AddObservers and RemoveObservers both loop over this array, so an event added here is registered
// and removed without further changes. Each one leads to RefreshSnsList.
constexpr const char* kSnsListEvents[] = {"GAME_EVENT_UI_SNS_AUTHORIZE_SUCCESS", "GAME_EVENT_UI_SNS_CANCLE_AUTHORIZE",
                                          "GAME_EVENT_UI_SNS_UPDATE_USERINFO"};
constexpr const char* kSnsPortraitEvent = "GAME_EVENT_UI_SNS_UPDATE_PORTRAIT";
constexpr const char* kDefaultPortrait = "GameUI_icon_portrait_default.png";
constexpr const char* kTitleBoxTitle = "GAMEHTTP_WS_ACCOUNT_CHANGEUSERTITLE_TITLE";

// Null when there is no save system, and whatever the store returns otherwise, so each caller
// checks the result before using it.
SWebSavePlayerData* MyRecord() {
  CWebSaveSystem* store = GetWebSaveSystem();
  return store != nullptr ? store->GetMyOnlinePlayerDataPtr() : nullptr;
}

CCLabelTTF* CenterLabel(const std::string& text) {
  return CCLabelTTF::create(text.c_str(), GetUIFontName(2), GetUIFontSize(2));
}

// Puts the middle of the node's left edge at (x, y). A null node is skipped, so callers may pass
// the result of a failed create directly. Order 2 keeps the node above background frames, which
// are added at the default order 0.
void PlaceLeft(CCNode* parent, CCNode* node, float x, float y) {
  if (node == nullptr) return;
  node->setAnchorPoint(CCPoint(0, 0.5f));
  node->setPosition(CCPoint(x, y));
  parent->addChild(node, 2);
}

// Gives experience inside the rank over experience the rank needs: 350 gained of 1000 reads
// "350/1000". The first number is derived from the total experience, the second from the stored
// level, both under the same rank cap. Without a record the text is empty and the row shows only
// its key.
std::string ExperienceText() {
  const SWebSavePlayerData* mine = MyRecord();
  if (mine == nullptr) return std::string();
  const int maxRank = g_GameSettings.n_PlayerMaxRankLevel;
  const int64_t into = GetExpIntoRank(RecordTables(), mine->m_Role.GetExp(), maxRank);
  const int32_t needed = GetRankExpNeeded(RecordTables(), mine->m_Role.GetLevel(), maxRank);
  return std::to_string(into) + "/" + std::to_string(needed);
}

// The portrait starts on the default picture with an empty address; the real one is set later by
// RefreshPortrait or BuildSnsCell.
CCSpriteUrl* CreatePortrait(float side) {
  CCSpriteUrl* portrait = CCSpriteUrl::create(CheckImageFile("icon", kDefaultPortrait).c_str(), "", 0);
  if (portrait != nullptr) ScaleNodeToSize(portrait, CCSize(side, side));
  return portrait;
}

}  // namespace

CGameUI_Shell_UserCenter* CGameUI_Shell_UserCenter::create() { return CreatePanel<CGameUI_Shell_UserCenter>(); }

CGameUI_Shell_UserCenter::~CGameUI_Shell_UserCenter() { RemoveObservers(); }

bool CGameUI_Shell_UserCenter::init() {
  // The base must succeed first: BuildPanel uses m_pContentLayer without a check, and this class
  // does not create that layer itself.
  if (!GameUI_Shell_normalUI::init()) return false;
  BuildPanel();
  return true;
}

void CGameUI_Shell_UserCenter::onEnter() {
  GameUI_Shell_normalUI::onEnter();
  // The header was built with the default portrait, so the record's picture is asked for here. The
  // argument exists only because the method is also a notification callback; it is ignored.
  RefreshPortrait(nullptr);
}

void CGameUI_Shell_UserCenter::onEnterTransitionDidFinish() {
  GameUI_Shell_normalUI::onEnterTransitionDidFinish();
  EnableKeyEvents();
  ShowSnsPortraitBox(this, this);
}

void CGameUI_Shell_UserCenter::onExit() {
  // Observers and the picker's callbacks are dropped before the base handles the exit, so no
  // notification reaches a panel that has left the stage.
  ClearPanel();
  GameUI_Shell_normalUI::onExit();
}

// True for a listed channel, or when the channel equals the partner name given by the platform.
// Without a platform, or with a null or empty channel name, the answer is false.
bool CGameUI_Shell_UserCenter::HasPartnerUserCenter() {
  IGamePlatformBridge* platform = g_GameNeighbours.platform;
  const char* channel = platform != nullptr ? platform->GetChannelName() : nullptr;
  if (channel == nullptr || channel[0] == '\0') return false;
  for (const char* own : kPartnerUserCenterChannels) {
    if (std::strcmp(channel, own) == 0) return true;
  }
  // The platform needs no second null check: a non-empty channel can only have come from it.
  const char* partner = platform->GetPartnerChannelName();
  return partner != nullptr && partner[0] != '\0' && std::strcmp(channel, partner) == 0;
}

void CGameUI_Shell_UserCenter::BuildPanel() {
  // OnKeyDown handles its own keys only while this mark is set; under another mark it passes
  // events to the base class.
  g_nCurShellPanel = kPanelMark;
  BuildHeader();
  BuildAccountButtons();
  const float s = GetUIScale();
  m_pReturnBtn = AddPanelButton("GAMEUI_SHELL_UCENTER_BTN_RETURN",
                                cccontrol_selector(CGameUI_Shell_UserCenter::OnBackButton), 9011, CCPoint(0, 0),
                                CCPoint(0, 0));
  // With the networks disabled m_pSnsPicker stays null, which the other methods using it have to
  // allow for.
  if (!IsSnsDisabled()) BuildSnsList();
  if (IUIKit* kit = GetUIKit()) {
    const std::string hint = GetUITextByKey("GAMEU_GAMEPAD_LAB_SWITCHOVER_INPUT");
    kit->CreateGamepadKeyIcon(9002, m_pContentLayer, CCPoint(180 * s, 30 * s), CCPoint(0, 0.5f),
                              CCSize(32 * s, 32 * s), 0, hint.c_str());
  }
  AddObservers();
}

void CGameUI_Shell_UserCenter::BuildHeader() {
  const float s = GetUIScale();
  const CCSize content = m_pContentLayer->getContentSize();
  const float height = content.height * 0.28f;
  CCLayer* header = CCLayer::create();
  // A CCLayer ignores its anchor point by default. Without this call the anchor (0, 1) would have
  // no effect on the position, and the header would start at the content's top edge instead of
  // hanging down from it.
  header->ignoreAnchorPointForPosition(false);
  header->setContentSize(CCSize(content.width, height));
  header->setAnchorPoint(CCPoint(0, 1));
  header->setPosition(CCPoint(0, content.height));
  m_pContentLayer->addChild(header);
  if (CCSprite* frame = CreateUIPicture("frame", "GameUI_frame_textbox_bg.png")) {
    ScaleNodeToSize(frame, header->getContentSize());
    frame->setAnchorPoint(CCPoint(0, 0));
    header->addChild(frame);
  }

  // x moves right past each picture that was really created, so a missing one leaves no gap. With
  // a scale of 1 and a content height of 500, the header is 140 high: the logo takes 210 and x
  // becomes 230, the portrait takes 124 and x becomes 370, and the values start at 500.
  float x = 10 * s;
  if (CCSprite* logo = CreateUIPicture("bg", "GameUI_bg_logoVo.png")) {
    ScaleNodeToSize(logo, CCSize(height * 1.5f, height - 10 * s));
    PlaceLeft(header, logo, x, height / 2);
    x += height * 1.5f + 10 * s;
  }
  const float side = height - 16 * s;
  m_pPortrait = CreatePortrait(side);
  if (m_pPortrait != nullptr) {
    m_pPortrait->ignoreAnchorPointForPosition(false);
    PlaceLeft(header, m_pPortrait, x, height / 2);
    x += side + 16 * s;
  }

  // Rows of a key and a value, top to bottom; a partner's accounts have no
  // user name of ours.
  const bool partner = Common_IsPartnerUserSystem();
  // The count must match the rows laid out below: nickname, title and experience, plus the user
  // name for accounts that are not a partner's. In a header 140 high, four rows are 35 each,
  // centred at 122.5, 87.5, 52.5 and 17.5.
  const int rows = partner ? 3 : 4;
  const float rowHeight = height / rows;
  const float valueX = x + 130 * s;
  float y = height - rowHeight / 2;
  // Captures by reference, so each call uses the current y. The row's value must be placed before
  // y is lowered, or it would land beside the next key.
  auto keyRow = [&](const char* key) {
    PlaceLeft(header, CenterLabel(GetUITextByKey(key)), x, y);
  };
  if (!partner) {
    keyRow("GAMEUI_SHELL_UCENTER_LBL_UNAME");
    PlaceLeft(header, CenterLabel(g_AccountInfo.m_strUserName), valueX, y);
    y -= rowHeight;
  }
  keyRow("GAMEUI_SHELL_UCENTER_LBL_NICKNAME");
  PlaceLeft(header, CenterLabel(g_AccountInfo.m_strNickname), valueX, y);
  y -= rowHeight;

  keyRow("GAMEUI_SHELL_UCENTER_LBL_UTITLE");
  // The box may be null if it cannot be made; IsEditingTitle, OnKeyDown and the title methods all
  // check for that. Its height is a little less than the row, which leaves a gap between rows.
  m_pTitleBox = GameUI_TextBox::create("", GetUIFontName(2), GetUIFontSize(2), false,
                                       CCSize(200 * s, rowHeight - 4 * s), kMaxTitleBytes);
  if (m_pTitleBox != nullptr) {
    m_pTitleBox->setString(g_AccountInfo.m_strUserTitle.c_str());
    PlaceLeft(header, m_pTitleBox, valueX, y);
  }
  const std::string change = GetUITextByKey("GAMEUI_SHELL_UCENTER_BTN_CHANGE_UTITLE");
  if (GameUI_customBtn* button = GameUI_customBtn::create(
          change.c_str(), "GameUI_components_small_btn.png", "GameUI_components_small_btn.png", this,
          cccontrol_selector(CGameUI_Shell_UserCenter::OnTitleButton), CCSize(120 * s, rowHeight - 4 * s),
          GetUIFontName(2), GetUIFontSize(2))) {
    PlaceLeft(header, button, valueX + 210 * s, y);
    button->SetTouchPriority(kTouchPriority);
    AddShellButtonKeyIcon(button, 9020, (rowHeight - 4 * s) / 2);
  }
  y -= rowHeight;

  keyRow("GAMEUI_SHELL_UCENTER_LBL_EXP");
  PlaceLeft(header, CenterLabel(ExperienceText()), valueX, y);
}

// A partner's account gets at most one button, since login, registration and password do not apply
// to it. Other accounts get login at the right edge and one more button beside it. OnKeyDown
// repeats these conditions for keys 9010 and 9021, so a change here must be made there too.
void CGameUI_Shell_UserCenter::BuildAccountButtons() {
  const float s = GetUIScale();
  const float right = m_pContentLayer->getContentSize().width;
  if (Common_IsPartnerUserSystem()) {
    if (HasPartnerUserCenter()) {
      AddPanelButton("GAMEUI_SHELL_UCENTER_BTN_PARTNER_UCENTER",
                     cccontrol_selector(CGameUI_Shell_UserCenter::OnPartnerButton), 9010, CCPoint(1, 0),
                     CCPoint(right, 0));
    }
    return;
  }
  AddPanelButton("GAMEUI_SHELL_UCENTER_BTN_LOGIN", cccontrol_selector(CGameUI_Shell_UserCenter::OnLoginButton), 9010,
                 CCPoint(1, 0), CCPoint(right, 0));
  const CCPoint anchor(1, 0);
  // Buttons are 160 wide before scaling, so 170 leaves a gap of 10. With a scale of 1 and a right
  // edge of 800, login spans 640 to 800 and this one 470 to 630.
  const CCPoint place(right - 170 * s, 0);
  if (g_AccountInfo.m_nAccountType == 0) {
    AddPanelButton("GAMEUI_SHELL_UCENTER_BTN_REG", cccontrol_selector(CGameUI_Shell_UserCenter::OnRegisterButton),
                   9021, anchor, place);
  } else {
    AddPanelButton("GAMEUI_SHELL_UCENTER_BTN_CHANGE_PWD",
                   cccontrol_selector(CGameUI_Shell_UserCenter::OnChangePwdButton), 9021, anchor, place);
  }
}

void CGameUI_Shell_UserCenter::BuildSnsList() {
  const float s = GetUIScale();
  const CCSize content = m_pContentLayer->getContentSize();
  // 0.72 is what the header's 0.28 leaves over; the two must change together. With a scale of 1
  // and a content height of 500, top is 350, the labels sit at 335 and 305, and the picker runs
  // from 70 to 280, above the 60-high buttons at the bottom.
  const float top = content.height * 0.72f - 10 * s;
  std::string reward;
  CheckedFormat(&reward, GetUITextByKey("GAME_UI_SHARE_SNS_LAB_BINDING_REWARDS").c_str(),
                {g_RecordServerConfig.m_nFirstShareCredits});
  PlaceLeft(m_pContentLayer, CenterLabel(reward), 0, top - 15 * s);
  PlaceLeft(m_pContentLayer, CenterLabel(GetUITextByKey("GAME_UI_SHARE_SNS_LAB_POST_REWARDS")), 0, top - 45 * s);

  // Cleared first so that building again adds no duplicates. OnSnsCellSelected takes the row index
  // plus one as the type, so the order here has to keep in step with the type values.
  m_vecSnsTypes.clear();
  m_vecSnsTypes.push_back(kSnsSinaWeibo);
  m_vecSnsTypes.push_back(kSnsTencentWeibo);
  GameUI_picker::SCallbacks callbacks;
  callbacks.target = this;
  callbacks.builder = picker_builder_selector(CGameUI_Shell_UserCenter::BuildSnsCell);
  callbacks.chosen = picker_index_selector(CGameUI_Shell_UserCenter::OnSnsCellSelected);
  const CCSize view(content.width, top - 70 * s - 70 * s);
  m_pSnsPicker = GameUI_picker::create(false, view, CCSize(content.width, 60 * s), 1,
                                       static_cast<int>(m_vecSnsTypes.size()), 4 * s, 0, false, kTouchPriority,
                                       callbacks);
  if (m_pSnsPicker == nullptr) return;
  m_pSnsPicker->setPosition(CCPoint(0, 70 * s));
  m_pContentLayer->addChild(m_pSnsPicker, 1);
  m_pSnsPicker->SetCellCount(static_cast<int>(m_vecSnsTypes.size()));
  m_pSnsPicker->ScrollToIndex(0, false);
}

// The key code is used here only for the icon; the press itself is handled under the same number
// in OnKeyDown, so both must be changed together. Returns null, with nothing added, when the
// button cannot be made.
GameUI_customBtn* CGameUI_Shell_UserCenter::AddPanelButton(const char* textKey,
                                                           extension::SEL_CCControlHandler action, int keyCode,
                                                           const CCPoint& anchor, const CCPoint& position) {
  const float s = GetUIScale();
  const std::string caption = GetUITextByKey(textKey);
  GameUI_customBtn* button = GameUI_customBtn::create(
      caption.c_str(), "GameUI_components_primaryBtn_0.png", "GameUI_components_primaryBtn_1.png", this, action,
      CCSize(160 * s, 60 * s), GetUIFontName(5), GetUIFontSize(5));
  if (button == nullptr) return nullptr;
  button->setAnchorPoint(anchor);
  button->setPosition(position);
  m_pContentLayer->addChild(button, 2);
  button->SetTouchPriority(kTouchPriority);
  AddShellButtonKeyIcon(button, keyCode, 30 * s);
  return button;
}

// The notification centre does not retain its observers. Each name added here must also be removed
// in RemoveObservers, or a later post would call into a destroyed panel.
void CGameUI_Shell_UserCenter::AddObservers() {
  extension::CCNotificationCenter* centre = extension::CCNotificationCenter::sharedNotificationCenter();
  centre->addObserver(this, callfuncO_selector(CGameUI_Shell_UserCenter::OnChangeTitleReply), kTitleReplyEvent,
                      nullptr);
  centre->addObserver(this, callfuncO_selector(CGameUI_Shell_UserCenter::OnChangeTitleTimeout), kTitleTimeoutEvent,
                      nullptr);
  for (const char* name : kSnsListEvents) {
    centre->addObserver(this, callfuncO_selector(CGameUI_Shell_UserCenter::RefreshSnsList), name, nullptr);
  }
  centre->addObserver(this, callfuncO_selector(CGameUI_Shell_UserCenter::RefreshPortrait), kSnsPortraitEvent,
                      nullptr);
}

void CGameUI_Shell_UserCenter::RemoveObservers() {
  extension::CCNotificationCenter* centre = extension::CCNotificationCenter::sharedNotificationCenter();
  centre->removeObserver(this, kTitleReplyEvent);
  centre->removeObserver(this, kTitleTimeoutEvent);
  for (const char* name : kSnsListEvents) centre->removeObserver(this, name);
  centre->removeObserver(this, kSnsPortraitEvent);
}

void CGameUI_Shell_UserCenter::ClearPanel() {
  RemoveObservers();
  // The picker calls back into this panel; it must not after the panel goes.
  if (m_pSnsPicker != nullptr) m_pSnsPicker->ClearTarget();
  // These nodes belong to the node tree, not to the panel. With the pointers nulled before the
  // content is cleared, a late RefreshSnsList or RefreshPortrait finds null and returns.
  m_pTitleBox = nullptr;
  m_pPortrait = nullptr;
  m_pSnsPicker = nullptr;
  ClearContent();
}

void CGameUI_Shell_UserCenter::BuildSnsCell(GameUI_picker*, extension::CCTableViewCell* cell, int index) {
  if (cell == nullptr || index < 0 || index >= static_cast<int>(m_vecSnsTypes.size())) return;
  // A table cell can be handed over again with its old content, so it is emptied first; otherwise
  // frames, labels and buttons would pile up.
  cell->removeAllChildrenWithCleanup(true);
  const float s = GetUIScale();
  const int type = m_vecSnsTypes[index];
  IGamePlatformBridge* platform = g_GameNeighbours.platform;
  // The binding is read each time a cell is built and is not stored, so rebuilding the cells is
  // enough to show a change. A true value also implies that platform is not null, which the bound
  // branch below relies on.
  const bool bound = platform != nullptr && platform->IsSnsBound(type) != 0;
  // m_pSnsPicker is assigned only once GameUI_picker::create has returned. A cell built during
  // that call finds it null and has to use its own size.
  const CCSize size = m_pSnsPicker != nullptr ? m_pSnsPicker->GetFittedCellSize() : cell->getContentSize();
  if (CCSprite* frame = CreateUIPicture("frame", "GameUI_frame_textbox_bg.png")) {
    ScaleNodeToSize(frame, size);
    frame->setAnchorPoint(CCPoint(0, 0));
    cell->addChild(frame);
  }
  static const char* const kLogos[] = {"GameUI_components_weiboBtn_0.png", "GameUI_components_txweiboBtn_0.png",
                                       "GameUI_components_WeChatBtn_0.png"};
  float x = 10 * s;
  // Types count from 1: type 1 takes the first logo, 2 the second, 3 the third, and 4 would wrap
  // to the first. A type of 0 would give index -1, so it must not enter the list.
  if (CCSprite* logo = CreateUIPicture("components", kLogos[(type - 1) % 3])) {
    ScaleNodeToSize(logo, CCSize(size.height - 10 * s, size.height - 10 * s));
    PlaceLeft(cell, logo, x, size.height / 2);
    x += size.height;
  }
  const char* buttonKey = "GAME_UI_SHARE_SNS_BTN_BINDING";
  if (bound) {
    const char* url = platform->GetSnsPortraitUrl(type);
    if (CCSpriteUrl* portrait = CreatePortrait(size.height - 10 * s)) {
      portrait->ignoreAnchorPointForPosition(false);
      portrait->SetUrl(url != nullptr ? url : "", 0, false);
      // Without an address the portrait is hidden, but x still moves on by its width, so the
      // nicknames of bound rows stay aligned.
      portrait->setVisible(url != nullptr && url[0] != '\0');
      PlaceLeft(cell, portrait, x, size.height / 2);
    }
    x += size.height;
    const char* nickname = platform->GetSnsNickname(type);
    PlaceLeft(cell, CenterLabel(nickname != nullptr ? nickname : ""), x, size.height / 2);
    buttonKey = "GAME_UI_SHARE_SNS_BTN_UNBUNDLING";
  }
  const std::string caption = GetUITextByKey(buttonKey);
  if (GameUI_customBtn* button = GameUI_customBtn::create(
          caption.c_str(), "GameUI_components_small_btn.png", "GameUI_components_small_btn.png", this,
          cccontrol_selector(CGameUI_Shell_UserCenter::OnSnsButton), CCSize(120 * s, size.height - 10 * s),
          GetUIFontName(2), GetUIFontSize(2))) {
    // The tag carries the network type to OnSnsButton, which has no row index to go by.
    button->setTag(type);
    button->setAnchorPoint(CCPoint(1, 0.5f));
    button->setPosition(CCPoint(size.width - 10 * s, size.height / 2));
    cell->addChild(button, 2);
    // In cocos2d-x a lower number receives touches earlier, so the button gets the touch before
    // the picker, which was created with kTouchPriority.
    button->SetTouchPriority(kTouchPriority - 1);
  }
}

void CGameUI_Shell_UserCenter::OnSnsButton(CCObject* sender, unsigned int) {
  auto* button = dynamic_cast<CCNode*>(sender);
  if (button == nullptr || m_pSnsPicker == nullptr) return;
  // A button scrolled partly out of the list does not count.
  const CCRect box = button->boundingBox();
  // The button and the picker have different parents, so both are brought into world space before
  // their heights are compared. With a picker from 70 to 280, a button from 240 to 290 is refused
  // because its top lies outside.
  const CCPoint low = button->getParent()->convertToWorldSpace(CCPoint(box.getMinX(), box.getMinY()));
  const CCPoint high = button->getParent()->convertToWorldSpace(CCPoint(box.getMaxX(), box.getMaxY()));
  const CCPoint bottom = m_pSnsPicker->convertToWorldSpace(CCPoint(0, 0));
  const float top = bottom.y + m_pSnsPicker->getContentSize().height * m_pSnsPicker->getScaleY();
  if (low.y < bottom.y || high.y > top) return;
  const int type = button->getTag();
  IGamePlatformBridge* platform = g_GameNeighbours.platform;
  // The binding is asked for again at the press instead of being judged by the caption, as it may
  // have changed since the cell was built.
  if (platform != nullptr && platform->IsSnsBound(type) != 0) {
    ShowSnsUnbindBox(this, this, type);
  } else {
    ShowSnsBindBox(this, this, type);
  }
}

// Makes the same choice as OnSnsButton, but starts from the row: index 0 is type 1, index 1 is
// type 2. A missing platform counts as not bound and leads to the bind box.
void CGameUI_Shell_UserCenter::OnSnsCellSelected(int index) {
  const int type = index + 1;
  IGamePlatformBridge* platform = g_GameNeighbours.platform;
  if (platform != nullptr && platform->IsSnsBound(type) != 0) {
    ShowSnsUnbindBox(this, this, type);
  } else {
    ShowSnsBindBox(this, this, type);
  }
}

// The number of rows does not change; setting the count again is meant to bring the cells up to
// date, with BuildSnsCell reading the bindings afresh. The list then goes back to its first row.
void CGameUI_Shell_UserCenter::RefreshSnsList(CCObject*) {
  if (m_pSnsPicker == nullptr) return;
  m_pSnsPicker->SetCellCount(static_cast<int>(m_vecSnsTypes.size()));
  m_pSnsPicker->ScrollToIndex(0, true);
}

void CGameUI_Shell_UserCenter::RefreshPortrait(CCObject*) {
  const SWebSavePlayerData* mine = MyRecord();
  // An empty address keeps the picture already shown instead of replacing it with nothing.
  if (mine == nullptr || m_pPortrait == nullptr || mine->m_Role.m_sAvatarUrl.empty()) return;
  m_pPortrait->SetUrl(mine->m_Role.m_sAvatarUrl.c_str(), 0, false);
}

// A visible cursor is taken to mean that the title is being typed. True also guarantees that
// m_pTitleBox is not null, so OnKeyDown can call DetachIME on it without another check.
bool CGameUI_Shell_UserCenter::IsEditingTitle() const {
  return m_pTitleBox != nullptr && m_pTitleBox->IsCursorVisible();
}

void CGameUI_Shell_UserCenter::OnChangeTitle() {
  const std::string title = m_pTitleBox != nullptr ? m_pTitleBox->getString() : std::string();
  // The word filter runs before the waiting display goes up, so a refused title only shows a toast
  // and leaves nothing to undo.
  if (ShellTextHasKeyWord(title)) {
    ShowShellFilterToast("GAME_UI_FILTER_TEAM_TIPS");
    return;
  }
  // The waiting display raised here has to be lowered on every way out: by OnChangeTitleReply, by
  // OnChangeTitleTimeout when notified, or by the direct call below when Send refuses.
  ShowHttpWaiting(1);
  CGameHttp_Account_ChangeUserTitle* request = CGameHttp_Account_ChangeUserTitle::GetSharedInstance();
  request->SetUid(g_AccountInfo.m_nUid);
  request->SetLoginToken(g_AccountInfo.m_strLoginToken);
  request->SetUserTitle(title);
  request->SetSuccessNotification(kTitleReplyEvent);
  request->SetFailNotification(kTitleTimeoutEvent);
  if (!request->Send()) {
    // A change still out: no reply will come for this one.
    HttpLog("Waring: the user title was not sent, a change is still out");
    OnChangeTitleTimeout(nullptr);
  }
}

void CGameUI_Shell_UserCenter::OnChangeTitleReply(CCObject*) {
  ShowHttpWaiting(0);
  // The code is read from the same shared request that OnChangeTitle filled in; the notification's
  // argument is not used. Any value but 0 shows a box and leaves the stored titles as they were.
  const int32_t code = CGameHttp_Account_ChangeUserTitle::GetSharedInstance()->GetCode();
  if (code != 0) {
    ShowShellPanelCodeBox(this, kPlainBoxTag, kTitleBoxTitle, code);
    return;
  }
  const std::string userTitle = m_pTitleBox != nullptr ? m_pTitleBox->getString() : std::string();
  // Both the account info and the player's record take the new title before the menus refresh, so
  // a menu reading either of them does not pick up the old one.
  g_AccountInfo.m_strUserTitle = userTitle;
  if (SWebSavePlayerData* mine = MyRecord()) mine->m_Role.SetUserTitle(userTitle.c_str());
  if (IMenuNeighbours* menus = GetMenuNeighbours()) menus->RefreshPlayerInfo();
  ShowShellPanelBox(this, 0, kTitleBoxTitle, GetUITextByKey("GAMEHTTP_WS_ACCOUNT_CHANGEUSERTITLE_SUC"));
}

// Reached by the timeout notification and also directly from OnChangeTitle, so it must not depend
// on its argument, which is null in the second case.
void CGameUI_Shell_UserCenter::OnChangeTitleTimeout(CCObject*) {
  ShowHttpWaiting(0);
  ShowShellPanelBox(this, 0, "GAMEHTTP_COMMON_ERR_TITLE", GetUITextByKey("GAMEHTTP_COMMON_TIMEOUT"));
}

void CGameUI_Shell_UserCenter::OnOpenRegister() { OpenShellPanelFrom(this, kShellPanelRegister); }

void CGameUI_Shell_UserCenter::OnOpenChangePwd() { OpenShellPanelFrom(this, kShellPanelChangePwd); }

void CGameUI_Shell_UserCenter::OnOpenLogin() { OpenShellPanelFrom(this, kShellPanelLogin); }

void CGameUI_Shell_UserCenter::OnPartnerUserCenter() {
  if (IGamePlatformBridge* platform = g_GameNeighbours.platform) platform->OpenPartnerUserCenter();
}

void CGameUI_Shell_UserCenter::OnReturnButton() {
  // The cover was pushed over the menus for this panel: leave it. A cover
  // that is the only scene stays, with its controls back, as popping the
  // last scene would end the game.
  CCDirector* director = CCDirector::sharedDirector();
  if (director->getSceneCount() > 1) {
    director->popScene();
  } else {
    ReturnBack();
  }
}

void CGameUI_Shell_UserCenter::OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int) {
  // The code box of a failed title change carries this tag and needs no answer. Any other result
  // is offered to all three handlers with its tag, so a new kind of box needs a tag that none of
  // them takes for its own.
  if (tag == kPlainBoxTag) return;
  OnSnsBindBoxResult(box, button, tag);
  OnSnsUnbindBoxResult(box, button, tag);
  OnSnsPortraitBoxResult(box, button, tag);
}

// The touch handlers drop the control's arguments and call the methods that the controller keys
// also use, so both inputs act alike.
void CGameUI_Shell_UserCenter::OnTitleButton(CCObject*, unsigned int) { OnChangeTitle(); }
void CGameUI_Shell_UserCenter::OnRegisterButton(CCObject*, unsigned int) { OnOpenRegister(); }
void CGameUI_Shell_UserCenter::OnChangePwdButton(CCObject*, unsigned int) { OnOpenChangePwd(); }
void CGameUI_Shell_UserCenter::OnLoginButton(CCObject*, unsigned int) { OnOpenLogin(); }
void CGameUI_Shell_UserCenter::OnPartnerButton(CCObject*, unsigned int) { OnPartnerUserCenter(); }
void CGameUI_Shell_UserCenter::OnBackButton(CCObject*, unsigned int) { OnReturnButton(); }

bool CGameUI_Shell_UserCenter::OnKeyDown(CUIKeyEvent* event) {
  // While another panel holds the mark, the event goes to the base untouched and none of the
  // account actions below can run.
  if (g_nCurShellPanel != kPanelMark) return GameUI_Shell_normalUI::OnKeyDown(event);
  const int key = event->GetKeyCode();
  switch (key) {
    case 9000:
    case 9002:
    case 9004:
    case 9006:
      PlayUISound(kUserCenterClickSound);
      if (m_pTitleBox != nullptr) {
        // These four keys toggle typing: the first press attaches the keyboard to the title box,
        // the next one detaches it.
        if (IsEditingTitle()) {
          m_pTitleBox->DetachIME();
        } else {
          m_pTitleBox->AttachIME();
        }
      }
      return true;
    case 9010:
      PlayUISound(kUserCenterClickSound);
      // For a partner without a user centre the key still clicks and counts as handled, though
      // nothing opens, just as no button is shown.
      if (!Common_IsPartnerUserSystem()) {
        OnOpenLogin();
      } else if (HasPartnerUserCenter()) {
        OnPartnerUserCenter();
      }
      return true;
    case 9011:
      PlayUISound(kUserCenterClickSound);
      // While the title is being typed this key only ends the typing; it takes a second press to
      // leave the panel.
      if (IsEditingTitle()) {
        m_pTitleBox->DetachIME();
      } else {
        OnReturnButton();
      }
      return true;
    case 9020:
      PlayUISound(kUserCenterClickSound);
      OnChangeTitle();
      return true;
    case 9021:
      PlayUISound(kUserCenterClickSound);
      if (!Common_IsPartnerUserSystem()) {
        // The account type is read at the press, by the same rule that BuildAccountButtons used: 0
        // registers, anything else changes the password.
        if (g_AccountInfo.m_nAccountType != 0) {
          OnOpenChangePwd();
        } else {
          OnOpenRegister();
        }
      }
      return true;
    case 9062:
    case 9063:
      // Typing is ended first, and then the base still handles the key, so unlike the cases above
      // it is not used up here.
      if (IsEditingTitle()) m_pTitleBox->DetachIME();
      return GameUI_Shell_normalUI::OnKeyDown(event);
    default: return GameUI_Shell_normalUI::OnKeyDown(event);
  }
}
