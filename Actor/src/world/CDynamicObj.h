#pragma once
// A physics object that belongs to a camp and may expire after a lifetime
// (type 30): thrown bombs are its one concrete kind. It keeps the living
// object's defaults: damage mode 0 (hits do not lower its hit points),
// level and defence 0, height and radius 64. Main thread only.
#include "Actor/src/world/CPhysObj.h"

class CDynamicObj : public CPhysObj {
 public:
  // Bit of the living flags set while the object is built and not released.
  enum : uint8_t { kFlagInWorld = 0x1 };

  CDynamicObj() = default;

  // The physics object's release, then the in-world flag is cleared.
  void Release() override;
  uint8_t GetType() override { return GAMEOBJ_TYPE_DYNAMIC; }
  // 4 when the row plants a trap or its blast does damage.
  int GetTargetClass() override;
  using CPhysObj::Build;
  // The camp of an SDynamicObjInit and the in-world flag, then the physics
  // object's build.
  int32_t Build(const SGameObjInit* init, CRID crid) override;
  // The living object's, then the lifetime while it runs: at 0 or below the
  // object expires once.
  void UpdateLifeState(float dt) override;
  // Dies at once (delay -1, kind 2).
  virtual void Expire();

  // Stores the seconds; whether they run is left as it is.
  void SetLifeTime(float seconds) { m_fLifeTime = seconds; }
  float GetLifeTime() const { return m_fLifeTime; }
  void SetHasLifeTime(bool on) { m_bHasLifeTime = on ? 1 : 0; }
  int HasLifeTime() const { return m_bHasLifeTime; }

 private:
  int32_t m_bHasLifeTime = 0;
  float m_fLifeTime = -2000.0f;
};
