/*
 * Runs a card lottery after a battle: the player picks a card, a request fetches the gift, and the
 * remaining cards are then turned over. The state member guides it from kChoosing through
 * kWaiting, kAnimating and kResultBox to kRevealed, and the handlers ignore calls that arrive in
 * the wrong state. A failed draw goes back to kChoosing, so another card can be tried. Cards are
 * numbered from 1 in the draw functions, while positions, labels, frames and gifts are indexed
 * from 0. The reply arrives through notifications, which are observed from the end of the
 * transition until the screen is left.
 */
#include "screens/report/CGameUI_Scene_BattleReport_Lottery.h"

#include <algorithm>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "UI/src/input/UIKeyInput.h"
#include "cocos2d/actions/CCAnimate.h"
#include "cocos2d/actions/CCAnimation.h"
#include "cocos2d/actions/CCCallFunc.h"
#include "cocos2d/actions/CCSequence.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/scene/CCLayer.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/sprites/CCSpriteFrame.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "cocos2d/textures/CCTexture2D.h"
#include "cocos2d/textures/CCTextureCache.h"
#include "net/requests/fight/CGameHttp_SingleFightStart.h"
#include "net/requests/fight/CGameHttp_fight_gift.h"
#include "net/wire/ApiNames.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/util/items/ItemCellBase.h"
#include "screens/framework/util/items/MerchandiseAmountText.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIScaleAndPictures.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/lobby/menu/GameUI_playerBar.h"
#include "screens/report/ReportRoutes.h"

using namespace cocos2d;

namespace {

// Per row: the face, its animation frames (0..3) and the pressed face (2);
// 4 is the turned card's frame.
const char* const kLotteryCardPictures[3][5] = {
    {"GameUI_components_Gift_White_0.png", "GameUI_components_Gift_White_1.png", "GameUI_components_Gift_White_2.png",
     "GameUI_components_Gift_White_3.png", "GameUI_components_Gift_White_4.png"},
    {"GameUI_components_Gift_Green_0.png", "GameUI_components_Gift_Green_1.png", "GameUI_components_Gift_Green_2.png",
     "GameUI_components_Gift_Green_3.png", "GameUI_components_Gift_Green_4.png"},
    {"GameUI_components_Gift_Blue_0.png", "GameUI_components_Gift_Blue_1.png", "GameUI_components_Gift_Blue_2.png",
     "GameUI_components_Gift_Blue_3.png", "GameUI_components_Gift_Blue_4.png"}};
// The animation plays the first four pictures of a row; the fifth is not part of it.
constexpr int kLotteryAnimationFrames = 4;
// With the four frames loaded the opening lasts 0.4 seconds.
constexpr float kLotteryFrameSeconds = 0.1f;
// The opening card and the won icon fit this design size.
constexpr float kLotteryCardWide = 180.0f;
constexpr float kLotteryCardHigh = 80.0f;
// Steps run from centre to centre. A card 180 wide leaves a gap of 30 to its neighbour, and one 80
// high leaves 38 to the next row, where the gift's name is written.
constexpr float kLotteryColumnStep = 210.0f;
constexpr float kLotteryRowStep = 118.0f;
// Within the content layer the order is card, frame, overlay or animation, then the revealed gift
// on top. The close button's value counts among the screen's own children instead.
constexpr int kLotteryTipZ = 1;
constexpr int kLotteryTitleZ = 1;
constexpr int kLotteryCardZ = 3;
constexpr int kLotteryCardFrameZ = 4;
constexpr int kLotteryChosenOverlayZ = 5;
constexpr int kLotteryAnimationZ = 5;
constexpr int kLotteryRevealZ = 6;
constexpr int kLotteryCloseZ = 25;
constexpr int kLotteryDirectionKey = 9002;
const char* const kLotteryClick = "ui_click.ogg";
const char* const kLotteryRefused = "ui_error.ogg";
const char* const kLotteryOpenSound = "ui_levelup.ogg";
const char* const kLotteryPlaceholder = "GameUI_frame_Lucky_quest.png";
// The tips of the rows; the free row's in the label's own colour.
const struct {
  const char* key;
  ccColor3B colour;
} kLotteryRowTips[3] = {{"GAMEUI_PVE_LOTTERY_TIPS_FREE", {255, 255, 255}},
                        {"GAMEUI_PVE_LOTTERY_TIPS_LOW", {0, 255, 0}},
                        {"GAMEUI_PVE_LOTTERY_TIPS_HI", {61, 152, 245}}};
// Prices in credits, as the player bar shows them.
constexpr ccColor3B kLotteryPriceColour = {255, 255, 100};

void LogLotteryEvent(const char* name, const std::string& label) {
  // Without a reporting hook the event is dropped, and the lottery goes on as usual.
  if (IGameReporting* reporting = g_GameNeighbours.reporting) reporting->LogAnalyticsEvent(name, label.c_str());
}

std::string LotteryCodeText(int32_t code) {
  // The buffer starts zeroed, so it holds a valid empty string even if no text is written for the
  // code.
  char text[CUITexts::kBufferSize] = {};
  GetUITextById(text, sizeof text, code);
  return text;
}

SWebSavePlayerData* LotteryRecord() {
  CWebSaveSystem* store = GetWebSaveSystem();
  // Null when there is no store, so callers check the record before reading or changing it.
  return store != nullptr ? store->GetMyOnlinePlayerDataPtr() : nullptr;
}

std::string LotteryGiftName(const SMerchandiseDesc& row) { return MerchandiseAmountText(row, row.m_nLicenceValue); }

}  // namespace

