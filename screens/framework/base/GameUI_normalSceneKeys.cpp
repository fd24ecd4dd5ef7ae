// GameUI_normalScene: the per-frame work, the controller's keys, the frame
// buttons' screens, the notice box and the routing of box results.
#include <string>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/PlayerRecordNotices.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "UI/src/input/GamepadKeys.h"
#include "UI/src/input/UIKeyInput.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/base/CMenuToolsBar.h"
#include "screens/framework/base/GameUI_normalScene.h"
#include "screens/framework/base/IMenuNeighbours.h"
#include "screens/framework/base/InterfaceFlags.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/bridge/IJoinAgent.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/actions/MailBoxes.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/util/labels/GamepadKeyHint.h"
#include "screens/framework/widgets/GameUI_RollFrame.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"

using namespace cocos2d;

namespace {

constexpr float kScreenFade = 0.5f;
constexpr size_t kMaxNoticeContent = 1024;
const char* const kClickSound = "ui_click.ogg";
// The result initButton_Jump gives its labelled button; its No button reports -1.
constexpr int kJumpButton = 1;
// An inclusive range: box results tagged 3000 to 3003 go to the UI kit instead of the menu
// neighbours.
constexpr int kFirstPlayerBarBox = 3000;
constexpr int kLastPlayerBarBox = 3003;
// Guide steps that take over the armory and item shop buttons.
constexpr int32_t kArmoryShopGuideStep = 9;
constexpr int32_t kItemShopGuideStep = 27;

// What a notice of a type shows and opens.
struct SNoticeKind {
  // Must not be null, since ShowNoticeBox reads its first character to tell whether there is a
  // title.
  const char* titleKey;  // empty: no title
  const char* contentKey;  // null: the argument alone
  // Travels with the box as its jump number. The screen this class opens comes from the field
  // below, not from this number.
  int jumpMark;
  const char* screen;  // null: opens nothing
};

// Looked up twice for one notice: by ShowNoticeBox for the texts and by OnNoticeBoxResult for the
// screen. A new type needs an entry here and, if its screen takes more than the bare parameter, a
// case in NoticeScreenArgs.
SNoticeKind NoticeKindOf(int type) {
  switch (type) {
    case 1:
      return {"GAME_UI_AE_MSG_RECEIVE_ITEM_TITLE", "GAME_UI_AE_MSG_RECEIVE_ITEM_CONTENT", 207, kScreenStoreWeapon};
    case 2:
      return {"GAME_UI_AE_MSG_RECEIVE_ITEM_TITLE", "GAME_UI_AE_MSG_RECEIVE_ITEM_CONTENT", 208, kScreenStoreArmor};
    case 6:
      return {"GAME_UI_AE_MSG_WEAPON_UPGRADE_TITLE", "GAME_UI_AE_MSG_WEAPON_MODIFY_CONTENT", 201,
              kScreenWeaponUpgrade};
    case 7:
      return {"GAME_UI_AE_MSG_WEAPON_UPGRADE_TITLE", "GAME_UI_AE_MSG_WEAPON_UPGRADE_CONTENT", 202,
              kScreenWeaponUpgrade};
    case 8:
    case 9:
      return {"GAME_UI_AE_MSG_ARMOR_UPGRADE_TITLE", "GAME_UI_AE_MSG_ARMOR_UPGRADE_CONTENT", 206, kScreenArmorUpgrade};
    case 10:
      return {"GAME_UI_AE_MSG_RECEIVE_UAV_UPGRADE_TITLE", "GAME_UI_AE_MSG_RECEIVE_UAV_UPGRADE_CONTENT", 302,
              kScreenUAVShop};
    case 11:
      return {"GAME_UI_AE_MSG_MAIL_TITLE", "GAME_UI_AE_MSG_REQUIRE_MAIL_CONTENT", 702, kScreenMailApply};
    // An unlisted type still gets a box: no title, the argument as its whole content, and no
    // screen behind the jump button.
    default:
      return {"", nullptr, 0, nullptr};
  }
}

// The screen a chosen notice opens, with its values.
SScreenArgs NoticeScreenArgs(const SPendingNotice& notice) {
  SScreenArgs args;
  switch (notice.m_nKind) {
    case 1:
    case 2:
      // The storage opens on the piece itself, in the current bag.
      args.values[0] = -1;
      args.values[1] = -1;
      args.values[2] = notice.m_nParameter;
      break;
    case 6:
    case 7:
      args.values[0] = notice.m_nParameter;
      // Types 6 and 7 open the same screen, so this second value is what tells them apart there: 1
      // for type 7, 0 for type 6.
      args.values[1] = notice.m_nKind == 7 ? 1 : 0;
      break;
    case 10:
      // The shop page of the merchandise is not kept yet: the first page.
      args.values[0] = -1;
      args.values[1] = 1;
      break;
    case 11:
      args.values[0] = -1;
      break;
    // Types 8 and 9 end here with their parameter as the only value set. Types without a screen
    // would too, but OnNoticeBoxResult tests the screen before it asks for values.
    default:
      args.values[0] = notice.m_nParameter;
      break;
  }
  return args;
}

// Gives an empty name when the table read fails or the entry has no name, so a notice about an
// unknown piece still gets its text, with a blank in place of the name. The null test must stay: a
// std::string may not be built from a null pointer.
std::string MerchandiseName(int32_t merchandiseId) {
  SMerchandiseDesc desc;
  if (FillMerchandiseDesc(RecordTables(), merchandiseId, &desc) != kTableOk || desc.m_szName == nullptr) return "";
  return desc.m_szName;
}

void Push(const char* name, const SScreenArgs& args) { PushScreen(name, args, kScreenFade); }

// Sets the first two values; the rest of the arguments keep the defaults of SScreenArgs.
void Push(const char* name, int32_t a, int32_t b) {
  SScreenArgs args;
  args.values[0] = a;
  args.values[1] = b;
  Push(name, args);
}

}  // namespace

