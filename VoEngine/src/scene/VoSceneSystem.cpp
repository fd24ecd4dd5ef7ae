/*
 * Keeps scene managers in a map by id and makes them through a process-wide table of creator
 * functions, one slot per type. CreateSceneManager looks the id up first and goes to the table
 * only on a miss. The system owns its managers and both factories until it is destroyed.
 */
#include "VoEngine/src/scene/VoSceneSystem.h"

#include "VoEngine/src/core/VoLog.h"
#include "VoEngine/src/scene/VoOctreeSceneManager.h"
#include "VoEngine/src/scene/VoSceneEntityFactory.h"
#include "VoEngine/src/scene/VoSceneManager.h"
#include "VoEngine/src/scene/VoSceneNodeFactory.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CSceneSystem, CBase)

namespace {

CSceneManager* CreateBaseManager(CSceneSystem* system) { return new CSceneManager(system); }
CSceneManager* CreateOctreeManager(CSceneSystem* system) { return new COctreeSceneManager(system); }

// The BSP manager comes with the battle map and installs its own creator.
CSceneSystem::ManagerCreator g_creators[CSceneSystem::kSceneTypeCount] = {CreateBaseManager, nullptr,
                                                                          CreateOctreeManager};

}  // namespace

CSceneSystem::CSceneSystem() : m_pEntityFactory(new CSceneEntityFactory()), m_pNodeFactory(new CSceneNodeFactory()) {}

CSceneSystem::~CSceneSystem() {
  // Take the map first: a manager's destructor must not find itself listed.
  std::map<uint32_t, CSceneManager*> managers;
  managers.swap(m_Managers);
  for (auto& entry : managers) delete entry.second;
  // The factories go after the managers, which use them for their nodes and entities.
  delete m_pEntityFactory;
  delete m_pNodeFactory;
}

void CSceneSystem::SetManagerCreator(int type, ManagerCreator creator) {
  if (type >= 0 && type < kSceneTypeCount) g_creators[type] = creator;
}

CSceneSystem::ManagerCreator CSceneSystem::GetManagerCreator(int type) {
  return type >= 0 && type < kSceneTypeCount ? g_creators[type] : nullptr;
}

CSceneManager* CSceneSystem::CreateSceneManager(uint32_t id, int type) {
  CSceneManager* manager = GetSceneManager(id);
  // The id wins over the type: id 7 made as type 0 and asked for again as type 2 still gives the
  // type 0 manager.
  if (manager != nullptr) return manager;
  ManagerCreator creator = GetManagerCreator(type);
  if (creator == nullptr) {
    LogMessage("CSceneSystem::CreateSceneManager Error: no scene manager of type %d\n", type);
    return nullptr;
  }
  manager = creator(this);
  // A null from the creator is not registered, so a later call with the same id tries again.
  if (manager != nullptr) m_Managers[id] = manager;
  return manager;
}

void CSceneSystem::DestroySceneManager(uint32_t id) {
  auto found = m_Managers.find(id);
  if (found == m_Managers.end()) return;
  CSceneManager* manager = found->second;
  // Already out of the map, so a lookup of the id during the destructor finds nothing.
  m_Managers.erase(found);
  delete manager;
}

CSceneManager* CSceneSystem::GetSceneManager(uint32_t id) const {
  auto found = m_Managers.find(id);
  return found != m_Managers.end() ? found->second : nullptr;
}

}  // namespace Engine
