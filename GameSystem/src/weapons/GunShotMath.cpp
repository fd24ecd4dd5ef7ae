/*
 * Computes the spread and recoil of a shot and the return of the punch angles to rest. A fire
 * mode's curve gives the spread, which the posture table then scales; ComputeRecoil picks the
 * records for the posture and evaluates a kick for both axes. Nothing is remembered here: the
 * caller carries the previous spread, yaw direction, punch angles and spring velocity from call to
 * call. Random draws advance the given source, so their number and order must stay the same for a
 * run to replay.
 */
#include "GameSystem/src/weapons/GunShotMath.h"

#include <algorithm>
#include <cmath>

#include "GameSystem/src/tables/weapons/SGunFireMode.h"
#include "VoEngine/src/core/VoRandomSource.h"

namespace {

// One more than the largest masked draw, so draw / kRandSpan stays below 1.
constexpr double kRandSpan = 2147483648.0;  // 2^31

bool Counts(float coefficient, float threshold) { return std::fabs(coefficient) > threshold; }

// Keeps the kick from carrying the punch beyond +-limit.
float LimitKick(float v, float cur, float limit) {
  // A negative limit switches the limiting off.
  if (limit < 0.0f) return v;
  if (cur > 0.0f) {
    if (cur >= limit) return 0.0f;
    // Cuts the kick to the room left: with a limit of 5 and a punch of 4, a kick of 3 becomes 1.
    if (v + cur > limit) return limit - cur;
  } else {
    if (cur <= -limit) return 0.0f;
    if (v + cur < -limit) return -limit - cur;
  }
  return v;
}

// Pulls an index into 0 to count - 1, so that odd states can't read outside a table: with a count
// of 3, -1 becomes 0 and 5 becomes 2.
int ClampIndex(int value, int count) { return std::min(std::max(value, 0), count - 1); }

}  // namespace

// The positions must match the column order of the fire mode: three coefficients, two carried
// values, then minimum and maximum.
SAccuracyCurve SAccuracyCurve::FromFireMode(const SGunFireMode& mode) {
  SAccuracyCurve curve;
  curve.m_nKind = mode.m_nCurveKind;
  curve.m_fA = mode.m_afCurve[0];
  curve.m_fB = mode.m_afCurve[1];
  curve.m_fC = mode.m_afCurve[2];
  curve.m_afExtra[0] = mode.m_afCurve[3];
  curve.m_afExtra[1] = mode.m_afCurve[4];
  curve.m_fMin = mode.m_afCurve[5];
  curve.m_fMax = mode.m_afCurve[6];
  return curve;
}

// Up is negative pitch, and yaw 0 points along +z: (0, 1, 1) gives a pitch of -pi/4, and (1, 0, 0)
// a yaw of pi/2.
void DirectionToPitchYaw(const float* direction, float* pitch, float* yaw) {
  const float x = direction[0], y = direction[1], z = direction[2];
  const float flat = std::sqrt(x * x + z * z);
  *pitch = 0.0f;
  *yaw = 0.0f;
  if (flat > 0.001f) {
    *pitch = std::atan2(-y, flat);
    *yaw = std::atan2(x, z);
  } else if (y > 0.001f) {
    *pitch = static_cast<float>(-M_PI / 2);
  } else if (y < -0.001f) {
    *pitch = static_cast<float>(M_PI / 2);
  }
}

float UniformRandom(Engine::IRandomSource* random, float lo, float hi) {
  // The mask drops the top bit, leaving 0 to 2^31 - 1.
  const double draw = static_cast<double>(static_cast<uint32_t>(Engine::NextRandom(random)) & 0x7FFFFFFFu);
  return static_cast<float>(lo + (hi - lo) * (draw / kRandSpan));
}

