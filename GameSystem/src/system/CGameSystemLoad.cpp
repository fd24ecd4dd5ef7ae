// The game system's battle state creation, the level content check, actor
// files and their cache.
#include <unistd.h>
#include <zzip/zzip.h>

#include <map>
#include <string>
#include <vector>

#include "Actor/src/actor/CActor.h"
#include "Actor/src/object/CCRIDTable.h"
#include "Actor/src/object/GameObjRegistry.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/system/CGameState.h"
#include "GameSystem/src/system/CGameStateManager.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/IBattleWorld.h"
#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "GameSystem/src/system/hooks/IGamePlatformBridge.h"
#include "GameSystem/src/system/hooks/IRoomServices.h"
#include "GameSystem/src/system/queries/ResourceNames.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/levels/MonsterTableReaders.h"
#include "GameSystem/src/tables/levels/WaveTableReaders.h"
#include "GameSystem/src/tables/weapons/GunRowReaders.h"
#include "GameSystem/src/tables/weapons/SGunDesc.h"
#include "GameSystem/src/weapons/SGunWeaponDesc.h"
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

// Replaces the battle state: the former one is deleted before the new one is registered. After
// that the run-time class table is built, and the room, support battles, time scale and rage
// effect are put back to their starting condition. A failed table build is logged but does not
// stop the creation.
int CGameSystem::CreateGameState() {
  DeleteBattleState();
  CGameStateManager* states = GetStateManager();
  auto* state = new CGameState();
  // Without a successful registration the new state still belongs to this method, so it is deleted
  // here. m_pGameState is set only after the registration.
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
  // With a rage effect of 0.8 and an update of 0.016 seconds, the step is 0.016 / 0.0006, about 27
  // times the whole range. RampStep then overshoots and snaps to 0.
  m_ScreenEffects.StartRageEffectRamp(0.0f, kResetEasingSeconds);
  return 1;
}

// Wraps the base load with a refusal that can come from deep inside it. While m_bLoadingLevel is
// set, RefuseLevel records its reason, so a call made by the start script turns the result into 0
// even if the base load returned 1. A content gap noted by CheckGunModels does not refuse the
// level.
int CGameSystem::LoadLevel(const char* file, int flag) {
  m_sLevelRefusal.clear();
  m_sLevelContentGap.clear();
  // Must be set before the first check, since RefuseLevel would otherwise only log the reason and
  // the load would go on.
  m_bLoadingLevel = true;
  // Without the fighter's body the battle could not be played.
  if (!HasActorFile(CActorPlayer::kActorFile)) {
    RefuseLevel(std::string("the fighter's actor file \"") + CActorPlayer::kActorFile + "\" is missing");
  }
  int loaded = 0;
  // When the fighter's file is missing, no new state is created. A battle state from an earlier
  // load is then still there, and it is the one ExitBattle leaves below.
  if (m_sLevelRefusal.empty()) {
    CreateGameState();
    loaded = CGameSystemBase::LoadLevel(file, flag);
  }
  m_bLoadingLevel = false;
  if (m_sLevelRefusal.empty()) return loaded;
  GameLog("ERROR: the level \"%s\" is refused: %s", file != nullptr ? file : "(null)", m_sLevelRefusal.c_str());
  // What the start script began is left again: no battle runs on it.
  if (m_pGameState != nullptr) ExitBattle(0);
  return 0;
}

// Outside a level load the reason is only logged. During one, the first reason is kept and later
// ones are dropped, so LoadLevel reports what went wrong first.
void CGameSystem::RefuseLevel(const std::string& reason) {
  if (!m_bLoadingLevel) {
    GameLog("ERROR: %s", reason.c_str());
  } else if (m_sLevelRefusal.empty()) {
    m_sLevelRefusal = reason;
  }
}

// Only the keys of the map matter here: a monster that appears in several waves is checked once.
// The check stops at the first monster without a row or an actor file, having passed the reason to
// RefuseLevel.
bool CGameSystem::CheckWaveContent(const char* waveTable) {
  std::map<int, int> kinds;
  CollectWaveMonsterKinds(GetTableMng(), waveTable, &kinds);
  for (const auto& kind : kinds) {
    const char* actor = GetMonsterActorFile(GetTableMng(), kind.first);
    const std::string id = std::to_string(kind.first);
    if (actor == nullptr) {
      RefuseLevel(std::string("\"") + waveTable + "\" names the monster " + id + ", which \"" + kMonstersTableName +
                  "\" does not have");
      return false;
    }
    if (!HasActorFile(actor)) {
      RefuseLevel("the actor file \"" + std::string(actor) + "\" of the monster " + id + " is missing");
      return false;
    }
  }
  return true;
}