CCScene* CGameUI_Scene_BattleReport_Lottery::scene(int mode) {
  CCScene* scene = CCScene::create();
  if (scene == nullptr) return nullptr;
  // If the screen cannot be made, the caller still gets a scene, but an empty one. The mode is
  // kept for OnBtnClose, which passes it on when returning to the lobby.
  if (CGameUI_Scene_BattleReport_Lottery* layer = create()) {
    layer->m_nMode = mode;
    scene->addChild(layer);
  }
  return scene;
}

CGameUI_Scene_BattleReport_Lottery* CGameUI_Scene_BattleReport_Lottery::create() {
  auto* layer = new CGameUI_Scene_BattleReport_Lottery();
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

void CGameUI_Scene_BattleReport_Lottery::ReturnToLobby(int mode) { ReturnToLobbyAfterReport(mode); }

CGameUI_Scene_BattleReport_Lottery::CGameUI_Scene_BattleReport_Lottery() { setTag(kNodeTag); }

GameUI_customBtn* CGameUI_Scene_BattleReport_Lottery::GetCardButton(int index) const {
  // Takes an index from 0. Callers pass the chosen card less one, so a card number of 0 becomes -1
  // and gives null instead of reading outside the array.
  return index >= 0 && index < kCardCount ? m_apCardButtons[index] : nullptr;
}

CCLabelTTF* CGameUI_Scene_BattleReport_Lottery::GetCardLabel(int index) const {
  return index >= 0 && index < static_cast<int>(m_vecCardLabels.size()) ? m_vecCardLabels[index] : nullptr;
}

CCSprite* CGameUI_Scene_BattleReport_Lottery::GetCardBackground(int index) const {
  return index >= 0 && index < static_cast<int>(m_vecCardBackgrounds.size()) ? m_vecCardBackgrounds[index] : nullptr;
}

int32_t CGameUI_Scene_BattleReport_Lottery::CardPrice(int card) {
  // Takes a card number from 1. The first row is free, and DrawCard and BuildCards treat a price
  // of 0 as "no charge, no price tag".
  switch (CardRow(card)) {
    case 1:
      return g_FormulaConstants.n_PveGreenBoxPrice;
    case 2:
      return g_FormulaConstants.n_PveBlueBoxPrice;
    default:
      return 0;
  }
}

bool CGameUI_Scene_BattleReport_Lottery::init() {
  if (!BuildScene(kFrameWithoutTopButtons, false, false)) return false;
  CCLayer* content = GetContentLayer();
  if (content == nullptr) return false;
  const float s = GetUIScale();
  const CCSize area = content->getContentSize();
  // Card size and positions are set before the builders run, since tips, cards and later the
  // reveal all read them.
  m_CardSize = CCSize(kLotteryCardWide * s, kLotteryCardHigh * s);
  m_pTitleLabel = AddUILabel(content, GetUITextByKey("GAME_UI_SP_REPORT_TITLE_LOTTERY"),
                             CCPoint(area.width / 2, area.height - 6 * s), CCPoint(0.5f, 1), kLotteryTitleZ, 4);
  for (int i = 0; i < kCardCount; ++i) {
    const int row = i / kCardsPerRow;
    const int column = i % kCardsPerRow;
    // The middle column lies on the area's centre line, and rows count downwards. At scale 1, in
    // an area of 700 by 400 with three cards per row, index 5 is row 1, column 2: x = 350 + 210 =
    // 560 and y = 400 - 80 - 118 = 202.
    m_aCardPositions[i] = CCPoint(area.width / 2 + (column - 1) * kLotteryColumnStep * s,
                                  area.height - 80 * s - row * kLotteryRowStep * s);
  }
  BuildRowTips(s);
  BuildCards(s);
  BuildCloseButton(s);
  return true;
}

void CGameUI_Scene_BattleReport_Lottery::BuildRowTips(float s) {
  CCLayer* panel = GetRightPanel();
  CCLayer* content = GetContentLayer();
  // The tips are optional: without a right panel the screen still works, just without them.
  if (panel == nullptr) return;
  for (int row = 0; row < 3; ++row) {
    // Level with the row's top edge.
    const CCPoint& first = m_aCardPositions[row * kCardsPerRow];
    const CCPoint top(first.x, first.y + m_CardSize.height / 2);
    // Cards and tips live in different layers, so the point travels through world coordinates.
    // Just its height is used; across the panel the tip is centred.
    const CCPoint at = panel->convertToNodeSpace(content->convertToWorldSpace(top));
    const std::string text = GetUITextByKey(kLotteryRowTips[row].key);
    CCLabelTTF* tip =
        AddUILabel(panel, text, CCPoint(panel->getContentSize().width / 2, at.y), CCPoint(0.5f, 1), kLotteryTipZ, 2);
    if (tip == nullptr) continue;
    // Height 0 lets the text wrap within the panel and grow downwards from its top anchor.
    tip->setDimensions(CCSize(panel->getContentSize().width - 20 * s, 0));
    if (row > 0) tip->setColor(kLotteryRowTips[row].colour);
  }
}

// Builds the cards in one pass and their hidden frames in another. The lists filled here are later
// read by card index, so the order in which they are filled matters.
void CGameUI_Scene_BattleReport_Lottery::BuildCards(float s) {
  CCLayer* content = GetContentLayer();
  IUIKit* kit = GetUIKit();
  const bool gamepad = IsGamepadConnected() == 1;
  for (int i = 0; i < kCardCount; ++i) {
    const int card = i + 1;
    const char* const* pictures = kLotteryCardPictures[CardRow(card)];
    GameUI_customBtn* button =
        GameUI_customBtn::create("", pictures[0], pictures[2], this,
                                 cccontrol_selector(CGameUI_Scene_BattleReport_Lottery::OnBtnCard), m_CardSize,
                                 nullptr, 0, nullptr, nullptr, 0, "components");
    m_apCardButtons[i] = button;
    if (button != nullptr) {
      button->setAnchorPoint(CCPoint(0.5f, 0.5f));
      button->setPosition(m_aCardPositions[i]);
      button->SetEnabled(m_bCanDraw);
      content->addChild(button, kLotteryCardZ);
    }
    CCLabelTTF* name =
        AddUILabel(content, "", CCPoint(m_aCardPositions[i].x, m_aCardPositions[i].y - m_CardSize.height / 2 - 2 * s),
                   CCPoint(0.5f, 1), kLotteryCardZ, 1);
    // Added even when null, which keeps each label at its card's index. The text stays empty until
    // ShowAllGifts writes the gift's name.
    m_vecCardLabels.push_back(name);
    if (button == nullptr) continue;
    if (kit != nullptr) {
      CCNode* key = kit->CreateGamepadKeyIcon(kDrawKey, button, CCPoint(m_CardSize.width / 2, m_CardSize.height / 2),
                                              CCPoint(0.5f, 0.5f), CCSize(32 * s, 32 * s), 0, nullptr);
      // Kept in card order, because UpdateGamepadCursor picks the icon to show by the cursor's
      // index.
      if (key != nullptr) m_vecKeyIcons.push_back(key);
    }
    const int32_t price = CardPrice(card);
    // Free cards are finished here; the price and the credit picture are for paid rows.
    if (price <= 0) continue;
    // The price is a child of the button, with its right end 6 scaled units inside the card's
    // edge, opposite the credit picture on the left.
    if (CCLabelTTF* label = AddUILabel(button, std::to_string(price), CCPoint(m_CardSize.width - 6 * s, 4 * s),
                                       CCPoint(1, 0), kLotteryCardZ, 1)) {
      label->setColor(kLotteryPriceColour);
    }
    PlaceUIPicture(button, "icon", "GameUI_icon_credit.png", CCSize(22 * s, 22 * s), CCPoint(0, 0),
                   CCPoint(6 * s, 4 * s), kLotteryCardZ);
  }
  for (int i = 0; i < kCardCount; ++i) {
    // These frames stay hidden until the reveal. The picture is the same for the whole grid at
    // this point, as ShowAllGifts swaps it for the chosen or the ordinary frame before showing it.
    CCSprite* frame = PlaceUIPicture(content, "components", kLotteryCardPictures[0][4], m_CardSize,
                                     CCPoint(0.5f, 0.5f), m_aCardPositions[i], kLotteryCardFrameZ);
    if (frame != nullptr) frame->setVisible(false);
    // A null entry holds the place here too; ShowAllGifts checks for it.
    m_vecCardBackgrounds.push_back(frame);
  }
  // Selection frames exist only if a gamepad was connected while the screen was built. Otherwise
  // their list stays empty and UpdateGamepadCursor returns at once.
  if (!gamepad) return;
  for (int i = 0; i < kCardCount; ++i) {
    CCSprite* frame = PlaceUIPicture(content, "frame", "GameUI_frame_Lucky_Play_Select_1.png", m_CardSize,
                                     CCPoint(0.5f, 0.5f), m_aCardPositions[i], kLotteryCardFrameZ);
    if (frame == nullptr) continue;
    frame->setVisible(false);
    m_vecSelectionFrames.push_back(frame);
  }
  UpdateGamepadCursor();
}

void CGameUI_Scene_BattleReport_Lottery::BuildCloseButton(float s) {
  CCLayer* content = GetContentLayer();
  const std::string caption = GetUITextByKey("GAME_UI_GLOBAL_LAB_CLOSE");
  const CCSize size(180 * s, 56 * s);
  m_pCloseButton = GameUI_customBtn::create(caption.c_str(), "GameUI_components_primaryBtn_0.png",
                                            "GameUI_components_primaryBtn_1.png", this,
                                            cccontrol_selector(CGameUI_Scene_BattleReport_Lottery::OnBtnClose), size);
  IUIKit* kit = GetUIKit();
  if (m_pCloseButton != nullptr) {
    // The button belongs to the screen and not to the content layer, so the content's centre is
    // converted to screen coordinates. Its height is fixed at 32 scaled units.
    const CCPoint middle = convertToNodeSpace(content->convertToWorldSpace(CCPoint(content->getContentSize().width / 2, 0)));
    m_pCloseButton->setAnchorPoint(CCPoint(0.5f, 0));
    m_pCloseButton->setPosition(CCPoint(middle.x, 32 * s));
    addChild(m_pCloseButton, kLotteryCloseZ);
    // Inactive until ShowCloseButton, which runs after the reveal and after some failed draws.
    m_pCloseButton->SetActive(false);
    if (kit != nullptr) {
      kit->CreateGamepadKeyIcon(kConfirmKey, m_pCloseButton, CCPoint(size.width / 2, size.height + 4 * s),
                                CCPoint(0.5f, 0), CCSize(28 * s, 28 * s), 0, nullptr);
    }
  }
  if (kit != nullptr && IsGamepadConnected() == 1 && GetBottomLayer() != nullptr) {
    kit->CreateGamepadKeyIcon(kLotteryDirectionKey, GetBottomLayer(), CCPoint(20 * s, 42 * s), CCPoint(0, 0.5f),
                              CCSize(32 * s, 32 * s), 0, "GAMEU_GAMEPAD_LAB_DIRECTION_CHOOSE");
  }
}

void CGameUI_Scene_BattleReport_Lottery::onEnter() {
  GameUI_normalScene::onEnter();
  SetChatButtonEnabled(false);
}

void CGameUI_Scene_BattleReport_Lottery::onEnterTransitionDidFinish() {
  // Observing starts here and ends in onExit. The names must match those DrawCard gives to the
  // request, or a reply would not reach the screen.
  auto* center = extension::CCNotificationCenter::sharedNotificationCenter();
  center->addObserver(this, callfuncO_selector(CGameUI_Scene_BattleReport_Lottery::GetGiftInfoCallback), kGiftEvent,
                      nullptr);
  center->addObserver(this, callfuncO_selector(CGameUI_Scene_BattleReport_Lottery::GetGiftInfoTimeout),
                      kGiftFailedEvent, nullptr);
  GameUI_normalScene::onEnterTransitionDidFinish();
  if (GameUI_playerBar::IsCreated()) {
    GameUI_playerBar* bar = GameUI_playerBar::sharedPlayerBar();
    bar->HideBackButton();
    bar->SetEnabled(false);
    bar->SetKeysActive(false);
  }
}

void CGameUI_Scene_BattleReport_Lottery::onExit() {
  // The bar is shared, so the disabling made on entry is undone before the screen goes.
  if (GameUI_playerBar::IsCreated()) GameUI_playerBar::sharedPlayerBar()->SetEnabled(true);
  auto* center = extension::CCNotificationCenter::sharedNotificationCenter();
  // Both registrations are removed, so that a late reply is not delivered to a screen that has
  // been left.
  center->removeObserver(this, kGiftEvent);
  center->removeObserver(this, kGiftFailedEvent);
  GameUI_normalScene::onExit();
}

// The two reply handlers move the state away from kWaiting. The branch below therefore takes the
// case where the request is over but neither handler accepted a reply.
void CGameUI_Scene_BattleReport_Lottery::UpdateFrame(float dt) {
  GameUI_normalScene::UpdateFrame(dt);
  // Codes 1 to 999 end at the request layer's own box without telling the
  // screen: once the request is done, the draw is over.
  if (m_eState == kWaiting && !CGameHttp_fight_gift::GetSharedInstance()->IsPending()) {
    GameLog("Warning: CGameUI_Scene_BattleReport_Lottery: the draw ended without a gift, code=%d",
            CGameHttp_fight_gift::GetSharedInstance()->GetCode());
    ShowHttpWaiting(0);
    BackToChoosing();
    ShowCloseButton();
  }
}

void CGameUI_Scene_BattleReport_Lottery::SetCardsEnabled(bool enabled) {
  for (GameUI_customBtn* button : m_apCardButtons) {
    if (button != nullptr) button->SetEnabled(enabled);
  }
}

// Ends a failed draw. The pending price is forgotten without being charged, and the cards become
// usable again as long as drawing is still allowed.
void CGameUI_Scene_BattleReport_Lottery::BackToChoosing() {
  m_eState = kChoosing;
  m_nPendingPrice = 0;
  GameUI_customBtn* chosen = GetCardButton(m_nChosenCard - 1);
  if (chosen != nullptr) chosen->SetActive(true);
  SetCardsEnabled(m_bCanDraw);
}

void CGameUI_Scene_BattleReport_Lottery::ShowCloseButton() {
  if (m_pCloseButton != nullptr) m_pCloseButton->SetActive(true);
}

void CGameUI_Scene_BattleReport_Lottery::OnBtnCard(CCObject* sender, extension::CCControlEvent) {
  for (int i = 0; i < kCardCount; ++i) {
    // The sender is matched by pointer against the buttons, and the index found becomes a card
    // number counted from 1.
    if (m_apCardButtons[i] != nullptr && m_apCardButtons[i] == sender) DrawCard(i + 1);
  }
}

void CGameUI_Scene_BattleReport_Lottery::DrawCard(int card) {
  // One draw at a time, and none after the reveal.
  if (m_eState != kChoosing || !m_bCanDraw) {
    PlayUISound(kLotteryRefused);
    return;
  }
  CGameHttp_fight_gift* request = CGameHttp_fight_gift::GetSharedInstance();
  request->SetFightType(ActiveGameSystem()->GetGameMode());
  // Ties the draw to the fight whose id the start request holds.
  request->SetUserFightId(CGameHttp_SingleFightStart::GetSharedInstance()->GetUserFightId());
  LogLotteryEvent("action_pve_lottery", "Pos=" + std::to_string(card));
  m_nChosenCard = card;
  if (card < 1 || card > kCardCount) return;
  const int32_t price = CardPrice(card);
  if (price > 0) {
    const SWebSavePlayerData* mine = LotteryRecord();
    // Checks the local balance before anything is sent. Having exactly the price is enough: 50
    // credits pay for a card of 50, while 49 are refused. The state stays kChoosing, so another
    // card can be picked.
    if (mine == nullptr || mine->m_Role.GetCredits() < price) {
      PlayUISound(kLotteryRefused);
      return;
    }
  }
  // The draw type tells the server the row and not the card: row 0 sends the first type, row 2 the
  // first type plus 2.
  request->SetDrawType(ApiNames::Fight::kFirstDrawType + CardRow(card));
  request->SetSuccessNotification(kGiftEvent);
  request->SetFailNotification(kGiftFailedEvent);
  // The waiting display opened here has to be closed on each way out: below when sending fails, in
  // the two reply handlers, or in UpdateFrame.
  ShowHttpWaiting(1);
  // When sending fails, price and state are still untouched, so closing the waiting display is
  // enough to undo the attempt.
  if (!request->Send()) {
    GameLog("Warning: CGameUI_Scene_BattleReport_Lottery::DrawCard(%d): a draw is still under way", card);
    ShowHttpWaiting(0);
    return;
  }
  // The price is just noted here and is taken off once the gift has arrived. The handlers accept a
  // reply in kWaiting alone, so this state has to be set before the reply is delivered.
  m_nPendingPrice = price;
  m_eState = kWaiting;
  SetCardsEnabled(false);
  if (GameUI_playerBar::IsCreated()) GameUI_playerBar::sharedPlayerBar()->RefreshPlayerInfo();
}

void CGameUI_Scene_BattleReport_Lottery::GetGiftInfoCallback(CCObject* object) {
  auto* request = dynamic_cast<CGameHttp_fight_gift*>(object);
  // Ignores objects of another type and replies that come when no draw is awaited, so one draw
  // cannot be booked twice.
  if (request == nullptr || m_eState != kWaiting) return;
  ShowHttpWaiting(0);
  const int32_t code = request->GetCode();
  // A refusal by the server shows its text, charges nothing and returns to choosing. The close
  // button appears too, so the player can leave without a gift.
  if (code != ApiNames::kCodeOk) {
    const std::string title = GetUITextByKey("GAMEHTTP_COMMON_SYS_ERR");
    const std::string text = LotteryCodeText(code);
    CGameUI_messagebox::MessageBox(this, 0, nullptr, title.c_str(), text.c_str(), 0);
    GameLog("Warning: CGameUI_Scene_BattleReport_Lottery::GetGiftInfoCallback() code=%d, msg='%s'", code,
            request->GetMsg().c_str());
    BackToChoosing();
    ShowCloseButton();
    return;
  }
  m_nWonMerchandise = request->GetResId();
  m_vecGifts = SLotteryGift::FromGiftList(request->GetGiftList());
  SWebSavePlayerData* mine = LotteryRecord();
  // The server took the price with the gift; the reply's balances follow
  // this and stand.
  if (m_nPendingPrice > 0 && mine != nullptr) {
    // The local balance cannot drop below zero: with 30 credits and a price of 50 the result is
    // max(0, -20) = 0.
    mine->m_Role.SetCredits(std::max(0, mine->m_Role.GetCredits() - m_nPendingPrice));
    LogLotteryEvent("action_expend_credits", "PVE_lottery=" + std::to_string(m_nPendingPrice));
  }
  m_nPendingPrice = 0;
  if (mine != nullptr) {
    // One piece of the won item goes into the local record, under the id the server gave it.
    mine->AddMerchandise(m_nWonMerchandise, request->GetUserPropId(), 1);
  } else {
    GameLog("Error! createSelectedAnimation(), GetWebSaveSystem()->GetMyOnlinePlayerDataPtr() return NULL");
  }
  if (GameUI_playerBar::IsCreated()) GameUI_playerBar::sharedPlayerBar()->RefreshPlayerInfo();
  // Set before the animation is made, because PlayDone does nothing in any other state, and the
  // fallback below calls it directly.
  m_eState = kAnimating;
  if (GameUI_customBtn* chosen = GetCardButton(m_nChosenCard - 1)) chosen->SetActive(false);
  CCAction* action = nullptr;
  m_pCardAnimation = CreateCardAnimation(m_nChosenCard, &action);
  // Without pictures or an action the opening is skipped, and the result box follows at once. The
  // gift has already been booked by then.
  if (m_pCardAnimation == nullptr || action == nullptr) {
    PlayDone();
    return;
  }
  m_pCardAnimation->setPosition(m_aCardPositions[m_nChosenCard - 1]);
  GetContentLayer()->addChild(m_pCardAnimation, kLotteryAnimationZ);
  m_pCardAnimation->setVisible(true);
  PlayUISound(kLotteryOpenSound);
  // The action ends by calling PlayDone, which carries the draw on to the result box.
  m_pCardAnimation->runAction(action);
}

void CGameUI_Scene_BattleReport_Lottery::GetGiftInfoTimeout(CCObject* object) {
  auto* request = dynamic_cast<CGameHttp_fight_gift*>(object);
  if (request == nullptr || m_eState != kWaiting) return;
  ShowHttpWaiting(0);
  GameLog("Warning: CGameUI_Scene_BattleReport_Lottery::GetGiftInfoTimeout() code=%d", request->GetCode());
  // Nothing was taken from the balance yet, so returning to choosing is enough to let the player
  // draw again.
  BackToChoosing();
  const std::string title = GetUITextByKey("GAMEUI_SHELL_NORMALLOGIN_LOGIN_ERR_TITLE");
  const std::string text = LotteryCodeText(request->GetCode());
  CGameUI_messagebox::MessageBox(this, 0, this, title.c_str(), text.c_str(), 0);
}

CCSprite* CGameUI_Scene_BattleReport_Lottery::CreateCardAnimation(int card, CCAction** action) {
  // Cleared first, so the caller sees null on each early return and does not run a stale action.
  if (action != nullptr) *action = nullptr;
  if (card < 1 || card > kCardCount) return nullptr;
  const char* const* pictures = kLotteryCardPictures[CardRow(card)];
  CCArray* frames = CCArray::create();
  for (int frame = 0; frame < kLotteryAnimationFrames; ++frame) {
    const std::string file = CheckImageFile("components", pictures[frame]);
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(file.c_str());
    // A picture that does not load is left out and shortens the animation: three of four give 0.3
    // seconds.
    if (texture == nullptr) continue;
    const CCSize size = texture->getContentSize();
    frames->addObject(CCSpriteFrame::createWithTexture(texture, CCRect(0, 0, size.width, size.height)));
  }
  if (frames->count() == 0) return nullptr;
  CCSprite* sprite = CCSprite::createWithSpriteFrame(static_cast<CCSpriteFrame*>(frames->objectAtIndex(0)));
  if (sprite == nullptr) return nullptr;
  const float s = GetUIScale();
  // Scaled by the first frame, to the same size as the card it covers.
  ScaleNodeToSize(sprite, CCSize(kLotteryCardWide * s, kLotteryCardHigh * s));
  sprite->setAnchorPoint(CCPoint(0.5f, 0.5f));
  CCAnimate* animate = CCAnimate::create(CCAnimation::createWithSpriteFrames(frames, kLotteryFrameSeconds));
  CCCallFunc* done = CCCallFunc::create(this, callfunc_selector(CGameUI_Scene_BattleReport_Lottery::PlayDone));
  // The call to PlayDone is chained behind the frames. The sequence is autoreleased, so the caller
  // has to run or retain it before the pool is drained.
  if (action != nullptr && animate != nullptr && done != nullptr) *action = CCSequence::createWithTwoActions(animate, done);
  return sprite;
}

void CGameUI_Scene_BattleReport_Lottery::PlayDone() {
  // Lets one call through per draw, because the state changes to kResultBox further down.
  if (m_eState != kAnimating) return;
  SMerchandiseDesc row;
  const int32_t found = FillMerchandiseDesc(RecordTables(), m_nWonMerchandise, &row);
  std::string text;
  // Cleared first, so an item missing from the table shows no icon from an earlier draw. The box
  // then opens without a picture and with an empty name.
  m_strWonIconFile.clear();
  if (found == kTableOk) {
    m_strWonIconFile = GetItemIconPicture(row.m_nIconId);
    text = LotteryGiftName(row);
  } else {
    GameLog("Warning: CGameUI_Scene_BattleReport_Lottery::PlayDone()  FillMerchandiseDesc() failed, hr=%d", found);
  }
  if (m_pCardAnimation != nullptr) {
    m_pCardAnimation->stopAllActions();
    m_pCardAnimation->removeFromParentAndCleanup(true);
    // The sprite was owned by its parent, so the pointer must not be used after the removal.
    m_pCardAnimation = nullptr;
  }
  // Set before the box opens, since OnMsgBoxResult accepts an answer in this state alone.
  m_eState = kResultBox;
  const std::string title = GetUITextByKey("GAMEUI_PVE_LOTTEY_MSG_TITLE");
  // Points into a member string, which stays alive after this function returns. Null stands for
  // "no picture", and the flag passed to the box follows it.
  const char* icon = m_strWonIconFile.empty() ? nullptr : m_strWonIconFile.c_str();
  CGameUI_messagebox::MessageBoxLottery(this, kResultBoxTag, this, title.c_str(), icon, nullptr, 1, nullptr, true, 0,
                                        text.c_str(), icon != nullptr, 0);
}

void CGameUI_Scene_BattleReport_Lottery::OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) {
  GameUI_normalScene::OnMsgBoxResult(box, button, tag, jump);
  // Answers from other boxes, other buttons or another state end here, so the reveal runs once for
  // a draw.
  if (button != 1 || tag != kResultBoxTag || m_eState != kResultBox) return;
  // Must come before ShowAllGifts, which gives gift i to card i. The won item has to stand at the
  // chosen card's index, or the cards would disagree with the result box.
  PlaceWonGiftAtCard();
  CCLayer* content = GetContentLayer();
  // Pictures from an earlier reveal are found by tag and removed; the list is then cleared because
  // its pointers refer to them.
  for (int i = 0; i < kCardCount; ++i) content->removeChildByTag(kFirstRevealTag + i, true);
  m_vecRevealSprites.clear();
  ShowAllGifts();
  if (!m_strWonIconFile.empty()) {
    const float s = GetUIScale();
    m_pWonIcon = CreateUIPicture("icon", m_strWonIconFile.c_str());
    if (m_pWonIcon != nullptr) {
      ScaleNodeToFit(m_pWonIcon, CCSize(kLotteryCardWide * s, kLotteryCardHigh * s), 0);
      m_pWonIcon->setAnchorPoint(CCPoint(0.5f, 0.5f));
      m_pWonIcon->setPosition(m_aCardPositions[m_nChosenCard - 1]);
      // Lies at the card's own level, beneath the frames, the overlay and the pictures that
      // ShowAllGifts adds.
      content->addChild(m_pWonIcon, kLotteryCardZ);
    }
  }
  // From here on DrawCard refuses each attempt, whether by tap or by key.
  m_bCanDraw = false;
  for (GameUI_customBtn* card : m_apCardButtons) {
    if (card != nullptr) card->SetActive(false);
  }
  ShowCloseButton();
  if (m_pTitleLabel != nullptr) m_pTitleLabel->setVisible(false);
  m_eState = kRevealed;
}