float EvaluateAccuracyCurve(const SAccuracyCurve& curve, float* outDelta, float* outOverflow, float previous,
                            int32_t n, float t) {
  constexpr float kTiny = 0.00001f;
  float v = 0.0f;
  switch (curve.m_nKind) {
    case 0: {
      const float fn = static_cast<float>(n);
      // The cubic starts from the minimum: minimum 1, b 0.1, c 0.5 and three shots give 1 + 0.9 +
      // 1.5 = 3.4.
      v = curve.m_fMin;
      if (Counts(curve.m_fA, kTiny)) v += curve.m_fA * fn * fn * fn;
      if (Counts(curve.m_fB, kTiny)) v += curve.m_fB * fn * fn;
      if (Counts(curve.m_fC, kTiny)) v += curve.m_fC * fn;
      break;
    }
    case 1:
    case 2:
      // Kind 2 builds on the previous value, so a negative a lets the spread recover with time:
      // previous 3, b 1, a -2 and 0.25 s give 3.5.
      v = curve.m_nKind == 2 ? previous : 0.0f;
      if (Counts(curve.m_fB, kTiny)) v += curve.m_fB;
      if (Counts(curve.m_fA, kTiny)) v += curve.m_fA * t;
      break;
    default:
      return 0.0f;
  }
  // Taken before clamping, since the excess is lost afterwards.
  if (outOverflow != nullptr) *outOverflow = std::max(v - curve.m_fMax, 0.0f);
  // A table whose minimum lies above its maximum settles on the maximum.
  const float result = std::min(std::max(v, curve.m_fMin), curve.m_fMax);
  if (outDelta != nullptr) *outDelta = result - previous;
  return result;
}

float ApplyPostureModifier(const SPostureSpreadTable& table, float value, int moveState, int stance, int aim) {
  // Sprinting returns here, so neither stance, aim nor the cap plays a part.
  if (moveState >= 2) return value * table.m_Default.m_fScale + table.m_Default.m_fOffset;
  const int move = ClampIndex(moveState, 2);
  const int sight = ClampIndex(aim, 3);
  // With stance ignored the standing row serves for all stances, and the cap isn't applied.
  if (table.m_bIgnoreStance) {
    const SSpreadPair& pair = table.m_aPairs[move][0][sight];
    return value * pair.m_fScale + pair.m_fOffset;
  }
  const SSpreadPair& pair =
      stance < 0 || stance > 2 ? table.m_Default : table.m_aPairs[move][stance][sight];
  // Scale comes before offset: 2 * 1.5 + 0.5 = 3.5, which a cap of 3 then lowers to 3.
  const float r = value * pair.m_fScale + pair.m_fOffset;
  return table.m_fCap > 0.0f && r > table.m_fCap ? table.m_fCap : r;
}

namespace {

constexpr float kTinyRecoil = 0.0001f;

// The kick both axes share: b, a per shot after the first, and a random
// part within c.
float LinearKick(float b, float a, float c, float m, Engine::IRandomSource* random) {
  float v = 0.0f;
  if (Counts(b, kTinyRecoil)) v += b;
  if (Counts(a, kTinyRecoil)) v += a * m;
  // A draw is taken just when c counts, so changing c to or from zero shifts the later random
  // sequence.
  if (Counts(c, kTinyRecoil)) v += UniformRandom(random, -c, c);
  return v;
}

}  // namespace

float EvaluatePitchRecoil(const SRecoilRecord& record, float cur, int32_t n, Engine::IRandomSource* random) {
  const float m = static_cast<float>(std::max(n - 1, 0));
  float v = LinearKick(record.m_fB, record.m_fA, record.m_fC, m, random);
  // On the first shot m is 0 and the power is 1 whatever d is; with d = 1.1 the third shot adds
  // 1.21.
  if (Counts(record.m_fD, kTinyRecoil)) v += std::pow(record.m_fD, m);
  return LimitKick(v, cur, record.m_fLimit);
}

