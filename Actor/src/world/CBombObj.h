#pragma once
// A thrown throwable (type 31): a dynamic object that flies from the throw,
// lies where it lands and acts when its fuse (the lifetime) runs out. Item
// kinds: 0 high-explosive grenade (a blast, then the row's trap if it names
// one), 1 alarm bomb (lures the monsters every second; explodes only with
// blast damage), 2 flash bomb (the screen flash where the local player can
// see it). The device that throws it makes it and tells the others (game
// message 102), which make the same bomb under the same runtime id; each
// runs its copy. Main thread only.
#include "Actor/src/world/CDynamicObj.h"
#include "GameSystem/src/tables/goods/SItemDesc.h"

struct SBlastPara;

class CBombObj : public CDynamicObj {
 public:
  enum EKind { kHighExplosive = 0, kAlarm = 1, kFlash = 2 };

  CBombObj() = default;

  uint8_t GetType() override { return GAMEOBJ_TYPE_BOMB; }
  // An alarm bomb takes no damage (0); the others as any living object.
  int ApplyDamage(const SDamagePara& record) override;
  // Its "play_effect" stops; then the living object's death.
  void Die(float delay, int kind) override;
  using CDynamicObj::Build;
  // The dynamic object's build, then the item and its dummy-object row: for
  // a throwable the thrower's part, the running fuse, the row's actor with
  // its "play_effect", and, made on this device (crid -1), message 102 to
  // the others. 1 (an inert bomb) for an item that is not a throwable; the
  // rows' negative status when one does not read; 0x80070057 for another
  // record.
  int32_t Build(const SGameObjInit* init, CRID crid) override;
  // The fuse, then the explosion once the bomb is dead (the alarm bomb's
  // lure while it has no blast).
  void UpdateLifeState(float dt) override;
  // What the bomb does at the end of its fuse: 1 when it acted.
  virtual int Explode(int unused);
  virtual int32_t GetThrowerID() const { return m_nThrowerID; }
  virtual int32_t GetEquipID() const { return m_nEquipID; }

  // 0x80004005 once exploded; otherwise Explode for the kinds that act and
  // the bomb counts as exploded: 0.
  int32_t TryExplode();

  int IsExploded() const { return m_bExploded; }
  int GetKind() const { return m_Item.m_eType; }
  const SItemDesc& GetItem() const { return m_Item; }
  const SDummyDesc& GetBombDesc() const { return m_BombDesc; }
  float GetDamageScale() const { return m_fDamageScale; }
  int32_t GetAttackerLevel() const { return m_nAttackerLevel; }

 private:
  // The record of the bomb's blast with the effect.
  void MakeBlast(SBlastPara* blast, int effect) const;
  // The row's trap on the ground below the bomb.
  void PlantTrap() const;

  int32_t m_nThrowerID = -1;
  int32_t m_nEquipID = -1;
  SItemDesc m_Item;
  SDummyDesc m_BombDesc;
  int32_t m_bExploded = 0;
  int32_t m_nAttackerLevel = 0;
  float m_fDamageScale = 1.0f;
  float m_fAlarmTimer = 0.0f;
};
