#pragma once
// The owned world objects of one battle manager by runtime id: stepped in
// ascending id order, forgotten one by one as the dead-object list releases
// them (it deletes them), released and deleted together when the battle
// ends. Main thread only.
#include <cstdint>
#include <map>
#include <vector>

#include "Actor/src/object/CRID.h"

template <class T>
class TWorldObjectMap {
 public:
  TWorldObjectMap() = default;
  TWorldObjectMap(const TWorldObjectMap&) = delete;
  TWorldObjectMap& operator=(const TWorldObjectMap&) = delete;
  ~TWorldObjectMap() { DestroyAll(); }

  // Keeps a built object under its id. False (the object deleted, after its
  // release) when the build failed or left it without an id.
  bool Keep(T* object, int32_t buildStatus) {
    if (buildStatus < 0 || object->GetCRID() == kNoCRID) {
      object->Release();
      delete object;
      return false;
    }
    m_Objects[static_cast<int32_t>(object->GetCRID())] = object;
    return true;
  }
  // Forgets the entries without deleting anything.
  void Forget() { m_Objects.clear(); }
  // 0 when the object was kept (its entry goes, the object stays), 1
  // otherwise.
  int Remove(const T* object) {
    for (auto it = m_Objects.begin(); it != m_Objects.end(); ++it) {
      if (it->second == object) {
        m_Objects.erase(it);
        return 0;
      }
    }
    return 1;
  }
  void DestroyAll() {
    std::map<int32_t, T*> objects;
    objects.swap(m_Objects);
    for (auto& entry : objects) {
      entry.second->Release();
      delete entry.second;
    }
  }
  T* Find(int32_t id) const {
    const auto found = m_Objects.find(id);
    return found != m_Objects.end() ? found->second : nullptr;
  }
  // Calls step for each object in ascending id order; objects added or
  // removed meanwhile are left out of this walk.
  template <class Step>
  void ForEach(const Step& step) {
    m_Ids.clear();
    for (const auto& entry : m_Objects) m_Ids.push_back(entry.first);
    for (int32_t id : m_Ids) {
      if (T* object = Find(id)) step(object);
    }
  }
  int GetCount() const { return static_cast<int>(m_Objects.size()); }
  const std::map<int32_t, T*>& GetObjects() const { return m_Objects; }

 private:
  std::map<int32_t, T*> m_Objects;
  std::vector<int32_t> m_Ids;
};

// One battle frame of a world object as the dynamic-object and trap
// managers step it: move, life state, the hook after it, logic frame.
template <class T>
void StepWorldObject(T* object, float dt) {
  object->MoveStep(dt);
  object->UpdateLifeState(dt);
  object->PostLifeStep(dt);
  object->LogicFrame(dt);
}
