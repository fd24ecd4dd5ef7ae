/*
 * Sets up the versus room on top of the shared room base, with two team panels and a plain frame
 * over the same area. All of these are created once in init, and RefreshTeamLayout then chooses
 * between them from the competition mode in g_RoomInfo, so a mode change needs no rebuilding.
 * ShowPlayers refills the cells of both teams from the room view, and the team buttons and the key
 * send change requests through the room functions.
 */
#include "screens/rooms/CGameUI_Scene_Room_VS.h"

#include "cocos2d/scene/CCLayer.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "net/room/functions/RoomFunctions.h"
#include "net/room/functions/SRoomView.h"
#include "net/room/records/RoomValueSets.h"
#include "net/room/records/SRoomInfo.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/rooms/GameUI_roomPlayerCell.h"

using namespace cocos2d;

namespace {

constexpr int kVersusKeyX = 9020;

// Visibility and the enabled state are switched together, so that a hidden control is not left
// enabled. Null is accepted because a button may have failed to build.
void ShowControl(extension::CCControl* control, bool on) {
  if (control == nullptr) return;
  control->setVisible(on);
  control->setEnabled(on);
}

}  // namespace

CCScene* CGameUI_Scene_Room_VS::scene() {
  CCScene* scene = CCScene::create();
  if (scene == nullptr) return nullptr;
  if (CGameUI_Scene_Room_VS* layer = create()) scene->addChild(layer);
  return scene;
}