bool GameUI_normalScene::IsLeftTriggerHeld() const { return IsGamepadLeftTriggerHeld(); }

bool GameUI_normalScene::IsShopColumnShown() { return m_pShopColumn != nullptr && m_pShopColumn->isVisible(); }

// The base runs first, then each part of the frame is refreshed. The parts that may not be built
// are tested for null, so this can run on a scene that has only some of them.
void GameUI_normalScene::UpdateFrame(float dt) {
  CGameUI_SceneBase::UpdateFrame(dt);
  UpdateClock();
  UpdateMailIndicator();
  if (m_pRollFrame != nullptr) m_pRollFrame->Update(m_pChatButton);
  UpdateKeyHints();
  UpdateJoinPrompt();
  // The tests on the left come first on purpose: RefreshUnreadMail is called only while the mark
  // is wanted and exists. The mark then shows from one unread mail upwards.
  if (m_bMarkShown && m_pUnreadMailMark != nullptr) m_pUnreadMailMark->setVisible(RefreshUnreadMail() >= 1);
}

void GameUI_normalScene::UpdateKeyHints() {
  if (!IsShopColumnShown() || IsGamepadConnected() != 1) return;
  // Read once, so that all hints of this frame pulse or rest together.
  const bool held = IsLeftTriggerHeld();
  for (CCNode* hint : m_pKeyHints) ShowPulsingKeyHint(hint, held);
}

// Runs each frame but does its work only once more than kAgentCheckSeconds have passed since the
// last check.
void GameUI_normalScene::UpdateJoinPrompt() {
  const float now = GetGameTime();
  if (now - m_fLastAgentCheck <= kAgentCheckSeconds) return;
  // Stored before the conditions below are tested, so a check they refuse also waits the full
  // interval before the next try.
  m_fLastAgentCheck = now;
  IMenuNeighbours* neighbours = GetMenuNeighbours();
  IJoinAgent* agent = GetJoinAgent();
  // No prompt is updated while a message box is open, and none without a player bar, whose height
  // is needed to place it.
  if (IsMessageBoxOpen() || neighbours == nullptr || !neighbours->HasPlayerBar() || agent == nullptr) return;
  const CCSize win = GetLandscapeWinSize();
  // The right edge of the window, level with the lower edge of the player bar. In a 960 by 640
  // window with a bar 60 high this is (960, 580).
  agent->UpdatePrompt(this, CCPoint(win.width, win.height - neighbours->GetPlayerBarHeight()));
}

