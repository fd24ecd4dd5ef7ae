/*
 * Shows the top of the arena hero ranking as a table of cards, with the player's own place beneath
 * it. init builds the fixed parts; once the transition has ended the dialog either redraws from
 * the shared request or sends it, and the reply leads to Refresh, which copies the heroes under
 * the request's lock and reloads the table. Card buttons and cell touches both end in PushCard.
 * The observer is added with each request and removed on exit, so a covered dialog hears no
 * replies.
 */
#include "screens/social/ranking/CGameUI_Dialog_ArenaHeroRank.h"

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/records/save/SWebSaveStatInfo.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "UI/src/widgets/CGameUI_PlayerInfo.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/arena/CGameHttp_HeroRankTopN.h"
#include "net/requests/arena/CGameHttp_LobbyArena.h"
#include "net/wire/ApiNames.h"
#include "screens/framework/base/DialogScene.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/social/ranking/HeroRankRules.h"

using namespace cocos2d;
using cocos2d::extension::CCNotificationCenter;
using cocos2d::extension::CCTableView;
using cocos2d::extension::CCTableViewCell;

namespace {

constexpr float kHeroRankFade = 0.5f;
// A cell is 10 units higher than its card, and the card sits at the cell's bottom, so the
// difference is the gap between two rows.
constexpr float kHeroRankCellHeight = 66;
constexpr float kHeroRankCardHeight = 56;
constexpr float kHeroRankTableX = 80;
constexpr int kHeroRankSmallFont = 0;
constexpr int kHeroRankHeaderFont = 2;
constexpr int kHeroRankPlaceFont = 3;
constexpr int kHeroRankNumberZ = 10;
constexpr int kHeroRankTrendZ = 15;
const ccColor3B kHeroRankWhite = {255, 255, 255};
const ccColor3B kHeroRankYellow = {255, 255, 0};
const ccColor3B kHeroRankWinColour = {0, 255, 0};
const ccColor3B kHeroRankLossColour = {255, 0, 0};

CCLabelTTF* AddHeroRankLabel(CCNode* parent, const std::string& text, int font, CCTextAlignment align,
                             const CCPoint& anchor, const CCPoint& at, int z) {
  CCLabelTTF* label = AddUILabel(parent, text, at, anchor, z, font);
  if (label != nullptr) label->setHorizontalAlignment(align);
  return label;
}

}  // namespace

CCScene* CGameUI_Dialog_ArenaHeroRank::scene() { return SceneWithNewDialog<CGameUI_Dialog_ArenaHeroRank>(); }

CGameUI_Dialog_ArenaHeroRank::~CGameUI_Dialog_ArenaHeroRank() {
  // The centre does not retain its observers: a registration left behind would call into a
  // destroyed dialog.
  CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, kTopEvent);
}

bool CGameUI_Dialog_ArenaHeroRank::init() {
  if (!CGameUI_Dialog_normalDialog::init()) return false;
  if (auto* ornament = dynamic_cast<CCSprite*>(m_pTitleOrnament)) {
    SwapUIPicture(ornament, "frame", "GameUI_frame_dialogTitle_0.png");
  }
  if (m_pTitleLabel != nullptr) m_pTitleLabel->setString(GetUITextByKey("GAME_UI_LOBBY_ARENA_BTN_HREORANK").c_str());
  CCLayer* content = GetContentLayer();
  // BuildHeaders and BuildOwnLine fetch this layer again without a test of their own, so init has
  // to stop here when there is none.
  if (content == nullptr) return false;
  const float s = GetUIScale();
  const CCSize area = content->getContentSize();
  // At scale 1 and a content height of 500 the headers hang from 415. The table is then 415 - 60 =
  // 355 high and starts at 40, so it ends at 395 and leaves 20 units for the header texts.
  const float headerY = area.height - (50 + 35) * s;
  const float tableWidth = area.width - 2 * kHeroRankTableX * s;
  BuildHeaders(s, headerY, tableWidth);
  m_pTable = CCTableView::create(this, CCSize(tableWidth, headerY - 60 * s));
  if (m_pTable == nullptr) return false;
  m_pTable->setDirection(extension::kCCScrollViewDirectionVertical);
  m_pTable->setVerticalFillOrder(extension::kCCTableViewFillTopDown);
  m_pTable->setDelegate(this);
  // A layer ignores its anchor point by default. With that switched off, the (0, 0) anchor below
  // places the table by its lower left corner.
  m_pTable->ignoreAnchorPointForPosition(false);
  m_pTable->setAnchorPoint(CCPoint(0, 0));
  m_pTable->setPosition(CCPoint(kHeroRankTableX * s, 40 * s));
  content->addChild(m_pTable, 5);
  BuildOwnLine(s);
  return true;
}

