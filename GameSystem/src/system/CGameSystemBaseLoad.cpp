// The game system's level loading: levels, designs and battle maps.
#include <string>

#include "Actor/src/actor/CActorBase.h"
#include "Actor/src/physics/PhysXWorld.h"
#include "GameSystem/src/design/CLevelDesign.h"
#include "GameSystem/src/system/CGameStateBase.h"
#include "GameSystem/src/system/CGameStateManager.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "GameSystem/src/system/queries/ResourceNames.h"
#include "GameSystem/src/tables/levels/LevelTableReaders.h"
#include "VoEngine/src/bsp/VoBspSceneManager.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/render/VoRenderSystem.h"
#include "VoEngine/src/scene/VoSceneManager.h"

namespace {

// LoadLevel makes the state of this name current and gives up with 0 when the state manager
// cannot.
constexpr const char* kBattleStateName = "GameState";

}  // namespace

// Refuses an unfit name before joining it to the folder, then checks the length. The path is
// written before the length check, so callers may use it only after a true result. A path of
// kPathSize - 1 characters passes and one of kPathSize is refused, which leaves room for a
// terminating zero.
bool CGameSystemBase::MakeResourcePath(const char* folder, const char* file, const char* operation,
                                       std::string* path) {
  if (!IsSafeResourceName(file)) {
    // The precision caps the logged name at 64 characters, and null is swapped for a text because
    // %s must not be given a null pointer.
    GameLog("ERROR: %s: refused the file name \"%.*s\"", operation, 64, file != nullptr ? file : "(null)");
    return false;
  }
  *path = std::string(folder) + file;
  if (path->size() >= static_cast<size_t>(kPathSize)) {
    GameLog("ERROR: %s: the path of \"%s\" is too long", operation, file);
    return false;
  }
  return true;
}

int CGameSystemBase::LoadLevel(const char* file, int flag) {
  CGameStateManager* states = m_pStateManager;
  if (states == nullptr || !states->SetCurrentState(kBattleStateName)) return 0;
  CGameStateBase* state = states->GetCurrentState();
  CLevelDesign* design = state != nullptr ? state->GetLevelDesign() : nullptr;
  if (design == nullptr) return 0;
  // A design that already has content is kept when the flag is 0, and the file name is then not
  // looked at. A flag other than 0 forces a fresh load.
  if (!design->HasContent() || flag != 0) {
    if (!state->LoadLevelDesign(file)) {
      GameLog("ERROR: pGameState->LoadLevelDesign(%s) Failed! ", file != nullptr ? file : "(null)");
      return 0;
    }
  }
  // The start script runs on every successful call, also when the design was kept and nothing was
  // read.
  design->RunScriptByID(CGameDesign::kStartScriptId, nullptr);
  return 1;
}

int CGameSystemBase::LoadLevelById(int levelId, int flag) {
  const char* file = GetLevelDesignFile(m_pTableMng, levelId);
  if (file == nullptr || file[0] == '\0') return 0;
  // The table's text may go with the tables; the name is copied.
  const std::string name(file);
  return LoadLevel(name.c_str(), flag);
}

// The path is built even when the package is used, because building it also vets the name; the
// package itself is given the bare file name. Here a flag of 0 asks for extra work: the level info
// first, and a cleared render device after a successful load.
int CGameSystemBase::LoadDesign(CGameDesign* design, const char* file, int flag) {
  if (design == nullptr) return 0;
  std::string path;
  if (!MakeResourcePath(m_szDesignPath, file, "LoadDesign", &path)) return 0;
  if (flag == 0) {
    // Only level designs have level info, so other kinds of design go straight on to their
    // content.
    if (auto* level = dynamic_cast<CLevelDesign*>(design)) {
      if (!level->LoadLevelInfo(file)) return 0;
    }
  }
  if (m_pResourcePackage != nullptr) {
    if (!design->LoadFromZip(m_pResourcePackage, file)) {
      GameLog("ERROR: pDesign->LoadFromZip(%s) Failed! ", file);
      return 0;
    }
  } else if (!design->LoadFromFile(path.c_str())) {
    GameLog("ERROR: pDesign->LoadFromFile(%s) Failed! ", file);
    return 0;
  }
  if (flag == 0) {
    if (Engine::CRenderSystem* device = Engine::GetEngine()->GetRenderSystem()) device->Clear(1, 1);
  }
  return 1;
}

void CGameSystemBase::ReleaseDesign(CGameDesign* design) {
  if (design != nullptr) design->Clear();
}

// The physics environment and its scene are made before the file is read, because cooking a BSP
// scene needs both. ReleaseScene is the counterpart that takes them down again.
int CGameSystemBase::LoadScene(Engine::CSceneManager* sceneManager, const char* file) {
  std::string path;
  if (sceneManager == nullptr || !MakeResourcePath(m_szScenePath, file, "LoadScene", &path)) return 0;
  int32_t hr = InitPhysX();
  if (hr < 0) {
    ConsolePrintf(IDebugConsole::Get(), 1, "Error: 初始化物理环境失败，hr=%d \n", hr);
    return 0;
  }
  hr = CreatePxScene();
  if (hr < 0) {
    ConsolePrintf(IDebugConsole::Get(), 1, "Error: 创建物理场景失败，hr=%d \n", hr);
    return 0;
  }
  const int loaded = m_pResourcePackage != nullptr ? sceneManager->LoadFromZip(m_pResourcePackage, file)
                                                   : sceneManager->LoadFromFile(path.c_str());
  if (!loaded) return 0;
  if (auto* bsp = dynamic_cast<Engine::CBspSceneManager*>(sceneManager)) {
    bsp->CookPhysics(GetPxPhysics(), GetPxCooking(), GetPxScene());
  }
  return 1;
}

// The order matters: emptying the scene first lets its resources become unused before the engine
// drops them, and the physics scene goes before the physics environment it was made in.
void CGameSystemBase::ReleaseScene(Engine::CSceneManager* sceneManager) {
  if (sceneManager != nullptr) sceneManager->DestroyAll();
  Engine::GetEngine()->DropUnusedResources(0);
  ReleasePxScene();
  ShutdownPhysX();
}

// Reads a scene as LoadScene does but sets up no physics, so ReleasePreviewScene must be its
// counterpart and leaves physics alone.
int CGameSystemBase::LoadPreviewScene(Engine::CSceneManager* sceneManager, const char* file) {
  std::string path;
  if (sceneManager == nullptr || !MakeResourcePath(m_szScenePath, file, "LoadPreviewScene", &path)) return 0;
  return m_pResourcePackage != nullptr ? sceneManager->LoadFromZip(m_pResourcePackage, file)
                                       : sceneManager->LoadFromFile(path.c_str());
}

void CGameSystemBase::ReleasePreviewScene(Engine::CSceneManager* sceneManager) {
  if (sceneManager != nullptr) sceneManager->DestroyAll();
  Engine::GetEngine()->DropUnusedResources(0);
}

CActorBase* CGameSystemBase::CreateDesignActor(int32_t waypointId, CLevelDesign* design, int) {
  if (design != nullptr) design->FindWaypoint(waypointId);
  return nullptr;
}

// Takes over the actor: the pointer is dead afterwards. Null is allowed, since deleting it does
// nothing.
void CGameSystemBase::ReleaseDesignActor(CActorBase* actor) { delete actor; }