void CGameUI_Scene_BattleReport_Lottery::PlaceWonGiftAtCard() {
  SLotteryGift::PlaceWonGiftAt(&m_vecGifts, m_nChosenCard - 1, m_nWonMerchandise);
}

void CGameUI_Scene_BattleReport_Lottery::ShowAllGifts() {
  CCLayer* content = GetContentLayer();
  // Guards both sides: surplus gifts are dropped, and if there are fewer gifts than cards, the
  // later cards get neither picture nor frame.
  const int shown = std::min(static_cast<int>(m_vecGifts.size()), kCardCount);
  for (int i = 0; i < shown; ++i) {
    SMerchandiseDesc row;
    std::string icon;
    const bool found = FillMerchandiseDesc(RecordTables(), m_vecGifts[static_cast<size_t>(i)].m_nMerchandiseId,
                                           &row) == kTableOk;
    if (found) icon = GetItemIconPicture(row.m_nIconId);
    // An item missing from the table or without an icon gets the placeholder.
    CCSprite* picture = icon.empty() ? CreateUIPicture("frame", kLotteryPlaceholder)
                                     : CreateUIPicture("icon", icon.c_str());
    // A non-empty icon name means the row was found, so its name and quality can be read here.
    // Otherwise the label stays blank.
    if (!icon.empty() && m_vecCardLabels[static_cast<size_t>(i)] != nullptr) {
      CCLabelTTF* label = m_vecCardLabels[static_cast<size_t>(i)];
      label->setString(LotteryGiftName(row).c_str());
      label->setColor(GetItemQualityColor(row.m_nQuality));
    }
    if (picture != nullptr) {
      ScaleNodeToFit(picture, m_CardSize, 0);
      picture->setVisible(true);
      picture->setAnchorPoint(CCPoint(0.5f, 0.5f));
      picture->setPosition(m_aCardPositions[i]);
      // The tag lets OnMsgBoxResult find and remove the picture by card index.
      content->addChild(picture, kLotteryRevealZ, kFirstRevealTag + i);
      m_vecRevealSprites.push_back(picture);
    }
    CCSprite* frame = m_vecCardBackgrounds[static_cast<size_t>(i)];
    if (frame == nullptr) continue;
    const bool chosen = i == m_nChosenCard - 1;
    SwapUIPicture(frame, "frame", chosen ? "GameUI_frame_normal_3.png" : "GameUI_frame_gashapon_MerBackGround.png");
    frame->setVisible(true);
    if (chosen) {
      // The chosen card gets an extra overlay above its frame but below the gift's picture, which
      // keeps the gift visible.
      PlaceUIPicture(content, "frame", "GameUI_frame_pve_Lottery_0.png", m_CardSize, CCPoint(0.5f, 0.5f),
                     m_aCardPositions[i], kLotteryChosenOverlayZ);
    }
  }
}

