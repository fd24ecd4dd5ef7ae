/*
 * Builds a title, a strip of day cells and a footer, and fills them from one stored ladder,
 * m_Ladder. Show asks for that ladder unless it is already marked taken. The reply comes through
 * the notification center to ListCallback, which stores it, redraws and, if the tab is still
 * selected, offers today's gift in a box. Button 1 of that box sends the claim, and ClaimCallback
 * marks the ladder taken and redraws. Replies reach the layer only between onEnter and onExit, and
 * whoever changes m_Ladder must call Refresh afterwards, because the cells are built from it.
 */
#include "screens/rewards/notice/CContinueLoginRewardLayer.h"

#include <string>

#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/player/CGameHttp_GetContinueLoginGift.h"
#include "net/requests/player/CGameHttp_GetContinueLoginGiftList.h"
#include "net/wire/ApiNames.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/rewards/notice/ContinueLoginRules.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

// Text and strip are ordered among the layer's own children, while the gift value is used only
// inside a cell, where it puts picture and amount over the background (0), the separator (1) and
// the day text (5).
constexpr int kLoginTextZ = 5;
constexpr int kLoginStripZ = 4;
constexpr int kLoginGiftZ = 20;
constexpr int kLoginFont = 2;
const ccColor3B kLoginDayColour = {255, 180, 0};
const ccColor3B kLoginBoxTitleColour = {255, 180, 0};
constexpr const char* kLoginClick = "ui_click.ogg";
constexpr const char* kLoginTipsTitle = "GAME_UI_RECHARGE_LAB_MSG_TIPS";

// The text is centred in a fixed box, but the anchor is the box's lower left corner, so callers
// position that corner and not the middle of the text. May return null, which each caller checks.
CCLabelTTF* LoginLabel(const std::string& text, const CCSize& box) {
  CCLabelTTF* label = CCLabelTTF::create(text.c_str(), box, kCCTextAlignmentCenter, kCCVerticalTextAlignmentCenter,
                                         GetUIFontName(kLoginFont), GetUIFontSize(kLoginFont));
  if (label != nullptr) label->setAnchorPoint(CCPoint(0, 0));
  return label;
}

}  // namespace

CContinueLoginRewardLayer* CContinueLoginRewardLayer::create(const CCSize& pageSize) {
  auto* layer = new CContinueLoginRewardLayer();
  // On failure the layer is deleted directly, which is correct only because autorelease has not
  // been called yet.
  if (!layer->init() || !layer->Build(pageSize)) {
    delete layer;
    return nullptr;
  }
  // The dialog's content layer keeps it, like every other tab.
  layer->autorelease();
  // m_Ladder is still default-constructed here; this first pass gives the strip its count and the
  // title its text before any reply has come.
  layer->Refresh();
  return layer;
}

// Stacks the page from the bottom: footer, strip, then the title in the top line. Title and strip
// are required and their failure fails create; the footer may be missing.
bool CContinueLoginRewardLayer::Build(const CCSize& pageSize) {
  setContentSize(pageSize);
  const float s = GetUIScale();
  const float line = 1.5f * GetUIFontSize(kLoginFont);
  m_pTitleLabel = LoginLabel("", CCSize(pageSize.width, line));
  if (m_pTitleLabel == nullptr) return false;
  m_pTitleLabel->setPosition(CCPoint(0, pageSize.height - line));
  addChild(m_pTitleLabel, kLoginTextZ);

  GameUI_picker::SCallbacks callbacks;
  callbacks.target = this;
  callbacks.builder = picker_builder_selector(CContinueLoginRewardLayer::BuildDayCell);
  // A cell is a third of the page less 20 scaled units: for a width of 960 at scale 1, 960 / 3 -
  // 20 = 300.
  m_pStrip = GameUI_picker::create(false, CCSize(pageSize.width, 360 * s),
                                   CCSize(pageSize.width / kCellsShown - 20 * s, 360 * s), 0, 0, 0.0f, 1.0f, true,
                                   GameUI_picker::kMenuListPriority, callbacks);
  if (m_pStrip == nullptr) return false;
  m_pStrip->setPosition(CCPoint(0, 30 * s + line));
  addChild(m_pStrip, kLoginStripZ);

  if (CCLabelTTF* footer = LoginLabel(GetUITextByKey("GAME_UI_NOTICE_CONTINUE_LOGIN_0"), CCSize(pageSize.width, line))) {
    footer->setPosition(CCPoint(0, -15 * s));
    addChild(footer, kLoginTextZ);
  }
  return true;
}

