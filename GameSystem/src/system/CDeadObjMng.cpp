/*
 * Holds dead living objects until their countdown runs out, then unregisters them and has them
 * deleted. Add puts an object in once, LogicFrame walks the list each update, and Flush empties it
 * at teardown; both end in ReleaseObject, which sends remote and AI players to the player registry
 * and deletes the rest itself.
 */
#include "GameSystem/src/system/CDeadObjMng.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "Actor/src/living/CLivingObj.h"
#include "Actor/src/object/GameObjType.h"
#include "GameSystem/src/player/CPlayerManager.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/system/functions/CConsole.h"

CDeadObjMng::CDeadObjMng() : CSingleton<CDeadObjMng>(this) {}

CDeadObjMng::~CDeadObjMng() { Flush(); }

void CDeadObjMng::Add(CLivingObj* object) {
  // A second entry for the same object would lead to a second delete, so duplicates stop here.
  if (object == nullptr || Contains(object)) return;
  m_Objects.push_back(object);
}

bool CDeadObjMng::Contains(const CLivingObj* object) const {
  return std::find(m_Objects.begin(), m_Objects.end(), object) != m_Objects.end();
}

void CDeadObjMng::Remove(const CLivingObj* object) {
  m_Objects.erase(std::remove(m_Objects.begin(), m_Objects.end(), object), m_Objects.end());
}

void CDeadObjMng::LogicFrame() {
  if (m_Objects.empty()) return;
  // Taken out first: a release may bury (and add) further objects.
  std::vector<CLivingObj*> walk;
  walk.swap(m_Objects);
  std::vector<CLivingObj*> kept;
  for (CLivingObj* object : walk) {
    if (object == nullptr) continue;
    // A countdown already at zero releases at once without another step. One of 2 is kept in this
    // walk and released in the next.
    if (object->GetDeadCountdown() != 0 && object->CountDownDead() != 0) {
      kept.push_back(object);
      continue;
    }
    ReleaseObject(object);
  }
  // Survivors keep their order and go ahead of objects added during the walk, which are first
  // looked at in the next frame.
  kept.insert(kept.end(), m_Objects.begin(), m_Objects.end());
  m_Objects.swap(kept);
}

void CDeadObjMng::Flush() {
  // Repeats because a release may add objects; it ends when a pass adds none.
  while (!m_Objects.empty()) {
    std::vector<CLivingObj*> walk;
    walk.swap(m_Objects);
    for (CLivingObj* object : walk) {
      if (object != nullptr) ReleaseObject(object);
    }
  }
}

void CDeadObjMng::ReleaseObject(CLivingObj* object) {
  try {
    const uint8_t type = object->GetType();
    if (type == GAMEOBJ_TYPE_NET_PLAYER || type == GAMEOBJ_TYPE_AI_PLAYER) {
      ReleasePlayer(object, type);
      return;
    }
    object->Unregister();
    delete object;
  } catch (const std::exception&) {
    GetConsole()->Print(1,
                        "Error: CDeadObjMng::LogicFrame()： 删除死亡列表中的对象时出错()，这有可能会造成内存泄漏!\n");
  }
}

void CDeadObjMng::ReleasePlayer(CLivingObj* object, uint8_t type) {
  auto* player = dynamic_cast<CActorPlayer*>(object);
  CPlayerManager* players = CPlayerManager::GetSingleton();
  // A player nobody registered is nobody's to delete here.
  if (player == nullptr || players == nullptr) return;
  object->Unregister();
  const int missing =
      type == GAMEOBJ_TYPE_NET_PLAYER ? players->DeleteRemotePlayer(player) : players->DeleteAIPlayer(player);
  // A nonzero result means that the registry did not know the player; that is logged and nothing
  // is deleted here.
  if (missing != 0) GetConsole()->Print(1, "Error: dead player %d is no registered player\n", int{type});
}