// Offers the key to one listener after another until one takes it: the shop buttons under the left
// trigger, the join popup, the player bar, the tool bar and last the base. True means the key was
// taken. Changing the order changes who wins a shared key.
bool GameUI_normalScene::OnKeyDown(CUIKeyEvent* event) {
  const int code = event->GetKeyCode();
  IMenuNeighbours* neighbours = GetMenuNeighbours();
  // Each path through this block returns, so while the trigger is held the join popup, the player
  // bar and the tool bar never hear the key.
  if (IsShopColumnShown() && IsLeftTriggerHeld()) {
    // The left trigger makes A, B, X and Y the shop buttons.
    int tag = 0;
    void (GameUI_normalScene::*action)(CCObject*, extension::CCControlEvent) = nullptr;
    // Each code picks a button tag and the handler that belongs to it. Code 9010, for example,
    // picks kArmoryBarTag with OpenArmoryBar; a code not listed leaves the handler null and the
    // key goes to the base.
    switch (code) {
      case 9010: tag = kArmoryBarTag; action = &GameUI_normalScene::OpenArmoryBar; break;
      case 9011: tag = kItemShopTag; action = &GameUI_normalScene::OpenItemShop; break;
      case 9020: tag = kArmoryShopTag; action = &GameUI_normalScene::OpenArmoryShop; break;
      case 9021: tag = kUAVShopTag; action = &GameUI_normalScene::OpenUAVShop; break;
      default: break;
    }
    extension::CCControl* button = action != nullptr ? GetShopButton(tag) : nullptr;
    // A button that is missing or disabled does not act on its key; the base gets the key instead.
    if (button != nullptr && button->isEnabled()) {
      PlayUISound(kClickSound);
      (this->*action)(button, extension::CCControlEventTouchUpInside);
      return true;
    }
    return CGameUI_SceneBase::OnKeyDown(event);
  }
  // The key counts as taken only if the agent really accepted a popup. Otherwise it goes on to the
  // bars below like any other key.
  if (code == 9043 || code == kRightTriggerPollCode) {
    IJoinAgent* agent = GetJoinAgent();
    if (agent != nullptr && agent->AcceptJoinPopup() == 1) {
      PlayUISound(kClickSound);
      return true;
    }
  }
  if (neighbours != nullptr && neighbours->IsPlayerBarVisible() && neighbours->PlayerBarKeyDown(event)) return true;
  if (m_pToolsBar != nullptr && m_pToolsBar->isVisible() && m_pToolsBar->OnKeyDown(event)) return true;
  return CGameUI_SceneBase::OnKeyDown(event);
}

// The counterpart of OnKeyDown: the player bar is passed over while the shop column has the keys.
// The tool bar is not offered releases at all.
bool GameUI_normalScene::OnKeyUp(CUIKeyEvent* event) {
  IMenuNeighbours* neighbours = GetMenuNeighbours();
  if (!(IsShopColumnShown() && IsLeftTriggerHeld()) && neighbours != nullptr && neighbours->IsPlayerBarVisible() &&
      neighbours->PlayerBarKeyUp(event)) {
    return true;
  }
  return CGameUI_SceneBase::OnKeyUp(event);
}

void GameUI_normalScene::OnBack() {
  if (IMenuNeighbours* neighbours = GetMenuNeighbours()) neighbours->PlayerBarBack();
}

void GameUI_normalScene::OnFreshGuide(int step) {
  if (m_pToolsBar != nullptr) m_pToolsBar->OnGuideStep(step);
}

void GameUI_normalScene::OpenAssistantDialog(CCObject*, extension::CCControlEvent) {
  Push(kScreenAssistant, SScreenArgs());
}

void GameUI_normalScene::OpenMailScene(CCObject*, extension::CCControlEvent) {
  // Keeps the cast below within the known mail boxes. With a kind outside the range the button
  // does nothing.
  if (m_nMailKind >= kMailBoxSystem && m_nMailKind <= kMailBoxRequests) {
    Push(GetMailBoxScreen(static_cast<EMailBoxKind>(m_nMailKind)), -1, 0);
  }
}

void GameUI_normalScene::OpenUAVShop(CCObject*, extension::CCControlEvent) { Push(kScreenUAVShop, -1, 1); }

void GameUI_normalScene::OpenArmoryShop(CCObject*, extension::CCControlEvent) {
  // When the guide takes the press for its step, the shop is not pushed here.
  if (GameUI_freshGuide::GetSharedInstance()->CheckGuideStep(kArmoryShopGuideStep, this)) return;
  Push(kScreenArmoryShop, 0, 0);
}

