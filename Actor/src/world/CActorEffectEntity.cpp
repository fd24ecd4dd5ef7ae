/*
 * Gives a pooled effect its actor once through Load, then restarts it through Play as often as
 * needed. Load has to come before the first Play, which starts a skill of the loaded actor.
 */
#include "Actor/src/world/CActorEffectEntity.h"

#include "Actor/src/world/CEffectEntitySystem.h"
#include "GameSystem/src/system/CGameState.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/GameKeywords.h"
#include "VoEngine/src/scene/VoSceneNode.h"

CActorEffectEntity::~CActorEffectEntity() { m_bLoaded = 0; }

int CActorEffectEntity::Load(int type) {
  // A later call keeps the first actor even if it names another type, until Release clears the
  // flag.
  if (m_bLoaded != 0) return 0;
  CEffectEntitySystem* system = CEffectEntitySystem::GetSingleton();
  const char* file = system != nullptr ? system->GetActorFile(type) : nullptr;
  if (file == nullptr) return 0;
  ActiveGameSystem()->LoadActorFile(this, file, nullptr);
  m_bLoaded = 1;
  return 1;
}

void CActorEffectEntity::Play(const float* position, const float* direction) {
  SetPosition(position);
  SetDirection(direction);
  if (Engine::CSceneNode* node = GetSceneNode()) node->SetVisible(1, 1);
  PlaySkill(kKeyword_play_effect, 1.0f, true, false, true);
  m_fStartTime = GetBattleTime();
}
