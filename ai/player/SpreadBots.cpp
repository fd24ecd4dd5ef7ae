#include "ai/player/SpreadBots.h"

#include <cstdint>

#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/SPlayerInit.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/system/CGameState.h"
#include "GameSystem/src/system/CGameStateManager.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "ai/player/CAIActorPlayer.h"
#include "ai/room/CBattleNeighbours.h"

int AddSpreadBots(CGameSystem* system, CBattleNeighbours* neighbours, CActorPlayer* fighter, int count) {
  constexpr int32_t kFirstBotNetId = 40;
  constexpr int64_t kFirstBotUid = 5000;
  if (system == nullptr || neighbours == nullptr || fighter == nullptr) return 0;
  auto* state = dynamic_cast<CGameState*>(system->GetStateManager()->GetCurrentState());
  const CWebSaveSystem* store = system->GetWebSaveSystem();
  SPlayerInit init;
  if (state == nullptr || store == nullptr || state->FillPlayerInit(&init, store->GetMyUid()) != 1) return 0;
  init.m_nSessionId = static_cast<int32_t>(GetLocalPSID());
  int made = 0;
  for (int i = 0; i < count; ++i) {
    SpreadPoint(i, count, fighter->GetPositionRef()[1], init.m_afRevivePosition);
    for (int k = 0; k < 3; ++k) init.m_vStartPoint[k] = init.m_afRevivePosition[k];
    init.m_nUid = kFirstBotUid + i;
    CAIActorPlayer* bot = neighbours->CreateAIPlayer(kFirstBotNetId + i, init);
    if (bot == nullptr) continue;
    bot->SetTeam(i % 2 == 0 ? fighter->GetTeam() : 3 - fighter->GetTeam());
    ++made;
  }
  return made;
}

void SpreadPoint(int i, int n, float y, float* out) {
  constexpr float kMetre = 64.0f;
  out[0] = (1.0f + 28.0f * static_cast<float>(i) / static_cast<float>(n)) * kMetre;
  out[1] = y;
  out[2] = (static_cast<float>(i % 7) - 3.0f) * kMetre;
}