void GameUI_normalScene::OpenItemShop(CCObject*, extension::CCControlEvent) {
  if (GameUI_freshGuide::GetSharedInstance()->CheckGuideStep(kItemShopGuideStep, this)) return;
  Push(kScreenItemShop, -1, -1);
}

void GameUI_normalScene::OpenArmoryBar(CCObject*, extension::CCControlEvent) { Push(kScreenArmoryBar, SScreenArgs()); }

// Opens the chat, addressed to the sender of the last line if the roll frame is showing one.
void GameUI_normalScene::OpenChatDialog(CCObject*, extension::CCControlEvent) {
  SScreenArgs args;
  if (m_pRollFrame != nullptr && m_pRollFrame->GetCurrentLabel() != nullptr) {
    const SChatMessage& line = m_pRollFrame->GetLastChat();
    // Both a sender id of at least 1 and a nickname are needed. A line lacking either opens the
    // chat with default arguments, just as when no line is showing.
    if (line.m_nSenderUid >= 1 && !line.m_sNickname.empty()) {
      args.text = line.m_sNickname;
      args.id = line.m_nSenderUid;
      args.values[0] = 1;
    }
  }
  Push(kScreenChat, args);
}

// Shows the first pending notice only and does not confirm it. That happens in OnNoticeBoxResult,
// so a notice whose box was never answered stays pending.
void GameUI_normalScene::ShowNoticeBox(CCObject*, extension::CCControlEvent) {
  SPendingNotice notice;
  if (GLI_GetFirstNotice(&notice) == 0) return;
  const std::string caption = GetUITextByKey("GAME_UI_AE_BTN_LABEL");
  const SNoticeKind kind = NoticeKindOf(notice.m_nKind);
  const std::string title = kind.titleKey[0] != '\0' ? GetUITextByKey(kind.titleKey) : std::string();
  // Without a content key the format is a bare %s, which leaves the argument as the whole text.
  const std::string format = kind.contentKey != nullptr ? GetUITextByKey(kind.contentKey) : std::string("%s");
  // Type 11 brings its own text; the other types are described by the name of their merchandise.
  const std::string argument = notice.m_nKind == 11 ? notice.m_sText : MerchandiseName(notice.m_nMerchandiseId);
  // The format comes from the language tables.
  std::string content;
  CheckedFormat(&content, format.c_str(), {argument}, kMaxNoticeContent);
  // kNoticeBoxTag is what leads the answer back through OnMsgBoxResult to OnNoticeBoxResult.
  CGameUI_messagebox::MessageBoxJump(nullptr, kNoticeBoxTag, this, title.c_str(), content.c_str(), kind.jumpMark,
                                     caption.c_str(), true, nullptr, 0, true);
}

// Sets the key cooldown and tells the tool bar of each result whatever its tag, then passes it to
// one more handler chosen by the tag.
void GameUI_normalScene::OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) {
  SetKeyCooldown(kBoxKeyCooldown);
  if (m_pToolsBar != nullptr) m_pToolsBar->OnMsgBoxResult(box, button, tag, jump);
  IMenuNeighbours* neighbours = GetMenuNeighbours();
  if (tag == kNoticeBoxTag) {
    OnNoticeBoxResult(button);
  } else if (tag >= kFirstPlayerBarBox && tag <= kLastPlayerBarBox) {
    if (IUIKit* kit = GetUIKit()) kit->OnPlayerBarMessageBoxResult(box, button, tag, jump);
  } else if (tag == kAccountBindingBoxTag) {
    if (neighbours != nullptr) neighbours->OnAccountBindingBoxResult(box, button, tag, jump);
  } else if (neighbours != nullptr) {
    neighbours->OnSharingBoxResult(box, button, tag, jump);
  }
}

// Reads the first notice again, because the result brings only a button and not the notice. It is
// copied into a local, so its kind and parameter can still be used after it is confirmed.
void GameUI_normalScene::OnNoticeBoxResult(int button) {
  SPendingNotice notice;
  if (GLI_GetFirstNotice(&notice) == 0) return;
  // Shown and answered: consumed, whichever button.
  GLI_ConfirmNotice(notice.m_nId);
  if (button != kJumpButton) {
    RefreshNoticeIndicator();
    return;
  }
  const SNoticeKind kind = NoticeKindOf(notice.m_nKind);
  // For a type without a screen the jump button only confirms the notice.
  if (kind.screen != nullptr) Push(kind.screen, NoticeScreenArgs(notice));
}