void CContinueLoginRewardLayer::onEnter() {
  CNoticBaseLayer::onEnter();
  CCNotificationCenter* center = CCNotificationCenter::sharedNotificationCenter();
  // The null object accepts the notification from any sender, so both callbacks check the type of
  // what they are handed.
  center->addObserver(this, callfuncO_selector(CContinueLoginRewardLayer::ListCallback),
                      CGameHttp_GetContinueLoginGiftList::kSuccessNotification, nullptr);
  center->addObserver(this, callfuncO_selector(CContinueLoginRewardLayer::ClaimCallback),
                      CGameHttp_GetContinueLoginGift::kSuccessNotification, nullptr);
  m_bObserving = true;
}

void CContinueLoginRewardLayer::onExit() {
  // The flag pairs each removal with an earlier registration. The center must not keep this layer
  // as a target after it has left the scene.
  if (m_bObserving) {
    CCNotificationCenter* center = CCNotificationCenter::sharedNotificationCenter();
    center->removeObserver(this, CGameHttp_GetContinueLoginGiftList::kSuccessNotification);
    center->removeObserver(this, CGameHttp_GetContinueLoginGift::kSuccessNotification);
    m_bObserving = false;
  }
  CNoticBaseLayer::onExit();
}

void CContinueLoginRewardLayer::SetStripTouch(bool on) {
  if (m_pStrip != nullptr) m_pStrip->setTouchEnabled(on);
}

// A taken gift needs no request, so the stored ladder is shown at once. Otherwise the list is
// asked for on every Show, and visibility is left alone until ListCallback has the answer.
void CContinueLoginRewardLayer::Show() {
  m_bShown = true;
  if (m_Ladder.is_get_gift) {
    setVisible(true);
    SetStripTouch(true);
    Refresh();
    return;
  }
  ShowHttpWaiting(1);
  CGameHttp_GetContinueLoginGiftList* list = CGameHttp_GetContinueLoginGiftList::GetSharedInstance();
  list->SetSuccessNotification(CGameHttp_GetContinueLoginGiftList::kSuccessNotification);
  if (!list->Send()) GameLog("Warning: CContinueLoginRewardLayer::Show() a send is in flight");
}

void CContinueLoginRewardLayer::Hide() {
  m_bShown = false;
  setVisible(false);
  // Hiding the layer does not change the strip's own touch flag, so it is switched off separately.
  SetStripTouch(false);
}

void CContinueLoginRewardLayer::Refresh() {
  const SLoginLadderView view = ChooseLoginLadder(m_Ladder);
  if (m_pStrip != nullptr) {
    // The count goes in before the scroll, so that the target index belongs to the new ladder.
    // Resetting m_nShownCell drops a position reached by keys and lets the next key press go on
    // from the cell now shown.
    m_pStrip->SetCellCount(static_cast<int>(view.days->size()));
    m_nShownCell = view.firstCell;
    m_pStrip->ScrollToIndex(m_nShownCell, false);
  }
  if (m_pTitleLabel != nullptr) {
    m_pTitleLabel->setString(FormatUIText("GAME_UI_NOTICE_CONTINUE_LOGIN_1", view.step).c_str());
  }
}