float EvaluateYawRecoil(const SYawRecoilRecord& record, float cur, float direction, int32_t n,
                        Engine::IRandomSource* random) {
  const float m = static_cast<float>(std::max(n - 1, 0));
  // The direction is applied before the limit, which needs the signed kick to compare with the
  // signed punch.
  return LimitKick(LinearKick(record.m_fB, record.m_fA, record.m_fC, m, random) * direction, cur, record.m_fLimit);
}

void ComputeRecoil(const SRecoilTable& table, float* outPitch, float* outYaw, float* direction, float punchPitchDeg,
                   float punchYawDeg, int32_t n, int moveState, int stance, int aim, Engine::IRandomSource* random) {
  const int sight = ClampIndex(aim, 3);
  const int pose = ClampIndex(stance, 4);
  const SRecoilRecord* pitchRecord;
  const SYawRecoilRecord* yawRecord;
  // One moving record then serves for all postures, though the aim factors below still apply.
  if (table.m_bSameInEveryPosture) {
    pitchRecord = &table.m_aMovingPitch[0];
    yawRecord = &table.m_MovingYaw;
  } else if (moveState != 0) {
    pitchRecord = &table.m_aMovingPitch[sight];
    yawRecord = &table.m_MovingYaw;
  } else {
    pitchRecord = &table.m_aStillPitch[sight][pose];
    yawRecord = &table.m_aStillYaw[pose];
  }
  // Pitch draws first, then yaw, then the flip; another order would change replayed runs.
  float pitch = EvaluatePitchRecoil(*pitchRecord, punchPitchDeg, n, random);
  float yaw = EvaluateYawRecoil(*yawRecord, punchYawDeg, *direction, n, random);
  if (yawRecord->m_nFlip >= 1) {
    const double draw = static_cast<double>(static_cast<uint32_t>(Engine::NextRandom(random)) & 0x7FFFFFFFu);
    // Splits the draw into m_nFlip + 1 equal parts, and part 0 flips: 8 gives a chance of 1 in 9.
    // The yaw above has already used the old direction, so the flip affects the next shot.
    const int64_t k = static_cast<int64_t>(draw * (yawRecord->m_nFlip + 1.0) / kRandSpan);
    if (k == 0 || k > yawRecord->m_nFlip) *direction = -*direction;
  }
  // The factors scale kicks that have already been limited.
  if (aim != 0) {
    pitch *= table.m_fAimPitchFactor;
    yaw *= table.m_fAimYawFactor;
  }
  *outPitch = pitch;
  *outYaw = yaw;
}

void SetPunchSpring(SPunchSpring* spring, float constant, float damping) {
  spring->m_fConstant = constant;
  spring->m_fDamping = damping;
  // Setting the spring also stops motion in progress.
  for (float& v : spring->m_afVelocity) v = 0.0f;
}

void StepPunchSpring(SPunchSpring* spring, float dt, float* angles) {
  float* velocity = spring->m_afVelocity;
  const float angle2 = angles[0] * angles[0] + angles[1] * angles[1] + angles[2] * angles[2];
  const float velocity2 = velocity[0] * velocity[0] + velocity[1] * velocity[1] + velocity[2] * velocity[2];
  // These are squared sizes, so angles within 0.01 and nearly still are left as they are rather
  // than set to zero.
  if (angle2 <= 0.0001f && velocity2 <= 0.00001f) return;
  // The floor of 0 keeps a long step from reversing the velocity: damping 10 over 0.2 s would give
  // -1.
  const float damping = std::max(0.0f, 1.0f - spring->m_fDamping * dt);
  const float pull = std::min(std::max(spring->m_fConstant * dt, 0.0f), 2.0f);
  for (int i = 0; i < 3; ++i) {
    angles[i] += velocity[i] * dt;
    velocity[i] *= damping;
    // The pull uses the angle just moved. From 0.1 at rest with a pull of 0.5 the velocity becomes
    // -0.05, and the angle starts to fall on the next step.
    velocity[i] -= pull * angles[i];
  }
}
