/*
 * Builds the charts' player lists and keeps them in step with the battle. AddChartList makes a
 * picker without cells and ties a CChartPlayerList to it; FillChartPicker gathers the players into
 * that list and sets the cell count, and the target's row builder hands each cell to
 * BuildChartCell. A built row has a CCellContext, held by its cell, through which the card, the
 * labels and later number updates find each other. A picker without its CChartPlayerList is not
 * filled and gets empty rows, so AddChartList has to come first.
 */
#include "screens/report/ChartRows.h"

#include <algorithm>
#include <cstdio>

#include "GameSystem/src/player/SBattleStatistics.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/queries/PlayerQueries.h"
#include "UI/src/widgets/CGameUI_PlayerInfo.h"
#include "cocos2d/core/ccTypes.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/scene/CCLayer.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/room/records/SPlayerRoomAttrib.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/report/CCellContext.h"
#include "screens/report/CChartPlayerList.h"

using cocos2d::ccColor3B;
using cocos2d::CCLabelTTF;
using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

const ccColor3B kChartWhite = {255, 255, 255};
const ccColor3B kChartYellow = {255, 255, 0};
const ccColor3B kChartCoinColour = {95, 200, 0};
constexpr int kChartCardZ = 3;
constexpr int kChartLabelZ = 10;
constexpr int kChartListFont = 0;
constexpr float kChartCardFade = 0.5f;
// The upper number line stands this far above a row's middle, the lower
// one this far under the upper.
constexpr float kChartUpperLine = 18.0f;
constexpr float kChartLineStep = 20.0f;
constexpr float kChartIconSide = 20.0f;
// Between a list and its parent's edges.
constexpr float kChartListMargin = 8.0f;

// The list's own record of its players, which AddChartList gave it: held
// as its user object and named by its user data, so that a frame finds it
// without a type look-up.
void AttachChartList(GameUI_picker* picker) {
  // The user object holds the reference that keeps the list alive as long as the picker; the user
  // data is only a bare pointer to the same object.
  CChartPlayerList* list = CChartPlayerList::create();
  picker->setUserObject(list);
  picker->setUserData(list);
}

CChartPlayerList* ChartListOf(GameUI_picker* picker) {
  void* data = picker->getUserData();
  // Equal addresses mark a picker set up by AttachChartList, and only then is the cast made. The
  // test compares the list's address with that of its CCObject base, so that base must stay at the
  // start of CChartPlayerList.
  return data != nullptr && data == static_cast<void*>(picker->getUserObject()) ? static_cast<CChartPlayerList*>(data)
                                                                                : nullptr;
}

// A number or header label in the list font, its top right corner on `at`.
CCLabelTTF* AddChartLabel(CCNode* parent, const char* text, const CCPoint& at, const ccColor3B& colour, int z) {
  CCLabelTTF* label = CreateUILabel(text, kChartListFont, GetUIFontSize(kChartListFont));
  if (label == nullptr) return nullptr;
  label->setHorizontalAlignment(cocos2d::kCCTextAlignmentRight);
  label->setAnchorPoint(CCPoint(1, 1));
  label->setPosition(at);
  label->setColor(colour);
  parent->addChild(label, z);
  return label;
}

// Where a column's label stands: kills and coins on the upper line, deaths
// and experience on the lower; kills and deaths in the first column.
CCPoint ChartColumnPoint(int column, float upperY, float s) {
  // At scale 1 with upperY 100, kills stand at (250, 100), deaths at (250, 80), coins at (300,
  // 100) and experience at (300, 80). Headers and rows both use these points, which keeps the
  // columns aligned.
  const bool first = column == CCellContext::kKills || column == CCellContext::kDeaths;
  const bool upper = column == CCellContext::kKills || column == CCellContext::kCoins;
  return CCPoint((first ? kChartKillsRight : kChartCoinsRight) * s, upper ? upperY : upperY - kChartLineStep * s);
}

}  // namespace

