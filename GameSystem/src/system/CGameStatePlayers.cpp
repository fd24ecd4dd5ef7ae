// CGameState: the battle's participants, built from the player records.
#include "GameSystem/src/player/SPlayerInit.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/design/CLevelDesign.h"
#include "GameSystem/src/system/CGameState.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "GameSystem/src/system/IBattleWorld.h"
#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "GameSystem/src/system/hooks/IRoomServices.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"

namespace {

// Actor types of the player manager.
constexpr int kLocalPlayerActor = 2;
constexpr int kAIPlayerActor = 41;
// The room state of a player in the fight.
constexpr int32_t kPlayerGaming = 4;

}  // namespace

// Copies what a new participant needs out of the player's record into init. The fields are written
// before the loadout is built, so after a 0 init may be half filled and must not be used.
int CGameState::FillPlayerInit(SPlayerInit* init, int64_t uid) {
  CWebSaveSystem* store = GetWebSaveSystem();
  const SWebSavePlayerData* record = store != nullptr ? store->GetPlayerDataPtr(uid) : nullptr;
  if (record == nullptr || init == nullptr) return 0;
  const int32_t bagKey = record->m_nCurrentBagKey;
  const CLevelDesign* design = GetLevelDesign();
  // Without a level design the restriction passed on is 0.
  const int32_t restriction = design != nullptr ? design->GetLevelInfo().m_nWeaponRestriction : 0;
  const int32_t start = record->ChooseStartWeapon(bagKey, restriction);
  init->m_nUid = uid;
  init->m_nBagId = record->GetBagId(bagKey);
  // Only -2 is replaced: a choice of -2 is stored as 0, any other result goes in unchanged.
  init->m_nStartWeapon = start == -2 ? 0 : start;
  if (store->BuildBattleLoadout(uid, &init->m_Equip) == 0) {
    ConsolePrintf(IDebugConsole::Get(), 1, "从存档数据中创建玩家实例化数据失败!!\n");
    return 0;
  }
  return 1;
}

void CGameState::CreateLocalPlayer() {
  SPlayerInit init;
  const CWebSaveSystem* store = GetWebSaveSystem();
  // Without a store the placeholder uid is used; FillPlayerInit then returns 0 for the same
  // reason, so the method ends at the error line.
  const int64_t uid = store != nullptr ? store->GetMyUid() : CWebSaveSystem::kNoUserUid;
  if (FillPlayerInit(&init, uid) == 0) {
    ConsolePrintf(IDebugConsole::Get(), 1, "Failed : 初始化角色数据错误，导致创建LocalPlayer 失败!!\n");
    return;
  }
  IRoomServices* room = g_GameNeighbours.room;
  IBattleWorld* world = g_GameNeighbours.battleWorld;
  int32_t team = 0;
  int32_t seat = 0;
  // A revive point is looked up only when the room knows the local player's team and seat.
  // Otherwise init keeps the position it was constructed with.
  if (room != nullptr && world != nullptr && room->GetLocalRoomPlayer(&team, &seat)) {
    world->ChooseRevivePoint(team, seat, init.m_afRevivePosition, &init.m_fReviveFacing);
  }
  if (world != nullptr) world->CreatePlayer(init, kLocalPlayerActor);
  if (room != nullptr) {
    room->AnnouncePlayerAdded(uid);
    room->SetLocalPlayerState(kPlayerGaming);
  }
}

void CGameState::CreateAIPlayer(int64_t uid) {
  SPlayerInit init;
  IBattleWorld* world = g_GameNeighbours.battleWorld;
  IRoomServices* room = g_GameNeighbours.room;
  int32_t localTeam = 0;
  const bool hasLocal = world != nullptr && world->GetLocalPlayerTeam(&localTeam);
  // Local team 2 gives 1; local team 1, or no local player at all, gives 2.
  const int32_t opposing = hasLocal && localTeam == 2 ? 1 : 2;
  bool protector = false;
  if (room != nullptr && room->FindRoomPlayer(uid, &protector)) {
    // Only a uid the room knows gets a team here: a protector joins localTeam, anyone else the
    // opposing one.
    room->SetRoomPlayerTeam(uid, protector ? localTeam : opposing);
  }
  if (FillPlayerInit(&init, uid) == 0) {
    ConsolePrintf(IDebugConsole::Get(), 1, "Failed : 初始化角色数据错误，导致创建AIPlayer 失败!!\n");
    return;
  }
  if (world != nullptr) world->ChooseRevivePoint(opposing, -1, init.m_afRevivePosition, &init.m_fReviveFacing);
  // This device drives the copy.
  init.m_nSessionId = static_cast<int32_t>(GetLocalPSID());
  // The conditions run left to right, so the room hears of the copy only after the world reports
  // that it was created.
  if (world != nullptr && world->CreatePlayer(init, kAIPlayerActor) && room != nullptr) room->AnnouncePlayerAdded(uid);
}
