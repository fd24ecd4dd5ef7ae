// The game system's battle state creation, actor files and their cache.
#include <string>
#include <vector>

#include "Actor/src/actor/CActor.h"
#include "Actor/src/object/CCRIDTable.h"
#include "Actor/src/object/GameObjRegistry.h"
#include "GameSystem/src/system/CGameState.h"
#include "GameSystem/src/system/CGameStateManager.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/IBattleNeighbours.h"
#include "GameSystem/src/system/IBattleWorld.h"
#include "GameSystem/src/system/IDebugConsole.h"
#include "GameSystem/src/system/IGamePlatformBridge.h"
#include "GameSystem/src/system/IRoomServices.h"
#include "GameSystem/src/system/SGameNeighbours.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/core/VoLog.h"
#include "VoEngine/src/core/VoPlatform.h"
#include "VoEngine/src/scene/VoSceneManager.h"

namespace {

// Where templates wait, out of sight.
const float kTemplateParking[3] = {0.0f, -6400.0f, 0.0f};
// Both ease to rest by the next update.
constexpr float kResetEasingSeconds = 0.0006f;

IDebugConsole* Console() { return IDebugConsole::Get(); }

}  // namespace

int CGameSystem::CreateGameState() {
  DeleteBattleState();
  CGameStateManager* states = GetStateManager();
  auto* state = new CGameState();
  if (states == nullptr || !states->RegisterState(state->GetName(), state)) {
    delete state;
    return 1;
  }
  m_pGameState = state;
  const int32_t hr = GetCRIDTable()->Build();
  if (hr < 0) Engine::LogMessage("Error: Failed in g_CRTable.Build(), hr=%d \n", hr);
  if (IRoomServices* room = g_GameNeighbours.room) room->PrepareBattle();
  if (IBattleNeighbours* battle = g_GameNeighbours.battle) battle->ResetMilitarySupportBattles();
  StartTimeScaleEasing(1.0f, kResetEasingSeconds);
  m_ScreenEffects.StartRageEffectRamp(0.0f, kResetEasingSeconds);
  return 1;
}

int CGameSystem::LoadLevel(const char* file, int flag) {
  CreateGameState();
  return CGameSystemBase::LoadLevel(file, flag);
}

void CGameSystem::ReleaseScene(Engine::CSceneManager* sceneManager) {
  // Templates hold nodes of the scene that is about to be emptied.
  ReleaseActorTemplatesOf(sceneManager);
  CGameSystemBase::ReleaseScene(sceneManager);
}

void CGameSystem::ReleasePreviewScene(Engine::CSceneManager* sceneManager) {
  ReleaseActorTemplatesOf(sceneManager);
  CGameSystemBase::ReleasePreviewScene(sceneManager);
}

void CGameSystem::ReleaseActorTemplatesOf(Engine::CSceneManager* sceneManager) {
  for (auto it = m_mapActorCache.begin(); it != m_mapActorCache.end();) {
    it = it->second->GetSceneManager() == sceneManager ? m_mapActorCache.erase(it) : std::next(it);
  }
}

int CGameSystem::LoadActorFile(CActor* actor, const char* file, Engine::CSceneManager* sceneManager) {
  std::string path;
  if (file == nullptr || !MakeResourcePath(GetActorPath(), file, "LoadActorFile", &path)) return 0;
  if (sceneManager == nullptr) {
    auto* state = dynamic_cast<CGameState*>(GetStateManager() != nullptr ? GetStateManager()->GetCurrentState()
                                                                          : nullptr);
    sceneManager = state != nullptr ? state->GetSceneManager() : nullptr;
  }
  if (actor != nullptr) actor->AttachToScene(sceneManager, nullptr);
  auto load = [&](CActor* target) {
    return GetResourcePackage() != nullptr ? target->LoadFromZip(GetResourcePackage(), file)
                                           : target->LoadFromFile(path.c_str());
  };
  IGamePlatformBridge* platform = g_GameNeighbours.platform;
  if (platform != nullptr && platform->IsLowMemoryDevice()) return actor != nullptr ? load(actor) : 1;

  const uint32_t key = Engine::HashName(file);
  auto cached = m_mapActorCache.find(key);
  if (cached != m_mapActorCache.end()) {
    if (actor != nullptr) actor->CopyDefinition(*cached->second);
    return 1;
  }
  auto added = std::make_unique<CActor>(sceneManager);
  if (!load(added.get())) {
    ConsolePrintf(Console(), 1, "Error: Load Actor File(%s) doesn't exist\n", file);
    return 0;
  }
  added->SetAllMeshesVisible(1, -1);
  CActor* stored = added.get();
  m_mapActorCache[key] = std::move(added);
  if (actor != nullptr) actor->CopyDefinition(*stored);
  stored->SetPosition(kTemplateParking);
  return 1;
}

void CGameSystem::PreloadList(int list) {
  IBattleWorld* world = g_GameNeighbours.battleWorld;
  if (world == nullptr) return;
  std::vector<std::string> files;
  world->CollectPreloadActorFiles(list, &files);
  for (const std::string& file : files) {
    LoadActorFile(nullptr, file.c_str(), nullptr);
    ConsolePrintf(Console(), 1, "加载文件【%s】\n", file.c_str());
  }
}

void CGameSystem::PreloadActors() {
  const uint32_t begin = Engine::GetMicroseconds();
  ConsolePrintf(Console(), 1, "=============预加载Actor资源开始=============================\n");
  PreloadList(IBattleWorld::kPreloadWeapons);
  PreloadSupportUnitActors();
  ConsolePrintf(Console(), 1, "=============预加载Actor资源结束==总用时约%d秒===========================\n",
                static_cast<int>((Engine::GetMicroseconds() - begin) / 1000000u));
}

void CGameSystem::PreloadDropItemActors() { PreloadList(IBattleWorld::kPreloadDropItems); }

void CGameSystem::PreloadSupportUnitActors() { PreloadList(IBattleWorld::kPreloadSupportUnits); }

void CGameSystem::ReleaseActorCache() { m_mapActorCache.clear(); }
