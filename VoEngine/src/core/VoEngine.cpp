/*
 * Holds the single engine object and forwards its work to the installed hooks. Init fills the
 * system pointers, the frame calls and resource calls pass them back to the hooks that made them,
 * and Shutdown returns them for destruction. Nearly every call checks both the system and its
 * hooks, so an engine with parts left out still runs. Hooks must therefore stay installed until
 * Shutdown, or their system is dropped without being destroyed.
 */
#include "VoEngine/src/core/VoEngine.h"

#include "VoEngine/src/core/VoLog.h"

namespace Engine {

namespace {

// Constant-initialised storage whose destructor leaves the engine alone.
union EngineStorage {
  // Naming the member here makes it the union's active one and keeps the initialisation constant,
  // so GetEngine can be used from static constructors in other sources.
  constexpr EngineStorage() : engine() {}
  // CEngine's destructor is not trivial, so the union's own would be deleted without this body.
  ~EngineStorage() {}
  CEngine engine;
};

EngineStorage g_engineStorage;

int g_nextCloneId = 0;

}  // namespace

CEngine* GetEngine() { return &g_engineStorage.engine; }

CEngine::~CEngine() = default;

void CEngine::Init(int enable, int renderDeviceKind, int, int, int maxSoundChannels) {
  if (enable == 0) return;
  m_bInitialised = 1;

  // The test is on the device alone: after an unknown kind both flow and device stay null while
  // the other systems start, and a later Init with kind 0 or 1 can still make them.
  if (m_pRenderSystem == nullptr && m_pRenderHooks != nullptr) {
    if (renderDeviceKind == kRenderDeviceGLES11 || renderDeviceKind == kRenderDeviceGLES20) {
      if (m_pRenderFlow == nullptr) m_pRenderFlow = m_pRenderHooks->CreateRenderFlow();
      m_pRenderSystem = m_pRenderHooks->CreateRenderDevice(renderDeviceKind, enable);
    } else {
      LogMessage("CEngine::Init Error: unknown render device kind %d\n", renderDeviceKind);
    }
  }
  if (m_pSoundSystem == nullptr && m_pSoundHooks != nullptr) {
    m_pSoundSystem = m_pSoundHooks->CreateSoundSystem(maxSoundChannels);
  }
  // A second Init keeps what the first one made rather than leaking it.
  if (m_pUISystem == nullptr && m_pUIHooks != nullptr) m_pUISystem = m_pUIHooks->CreateUISystem();
  if (m_pSceneSystem == nullptr && m_pSceneHooks != nullptr) m_pSceneSystem = m_pSceneHooks->CreateSceneSystem();
  // Made last, so GetResourceManager returns null while the creation hooks above run for the first
  // time.
  if (m_pResourceSystem == nullptr && m_pResourceHooks != nullptr) {
    m_pResourceSystem = m_pResourceHooks->CreateResourceSystem();
  }
}

int CEngine::Shutdown() {
  // Each pointer is cleared after its destroy hook returns, so the accessors still answer during
  // the teardown, and a repeated Shutdown finds nothing to destroy.
  if (m_pUISystem != nullptr && m_pUIHooks != nullptr) m_pUIHooks->DestroyUISystem(m_pUISystem);
  m_pUISystem = nullptr;
  if (m_pSceneSystem != nullptr && m_pSceneHooks != nullptr) m_pSceneHooks->DestroySceneSystem(m_pSceneSystem);
  m_pSceneSystem = nullptr;
  if (m_pSoundSystem != nullptr && m_pSoundHooks != nullptr) m_pSoundHooks->DestroySoundSystem(m_pSoundSystem);
  m_pSoundSystem = nullptr;
  if (m_pRenderHooks != nullptr) {
    if (m_pRenderFlow != nullptr) m_pRenderHooks->DestroyRenderFlow(m_pRenderFlow);
    if (m_pRenderSystem != nullptr) m_pRenderHooks->DestroyRenderDevice(m_pRenderSystem);
  }
  m_pRenderFlow = nullptr;
  m_pRenderSystem = nullptr;
  // Kept until the end so that the other systems can still reach the resource managers while they
  // are destroyed.
  if (m_pResourceSystem != nullptr && m_pResourceHooks != nullptr) {
    m_pResourceHooks->DestroyResourceSystem(m_pResourceSystem);
  }
  m_pResourceSystem = nullptr;
  return 0;
}

void CEngine::Update(int sceneManagerId, int uiManagerId, float frameTime) {
  // Counted before the hooks run, so they see 1 during the first Update.
  ++m_nFrameCount;
  if (m_pSceneSystem != nullptr && m_pSceneHooks != nullptr) {
    m_pSceneHooks->UpdateSceneManager(m_pSceneSystem, sceneManagerId, frameTime);
  }
  if (m_pUISystem != nullptr && m_pUIHooks != nullptr) {
    m_pUIHooks->UpdateUIManager(m_pUISystem, uiManagerId, frameTime);
  }
  if (m_pSoundSystem != nullptr && m_pSoundHooks != nullptr) m_pSoundHooks->UpdateSoundSystem(m_pSoundSystem);
}

void CEngine::Render(int sceneManagerId, int uiManagerId, unsigned solutionHash, int passThrough) {
  if (m_pRenderHooks == nullptr) return;
  m_pRenderHooks->InvalidateStateCache();
  if (m_pRenderFlow != nullptr) {
    m_pRenderHooks->RenderSolution(m_pRenderFlow, solutionHash, sceneManagerId, uiManagerId, passThrough);
  }
}

CResourceManager* CEngine::GetResourceManager(int index) const {
  if (m_pResourceSystem == nullptr || m_pResourceHooks == nullptr) return nullptr;
  return m_pResourceHooks->GetManager(m_pResourceSystem, index);
}

int CEngine::LoadResourceZip(const char* packagePath) {
  if (packagePath == nullptr || m_pResourceSystem == nullptr || m_pResourceHooks == nullptr) return 0;
  m_pResourceHooks->RegisterPackage(m_pResourceSystem, packagePath);
  return 1;
}

int CEngine::LoadResourcePath(const char* folderPath) {
  if (folderPath == nullptr || m_pResourceSystem == nullptr || m_pResourceHooks == nullptr) return 0;
  m_pResourceHooks->RegisterFolder(m_pResourceSystem, folderPath);
  return 1;
}

void CEngine::UnloadResources() {
  if (m_pResourceSystem != nullptr && m_pResourceHooks != nullptr) m_pResourceHooks->UnloadAll(m_pResourceSystem);
}

int CEngine::RebuildDeviceResources() {
  if (m_pResourceSystem == nullptr || m_pResourceHooks == nullptr) return 0;
  return m_pResourceHooks->ReloadDeviceResources(m_pResourceSystem) != 0 ? 1 : 0;
}

void CEngine::DropUnusedResources(int all) {
  if (m_pResourceSystem != nullptr && m_pResourceHooks != nullptr) {
    m_pResourceHooks->DropUnreferenced(m_pResourceSystem, all);
  }
}

// The counter lives outside the engine object and Shutdown leaves it alone, so a restarted engine
// does not hand out earlier ids again.
int CEngine::GetNextCloneId() { return g_nextCloneId++; }

}  // namespace Engine
