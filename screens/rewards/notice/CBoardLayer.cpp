/*
 * Shows the news board as a set of pages and loads its content in two stages: first the list, then
 * each item's detail, one request at a time. Notifications bring the replies in, and draw starts
 * the next detail when none is out. Pages appear only after the first item has been asked for. The
 * shared request objects also serve other boards, so a flag in this layer decides whether a detail
 * reply concerns it. Observers are added on entering and removed on leaving.
 */
#include "screens/rewards/notice/CBoardLayer.h"

#include "GameSystem/src/system/functions/CConsole.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/core/CCString.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/scene/CCTransitionFade.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/news/CGameHttp_Msg_NewsContent.h"
#include "net/requests/news/CGameHttp_Msg_NewsList.h"
#include "net/requests/news/CNewsText.h"
#include "net/wire/ApiNames.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/rewards/notice/BoardRules.h"

using cocos2d::extension::CCNotificationCenter;
using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

// Each name is used to set the request's fail notification, to observe it and to stop observing
// it, so the uses must keep the same string.
const char* const kBoardListFailed = "game_event_ReplyNewsListTimeout";
const char* const kBoardContentFailed = "game_event_ReplyNewsContentTimeout";
constexpr float kBoardFade = 0.5f;

CGameHttp_Msg_NewsList* BoardList() { return CGameHttp_Msg_NewsList::GetSharedInstance(); }
CGameHttp_Msg_NewsContent* BoardContent() { return CGameHttp_Msg_NewsContent::GetSharedInstance(); }

bool IsBoardItemComplete(const SNewsItem& item) { return item.m_nNewsId >= 0 && item.m_szBody[0] != '\0'; }

}  // namespace