// The offsets match those in FillCell: the outer two headers are centred 35 units from the table's
// edges, above the place number and the trend picture, and the third starts at 410, just left of
// the win and loss counts at 420. Move a header and its column together.
void CGameUI_Dialog_ArenaHeroRank::BuildHeaders(float s, float headerY, float tableWidth) {
  CCLayer* content = GetContentLayer();
  const float x = kHeroRankTableX * s;
  const struct {
    const char* key;
    float at;
    bool centred;
  } headers[] = {{"GAME_DLG_HERORANK_COL_1", x + 35 * s, true},
                 {"GAME_DLG_HERORANK_COL_2", x + 150 * s, false},
                 {"GAME_DLG_HERORANK_COL_3", x + (150 + 260) * s, false},
                 {"GAME_DLG_HERORANK_COL_4", x + tableWidth - 35 * s, true}};
  for (const auto& header : headers) {
    AddHeroRankLabel(content, GetUITextByKey(header.key), kHeroRankHeaderFont,
                     header.centred ? kCCTextAlignmentCenter : kCCTextAlignmentLeft,
                     CCPoint(header.centred ? 0.5f : 0.0f, 1), CCPoint(header.at, headerY), 3);
  }
}

// Takes the rank from the shared lobby request, not from the top list. It runs once, from init, so
// a later reply to the top request leaves this line as it is.
void CGameUI_Dialog_ArenaHeroRank::BuildOwnLine(float s) {
  const int32_t rank = CGameHttp_LobbyArena::GetSharedInstance()->m_nHeroRank;
  std::string text;
  // Places count from 1. A lower value means no place, and the line then carries no wins or losses
  // either.
  if (rank < 1) {
    text = GetUITextByKey("GAME_DLG_HERORANK_LAB_MYRANK_NONE");
  } else {
    // Summed in 64 bits: two counts from the server may pass 32.
    long long wins = 0;
    long long losses = 0;
    // Without a record the line still appears, with 0 wins and 0 losses.
    if (const SWebSaveStatInfo* stats = GLI_GetPlayerTotalInfo()) {
      const SFightStat& attack = stats->m_aBlocks[SWebSaveStatInfo::kArenaAttack];
      const SFightStat& defence = stats->m_aBlocks[SWebSaveStatInfo::kArenaDefence];
      // The cast must stand on an operand, not around the sum: 2,000,000,000 + 2,000,000,000 would
      // overflow an int32 before a later cast could widen it.
      wins = static_cast<long long>(attack.m_nWins) + defence.m_nWins;
      losses = static_cast<long long>(attack.m_nLosses) + defence.m_nLosses;
    }
    text = FormatUIText("GAME_DLG_HERORANK_LAB_MYRANK", {rank, wins, losses});
  }
  CCLayer* content = GetContentLayer();
  m_pOwnLine = AddHeroRankLabel(content, text, kHeroRankSmallFont, kCCTextAlignmentCenter, CCPoint(0.5f, 0),
                                CCPoint(content->getContentSize().width / 2, 10 * s), 1);
  if (m_pOwnLine != nullptr) m_pOwnLine->setColor(kHeroRankYellow);
}

void CGameUI_Dialog_ArenaHeroRank::onEnterTransitionDidFinish() {
  CGameUI_Dialog_normalDialog::onEnterTransitionDidFinish();
  // The list is empty on a first visit. A short one, say three heroes, is asked for again instead
  // of being redrawn.
  if (m_vecHeroes.size() == static_cast<size_t>(kHeroCount)) {
    // Back from a card: the list is the one shown before.
    Refresh();
    return;
  }
  RequestTop();
}

void CGameUI_Dialog_ArenaHeroRank::onExit() {
  // Replies while a card covers the dialog are not ours to see.
  CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, kTopEvent);
  CGameUI_Dialog_normalDialog::onExit();
}