CGameUI_Scene_Room_VS* CGameUI_Scene_Room_VS::create() {
  auto* layer = new CGameUI_Scene_Room_VS();
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

CGameUI_Scene_Room_VS::CGameUI_Scene_Room_VS() { setTag(kNodeTag); }

// Each team has its own vector from BuildCells, so both are handed back.
CGameUI_Scene_Room_VS::~CGameUI_Scene_Room_VS() {
  ReleaseCells(&m_vecBlueCells);
  ReleaseCells(&m_vecRedCells);
}

bool CGameUI_Scene_Room_VS::init() {
  if (!BuildRoomScene(CCSize())) return false;
  const float s = GetUIScale();
  CCLayer* content = GetContentLayer();
  if (content != nullptr) {
    const CCPoint origin = PlayerAreaOrigin();
    const CCSize area(content->getContentSize().width - origin.x, content->getContentSize().height);
    m_pPlainFrame = PlaceUIPicture(content, "frame", "GameUI_frame_colorBlue.png", area, CCPoint(0, 0), origin, 1);
    // Both panels share the width less a gap of 6 scaled units. At scale 1 an area 606 wide gives
    // panels of 300, the red one starting 306 from the origin and ending at the area's right edge.
    const CCSize panel((area.width - 6 * s) / 2, area.height);
    BuildTeamPanel(panel, origin, "GameUI_bg_TeamBlue.png", "GameUI_components_colorBlue.png",
                   cccontrol_selector(CGameUI_Scene_Room_VS::OnBlueTeamButton), &m_pBlueBackground, &m_pBlueHeader,
                   &m_vecBlueCells);
    BuildTeamPanel(panel, CCPoint(origin.x + panel.width + 6 * s, origin.y), "GameUI_bg_TeamRed.png",
                   "GameUI_components_colorRed.png", cccontrol_selector(CGameUI_Scene_Room_VS::OnRedTeamButton),
                   &m_pRedBackground, &m_pRedHeader, &m_vecRedCells);
  }
  if (CCLayer* bottom = GetBottomLayer()) {
    const CCSize size = bottom->getContentSize();
    m_pTeamChangeButton = GameUI_customBtn::create(
        GetUITextByKey("GAME_UI_MP_PREPARE_STATE_TEAMCHANGE").c_str(), "GameUI_components_normalBtn_0.png",
        "GameUI_components_normalBtn_1.png", this, cccontrol_selector(CGameUI_Scene_Room_VS::OnTeamChangeButton),
        CCSize(160 * s, size.height - 24 * s));
    if (m_pTeamChangeButton != nullptr) {
      m_pTeamChangeButton->setAnchorPoint(CCPoint(1, 0.5f));
      m_pTeamChangeButton->setPosition(CCPoint(size.width - 10 * s, size.height / 2));
      bottom->addChild(m_pTeamChangeButton, 5);
      AddKeyHint(kVersusKeyX, m_pTeamChangeButton);
    }
  }
  // Has to follow the building above, since until now the team decoration and the plain frame are
  // both in place.
  RefreshTeamLayout();
  return true;
}

// The caller must make sure that the content layer exists, as init does. If the panel cannot be
// created, the out pointers are not written and the members keep their null, which
// RefreshTeamLayout and ShowControl allow for.
CCLayer* CGameUI_Scene_Room_VS::BuildTeamPanel(const CCSize& size, const CCPoint& at, const char* background,
                                               const char* header, extension::SEL_CCControlHandler action,
                                               CCSprite** backgroundOut, GameUI_customBtn** headerOut,
                                               std::vector<GameUI_roomPlayerCell*>* cells) {
  CCLayer* panel = CCLayer::create();
  if (panel == nullptr) return nullptr;
  panel->setContentSize(size);
  panel->setPosition(at);
  GetContentLayer()->addChild(panel, 2);
  const float s = GetUIScale();
  const float headerHeight = 30 * s;
  *headerOut = GameUI_customBtn::create(" ", header, header, this, action, CCSize(size.width, headerHeight));
  if (*headerOut != nullptr) {
    (*headerOut)->setAnchorPoint(CCPoint(0.5f, 1));
    (*headerOut)->setPosition(CCPoint(size.width / 2, size.height));
    panel->addChild(*headerOut, 1);
  }
  // The header's strip is taken off the top even if the header failed to build, so the cells of
  // both teams stay level. For a height of 430 at scale 1, the cells and background get the lower
  // 400.
  const CCSize cellArea(size.width, size.height - headerHeight);
  *backgroundOut = PlaceUIPicture(panel, "bg", background, cellArea, CCPoint(0, 0), CCPoint(0, 0), 0);
  BuildCells(panel, cellArea, cellArea.height, cells);
  return panel;
}

// Both lists are filled in deathmatch too; only the decoration around the cells depends on the
// mode.
void CGameUI_Scene_Room_VS::ShowPlayers() {
  FillCells(m_vecBlueCells, g_RoomView.m_BluePlayers);
  FillCells(m_vecRedCells, g_RoomView.m_RedPlayers);
}

void CGameUI_Scene_Room_VS::RefreshTeamLayout() {
  const bool teams = g_RoomInfo.m_eCompetitionMode != kDeathmatch;
  if (m_pBlueBackground != nullptr) m_pBlueBackground->setVisible(teams);
  if (m_pRedBackground != nullptr) m_pRedBackground->setVisible(teams);
  ShowControl(m_pBlueHeader, teams);
  ShowControl(m_pRedHeader, teams);
  ShowControl(m_pTeamChangeButton, teams);
  if (m_pPlainFrame != nullptr) m_pPlainFrame->setVisible(!teams);
}

// A header asks for a move into its own team, so it acts only for a player now on the other side.
// Pressing the header of one's own team sends nothing.
void CGameUI_Scene_Room_VS::OnBlueTeamButton(CCObject*, extension::CCControlEvent) {
  if (GLI_GetLocalRoomTeam() != kTeamColorRed) return;
  GLI_RequestChangeTeam();
  RefreshTeamLayout();
}

void CGameUI_Scene_Room_VS::OnRedTeamButton(CCObject*, extension::CCControlEvent) {
  if (GLI_GetLocalRoomTeam() != kTeamColorBlue) return;
  GLI_RequestChangeTeam();
  RefreshTeamLayout();
}

// Unlike the headers, this asks for a change whichever team the player is in.
void CGameUI_Scene_Room_VS::OnTeamChangeButton(CCObject*, extension::CCControlEvent) { GLI_RequestChangeTeam(); }

// Other keys stop at the comparison and never reach the button, so they are reported as not
// handled here.
bool CGameUI_Scene_Room_VS::OnOwnKey(int code) { return code == kVersusKeyX && PressIfUsable(m_pTeamChangeButton); }
