#pragma once
// The battle's bullets: the active ones in three lists (the main list, and
// lists of their own for bullet kinds 3 and 1), arrays that keep their room,
// and the pool they return to.
// It is the guns' shot launcher. One manager lives from battle entry to
// battle exit (GetSingleton is null outside a battle); it updates once per
// battle frame after the damage queue and the dead-object list.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "GameSystem/src/system/CSingleton.h"
#include "GameSystem/src/system/IBattleSubsystem.h"
#include "GameSystem/src/weapons/CBullet.h"
#include "GameSystem/src/weapons/CObjectPool.h"
#include "GameSystem/src/weapons/IGunShotLauncher.h"

class CBulletManager : public CSingleton<CBulletManager>, public IBattleSubsystem, public IGunShotLauncher {
 public:
  CBulletManager();
  ~CBulletManager() override;

  // Null only when making a bullet failed.
  CBullet* Alloc();
  void Activate(CBullet* bullet);
  // Resets a bullet that still has an owner and pools it.
  void Release(CBullet* bullet);
  int32_t Pause();
  // Every active bullet released, every pooled one deleted.
  void Clear();

  // IBattleSubsystem: one step of every active bullet; Release is Clear.
  int32_t Initialise() override { return 0; }
  void Update(float dt) override;
  void DrawOverlay(float, int) override {}
  void Release() override { Clear(); }

  // A bullet from the pool launched with the shot; 0x8007000E without one.
  int32_t LaunchShot(CGun* gun, const SGunShot& shot) override;

  size_t GetActiveCount() const { return m_Main.size() + m_Kind3.size() + m_Kind1.size(); }
  const CObjectPool<CBullet>& GetPool() const { return m_Pool; }
  bool IsPaused() const { return m_bPaused; }

 private:
  void UpdateList(std::vector<CBullet*>* list, float dt, int finishMode);

  std::vector<CBullet*> m_Main;
  std::vector<CBullet*> m_Kind3;
  std::vector<CBullet*> m_Kind1;
  CObjectPool<CBullet> m_Pool;
  bool m_bPaused = false;
};