CBoardLayer* CBoardLayer::create(const CCSize& pageSize, cocos2d::CCNode* hostNode) {
  auto* layer = new CBoardLayer();
  if (!layer->InitBoard(pageSize, hostNode)) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

bool CBoardLayer::InitBoard(const CCSize& pageSize, cocos2d::CCNode* hostNode) {
  if (!init()) return false;
  const float s = GetUIScale();
  const float W = pageSize.width;
  const float H = pageSize.height;
  m_PageSize = pageSize;
  setContentSize(pageSize);
  m_pHostNode = hostNode;
  // Starts with a placeholder so that the SelectNews(0) call below has an item before any list has
  // come.
  m_vecItems.push_back(SNewsItem());

  const CCSize markerSize(140 * s, 30 * s);
  m_pPreviousMarker = PlaceUIPicture(this, "frame", "GameUI_frame_picker_1.png", markerSize, CCPoint(0.5f, 1),
                                     CCPoint(W / 2, H - 15 * s), 5);
  m_pNextMarker =
      PlaceUIPicture(this, "frame", "GameUI_frame_picker_2.png", markerSize, CCPoint(0.5f, 1), CCPoint(W / 2, 45 * s), 5);

  GameUI_picker::SCallbacks callbacks;
  callbacks.target = this;
  callbacks.builder = picker_builder_selector(CBoardLayer::BuildNewsPage);
  callbacks.chosen = picker_index_selector(CBoardLayer::SelectNews);
  m_pPageList = GameUI_picker::create(false, pageSize, CCSize(W, H - 60 - 20 * s), 0, 0, 0, 0, false,
                                      GameUI_picker::kMenuListPriority, callbacks);
  if (m_pPageList != nullptr) {
    m_pPageList->setPosition(CCPoint(0, 0));
    m_pPageList->setAnchorPoint(CCPoint(0, 0));
    addChild(m_pPageList, 4);
  }
  SelectNews(0);

  m_pLinkButton = GameUI_customBtn::create("", "GameUI_components_primaryBtn_0.png",
                                           "GameUI_components_primaryBtn_1.png", this,
                                           cccontrol_selector(CBoardLayer::OnLinkButton), CCSize(180 * s, 50 * s),
                                           GetUIFontName(1), GetUIFontSize(1));
  // The button sits on the host node and not on this layer, so hiding the layer does not hide it;
  // Hide has to switch it off itself.
  if (m_pLinkButton != nullptr && m_pHostNode != nullptr) {
    m_pLinkButton->setAnchorPoint(CCPoint(1, 0.5f));
    m_pLinkButton->setPosition(CCPoint(W + 180 * s, m_pHostNode->getContentSize().height / 2));
    m_pLinkButton->SetActive(false);
    m_pHostNode->addChild(m_pLinkButton, 5);
  } else {
    // Nothing holds a button that was not added to a node, so the pointer is not kept and the null
    // checks elsewhere skip it.
    m_pLinkButton = nullptr;
  }
  return true;
}

void CBoardLayer::onEnter() {
  CNoticBaseLayer::onEnter();
  CCNotificationCenter* center = CCNotificationCenter::sharedNotificationCenter();
  if (!m_bObserving) {
    center->addObserver(this, callfuncO_selector(CBoardLayer::OnNewsList), CGameHttp_Msg_NewsList::kSuccessNotification,
                        nullptr);
    center->addObserver(this, callfuncO_selector(CBoardLayer::OnNewsListFailed), kBoardListFailed, nullptr);
    center->addObserver(this, callfuncO_selector(CBoardLayer::OnNewsContent),
                        CGameHttp_Msg_NewsContent::kSuccessNotification, nullptr);
    center->addObserver(this, callfuncO_selector(CBoardLayer::OnNewsContentFailed), kBoardContentFailed, nullptr);
    m_bObserving = true;
  }
  // A list that no board took is taken now, never left standing for a
  // placeholder to be asked by.
  if (!BoardList()->GetItems().empty()) {
    TakeNewsList();
  } else if (!m_bListReady && !BoardList()->IsPending()) {
    // Asked for only when no list was taken and none is on its way; a request someone else sent
    // answers this board through the same notification.
    RequestNewsList();
  }
}

void CBoardLayer::onExit() {
  if (m_bObserving) {
    CCNotificationCenter* center = CCNotificationCenter::sharedNotificationCenter();
    // Removed by the same names as in onEnter, so no reply calls a layer that has left the scene.
    for (const char* name : {CGameHttp_Msg_NewsList::kSuccessNotification, kBoardListFailed,
                             CGameHttp_Msg_NewsContent::kSuccessNotification, kBoardContentFailed}) {
      center->removeObserver(this, name);
    }
    m_bObserving = false;
  }
  CNoticBaseLayer::onExit();
}

// Drives the detail loading from the frame loop, so it pauses while the layer is hidden.
// m_nDetailReplies counts good and failed replies alike: with 3 items it stops after the third
// reply even when a body is missing, instead of asking without end.
void CBoardLayer::draw() {
  CNoticBaseLayer::draw();
  if (m_bListReady && !m_bAllLoaded && !m_bDetailInFlight && m_nDetailReplies >= 0 &&
      m_nDetailReplies < static_cast<int32_t>(m_vecItems.size())) {
    LoadNextDetail();
  }
}

void CBoardLayer::Show() {
  setVisible(true);
  if (m_pPageList != nullptr) m_pPageList->setTouchEnabled(true);
  SelectNews(0);
}

void CBoardLayer::Hide() {
  setVisible(false);
  if (m_pPageList != nullptr) m_pPageList->setTouchEnabled(false);
  if (m_pLinkButton != nullptr) m_pLinkButton->SetActive(false);
}

void CBoardLayer::RequestNewsList() {
  CGameHttp_Msg_NewsList* list = BoardList();
  list->SetSuccessNotification(CGameHttp_Msg_NewsList::kSuccessNotification);
  list->SetFailNotification(kBoardListFailed);
  if (!list->Request()) GameLog("Warning: CBoardLayer::RequestNewsList() a send is in flight");
}

void CBoardLayer::OnNewsList(cocos2d::CCObject*) {
  CGameHttp_Msg_NewsList* list = BoardList();
  if (list->GetCode() != ApiNames::kCodeOk) {
    GameLog("Warning: CBoardLayer::OnNewsList() code=%d, msg='%s'", list->GetCode(), list->GetMsg().c_str());
    ShowFailureOnce("GAME_UI_RECHARGE_LAB_MSG_TIPS", list->GetCode());
    return;
  }
  TakeNewsList();
}

// Replaces the items, placeholder included, and resets the counters so that the detail loading
// starts again from the first item. m_bListReady ends up false when the page list is missing or no
// item was accepted, which keeps draw from loading.
void CBoardLayer::TakeNewsList() {
  m_vecItems.clear();
  for (const SNewsItem& item : BoardList()->TakeItems()) {
    // An id below 0 would be asked as the placeholder's.
    if (item.m_nNewsId < 0) {
      GameLog("Warning: CBoardLayer::OnNewsList() refused news_id=%d", item.m_nNewsId);
      continue;
    }
    m_vecItems.push_back(item);
  }
  m_bFirstPageShown = false;
  m_bAllLoaded = false;
  m_nDetailReplies = 0;
  m_bListReady = m_pPageList != nullptr && !m_vecItems.empty();
}

void CBoardLayer::OnNewsListFailed(cocos2d::CCObject*) {
  ShowHttpWaiting(0);
  GameLog("Warning: CBoardLayer::OnNewsListFailed() %s", BoardList()->GetFailReason().c_str());
  ShowFailureOnce("GAMEUI_SHELL_NORMALLOGIN_LOGIN_ERR_TITLE", -1);
}

// Asks for the first item that has neither a body nor a request. With items A, B and C, the first
// call asks for A; after its reply the next call shows the pages and asks for B, then C follows.
// An item whose detail failed is passed over, because it is already marked as asked.
void CBoardLayer::LoadNextDetail() {
  // Someone else's detail still out: ours waits for it instead of marking
  // an item asked that never was.
  if (!BoardContent()->IsReady() || BoardContent()->IsPending()) return;
  bool incomplete = false;
  for (size_t i = 0; i < m_vecItems.size(); ++i) {
    SNewsItem& item = m_vecItems[i];
    if (IsBoardItemComplete(item)) continue;
    incomplete = true;
    // The pages show once the first item was asked (with one item, when
    // its reply comes).
    if (!m_bFirstPageShown && m_vecItems[0].m_bDetailRequested) ShowFirstPage(static_cast<int>(m_vecItems.size()));
    if (!item.m_bDetailRequested) {
      RequestNewsDetail(item.m_nNewsId);
      item.m_bDetailRequested = true;
      break;
    }
  }
  m_bAllLoaded = !incomplete;
}

void CBoardLayer::ShowFirstPage(int cellCount) {
  if (m_pPageList == nullptr) return;
  m_pPageList->SetCellCount(cellCount);
  m_pPageList->ScrollToIndex(0, false);
  SelectNews(0);
  m_bFirstPageShown = true;
}

void CBoardLayer::RequestNewsDetail(int32_t newsId) {
  CGameHttp_Msg_NewsContent* content = BoardContent();
  if (!content->IsReady() || newsId < 0) return;
  content->SetNewsId(newsId);
  content->SetSuccessNotification(CGameHttp_Msg_NewsContent::kSuccessNotification);
  content->SetFailNotification(kBoardContentFailed);
  if (content->Request()) {
    // Set only when the send was accepted, because a reply is what clears it; otherwise draw would
    // wait for a reply that never comes.
    m_bDetailInFlight = true;
  } else {
    GameLog("Warning: CBoardLayer::RequestNewsDetail(%d) a send is in flight", newsId);
  }
}

void CBoardLayer::OnNewsContent(cocos2d::CCObject*) {
  ShowHttpWaiting(0);
  // Another board's reply is not one of ours.
  if (!m_bDetailInFlight) return;
  CGameHttp_Msg_NewsContent* content = BoardContent();
  if (content->GetCode() != ApiNames::kCodeOk) {
    GameLog("Warning: CBoardLayer::OnNewsContent() code=%d, msg='%s'", content->GetCode(), content->GetMsg().c_str());
    ShowFailureOnce("GAME_UI_RECHARGE_LAB_MSG_TIPS", content->GetCode());
  } else if (content->GetBody()[0] != '\0') {
    for (SNewsItem& item : m_vecItems) {
      if (item.m_nNewsId != content->GetNewsId()) continue;
      item.m_nLinkType = content->GetLinkType();
      // The request turned the escapes into breaks already.
      CNewsText::Copy(content->GetBody(), item.m_szBody);
      CNewsText::Copy(content->GetPicture(), item.m_szPicture);
      break;
    }
  }
  // Reached after an error code or an empty body too, so that the count advances and the next item
  // gets its turn.
  FinishDetail();
}

void CBoardLayer::OnNewsContentFailed(cocos2d::CCObject*) {
  ShowHttpWaiting(0);
  if (!m_bDetailInFlight) return;
  GameLog("Warning: CBoardLayer::OnNewsContentFailed(%d) %s", BoardContent()->GetNewsId(),
          BoardContent()->GetFailReason().c_str());
  ShowFailureOnce("GAMEUI_SHELL_NORMALLOGIN_LOGIN_ERR_TITLE", -1);
  // The lost item stays without a body; the others still load.
  FinishDetail();
}

void CBoardLayer::FinishDetail() {
  m_bDetailInFlight = false;
  ++m_nDetailReplies;
  // A single item gets no second LoadNextDetail call, because its one reply already brings the
  // count up to the number of items, so its page is shown here.
  if (m_vecItems.size() == 1 && !m_bFirstPageShown && m_vecItems[0].m_bDetailRequested) ShowFirstPage(1);
  // The walk stops once every item was answered: the last reply tells
  // whether all came.
  bool all = true;
  for (const SNewsItem& item : m_vecItems) all = all && IsBoardItemComplete(item);
  m_bAllLoaded = all;
}

void CBoardLayer::ShowFailureOnce(const char* titleKey, int32_t code) {
  // Several details can fail in a row; only the first failure opens a box, while the callers log
  // each one.
  if (m_bFailureShown) return;
  m_bFailureShown = true;
  const std::string title = GetUITextByKey(titleKey);
  std::string text;
  // The fail handlers pass -1, which gives the common timeout text; a code from a reply looks up
  // its own text by number.
  if (code == -1) {
    text = GetUITextByKey("GAMEHTTP_COMMON_TIMEOUT");
  } else {
    char buffer[CUITexts::kBufferSize] = {};
    GetUITextById(buffer, sizeof buffer, code);
    text = buffer;
  }
  CGameUI_messagebox::MessageBox(nullptr, 0, this, title.c_str(), text.c_str(), 0);
}

void CBoardLayer::SelectNews(int index) {
  // Cleared before the range check, so a bad index does not leave the previous item's link behind
  // for the button.
  m_CurrentItem = SNewsItem();
  if (index < 0 || index >= static_cast<int>(m_vecItems.size())) return;
  m_nCurrentIndex = index;
  if (m_pPageList != nullptr) m_pPageList->ScrollToIndex(index, false);
  m_CurrentItem = m_vecItems[index];
  if (m_pLinkButton != nullptr) {
    const bool linked = m_CurrentItem.m_nLinkType >= 1;
    m_pLinkButton->SetActive(linked);
    if (linked) {
      cocos2d::CCString* title = cocos2d::CCString::create(MakeLinkLabel(m_CurrentItem.m_nLinkType));
      m_pLinkButton->setTitleForState(title, cocos2d::extension::CCControlStateNormal);
      m_pLinkButton->setTitleForState(title, cocos2d::extension::CCControlStateHighlighted);
    }
  }
  // Hidden on the first page, as the next marker is on the last; with one item both are hidden.
  if (m_pPreviousMarker != nullptr) m_pPreviousMarker->setVisible(index != 0);
  if (m_pNextMarker != nullptr) {
    m_pNextMarker->stopAllActions();
    if (index == 0) m_pNextMarker->runAction(PulseActionLarge());
    m_pNextMarker->setVisible(index + 1 != static_cast<int>(m_vecItems.size()));
  }
}

void CBoardLayer::BuildNewsPage(GameUI_picker*, cocos2d::extension::CCTableViewCell* cell, int index) {
  if (cell == nullptr || index < 0 || index >= static_cast<int>(m_vecItems.size())) return;
  // Cells are reused for other pages, so what the previous page left is removed first.
  cell->removeAllChildrenWithCleanup(true);
  const SNewsItem& item = m_vecItems[index];
  const float s = GetUIScale();
  const float f = GetUIFontSize(1);
  const CCSize cellSize = m_pPageList != nullptr ? m_pPageList->GetFittedCellSize() : m_PageSize;
  const float w = cellSize.width;
  const float h = cellSize.height;
  const bool real = item.m_nNewsId >= 0;

  // With h at 500 and f at 20 the box is 380 high, the subject's lower edge lies at 430 and the
  // body starts at 410, one font size lower.
  PlaceUIPicture(cell, "bg", "GameUI_bg_write_mail_box.png", CCSize(w, 0.92f * h - 4 * f), CCPoint(0, 0),
                 CCPoint(0, 40 * s), 4);
  cocos2d::CCLabelTTF* subject =
      AddUILabel(cell, real ? item.m_szSubject : "", CCPoint(w / 2, 0.92f * h - 1.5f * f), CCPoint(0.5f, 0), 5, 4);
  if (subject != nullptr) subject->setColor(cocos2d::ccc3(255, 255, 0));
  if (real) {
    std::string body = item.m_szBody;
    // The loading text is used only before the detail is asked for; after that an empty body means
    // the reply is still out, failed or came empty.
    if (body.empty() && !item.m_bDetailRequested) body = GetUITextByKey("GAME_UI_NOTICE_BOARD_LOADING");
    cocos2d::CCLabelTTF* label =
        cocos2d::CCLabelTTF::create(body.c_str(), m_PageSize, cocos2d::kCCTextAlignmentLeft,
                                    cocos2d::kCCVerticalTextAlignmentTop, GetUIFontName(1), GetUIFontSize(1));
    if (label != nullptr) {
      label->setAnchorPoint(CCPoint(0, 1));
      label->setPosition(CCPoint(20 * s, 0.92f * h - 2.5f * f));
      cell->addChild(label, 5);
    }
  }
  const std::string picture = PlainNewsPicture(item.m_szPicture);
  if (!picture.empty()) {
    cocos2d::CCSprite* sprite = CreateUIPicture("icon", picture.c_str());
    if (sprite != nullptr) {
      ScaleNodeToFit(sprite, CCSize(360 * s, 160 * s), 1);
      sprite->setAnchorPoint(CCPoint(1, 0));
      sprite->setPosition(CCPoint(w - 20 * s, 50 * s));
      cell->addChild(sprite, 4);
    }
  }
}

void CBoardLayer::OnLinkButton(cocos2d::CCObject*, unsigned int) {
  if (m_CurrentItem.m_nLinkType > 0) JumpToUi(m_CurrentItem.m_nLinkType);
}

// Opens the link's screen with a fade. Returns false for an unknown type or a screen that could
// not be built, and true for a known type without a screen, where nothing opens.
bool CBoardLayer::JumpToUi(int32_t linkType) {
  const SBoardLink* link = FindBoardLink(linkType);
  if (link == nullptr) {
    GetConsole()->Print(1, "JumpToUi(eType=%d) , doesn't found!!\n", linkType);
    return false;
  }
  if (link->screen == nullptr) return true;
  SScreenArgs args;
  args.values[0] = -1;
  args.values[1] = -1;
  // Built first: a screen that is not registered opens nothing and leaves
  // the stack as it was.
  cocos2d::CCScene* scene = BuildScreen(link->screen, args);
  if (scene == nullptr) return false;
  cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
  // Popping first makes the new screen lie directly over the root, or replace the root, whatever
  // was open above it.
  director->popToRootScene();
  cocos2d::CCScene* faded = cocos2d::CCTransitionFade::create(kBoardFade, scene);
  if (link->replacesRoot) {
    director->replaceScene(faded);
  } else {
    director->pushScene(faded);
  }
  return true;
}

std::string CBoardLayer::MakeLinkLabel(int32_t linkType) {
  const SBoardLink* link = FindBoardLink(linkType);
  // An unknown type, or one without a key such as 9, puts an empty name into the button's text.
  const std::string name = link != nullptr && link->nameKey != nullptr ? GetUITextByKey(link->nameKey) : std::string();
  return FormatUIText("GAME_UI_QUEST_BTN_GOTO", {CFormatArg(name)});
}

bool CBoardLayer::OnKeyDown(CUIKeyEvent* event) {
  const int32_t key = event != nullptr ? event->GetKeyCode() : 0;
  const bool back = key == 9041 || key == 9051;
  const bool forward = key == 9043 || key == 9053;
  // With fewer than two items there is nothing to step through, so the key goes to the base class.
  if ((back || forward) && m_pPageList != nullptr && m_vecItems.size() >= 2) {
    const int last = static_cast<int>(m_vecItems.size()) - 1;
    int index = m_nCurrentIndex + (forward ? 1 : -1);
    // At either end the index stays put: with 3 items, forward from 2 gives 3 and is brought back
    // to 2. The key still counts as handled and plays the sound.
    if (index < 0) index = 0;
    if (index > last) index = last;
    m_nCurrentIndex = index;
    SelectNews(index);
    PlayUISound("ui_click.ogg");
    return true;
  }
  return CNoticBaseLayer::OnKeyDown(event);
}