// Moves the cursor, draws or closes. It returns true for unknown keys as well, so no key is
// reported as unhandled while this screen has the input.
bool CGameUI_Scene_BattleReport_Lottery::OnKeyDown(CUIKeyEvent* event) {
  if (event == nullptr) return true;
  const int code = event->GetKeyCode();
  int row = m_nCursorRow;
  int column = m_nCursorColumn;
  switch (code) {
    case 9000:
      ++column;
      break;
    case 9004:
      --column;
      break;
    case 9002:
      // Rows are counted from the top, so moving up lowers the row number.
      --row;
      break;
    case 9006:
      ++row;
      break;
    case kDrawKey:
      PlayUISound(kLotteryClick);
      // The cursor counts from 0 and cards from 1. DrawCard itself refuses the key when no draw is
      // allowed.
      DrawCard(m_nCursor + 1);
      return true;
    case kConfirmKey:
    case kTriggerKey:
      // Before ShowCloseButton has run, the closing keys are swallowed without a click.
      if (IsControlUsable(m_pCloseButton)) {
        PlayUISound(kLotteryClick);
        OnBtnClose();
      }
      return true;
    default:
      return true;
  }
  PlayUISound(kLotteryClick);
  // The cursor stops at the edges and does not wrap. With three cards per row, moving right from
  // row 0, column 2 gives column 3, which is cut back to 2, so the cursor stays at 3 * 0 + 2 = 2.
  // The limit for rows is the same number, which requires a square grid.
  m_nCursorRow = std::clamp(row, 0, kCardsPerRow - 1);
  m_nCursorColumn = std::clamp(column, 0, kCardsPerRow - 1);
  m_nCursor = kCardsPerRow * m_nCursorRow + m_nCursorColumn;
  UpdateGamepadCursor();
  return true;
}

