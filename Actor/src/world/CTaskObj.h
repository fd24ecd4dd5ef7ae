#pragma once
// A mission object placed by the level script (type 50), such as one the
// players must defend: hit points from its "TaskObject.txt" row, an actor,
// an alarm sound that loops while its hit points are low, a hint text when
// it is hit and, for the luring kind, a pull on every monster of camp 0
// once a second. Its deaths are counted by row for the game-mode rules.
// Main thread only.
#include "Actor/src/living/CLivingObj.h"
#include "GameSystem/src/tables/levels/STaskObjDesc.h"
#include "platform/sound/SAudioChannel.h"

class CTaskObj : public CLivingObj {
 public:
  // Notice of a hit task object.
  static constexpr int kNoticeHit = 39012;

  CTaskObj();

  // The living object's release, then the alarm sound stops.
  void Release() override;
  uint8_t GetType() override { return GAMEOBJ_TYPE_TASK; }
  // The living object's, then the death counts for the row.
  void OnDeath(const SDamagePara& record) override;
  // The row's hit text as a hint, then the notice 39012.
  void OnBeHit(const SDamagePara& record) override;
  // Hit points are lowered unless the row is invulnerable.
  int GetDamageMode() override;
  float GetHeight() override { return m_Desc.m_fBodyHeight; }
  using CLivingObj::Build;
  // The living object's build under a generated id (crid is not used), then
  // the object of an STaskObjInit: its row, actor, position, yaw and hit
  // points. The row read's status (a console line when it fails);
  // 0x80070057 for another record.
  int32_t Build(const SGameObjInit* init, CRID crid) override;
  // The alarm sound by the hit points, and the luring kind's pull.
  void UpdateLifeState(float dt) override;

  // The row's low ratio is at least HP / max HP.
  bool IsHPLow();

  const STaskObjDesc& GetDesc() const { return m_Desc; }
  int IsAlarmPlaying() const { return m_hAlarmSound.IsNull() ? 0 : 1; }
  int32_t GetHitTextId() const { return m_Desc.m_anValues[0]; }
  int IsInvulnerable() const { return m_Desc.m_anValues[1] != 0 ? 1 : 0; }
  // The HUD shows the hit-point marker only while this is set.
  int HasMarker() const { return m_Desc.m_anValues[2] != 0 ? 1 : 0; }

 private:
  void StopAlarm();

  STaskObjDesc m_Desc;
  float m_fAlarmTimer = -1.0f;
  platform::SAudioChannel m_hAlarmSound;
};