bool IsChartTeamRules(int rulesType) {
  return rulesType == 10 || rulesType == 11 || (rulesType >= 101 && rulesType <= 108);
}

CActorPlayer* ChartPlayerOf(CLivingObj* object) {
  // The three player types are the player actor and its remote and AI forms.
  return IsPlayerObject(object) ? static_cast<CActorPlayer*>(object) : nullptr;
}

int32_t ChartCoins(const SBattleStatistics& s) {
  return s.m_nRewardCoins + s.m_nCoins + s.m_nCoinSkillBonus + s.m_nCoinSkillValue;
}

int32_t ChartExperience(const SBattleStatistics& s) {
  return s.m_nTimeExp + s.m_nKillExp + s.m_nExpSkillBonus + s.m_nExpBalanceBonus + s.m_nExpAimBonus +
         s.m_nExpSkillValue;
}

void FillChartRoomRecord(const CActorPlayer& player, SPlayerRoomAttrib* record) {
  const SPlayerInfo& info = player.GetPlayerInfo();
  record->SetUid(info.m_uUserId);
  record->SetNickname(info.m_szNickname);
  record->SetUserTitle(info.m_szTitle);
  record->SetAvatarUrl(info.m_szAvatarUrl);
  record->m_nLevel = info.m_nLevel;
  record->SetTeamColor(info.m_nTeam, false);
}

GameUI_picker* AddChartList(CCNode* parent, const CCPoint& origin, const CCSize& area, const char* background,
                            cocos2d::CCObject* target, SEL_PickerCellBuilder builder) {
  if (parent == nullptr) return nullptr;
  const float s = GetUIScale();
  if (background != nullptr) PlaceUIPicture(parent, "bg", background, area, CCPoint(0, 0), origin, 1);
  const float top = origin.y + area.height;
  const float upper = top - 2 * s;
  const char* const headers[2] = {"GAME_UI_REPORT_LAB_KILL", "GAME_UI_REPORT_LAB_DEATH"};
  for (int i = 0; i < 2; ++i) {
    // The point's x counts from the row's left edge and still needs origin.x; its y is already in
    // the parent's coordinates, because `upper` was.
    const CCPoint at = ChartColumnPoint(i == 0 ? CCellContext::kKills : CCellContext::kDeaths, upper, s);
    AddChartLabel(parent, GetUITextByKey(headers[i]).c_str(), CCPoint(origin.x + at.x, at.y), kChartWhite,
                  kChartLabelZ);
  }
  const char* const icons[2] = {"GameUI_icon_coin.png", "GameUI_icon_exp.png"};
  for (int i = 0; i < 2; ++i) {
    const CCPoint at = ChartColumnPoint(i == 0 ? CCellContext::kCoins : CCellContext::kExperience, upper, s);
    PlaceUIPicture(parent, "icon", icons[i], CCSize(kChartIconSide * s, kChartIconSide * s), CCPoint(1, 1),
                   CCPoint(origin.x + at.x, at.y), kChartLabelZ);
  }
  // An odd number of whole rows: the list's middle row is a row of its own.
  const float row = kChartRowHeight * s;
  // At scale 1 an area 400 high leaves 356 under the headers: 6 whole rows, lowered to 5, so the
  // list is 280 high. An area too low for one row still gets one, which then reaches below the
  // area.
  int rows = static_cast<int>((area.height - kChartHeaderHeight * s) / row);
  if (rows > 1 && rows % 2 == 0) --rows;
  if (rows < 1) rows = 1;
  const CCSize list(area.width, rows * row);
  cocos2d::CCLayer* holder = cocos2d::CCLayer::create();
  // From here on a null result still leaves the background and the headers in the parent.
  if (holder == nullptr) return nullptr;
  holder->setContentSize(list);
  // The list hangs directly under the headers; height that fills no row stays free at the bottom,
  // 76 in the example above.
  holder->setPosition(CCPoint(origin.x, top - kChartHeaderHeight * s - list.height));
  parent->addChild(holder, 1);
  GameUI_picker::SCallbacks callbacks;
  callbacks.target = target;
  callbacks.builder = builder;
  // A hair over the rows' height so that they all count as fitting.
  GameUI_picker* picker =
      GameUI_picker::create(false, CCSize(list.width, list.height + 0.5f), CCSize(list.width, row),
                            cocos2d::extension::kCCScrollViewDirectionVertical, 0, 0, 1, true, 0, callbacks);
  if (picker == nullptr) return nullptr;
  picker->setPosition(CCPoint(0, 0));
  holder->addChild(picker, 5);
  picker->setTouchEnabled(false);
  // FillChartPicker and BuildChartCell reach the players only through this list.
  AttachChartList(picker);
  return picker;
}