// Reports a missing first-person model without refusing the level: during a load the first gap is
// kept in m_sLevelContentGap, and the caller gets false either way.
bool CGameSystem::CheckGunModels(int32_t gunId) {
  SGunDesc row;
  // A gun without a row is refused where it is handed out.
  if (FillGunDesc(GetTableMng(), gunId, &row) < 0) return true;
  SGunWeaponDesc desc;
  desc.FromRow(row);
  // A planted gun has no parts: its own sight type picks the model.
  const bool sights = desc.m_nSightType != 0 && desc.m_nSightType != -1;
  // The model can differ by team, so the files for both must exist; the first missing one settles
  // the answer.
  for (int team : {1, 2}) {
    const std::string file = desc.GetFirstPersonModel(team, sights);
    if (HasActorFile(file.c_str())) continue;
    if (m_bLoadingLevel && m_sLevelContentGap.empty()) {
      m_sLevelContentGap = "the first-person model \"" + file + "\" of the gun " + std::to_string(gunId) + " is missing";
    }
    return false;
  }
  return true;
}

// Looks where LoadActorFile would read: in the package if there is one, otherwise in the actor
// folder. A file missing from the package is not sought on disk.
bool CGameSystem::HasActorFile(const char* file) const {
  if (file == nullptr || file[0] == '\0' || !IsSafeResourceName(file)) return false;
  if (ZZIP_DIR* package = GetResourcePackage()) {
    ZZIP_STAT stat;
    // zzip_dir_stat gives 0 when the entry is found. The case of the name is ignored here, while
    // access below follows the rules of the file system.
    return zzip_dir_stat(package, file, &stat, ZZIP_CASELESS) == 0;
  }
  std::string path = std::string(GetActorPath()) + file;
  return access(path.c_str(), R_OK) == 0;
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

// Erasing an entry destroys its template, and erase hands back the next iterator, which keeps the
// walk valid. Templates of other scenes stay cached.
void CGameSystem::ReleaseActorTemplatesOf(Engine::CSceneManager* sceneManager) {
  for (auto it = m_mapActorCache.begin(); it != m_mapActorCache.end();) {
    it = it->second->GetSceneManager() == sceneManager ? m_mapActorCache.erase(it) : std::next(it);
  }
}

// Gives an actor its definition from a cached template, reading the file only on the first
// request. A null actor means preloading: the template is made and nothing is copied. The result
// is 1 on success and 0 for a refused name or a failed read.
int CGameSystem::LoadActorFile(CActor* actor, const char* file, Engine::CSceneManager* sceneManager) {
  std::string path;
  if (file == nullptr || !MakeResourcePath(GetActorPath(), file, "LoadActorFile", &path)) return 0;
  // A null scene stands for the one of the current battle state. It stays null if there is no
  // current state or it is not a CGameState.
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
  // With little memory no templates are kept: each actor reads the file itself, and a preload does
  // nothing and counts as success.
  if (platform != nullptr && platform->IsLowMemoryDevice()) return actor != nullptr ? load(actor) : 1;

  // The key comes from the file name alone. One template therefore serves actors of any scene,
  // until the scene it was made in is released.
  const uint32_t key = Engine::HashName(file);
  auto cached = m_mapActorCache.find(key);
  if (cached != m_mapActorCache.end()) {
    if (actor != nullptr) actor->CopyDefinition(*cached->second);
    return 1;
  }
  // The template enters the cache only after a successful read. A failed one is destroyed on
  // return, so the next request tries the file again.
  auto added = std::make_unique<CActor>(sceneManager);
  if (!load(added.get())) {
    ConsolePrintf(Console(), 1, "Error: Load Actor File(%s) doesn't exist\n", file);
    return 0;
  }
  added->SetAllMeshesVisible(1, -1);
  // The plain pointer is taken first because the move leaves added empty; from then on the map
  // owns the template.
  CActor* stored = added.get();
  m_mapActorCache[key] = std::move(added);
  if (actor != nullptr) actor->CopyDefinition(*stored);
  stored->SetPosition(kTemplateParking);
  return 1;
}

// Passes neither actor nor scene, so templates land in the scene of the current battle state,
// which should be current by then. Results are ignored: one unreadable file does not stop the rest
// of the list.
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

// Covers weapons and support units; drop items have their own call, PreloadDropItemActors.
void CGameSystem::PreloadActors() {
  const uint32_t begin = Engine::GetMicroseconds();
  ConsolePrintf(Console(), 1, "=============预加载Actor资源开始=============================\n");
  PreloadList(IBattleWorld::kPreloadWeapons);
  PreloadSupportUnitActors();
  // The integer division drops fractions: 2,900,000 microseconds are printed as 2 seconds.
  ConsolePrintf(Console(), 1, "=============预加载Actor资源结束==总用时约%d秒===========================\n",
                static_cast<int>((Engine::GetMicroseconds() - begin) / 1000000u));
}

void CGameSystem::PreloadDropItemActors() { PreloadList(IBattleWorld::kPreloadDropItems); }

void CGameSystem::PreloadSupportUnitActors() { PreloadList(IBattleWorld::kPreloadSupportUnits); }

// Destroys the templates along with their entries; later requests read the files again.
void CGameSystem::ReleaseActorCache() { m_mapActorCache.clear(); }
