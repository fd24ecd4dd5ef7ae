/*
 * Keeps the bullets in flight, sorted into three lists by bullet kind, and recycles them through a
 * pool. LaunchShot takes a bullet from the pool and lists it; Update steps the lists and returns
 * each bullet whose owner id has become -1.
 */
#include "GameSystem/src/weapons/CBulletManager.h"

#include "GameSystem/src/weapons/SGunShot.h"

namespace {

constexpr int32_t kOutOfMemory = static_cast<int32_t>(0x8007000Eu);

}  // namespace

CBulletManager::CBulletManager() : CSingleton<CBulletManager>(this) {}

CBulletManager::~CBulletManager() { Clear(); }

CBullet* CBulletManager::Alloc() { return m_Pool.Alloc(); }

void CBulletManager::Activate(CBullet* bullet) {
  if (bullet == nullptr) return;
  const int32_t kind = bullet->GetDesc().m_nBulletKind;
  (kind == 3 ? m_Kind3 : kind == 1 ? m_Kind1 : m_Main).push_back(bullet);
}

void CBulletManager::Release(CBullet* bullet) {
  if (bullet == nullptr) return;
  if (bullet->GetOwnerId() != -1) bullet->Reset();
  m_Pool.Free(bullet);
}

void CBulletManager::UpdateList(std::vector<CBullet*>* list, float dt, int finishMode) {
  // By index: a bullet's step may activate another, which joins this step.
  size_t kept = 0;
  for (size_t i = 0; i < list->size(); ++i) {
    CBullet* bullet = (*list)[i];
    bullet->Update(dt, finishMode);
    if (bullet->GetOwnerId() == -1) {
      Release(bullet);
    } else {
      (*list)[kept++] = bullet;
    }
  }
  // Survivors were moved forward in their order, so only the tail is cut.
  if (kept < list->size()) list->resize(kept);
}

// Bullets of the main list stay one more frame after they finish; the other two kinds are reset
// and released in the same update.
void CBulletManager::Update(float dt) {
  UpdateList(&m_Main, dt, 0);
  UpdateList(&m_Kind3, dt, 1);
  UpdateList(&m_Kind1, dt, 1);
}

int32_t CBulletManager::Pause() {
  m_bPaused = true;
  return 0;
}

// Bullets in flight go back to the pool first, so that DeleteFree covers them too.
void CBulletManager::Clear() {
  for (std::vector<CBullet*>* list : {&m_Main, &m_Kind3, &m_Kind1}) {
    for (CBullet* bullet : *list) Release(bullet);
    list->clear();
  }
  m_Pool.DeleteFree();
  m_bPaused = false;
}

int32_t CBulletManager::LaunchShot(CGun*, const SGunShot& shot) {
  CBullet* bullet = Alloc();
  if (bullet == nullptr) return kOutOfMemory;
  const int32_t result = bullet->Launch(shot);
  // A result of 1 still activates the bullet; without an owner it is released after its first
  // update.
  if (result < 0) {
    Release(bullet);
  } else {
    Activate(bullet);
  }
  return result;
}