void AddChartTeamLists(CCNode* parent, cocos2d::CCObject* target, SEL_PickerCellBuilder builder, GameUI_picker** blue,
                       GameUI_picker** red) {
  const float s = GetUIScale();
  // The parent must not be null: its size is read before AddChartList makes its own null check.
  const CCSize size = parent->getContentSize();
  const float margin = kChartListMargin * s;
  const float width = std::min(kChartRowWidth * s, size.width / 2 - margin);
  // The free width is split evenly left of, between and right of the lists. At scale 1 a parent
  // 800 wide gives two lists of 340 with gaps of 40, at x 40 and 420; one 600 wide narrows them to
  // 292.
  const float gap = (size.width - 2 * width) / 3;
  const CCSize panel(width, size.height - 2 * margin);
  *blue = AddChartList(parent, CCPoint(gap, margin), panel, "GameUI_bg_TeamBlue.png", target, builder);
  *red = AddChartList(parent, CCPoint(2 * gap + width, margin), panel, "GameUI_bg_TeamRed.png", target, builder);
}

GameUI_picker* AddChartSingleList(CCNode* parent, cocos2d::CCObject* target, SEL_PickerCellBuilder builder) {
  const float s = GetUIScale();
  const CCSize size = parent->getContentSize();
  const float margin = kChartListMargin * s;
  // At scale 1 a parent 800 wide gives a list 340 wide at x 230; below 356 the list narrows to
  // keep both margins.
  const float width = std::min(kChartRowWidth * s, size.width - 2 * margin);
  return AddChartList(parent, CCPoint((size.width - width) / 2, margin), CCSize(width, size.height - 2 * margin),
                      nullptr, target, builder);
}

void FillChartPicker(GameUI_picker* picker, int team) {
  // Main thread only: one frame's gathering, its storage kept.
  static std::vector<CLivingObj*> s_BattlePlayers;
  GetAllPlayers(&s_BattlePlayers);
  FillChartPicker(picker, team, s_BattlePlayers);
}

void FillChartPicker(GameUI_picker* picker, int team, const std::vector<CLivingObj*>& battlePlayers) {
  CChartPlayerList* list = picker != nullptr ? ChartListOf(picker) : nullptr;
  if (list == nullptr) return;
  // While the players stay the same the cells are left standing, with their cards, and only the
  // numbers are refreshed below.
  if (list->Gather(team, battlePlayers)) {
    // Has to come before SetCellCount: cells built for the new count ask this same list for their
    // players.
    list->KeepGathered();
    const int count = static_cast<int>(list->GetCount());
    picker->SetCellCount(count);
    // Of 5 players this is index 2, the middle one; of 4 it is also 2, the first of the lower
    // half.
    picker->ScrollToIndex(count / 2, false);
  }
  // Off in every case; switched only when something switched it on.
  cocos2d::extension::CCTableView* table = picker->GetTableView();
  if (table == nullptr || table->isTouchEnabled()) picker->setTouchEnabled(false);
  // Runs after a rebuild too. It works on the row records that BuildChartCell registered with
  // SetRowRecord.
  list->ShowRowNumbers();
}

