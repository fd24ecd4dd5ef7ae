/*
 * Sets up the co-operative room on top of the shared room base: init places one frame and one
 * panel of cells over the area that begins at PlayerAreaOrigin, and ShowPlayers later refills
 * those same cells from the room view. BuildCells fills m_vecCells, and the destructor hands it to
 * ReleaseCells, so init has to run before any players can be shown.
 */
#include "screens/rooms/CGameUI_Scene_Room_CP.h"

#include "cocos2d/scene/CCLayer.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "net/room/functions/SRoomView.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/rooms/GameUI_roomPlayerCell.h"

using namespace cocos2d;

CCScene* CGameUI_Scene_Room_CP::scene() {
  CCScene* scene = CCScene::create();
  if (scene == nullptr) return nullptr;
  if (CGameUI_Scene_Room_CP* layer = create()) scene->addChild(layer);
  return scene;
}

CGameUI_Scene_Room_CP* CGameUI_Scene_Room_CP::create() {
  auto* layer = new CGameUI_Scene_Room_CP();
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

CGameUI_Scene_Room_CP::CGameUI_Scene_Room_CP() { setTag(kNodeTag); }

CGameUI_Scene_Room_CP::~CGameUI_Scene_Room_CP() { ReleaseCells(&m_vecCells); }

bool CGameUI_Scene_Room_CP::init() {
  if (!BuildRoomScene(CCSize())) return false;
  CCLayer* content = GetContentLayer();
  // A missing content layer or panel still counts as success and leaves m_vecCells empty; only a
  // failed BuildRoomScene makes create() delete the layer.
  if (content == nullptr) return true;
  const CCPoint origin = PlayerAreaOrigin();
  const CCSize area(content->getContentSize().width - origin.x, content->getContentSize().height);
  m_pFrame = PlaceUIPicture(content, "frame", "GameUI_frame_colorBlue.png", area, CCPoint(0, 0), origin, 1);
  CCLayer* panel = CCLayer::create();
  if (panel == nullptr) return true;
  panel->setContentSize(area);
  panel->setPosition(origin);
  content->addChild(panel, 2);
  BuildCells(panel, area, area.height, &m_vecCells);
  return true;
}

void CGameUI_Scene_Room_CP::ShowPlayers() { FillCells(m_vecCells, g_RoomView.m_BluePlayers); }
