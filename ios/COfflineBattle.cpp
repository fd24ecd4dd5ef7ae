/*
 * Publishes this object's members through the global slots where the game and the fighters look
 * for a battle's services, and withdraws them again. The slots hold plain pointers into this
 * object, so it must stay alive while they are set; the destructor therefore calls Remove. An
 * unset m_bInstalled makes Remove do nothing.
 */
#include "ios/COfflineBattle.h"

#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "UI/src/scene/BattleWidgetFactories.h"
#include "UI/src/scene/CGameUI_Dialog_GamePause.h"
#include "UI/src/scene/CGameUI_Dialog_MillitarySupport.h"
#include "cocos2d/scene/CCScene.h"

COfflineBattle::~COfflineBattle() { Remove(); }

void COfflineBattle::Install() {
  g_GameNeighbours.room = &m_Room;
  g_GameNeighbours.battle = &m_Neighbours;
  g_GameNeighbours.recordBattle = &m_RecordBattle;
  g_GameNeighbours.hud = &m_Hud;
  g_GameNeighbours.ui = &m_UI;
  g_PlayerNeighbours.services = &m_Services;
  g_PlayerNeighbours.life = &m_Life;
  SetMonsterBattle(&m_Monsters);
  IAIRoomPlayers::Install(&m_AISeats);
  // The pause dialog the bridge opens over the battle, and the
  // military-support dialog its HUD button toggles.
  CGameUI_Dialog_GamePause::Register();
  CGameUI_Dialog_MillitarySupport::Register();
  // Remove undoes the slots above but leaves the two dialog registrations in place.
  m_bInstalled = true;
}

namespace {

// Clears the slot only while it still holds our member, so a pointer someone else has installed
// since then survives our removal.
template <typename T, typename U>
void Unset(T** slot, U* mine) {
  if (*slot == mine) *slot = nullptr;
}

}  // namespace

void COfflineBattle::Remove() {
  if (!m_bInstalled) return;
  Unset(&g_GameNeighbours.room, &m_Room);
  Unset(&g_GameNeighbours.battle, &m_Neighbours);
  Unset(&g_GameNeighbours.recordBattle, &m_RecordBattle);
  Unset(&g_GameNeighbours.hud, &m_Hud);
  Unset(&g_GameNeighbours.ui, &m_UI);
  Unset(&g_PlayerNeighbours.services, &m_Services);
  Unset(&g_PlayerNeighbours.life, &m_Life);
  if (GetMonsterBattle() == &m_Monsters) SetMonsterBattle(nullptr);
  if (IAIRoomPlayers::Get() == &m_AISeats) IAIRoomPlayers::Install(nullptr);
  m_bInstalled = false;
}

cocos2d::CCScene* COfflineBattle::CreateBattleScene() { return CreateBattleSceneWithWidgets(); }