// The event name, the observer and the hero count are all in place before Send, so a reply cannot
// come before the dialog listens for it.
void CGameUI_Dialog_ArenaHeroRank::RequestTop() {
  CGameHttp_HeroRankTopN* top = CGameHttp_HeroRankTopN::GetSharedInstance();
  ShowHttpWaiting(1);
  top->SetSuccessNotification(kTopEvent);
  CCNotificationCenter::sharedNotificationCenter()->addObserver(
      this, callfuncO_selector(CGameUI_Dialog_ArenaHeroRank::OnTopReply), kTopEvent, nullptr);
  top->SetHeroCount(kHeroCount);
  // The waiting box stays up on this path as well; OnTopReply takes it down when the earlier send
  // is answered.
  if (!top->Send()) {
    // The last send is still out; its reply brings the list.
    GameLog("Warning: CGameUI_Dialog_ArenaHeroRank::RequestTop(), arena/hero_rank still in flight");
  }
}

// An error code is only logged. Refresh runs either way and shows whatever heroes the request
// holds at that moment.
void CGameUI_Dialog_ArenaHeroRank::OnTopReply(CCObject*) {
  ShowHttpWaiting(0);
  const int32_t code = CGameHttp_HeroRankTopN::GetSharedInstance()->GetCode();
  if (code != ApiNames::kCodeOk) {
    GameLog("Warning: CGameUI_Dialog_ArenaHeroRank::OnTopReply() code=%d, msg='%s'", code,
            CGameHttp_HeroRankTopN::GetSharedInstance()->GetMsg().c_str());
  }
  Refresh();
}

void CGameUI_Dialog_ArenaHeroRank::Refresh() {
  const CGameHttp_HeroRankTopN* top = CGameHttp_HeroRankTopN::GetSharedInstance();
  top->Lock();
  // The copy lets the table draw its cells later from m_vecHeroes without holding the lock.
  m_vecHeroes = top->GetHeroes();
  top->Unlock();
  if (m_pTable != nullptr) m_pTable->reloadData();
}

CCSize CGameUI_Dialog_ArenaHeroRank::cellSizeForTable(CCTableView* table) {
  return CCSize(table != nullptr ? table->getViewSize().width : 0, kHeroRankCellHeight * GetUIScale());
}

// The count is fixed, also before the first reply; tableCellAtIndex leaves the cells beyond the
// list empty.
unsigned int CGameUI_Dialog_ArenaHeroRank::numberOfCellsInTableView(CCTableView*) { return kHeroCount; }

CCTableViewCell* CGameUI_Dialog_ArenaHeroRank::tableCellAtIndex(CCTableView* table, unsigned int idx) {
  CCTableViewCell* cell = table != nullptr ? table->dequeueCell() : nullptr;
  if (cell == nullptr) {
    cell = new CCTableViewCell();
    // The reference from new is given up here, so the cell lives on only through the table that
    // retains it.
    cell->autorelease();
  }
  // A recycled cell still carries the children of the row it showed before; without this the new
  // card would be stacked on the old one.
  cell->removeAllChildrenWithCleanup(true);
  if (idx < m_vecHeroes.size()) FillCell(cell, m_vecHeroes[idx], idx);
  return cell;
}

