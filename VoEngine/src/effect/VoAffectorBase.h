#pragma once
// Base of the particle affectors: when an affector acts (every Step seconds,
// on every update when Step is below 0.001) and on which part of each
// particle's life (a window of fractions of the life, drawn at Start). The
// kinds (force, colour, scale, rotate, random) say what an action does; the
// base kind (0) does nothing.
#include <cstdio>

#include "VoEngine/src/core/VoBase.h"

class TiXmlElement;

namespace Engine {

class CAffectorBaseProperty;
class CParticle;
class CParticleSystem;

class CAffectorBase : public CBase {
  VO_DECLARE_CLASS()

  explicit CAffectorBase(CParticleSystem* system);
  ~CAffectorBase() override;
  CAffectorBase(const CAffectorBase&) = delete;
  CAffectorBase& operator=(const CAffectorBase&) = delete;

  virtual CAffectorBaseProperty* GetProperty() const;
  // 0 base, 1 force, 2 colour, 3 scale, 4 rotate, 5 random.
  virtual int GetType() const { return 0; }
  CParticleSystem* GetParticleSystem() const { return m_pParticleSystem; }
  // Every field back to its default (the kind's included); the step
  // countdown to 0.
  virtual void Reset();
  virtual void Clear() {}
  // Reads the children of an "Affector" element over the current values;
  // 0 only for a null element.
  virtual int LoadFromXml(const TiXmlElement* element);
  // The kind's line when it differs from a fresh affector, then the base
  // lines that differ; 0 for a null file or indent.
  virtual int Save(FILE* file, const char* indent) const;
  // Changes the particle when it is in range this update.
  virtual void Affect(CParticle* particle);

  // Draws the window of the life fractions; the countdown keeps its value.
  void Start();
  void Stop() { m_bStarted = 0; }
  void Update(float frameTime);
  // Acting this update, and the particle's age over its life strictly
  // inside the window.
  bool InRange(const CParticle* particle) const;
  int IsActive() const { return m_bActive; }
  float GetBeginFraction() const { return m_fBeginFraction; }
  float GetEndFraction() const { return m_fEndFraction; }

  // Step also reloads the countdown; the windows store the smaller bound first.
  void SetStep(float step);
  float GetStep() const { return m_fStep; }
  void SetBeginTime(float a, float b);
  void SetEndTime(float a, float b);
  const float* GetBeginTimeRange() const { return m_BeginTime; }
  const float* GetEndTimeRange() const { return m_EndTime; }

 protected:
  // 0.25 × how far the particle is through the window (0 to 1): the share
  // of the distance to a target that one action covers.
  float GetBlendShare(const CParticle* particle) const;
  // A child the base does not know; 1 when the kind read it.
  virtual int LoadKindChild(const TiXmlElement* /*child*/) { return 0; }
  // The kind's own line, written before the base's.
  virtual void SaveKind(FILE* /*file*/, const char* /*indent*/) const {}

 private:
  void ResetBase();

  int m_bActive = 0;
  int m_bStarted = 0;
  float m_fBeginFraction = 0.0f;
  float m_fEndFraction = 1.0f;
  float m_fStep = 0.0f;
  float m_fCountdown = 0.0f;
  float m_BeginTime[2] = {0.0f, 0.0f};
  float m_EndTime[2] = {1.0f, 1.0f};
  CParticleSystem* m_pParticleSystem;
};

}  // namespace Engine
