#pragma once
// The offline battle's neighbours as the program installs them for the
// game: outside a room this device hosts its own battle (the room manager),
// with the battle's neighbours, the record's view of the battle, the
// fighters' life services, the monsters' battle, the battle services (AI,
// waves, points, the tutorial state, video and the fade), the touch keys and
// HUD registry, the UI bridge and the seats of the arena's other players. The battle scene is made over them with
// every information widget and the gun sight. The game and the driver
// share this wiring. Calls to the game server and the room server stay
// behind their own seams. Main thread only.
#include "ai/monster/CMonsterBattle.h"
#include "ai/points/CBattleServices.h"
#include "ai/room/CAIRoomPlayerSeats.h"
#include "ai/room/CBattleNeighbours.h"
#include "ai/room/CNetRoomManager.h"
#include "ai/room/CPlayerLifeServices.h"
#include "ai/room/CRoomRecordBattle.h"
#include "UI/src/hud/CBattleHud.h"
#include "screens/framework/bridge/CGameUIBridge.h"

namespace cocos2d {
class CCScene;
}

class COfflineBattle {
 public:
  COfflineBattle() = default;
  // Removes what it installed.
  ~COfflineBattle();
  COfflineBattle(const COfflineBattle&) = delete;
  COfflineBattle& operator=(const COfflineBattle&) = delete;

  // Into the game's and the players' neighbours and the monsters' battle,
  // before the level loads (the battle builds its HUD registry then); the
  // battle's dialogs are registered with the screens.
  void Install();
  // Each neighbour still its own goes back to null.
  void Remove();
  bool IsInstalled() const { return m_bInstalled; }

  // The battle scene over the running level: the information widgets' and
  // the gun sight's factories set first. Autoreleased; null on failure.
  static cocos2d::CCScene* CreateBattleScene();

  CBattleHud& Hud() { return m_Hud; }
  CNetRoomManager& Room() { return m_Room; }
  CBattleNeighbours& Neighbours() { return m_Neighbours; }
  CRoomRecordBattle& RecordBattle() { return m_RecordBattle; }

 private:
  CNetRoomManager m_Room;
  CBattleNeighbours m_Neighbours{&m_Room};
  // What the player records and the fight-end report ask of the battle.
  CRoomRecordBattle m_RecordBattle{&m_Room};
  // What the fighters' damage, death and revive reach.
  CPlayerLifeServices m_Life{&m_Room};
  // What monsters tell the battle.
  CMonsterBattle m_Monsters{&m_Room};
  CBattleServices m_Services{&m_Room};
  // The arena's other players, as their records come.
  CAIRoomPlayerSeats m_AISeats{&m_Room};
  CBattleHud m_Hud;
  CGameUIBridge m_UI;
  bool m_bInstalled = false;
};