void CGameUI_Scene_BattleReport_Lottery::UpdateGamepadCursor() {
  if (m_vecSelectionFrames.empty()) return;
  for (CCSprite* frame : m_vecSelectionFrames) frame->setVisible(false);
  for (CCNode* key : m_vecKeyIcons) {
    // Stopping the old pulse first keeps pulses from adding up on an icon that the cursor visits
    // again.
    key->stopAllActions();
    key->setVisible(false);
  }
  // The cursor is checked against each list by itself, since frames or icons that could not be
  // made are missing from them.
  if (m_nCursor < static_cast<int>(m_vecSelectionFrames.size())) {
    m_vecSelectionFrames[static_cast<size_t>(m_nCursor)]->setVisible(true);
  }
  if (m_nCursor < static_cast<int>(m_vecKeyIcons.size())) {
    CCNode* key = m_vecKeyIcons[static_cast<size_t>(m_nCursor)];
    key->setVisible(true);
    if (CCAction* pulse = PulseActionLarge()) key->runAction(pulse);
  }
}

void CGameUI_Scene_BattleReport_Lottery::OnBtnClose(CCObject*, extension::CCControlEvent) {
  // Once: a second tap or key finds it disabled and leaves nothing twice.
  if (m_pCloseButton == nullptr || !m_pCloseButton->isVisible() || !m_pCloseButton->isEnabled()) return;
  // Disabled before the lobby is requested, because the check above relies on it to turn away a
  // repeated call.
  m_pCloseButton->SetEnabled(false);
  ReturnToLobby(m_nMode);
}
