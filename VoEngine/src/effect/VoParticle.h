#pragma once
// One particle of a particle system's pool: emitted by an emitter, changed
// by affectors, aged and moved by the system, drawn by its gfx. It sits in
// exactly one of the system's two lists (free or living), linked by m_pNext.
namespace Engine {

class CEmitterBase;

class CParticle {
 public:
  float m_fAge = 0.0f;   // seconds since emission
  float m_fLife = 0.0f;  // the age at which it dies
  // Non-zero: position and orientation are relative to the emitter.
  int m_bKeepLocal = 0;
  float m_Scale[3] = {1.0f, 1.0f, 1.0f};
  float m_Position[3] = {0.0f, 0.0f, 0.0f};
  float m_Orientation[4] = {0.0f, 0.0f, 0.0f, 1.0f};  // x, y, z, w
  float m_fRotation = 0.0f;                           // spin about the quad's normal, radians
  float m_Colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  float m_UVOffset[2] = {0.0f, 0.0f};
  // Added to the position on every update: a step per update, not per second.
  float m_Velocity[3] = {0.0f, 0.0f, 0.0f};
  CParticle* m_pNext = nullptr;
  CEmitterBase* m_pEmitter = nullptr;
};

}  // namespace Engine
