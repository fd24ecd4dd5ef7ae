#pragma once
// The shot maths of a gun: the accuracy curve of a fire mode, the posture
// scaling of the spread, the recoil kick of one shot and the spring that
// brings the holder's punch angles back. Recoil angles are degrees, punch
// angles radians. Random draws come from the given source (the engine-wide
// one when null) so that a run can be replayed.
#include <cstdint>

struct SGunFireMode;

namespace Engine {
class IRandomSource;
}

// Words 9 to 16 of a fire mode: kind (0 cubic in the shots, 1 linear in the
// time since the last shot, 2 the same added to the previous value, -1 no
// spread), coefficients a, b, c, two values carried along, minimum, maximum.
struct SAccuracyCurve {
  static SAccuracyCurve FromFireMode(const SGunFireMode& mode);

  int32_t m_nKind = 0;
  float m_fA = 0.0f;
  float m_fB = 0.0f;
  float m_fC = 0.0f;
  float m_afExtra[2] = {0.0f, 0.0f};
  float m_fMin = 0.0f;
  float m_fMax = 10000.0f;
};

struct SSpreadPair {
  float m_fScale = 1.0f;
  float m_fOffset = 0.0f;
};

// Scale and offset of the spread by move state (still, moving), stance
// (standing, crouching, prone) and aim (hip, sights, scope); sprinting and
// other stances use the default pair.
struct SPostureSpreadTable {
  SSpreadPair m_Default;
  SSpreadPair m_aPairs[2][3][3];
  float m_fCap = 0.0f;  // above 0 the most the scaled value may be
  int32_t m_bIgnoreStance = 0;
};

// One pitch kick: growth per shot a, base b, random range c, power base d,
// limit L of the punch (negative: none).
struct SRecoilRecord {
  float m_fA = 0.0f;
  float m_fB = 0.0f;
  float m_fC = 0.0f;
  float m_fD = 0.0f;
  float m_fLimit = -1.0f;
};

// One yaw kick: a, b, c and the limit as above; the direction flips with
// probability 1 / (F + 1) per shot.
struct SYawRecoilRecord {
  float m_fA = 0.0f;
  float m_fB = 0.0f;
  float m_fC = 0.0f;
  float m_fLimit = -1.0f;
  int32_t m_nFlip = 8;
};

struct SRecoilTable {
  float m_afCarried[2] = {100.0f, 100.0f};
  float m_fAimPitchFactor = 0.8f;
  float m_fAimYawFactor = 0.8f;
  SRecoilRecord m_aMovingPitch[3];     // by aim
  SRecoilRecord m_aStillPitch[3][4];   // by aim, stance
  SYawRecoilRecord m_MovingYaw;
  SYawRecoilRecord m_aStillYaw[4];     // by stance
  int32_t m_bSameInEveryPosture = 0;
};

struct SPunchSpring {
  float m_fConstant = 0.0f;
  float m_fDamping = 0.0f;
  float m_afVelocity[3] = {0.0f, 0.0f, 0.0f};
};

// The curve's value for n shots t seconds after the last, clamped to its
// range; the overshoot above the maximum and the change from the previous
// value are written when asked. Unknown kinds give 0 and write nothing.
float EvaluateAccuracyCurve(const SAccuracyCurve& curve, float* outDelta, float* outOverflow, float previous,
                            int32_t n, float t);
float ApplyPostureModifier(const SPostureSpreadTable& table, float value, int moveState, int stance, int aim);
// The kick of shot n with the punch cur (degrees) kept within the limit.
float EvaluatePitchRecoil(const SRecoilRecord& record, float cur, int32_t n, Engine::IRandomSource* random);
float EvaluateYawRecoil(const SYawRecoilRecord& record, float cur, float direction, int32_t n,
                        Engine::IRandomSource* random);
// Pitch and yaw kicks (degrees) of shot n in the posture; the yaw direction
// (+-1) may flip for the next shot.
void ComputeRecoil(const SRecoilTable& table, float* outPitch, float* outYaw, float* direction, float punchPitchDeg,
                   float punchYawDeg, int32_t n, int moveState, int stance, int aim, Engine::IRandomSource* random);
void SetPunchSpring(SPunchSpring* spring, float constant, float damping);
// Moves the three angles one step of dt towards rest.
void StepPunchSpring(SPunchSpring* spring, float dt, float* angles);
// Uniform in [lo, hi) from one draw.
float UniformRandom(Engine::IRandomSource* random, float lo, float hi);
// Pitch and yaw of a direction; straight up or down has yaw 0 and pitch
// -+pi/2, the zero vector both 0.
void DirectionToPitchYaw(const float* direction, float* pitch, float* yaw);
