/*
 * Shows the podium after a battle: up to three players in order of their placing, each with a
 * place number, a player card and the coins earned. CollectPlayersByPlace supplies the order,
 * BuildChart sets out the cells and AddPodiumCell fills each one. A multiplayer versus battle also
 * gets the result as a title at the side. Continue, by tap or by key, goes to OnBtnNext, which
 * hands the mode, result and dead flag on to the chart screen that replaces this one.
 */
#include "screens/report/CGameUI_Scene_BattleReport_Winner.h"

#include <map>
#include <string>

#include "GameSystem/src/player/SBattleStatistics.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/queries/PlayerQueries.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "UI/src/widgets/CGameUI_PlayerInfo.h"
#include "cocos2d/core/ccTypes.h"
#include "cocos2d/scene/CCLayer.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/room/records/SPlayerRoomAttrib.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/report/ChartRows.h"

using namespace cocos2d;

namespace {

const ccColor3B kWinnerRed = {240, 0, 0};
const ccColor3B kWinnerBlue = {0, 165, 240};
const ccColor3B kWinnerNoTeam = {210, 210, 210};
const ccColor3B kWinnerCoinColour = {95, 200, 0};
const ccColor3B kWinnerWhite = {255, 255, 255};
constexpr int kWinnerPlaceFont = 3;
// A podium cell's size and the steps of the second and third place.
constexpr float kWinnerCellWidth = 220.0f;
constexpr float kWinnerCellHeight = 150.0f;
// With cells 220 wide, a step of 230 leaves 10 units between neighbours.
constexpr float kWinnerSideStep = 230.0f;
constexpr float kWinnerDrop = 40.0f;

// Any team other than red or blue gets the neutral grey.
const ccColor3B& WinnerTeamColour(int team) {
  if (team == kCampRed) return kWinnerRed;
  if (team == kCampBlue) return kWinnerBlue;
  return kWinnerNoTeam;
}

}  // namespace

// The map sorts by placing, so placings 3, 1, 2 come out as 1, 2, 3. It holds one entry per
// placing: of two players with the same one, the later in the list replaces the earlier. Objects
// that are not players are skipped.
void CollectPlayersByPlace(std::vector<CLivingObj*>* out) {
  out->clear();
  std::vector<CLivingObj*> all;
  GetAllPlayers(&all);
  std::map<int32_t, CLivingObj*> byPlace;
  for (CLivingObj* object : all) {
    const CActorPlayer* player = ChartPlayerOf(object);
    if (player != nullptr) byPlace[player->GetStatistics().m_nPlacing] = object;
  }
  for (const auto& entry : byPlace) out->push_back(entry.second);
}

CCScene* CGameUI_Scene_BattleReport_Winner::scene(int mode, int result, bool dead) {
  return SceneOf(create(), mode, result, dead);
}

CGameUI_Scene_BattleReport_Winner* CGameUI_Scene_BattleReport_Winner::create() {
  return InitScreen(new CGameUI_Scene_BattleReport_Winner(), kNodeTag);
}

// The battle's own coins plus the reward and both bonuses, the same four parts that the report's
// transfer adds up: 100, 20, 10 and 5 give 135.
int32_t CGameUI_Scene_BattleReport_Winner::PodiumCoins(const SBattleStatistics& s) {
  return s.m_nCoins + s.m_nRewardCoins + s.m_nCoinSkillBonus + s.m_nCoinTeamBonus;
}

// The cell pointers are cleared first, so with fewer than three players the remaining places stay
// null and GetPodiumCell returns null for them.
void CGameUI_Scene_BattleReport_Winner::BuildChart() {
  for (CCNode*& cell : m_apPodium) cell = nullptr;
  m_pResultLabel = nullptr;
  AddTitle(GetUITextByKey("GAME_UI_MP_REPORT_TAB_WINER"));
  const float s = GetUIScale();
  const CCSize area = GetListArea()->getContentSize();
  // The winner stands in the middle, the second to the left and 40 units lower, the third to the
  // right and 80 units lower.
  const CCPoint places[kPodiumPlaces] = {
      CCPoint(area.width / 2, area.height * 0.55f),
      CCPoint(area.width / 2 - kWinnerSideStep * s, area.height * 0.55f - kWinnerDrop * s),
      CCPoint(area.width / 2 + kWinnerSideStep * s, area.height * 0.55f - 2 * kWinnerDrop * s),
  };
  std::vector<CLivingObj*> players;
  CollectPlayersByPlace(&players);
  // The place shown is the position in the sorted list, not the stored placing: if the lowest
  // placings were 2 and 5, those players would stand on places 1 and 2.
  for (size_t i = 0; i < players.size() && i < static_cast<size_t>(kPodiumPlaces); ++i) {
    CActorPlayer* player = ChartPlayerOf(players[i]);
    if (player != nullptr) m_apPodium[i] = AddPodiumCell(static_cast<int>(i), player, places[i]);
  }
  // The share button is left out: the build's social-network switch is off.
  if (GetMode() == CGameSystem::kModeMultiPlayerVS) {
    CCLayer* side = GetSideArea();
    const CCSize size = side->getContentSize();
    m_pResultLabel = CreateUILabel(ResultTitle(GetResult()).c_str(), kWinnerPlaceFont, GetUIFontSize(kWinnerPlaceFont));
    if (m_pResultLabel != nullptr) {
      m_pResultLabel->setAnchorPoint(CCPoint(0.5f, 0.5f));
      m_pResultLabel->setPosition(CCPoint(size.width / 2, size.height / 2));
      side->addChild(m_pResultLabel, 1);
    }
  }
  m_pContinueButton =
      AddConfirmButton("GAME_UI_LOADING_CONTINUE", cccontrol_selector(CGameUI_Scene_BattleReport_Winner::OnBtnNext));
}