void FillChartCell(CCNode* cellLayer, CActorPlayer* player) {
  if (cellLayer == nullptr || player == nullptr) return;
  // BuildChartCell leaves a null user object on a row without a player, so such a cell ends here.
  auto* context = dynamic_cast<CCellContext*>(cellLayer->getUserObject());
  if (context == nullptr) return;
  SPlayerRoomAttrib record;
  FillChartRoomRecord(*player, &record);
  if (context->GetCard() != nullptr) context->GetCard()->SetPlayerInfo(&record, 0, nullptr);
  const SBattleStatistics& statistics = player->GetStatistics();
  context->ShowNumbers(statistics.m_nKills, statistics.m_nDeaths, ChartCoins(statistics), ChartExperience(statistics));
}

void BuildChartCell(GameUI_picker* picker, CCNode* cell, int index, cocos2d::CCObject* owner,
                    cocos2d::extension::SEL_CCControlHandler tap) {
  if (picker == nullptr || cell == nullptr) return;
  CChartPlayerList* list = ChartListOf(picker);
  CActorPlayer* player = list != nullptr ? list->GetPlayer(index) : nullptr;
  // A reused cell starts empty, so a row without a player stays empty.
  cell->removeAllChildrenWithCleanup(true);
  // Cleared after the children, because the old card carries its context as a plain number that
  // holds no reference.
  cell->setUserObject(nullptr);
  if (player == nullptr) return;
  CCellContext* context = CCellContext::create();
  // The cell's user object owns the context; the list's row record and the card's number lead to
  // this same object.
  cell->setUserObject(context);
  list->SetRowRecord(index, context);
  const CCSize size = picker->GetFittedCellSize();
  // Owner and handler are both needed; with either one missing the card is made without a tap
  // target.
  const bool tappable = owner != nullptr && tap != nullptr;
  // The context's address goes through the card as an integer, and OpenTappedChartCard reads it
  // back from the tapped button's user data.
  CGameUI_PlayerInfo* card = CGameUI_PlayerInfo::create(size, tappable ? owner : nullptr, tappable ? tap : nullptr,
                                                        nullptr, nullptr, nullptr, 1, kChartWhite, tappable, -1.0f,
                                                        reinterpret_cast<intptr_t>(context), kChartYellow, false, 0);
  card->setPosition(CCPoint(0, 0));
  cell->addChild(card, kChartCardZ);
  context->SetCard(card);
  const float s = GetUIScale();
  // In a row 56 high at scale 1 the upper line is at 28 + 18 = 46 and the lower at 26; these are
  // the labels' top edges.
  const float upper = size.height / 2 + kChartUpperLine * s;
  for (int column = 0; column < CCellContext::kColumns; ++column) {
    const ccColor3B& colour = column == CCellContext::kCoins ? kChartCoinColour : kChartWhite;
    context->m_apLabels[column] = AddChartLabel(card, " ", ChartColumnPoint(column, upper, s), colour, kChartLabelZ);
  }
  // Comes last, since it finds the card and the labels through the context; until then the labels
  // are blank.
  FillChartCell(cell, player);
}

void OpenTappedChartCard(cocos2d::CCObject* tappedButton) {
  auto* button = dynamic_cast<CCNode*>(tappedButton);
  // The user data is cast unchecked, so this handler belongs only on buttons whose user data is a
  // CCellContext or null.
  auto* context = button != nullptr ? static_cast<CCellContext*>(button->getUserData()) : nullptr;
  if (context == nullptr || context->GetCard() == nullptr) return;
  const int64_t uid = context->GetCard()->GetUserId();
  const SWebSavePlayerData* mine = GLI_GetPlayerSave();
  // Without a save of my own there is nothing to compare with, and my card opens the dialog like
  // any other.
  if (mine != nullptr && mine->m_Role.m_nUid == uid) return;
  SScreenArgs args;
  args.id = uid;
  PushScreen(kScreenUserInfo, args, kChartCardFade);
}