void CContinueLoginRewardLayer::BuildDayCell(GameUI_picker* picker, CCTableViewCell* cell, int index) {
  if (cell == nullptr || picker == nullptr) return;
  // The picker may hand over a cell that still holds another day's content.
  cell->removeAllChildrenWithCleanup(true);
  const SLoginLadderView view = ChooseLoginLadder(m_Ladder);
  const SLoginDayCell day = DescribeLoginDayCell(view, m_Ladder.login_days, index, RecordMerchandiseRows());
  const float s = GetUIScale();
  const CCSize size = picker->GetFittedCellSize();
  CCLayer* content = CCLayer::create();
  if (content == nullptr) return;
  content->setContentSize(size);
  content->setPosition(CCPoint(0, 0));
  cell->addChild(content);

  PlaceUIPicture(content, "components",
                 day.today ? "GameUI_frame_continue_login_reward_bg_1.png" : "GameUI_frame_continue_login_reward_bg_0.png",
                 size, CCPoint(0, 0.5f), CCPoint(0, size.height / 2), 0);
  if (CCSprite* separator = CreateUIPicture("frame", "GameUI_frame_picker_H2.png")) {
    // Stretches the line to the cell's height: a picture 40 high in a cell of 360 is scaled by 9.
    // A height of zero keeps scale 1 and avoids the division.
    separator->setScaleY(separator->getContentSize().height > 0 ? size.height / separator->getContentSize().height : 1);
    separator->setAnchorPoint(CCPoint(1, 0.5f));
    separator->setPosition(CCPoint(size.width, size.height / 2));
    separator->setVisible(!day.lastCell);
    content->addChild(separator, 1);
  }
  const float font = GetUIFontSize(kLoginFont);
  if (CCLabelTTF* label = LoginLabel(day.dayText, CCSize(size.width, 1.2f * font))) {
    label->setColor(kLoginDayColour);
    label->setPosition(CCPoint(0, size.height - 1.6f * font));
    content->addChild(label, kLoginTextZ);
  }
  const float side = size.width - 10 * s;
  // Currency is tested first and wins over flatItem. With a cell width of 210 at scale 1, side is
  // 200 and the picture gets 100 for currency, 134 for a flat item and 200 otherwise.
  const float fit = day.currency ? side / 2 : day.flatItem ? 0.67f * side : side;
  // An empty name shows the placeholder picture.
  if (CCSprite* picture = CreateUIPicture("icon", day.picture.c_str())) {
    ScaleNodeToFit(picture, CCSize(fit, fit), 0);
    picture->setPosition(CCPoint(size.width / 2, size.height / 2));
    content->addChild(picture, kLoginGiftZ);
  }
  if (day.amount.text.empty()) return;
  // Centres the amount one font size below the picture's box: height 360, fit 100 and font 20 give
  // 180 - 50 - 20 = 110.
  const float y = size.height / 2 - fit / 2 - font;
  CCLabelTTF* amount = CCLabelTTF::create(day.amount.text.c_str(), GetUIFontName(kLoginFont), font);
  if (amount == nullptr) return;
  amount->setColor(day.amount.colour);
  // With an icon, its right edge and the text's left edge meet at the cell's middle; without one
  // the text itself is centred there.
  if (day.amount.icon != nullptr) {
    PlaceUIPicture(content, "icon", day.amount.icon, CCSize(font, font), CCPoint(1, 0.5f), CCPoint(size.width / 2, y),
                   kLoginGiftZ);
    amount->setAnchorPoint(CCPoint(0, 0.5f));
  } else {
    amount->setAnchorPoint(CCPoint(0.5f, 0.5f));
  }
  amount->setPosition(CCPoint(size.width / 2, y));
  content->addChild(amount, kLoginGiftZ);
}

void CContinueLoginRewardLayer::OfferToday() {
  if (m_Ladder.is_get_gift) return;
  const SLoginGiftEntry* today = LoginGiftToday(m_Ladder);
  // Nothing to offer: no box (the server has no day for me).
  if (today == nullptr) {
    GameLog("Warning: CContinueLoginRewardLayer::OfferToday() no entry for day %d of %d", m_Ladder.login_days,
            static_cast<int>(m_Ladder.curr_gift_list.size()));
    return;
  }
  const LoginGiftRowLookup rows = RecordMerchandiseRows();
  // res_id is looked up in the merchandise table only for gift_type 2; for other types the helpers
  // get a null row.
  const SMerchandiseDesc* row = today->gift_type == 2 ? rows(today->res_id) : nullptr;
  const SLoginGiftAmount amount = LoginGiftAmount(*today, row, true);
  const SLoginGiftEntry* tomorrow = LoginGiftTomorrow(m_Ladder);
  const SMerchandiseDesc* nextRow = tomorrow != nullptr && tomorrow->gift_type == 2 ? rows(tomorrow->res_id) : nullptr;
  // Without an entry for tomorrow the line is still formatted, with an empty argument.
  const std::string kind = tomorrow != nullptr ? LoginGiftKindText(*tomorrow, nextRow) : std::string();
  const std::string line = FormatUIText("GAME_UI_NOTICE_CONTINUE_LOGIN_4", {CFormatArg(kind)});
  const std::string title = GetUITextByKey("GAME_UI_NOTICE_CONTINUE_LOGIN_3");
  const std::string button = GetUITextByKey("GAME_UI_NORMAL_ONLINE_GIFT_READY");
  std::string picture = LoginGiftPicture(*today, row);
  if (picture.empty()) picture = CheckImageFile("icon", "");
  // A null parent puts the box on the running scene.
  CGameUI_messagebox* box =
      CGameUI_messagebox::MessageBoxGift(m_pBoxParent, kOfferBoxTag, this, title.c_str(), amount.text.c_str(), line.c_str(),
                                         picture.c_str(), today->gift_type, button.c_str(), amount.colour);
  if (box != nullptr) box->SetTitleColor(kLoginBoxTitleColour);
}

