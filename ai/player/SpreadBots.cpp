/*
 * Builds one player init record from the local save and makes every bot from it, changing only the
 * place and the user id between bots. The record is filled by the current battle state, then given
 * a gun if its loadout has none, and only then used in the loop, so each bot starts with the same
 * equipment. A bot's index decides its ids, its point on the floor and its team, which makes a run
 * with the same arguments lay the bots out alike.
 */
#include "ai/player/SpreadBots.h"

#include <cstdint>

#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/SPlayerInit.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/system/CGameState.h"
#include "GameSystem/src/system/CGameStateManager.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/config/ConfigAccessors.h"
#include "GameSystem/src/tables/weapons/GunRowReaders.h"
#include "ai/monster/MonsterDescReaders.h"
#include "ai/monster/SMonsterDesc.h"
#include "ai/player/CAIActorPlayer.h"
#include "ai/room/CBattleNeighbours.h"

namespace {

// A loadout without a gun gets the gun the bot row names, in the first
// position of the bag: the bots' brains count on it.
void ArmWithRowGun(const CTableMng* tables, SPlayerInit* init) {
  // A record that already carries a gun is left alone, so the player's own choice wins over the
  // bot row.
  if (tables == nullptr || !init->m_Equip.m_Guns.empty()) return;
  SMonsterDesc desc;
  if (FillMonsterDesc(tables, GetCurrentAIPlayerMonsterID(), &desc) < 0 || desc.m_nWeaponEquipId <= 0) return;
  const int32_t type = GetGunType(tables, desc.m_nWeaponEquipId);
  // Checked before anything is written: an equip id without a gun type leaves the loadout as it
  // was.
  if (type < 0) return;
  SGunInit gun;
  gun.m_dwEquipID = static_cast<uint32_t>(desc.m_nWeaponEquipId);
  gun.m_nGunId = desc.m_nWeaponEquipId;
  gun.m_nGunType = type;
  gun.m_bUsable = 1;
  init->m_Equip.m_Guns.push_back(gun);
  SPlayerBag* bag = init->m_Equip.GetOrCreateBag(static_cast<uint8_t>(init->m_nBagId));
  if (bag != nullptr) SPlayerEquipInfo::SetBagWeaponIndex(bag, 0, 0);
  // The gun just added is the only one, so both the bag position and the start weapon are 0.
  init->m_nStartWeapon = 0;
}

}  // namespace

int AddSpreadBots(CGameSystem* system, CBattleNeighbours* neighbours, CActorPlayer* fighter, int count,
                  int64_t firstUid, int32_t firstNetId) {
  if (system == nullptr || neighbours == nullptr || fighter == nullptr) return 0;
  auto* state = dynamic_cast<CGameState*>(system->GetStateManager()->GetCurrentState());
  const CWebSaveSystem* store = system->GetWebSaveSystem();
  SPlayerInit init;
  // Only a return of exactly 1 counts as a filled record; any other value ends the call before a
  // bot exists.
  if (state == nullptr || store == nullptr || state->FillPlayerInit(&init, store->GetMyUid()) != 1) return 0;
  init.m_nSessionId = static_cast<int32_t>(GetLocalPSID());
  ArmWithRowGun(system->GetTableMng(), &init);
  int made = 0;
  for (int i = 0; i < count; ++i) {
    SpreadPoint(i, count, fighter->GetPositionRef()[1], init.m_afRevivePosition);
    for (int k = 0; k < 3; ++k) init.m_vStartPoint[k] = init.m_afRevivePosition[k];
    init.m_nUid = firstUid + i;
    CAIActorPlayer* bot = neighbours->CreateAIPlayer(firstNetId + i, init);
    // The index still advances past a bot that was not made, so its ids, place and team stay
    // unused and later bots do not shift.
    if (bot == nullptr) continue;
    // 3 minus the team swaps teams 1 and 2. Even indices join the fighter, so with 5 bots three
    // are on its side and two against.
    bot->SetTeam(i % 2 == 0 ? fighter->GetTeam() : 3 - fighter->GetTeam());
    ++made;
  }
  return made;
}

void SpreadPoint(int i, int n, float y, float* out) {
  constexpr float kMetre = 64.0f;
  // Index 0 stands at 1 m and the last one short of 29 m, as i stays below n. With i = 3 and n =
  // 4, x is (1 + 21) * 64 = 1408. n must not be 0; the loop above never calls it with 0.
  out[0] = (1.0f + 28.0f * static_cast<float>(i) / static_cast<float>(n)) * kMetre;
  out[1] = y;
  // Seven lanes from -3 m to 3 m, repeating: index 0 gives -192, index 3 gives 0, index 7 gives
  // -192 again.
  out[2] = (static_cast<float>(i % 7) - 3.0f) * kMetre;
}