// Builds one row from texts that MakeHeroRankCellTexts has prepared. The card goes in at z 1, with
// the numbers and the trend picture above it at 10 and 15, so the card cannot cover them.
void CGameUI_Dialog_ArenaHeroRank::FillCell(CCTableViewCell* cell, const SArenaPlayerInfo& hero, unsigned int index) {
  const float s = GetUIScale();
  const float w = m_pTable != nullptr ? m_pTable->getViewSize().width : 0;
  const float h = kHeroRankCellHeight * s;
  const std::string winFormat = GetUITextByKey("GAME_DLG_HERORANK_FMT_WIN");
  const std::string lossFormat = GetUITextByKey("GAME_DLG_HERORANK_FMT_LOST");
  const SHeroRankCellTexts texts = MakeHeroRankCellTexts(hero, winFormat.c_str(), lossFormat.c_str());
  // The card carries the hero's index: the list is refilled by every reply.
  CGameUI_PlayerInfo* card = CGameUI_PlayerInfo::create(
      CCSize(w, kHeroRankCardHeight * s), this, cccontrol_selector(CGameUI_Dialog_ArenaHeroRank::OnCardButton),
      texts.portraitUrl.c_str(), texts.nickname.c_str(), texts.clanName.c_str(), texts.rankLevel, kHeroRankWhite,
      true, -1, static_cast<intptr_t>(index), kHeroRankYellow, false, 0);
  card->setAnchorPoint(CCPoint(0, 0));
  card->setPosition(CCPoint(0, 0));
  cell->addChild(card, 1);
  AddHeroRankLabel(cell, texts.place, kHeroRankPlaceFont, kCCTextAlignmentCenter, CCPoint(0.5f, 0.5f),
                   CCPoint(35 * s, h / 2), kHeroRankNumberZ);
  // Both counts share the same left edge and differ in height: at scale 1 the wins stand at 0.55 *
  // 66 = 36.3 and the losses at 0.25 * 66 = 16.5.
  if (CCLabelTTF* wins = AddHeroRankLabel(cell, texts.wins, kHeroRankSmallFont, kCCTextAlignmentLeft, CCPoint(0, 0),
                                          CCPoint(420 * s, 0.55f * h), kHeroRankNumberZ)) {
    wins->setColor(kHeroRankWinColour);
  }
  if (CCLabelTTF* losses = AddHeroRankLabel(cell, texts.losses, kHeroRankSmallFont, kCCTextAlignmentLeft,
                                            CCPoint(0, 0), CCPoint(420 * s, 0.25f * h), kHeroRankNumberZ)) {
    losses->setColor(kHeroRankLossColour);
  }
  PlaceUIPicture(cell, "icon", texts.trendPicture, CCSize(25 * s, 25 * s), CCPoint(0.5f, 0.5f),
                 CCPoint(w - 35 * s, h / 2), kHeroRankTrendZ);
}

// Opens the card of the hero whose index the button carries as its user data. Without my own
// player data there is no uid to compare with, so the tap does nothing.
void CGameUI_Dialog_ArenaHeroRank::OnCardButton(CCObject* sender, unsigned int) {
  auto* button = dynamic_cast<CCNode*>(sender);
  const CWebSaveSystem* store = GetWebSaveSystem();
  const SWebSavePlayerData* mine = store != nullptr ? store->GetMyOnlinePlayerDataPtr() : nullptr;
  if (button == nullptr || mine == nullptr) return;
  const intptr_t index = reinterpret_cast<intptr_t>(button->getUserData());
  // The index was stored when the card was drawn, so it is checked against the list as it stands
  // now.
  if (index < 0 || index >= static_cast<intptr_t>(m_vecHeroes.size())) return;
  const SArenaPlayerInfo& hero = m_vecHeroes[static_cast<size_t>(index)];
  const CGameHttp_LobbyArena* lobby = CGameHttp_LobbyArena::GetSharedInstance();
  // The answer changes only the card's mode; the price is handed over in both modes.
  const bool challenge = CanChallengeHero(mine->m_Role.m_nUid, lobby->m_nHeroRank, hero.uid, hero.hero_rank);
  PushCard(hero.uid, challenge ? kCardChallenge : kCardPlain, HeroChallengePrice(lobby->m_nRemainNoc, lobby->m_nCurPrice));
}

// A touch on the cell outside the card's button opens the plain card with price 0, whatever the
// places are.
void CGameUI_Dialog_ArenaHeroRank::tableCellTouched(CCTableView*, CCTableViewCell* cell) {
  if (cell == nullptr) return;
  const CGameHttp_HeroRankTopN* top = CGameHttp_HeroRankTopN::GetSharedInstance();
  int64_t uid = 0;
  top->Lock();
  // A cell without a hero has an index past the list, and touching it opens nothing.
  const bool listed = cell->getIdx() < top->GetHeroes().size();
  if (listed) uid = top->GetHeroes()[cell->getIdx()].uid;
  // The uid is copied out first, so the lock is already released when the next screen is pushed.
  top->Unlock();
  if (listed) PushCard(uid, kCardPlain, 0);
}

void CGameUI_Dialog_ArenaHeroRank::PushCard(int64_t uid, int32_t mode, int32_t price) {
  SScreenArgs args;
  args.id = uid;
  args.values[0] = mode;
  args.values[1] = price;
  PushScreen(kScreenUserInfo, args, kHeroRankFade);
}