void CContinueLoginRewardLayer::OnMsgBoxResult(CGameUI_messagebox*, int button, int tag, int) {
  // The code boxes use tag 0, so closing one cannot send a claim. Any other button leaves the gift
  // untaken, and the next Show asks and offers again.
  if (tag != kOfferBoxTag || button != 1) return;
  ShowHttpWaiting(1);
  CGameHttp_GetContinueLoginGift* claim = CGameHttp_GetContinueLoginGift::GetSharedInstance();
  claim->SetSuccessNotification(CGameHttp_GetContinueLoginGift::kSuccessNotification);
  if (!claim->Send()) GameLog("Warning: CContinueLoginRewardLayer::OnMsgBoxResult() a send is in flight");
}

void CContinueLoginRewardLayer::ShowCodeBox(int32_t code) {
  CGameUI_messagebox::MessageBoxOfCode(m_pBoxParent, 0, this, kLoginTipsTitle, code);
}

void CContinueLoginRewardLayer::ListCallback(CCObject* request) {
  auto* list = dynamic_cast<CGameHttp_GetContinueLoginGiftList*>(request);
  if (list == nullptr) return;
  // Taken down before the code is checked, so a refusal clears the waiting display too.
  ShowHttpWaiting(0);
  // A refusal carries no ladder: the tab stays as it was.
  if (list->GetCode() != ApiNames::kCodeOk) {
    GameLog("Warning: CContinueLoginRewardLayer::ListCallback() code=%d, msg='%s'", list->GetCode(),
            list->GetMsg().c_str());
    ShowCodeBox(list->GetCode());
    return;
  }
  m_Ladder = list->GetList();
  Refresh();
  // Answered after another tab was chosen: the ladder waits, hidden and out
  // of touch, and offers today's gift when it is shown again.
  if (!m_bShown) return;
  setVisible(true);
  SetStripTouch(true);
  // Returns at once if the new ladder says the gift is taken; the tab is then simply shown.
  OfferToday();
}

void CContinueLoginRewardLayer::ClaimCallback(CCObject* request) {
  auto* claim = dynamic_cast<CGameHttp_GetContinueLoginGift*>(request);
  if (claim == nullptr) return;
  ShowHttpWaiting(0);
  // Refused (taken elsewhere meanwhile, say): the server's reason, nothing taken.
  if (claim->GetCode() != ApiNames::kCodeOk) {
    GameLog("Warning: CContinueLoginRewardLayer::ClaimCallback() code=%d, msg='%s'", claim->GetCode(),
            claim->GetMsg().c_str());
    ShowCodeBox(claim->GetCode());
    return;
  }
  // The flag is set locally without asking for the list again. From here Show takes its short path
  // and OfferToday does nothing.
  m_Ladder.is_get_gift = true;
  Refresh();
}

// Key 9000 moves one cell up the ladder and 9004 one back; all other keys go to the base class. At
// either end the index stays put, but the key still clicks and counts as handled.
bool CContinueLoginRewardLayer::OnKeyDown(CUIKeyEvent* event) {
  if (event == nullptr || m_pStrip == nullptr) return CNoticBaseLayer::OnKeyDown(event);
  const int key = event->GetKeyCode();
  if (key != 9000 && key != 9004) return CNoticBaseLayer::OnKeyDown(event);
  // The size is made signed before subtracting: an empty ladder gives -1, and index 0 then moves
  // neither way. Seven days give 6 as the last index.
  const int32_t last = static_cast<int32_t>(ChooseLoginLadder(m_Ladder).days->size()) - 1;
  if (key == 9000 && m_nShownCell < last) ++m_nShownCell;
  if (key == 9004 && m_nShownCell > 0) --m_nShownCell;
  PlayUISound(kLoginClick);
  m_pStrip->ScrollToIndex(m_nShownCell, false);
  return true;
}