// Place counts from 0 and the digit shown is one more. The cell is added to the list area before
// it is filled, so the area holds it and the caller gets a plain pointer; null means the layer
// could not be made.
CCNode* CGameUI_Scene_BattleReport_Winner::AddPodiumCell(int place, CActorPlayer* player, const CCPoint& at) {
  const float s = GetUIScale();
  const CCSize size(kWinnerCellWidth * s, kWinnerCellHeight * s);
  CCLayer* cell = CCLayer::create();
  if (cell == nullptr) return nullptr;
  cell->setContentSize(size);
  // A cocos2d layer ignores its anchor when placed unless told otherwise; without this line the
  // position would be its lower left corner and not its centre.
  cell->ignoreAnchorPointForPosition(false);
  cell->setAnchorPoint(CCPoint(0.5f, 0.5f));
  cell->setPosition(at);
  GetListArea()->addChild(cell, 2);
  const std::string digit = std::to_string(place + 1);
  if (CCLabelTTF* label = CreateUILabel(digit.c_str(), kWinnerPlaceFont, GetUIFontSize(kWinnerPlaceFont) * 1.5f)) {
    label->setColor(kWinnerWhite);
    label->setAnchorPoint(CCPoint(0.5f, 1));
    label->setPosition(CCPoint(size.width / 2, size.height));
    cell->addChild(label, 1);
  }
  const CCSize cardSize(size.width, kChartRowHeight * s);
  CGameUI_PlayerInfo* card = CGameUI_PlayerInfo::create(cardSize, nullptr, nullptr, nullptr, nullptr, nullptr, 1,
                                                        kWinnerWhite, false, -1.0f, 0, kWinnerWhite, false, 0);
  card->setPosition(CCPoint(0, size.height / 2 - cardSize.height / 2));
  cell->addChild(card, 1);
  SPlayerRoomAttrib record;
  FillChartRoomRecord(*player, &record);
  card->SetPlayerInfo(&record, 0, &WinnerTeamColour(player->GetTeam()));
  const float iconSide = 22 * s;
  // The picture ends 4 units left of the middle and the number starts 4 units right of it, so the
  // pair stays centred about the gap. The side length also serves as the height above the cell's
  // bottom edge.
  PlaceUIPicture(cell, "icon", "GameUI_icon_coin.png", CCSize(iconSide, iconSide), CCPoint(1, 0.5f),
                 CCPoint(size.width / 2 - 4 * s, iconSide), 1);
  const std::string coins = std::to_string(PodiumCoins(player->GetStatistics()));
  if (CCLabelTTF* label = CreateUILabel(coins.c_str(), 0, GetUIFontSize(0))) {
    label->setColor(kWinnerCoinColour);
    label->setAnchorPoint(CCPoint(0, 0.5f));
    label->setPosition(CCPoint(size.width / 2 + 4 * s, iconSide));
    cell->addChild(label, 1);
  }
  return cell;
}

CCNode* CGameUI_Scene_BattleReport_Winner::GetPodiumCell(int place) const {
  return place >= 0 && place < kPodiumPlaces ? m_apPodium[place] : nullptr;
}

// The share key is left unhandled; any other key acts as Continue, and the result tells whether
// the button could be pressed.
bool CGameUI_Scene_BattleReport_Winner::OnKeyDown(CUIKeyEvent* event) {
  if (event->GetKeyCode() == kShareKey) return false;
  return PressIfUsable(m_pContinueButton);
}

void CGameUI_Scene_BattleReport_Winner::OnBtnNext(CCObject*, extension::CCControlEvent) {
  // Disabled before the screen change, so a second press during the fade does not start another
  // one.
  if (m_pContinueButton != nullptr && m_pContinueButton->isVisible()) m_pContinueButton->SetEnabled(false);
  SScreenArgs args;
  // The next screen reads these by position, so the order of mode, result and dead flag has to
  // stay.
  args.values[0] = GetMode();
  args.values[1] = GetResult();
  args.values[2] = IsDead() ? 1 : 0;
  ReplaceScreen(kScreenBattleReportChartVS, args, kSceneFade);
}
