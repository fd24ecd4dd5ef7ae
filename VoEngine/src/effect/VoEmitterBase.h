#pragma once
// Base of the particle emitters: when particles are born (a begin time and a
// duration drawn at Start, a rate per second) and what they start with
// (life, size, direction inside a cone, speed, colour, texture offset). The
// shapes (point, box, sphere) differ only in where inside them a particle
// starts and in the speed factor. The base kind (0) emits nothing.
//
// Ranges are {min, max}; the random draws come from the engine's random
// source (VoRandomSource.h) in a fixed order, so a replayed source replays
// the emission.
#include <cstdio>

#include "VoEngine/src/core/VoBase.h"

class TiXmlElement;

namespace Engine {

class CEmitterBaseProperty;
class CParticle;
class CParticleSystem;

class CEmitterBase : public CBase {
  VO_DECLARE_CLASS()

  // Seconds of a 30 Hz frame, as a float: EmitRate is per second.
  static constexpr float kFrameSeconds = 0.033333335f;

  explicit CEmitterBase(CParticleSystem* system);
  ~CEmitterBase() override;
  CEmitterBase(const CEmitterBase&) = delete;
  CEmitterBase& operator=(const CEmitterBase&) = delete;

  virtual CEmitterBaseProperty* GetProperty() const;
  // 0 base, 1 point, 2 box, 3 sphere.
  virtual int GetType() const { return 0; }
  CParticleSystem* GetParticleSystem() const { return m_pParticleSystem; }
  // Every field back to its default, the shape's included.
  virtual void Reset();
  virtual void Clear() {}
  // Reads the children of an "Emitter" element over the current values;
  // 0 only for a null element.
  virtual int LoadFromXml(const TiXmlElement* element);
  // Writes what differs from a fresh emitter of the class, each line
  // prefixed by indent; 0 for a null file or indent.
  virtual int Save(FILE* file, const char* indent) const;
  // Initialises the particle while emitting; 1 when it did.
  virtual int Emit(CParticle* particle);

  // Placement inside the particle system.
  void SetPosition(float x, float y, float z);
  const float* GetPosition() const { return m_Position; }
  // x, y, z, w, stored as given.
  void SetOrientation(float x, float y, float z, float w);
  const float* GetOrientation() const { return m_Orientation; }
  // The shortest turn of +Z onto the unit vector.
  void SetDirection(const float* direction);
  // +Z turned by the orientation.
  void GetDirection(float* out) const;

  // Draws the begin time and the duration.
  void Start();
  void Stop() { m_bStarted = 0; }
  void Update(float frameTime);
  int IsStarted() const { return m_bStarted; }
  int IsEmitting() const { return m_bEmitting; }
  // Whole particles due, at most 2^31 - 1.
  int GetEmitCount() const;
  // Keeps only the fraction of the due count.
  void ConsumeEmitted();
  float GetDueCount() const { return m_fDueCount; }
  float GetBeginTime() const { return m_fBeginTime; }
  float GetDurationTime() const { return m_fDurationTime; }

  // The emitter's place in the world for the system's current scale,
  // position and orientation.
  void GetWorldPlacement(float* position, float* orientation) const;

  // Settings. The sign-checked ranges refuse (0) a negative bound; the
  // ranges store the smaller bound first.
  int SetEmitRate(int rate);
  int GetEmitRate() const { return m_nEmitRate; }
  int SetBeginTime(float a, float b);
  int SetDurationTime(float a, float b);
  int SetLiveTime(float a, float b);
  int SetEmitRadian(float a, float b);
  int SetVelocity(float a, float b);
  const float* GetBeginTimeRange() const { return m_BeginTime; }
  const float* GetDurationTimeRange() const { return m_DurationTime; }
  const float* GetLiveTimeRange() const { return m_LiveTime; }
  const float* GetEmitRadianRange() const { return m_EmitRadian; }
  const float* GetVelocityRange() const { return m_Velocity; }
  void SetKeepLocal(int keepLocal) { m_bKeepLocal = keepLocal; }
  int GetKeepLocal() const { return m_bKeepLocal; }
  // Three, four and two floats; stored as given.
  void SetScale(const float* min, const float* max);
  void SetColour(const float* min, const float* max);
  void SetOffsetUV(const float* min, const float* max);
  const float* GetMinScale() const { return m_MinScale; }
  const float* GetMaxScale() const { return m_MaxScale; }
  const float* GetMinColour() const { return m_MinColour; }
  const float* GetMaxColour() const { return m_MaxColour; }
  const float* GetMinOffsetUV() const { return m_MinOffsetUV; }
  const float* GetMaxOffsetUV() const { return m_MaxOffsetUV; }

 protected:
  // The shared emission with the shape's offset and speed factor.
  int EmitShaped(CParticle* particle);
  // Moves a new particle's position inside the shape. worldOrientation is
  // the emitter's, scale the system's, largest its largest component.
  virtual void AddShapeOffset(float* /*position*/, const float* /*worldOrientation*/, const float* /*scale*/,
                              float /*largest*/) {}
  // Factor of the initial velocity beyond speed and scale.
  virtual float GetSpeedFactor() const { return 64.0f; }
  // A child the base does not know; 1 when the shape read it.
  virtual int LoadShapeChild(const TiXmlElement* /*child*/) { return 0; }
  // The shape's own lines, written before the base's.
  virtual void SaveShape(FILE* /*file*/, const char* /*indent*/) const {}

 private:
  void ResetBase();

  int m_bEmitting = 0;
  int m_bStarted = 0;
  float m_fDueCount = 0.0f;
  float m_fRatePerFrame = 1.0f;
  float m_fElapsed = 0.0f;
  float m_fBeginTime = 0.0f;
  float m_fDurationTime = 0.0f;
  float m_WorldPosition[3] = {};
  float m_WorldOrientation[4] = {};
  float m_Position[3] = {};
  float m_Orientation[4] = {};
  int m_nEmitRate = 30;
  float m_BeginTime[2] = {};
  float m_DurationTime[2] = {};
  float m_EmitRadian[2] = {};
  int m_bKeepLocal = 0;
  float m_LiveTime[2] = {};
  float m_Velocity[2] = {};
  float m_MinScale[3] = {};
  float m_MaxScale[3] = {};
  float m_MinColour[4] = {};
  float m_MaxColour[4] = {};
  float m_MinOffsetUV[2] = {};
  float m_MaxOffsetUV[2] = {};
  CParticleSystem* m_pParticleSystem;
};

}  // namespace Engine
