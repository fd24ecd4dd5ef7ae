#pragma once
// The engine's registry of 3D scenes: scene managers under ids the game
// chooses, and the factories that make their nodes and entities. Main thread
// only.
#include <cstdint>
#include <map>

#include "VoEngine/src/core/VoBase.h"

namespace Engine {

class CSceneEntityFactory;
class CSceneManager;
class CSceneNodeFactory;

class CSceneSystem : public CBase {
  VO_DECLARE_CLASS()

  // Manager types of CreateSceneManager.
  enum { kSceneBase = 0, kSceneBsp = 1, kSceneOctree = 2, kSceneTypeCount = 3 };
  // Makes a manager of one type for this system; the BSP manager installs
  // itself here, so the registry does not depend on the battle map.
  typedef CSceneManager* (*ManagerCreator)(CSceneSystem* system);

  CSceneSystem();
  // Deletes every manager, then both factories.
  ~CSceneSystem() override;
  CSceneSystem(const CSceneSystem&) = delete;
  CSceneSystem& operator=(const CSceneSystem&) = delete;

  // Creators for every system made later; null removes. Types 0 and 2 have
  // built-in creators that this replaces.
  static void SetManagerCreator(int type, ManagerCreator creator);
  static ManagerCreator GetManagerCreator(int type);

  // The manager already under the id whatever its type; else a new one of
  // the type, registered. Null (nothing registered) for a type without a
  // creator.
  CSceneManager* CreateSceneManager(uint32_t id, int type);
  void DestroySceneManager(uint32_t id);
  CSceneManager* GetSceneManager(uint32_t id) const;
  const std::map<uint32_t, CSceneManager*>& GetSceneManagers() const { return m_Managers; }

  CSceneEntityFactory* GetEntityFactory() const { return m_pEntityFactory; }
  CSceneNodeFactory* GetNodeFactory() const { return m_pNodeFactory; }

 private:
  CSceneEntityFactory* m_pEntityFactory;
  CSceneNodeFactory* m_pNodeFactory;
  std::map<uint32_t, CSceneManager*> m_Managers;
};

}  // namespace Engine
