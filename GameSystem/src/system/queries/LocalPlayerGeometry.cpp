/*
 * Answers where a point lies relative to the local player, his eye or the camera, and turns touch
 * drags into angles. The facing queries share one helper that fetches the player's position and
 * flattened facing, and one that normalises the horizontal way to the point. The aim query instead
 * takes eye and view from the battle interface and compares two pitch and yaw pairs. The rest is
 * arithmetic on screen size, settings and device parameters. No state is kept between calls.
 */
#include "GameSystem/src/system/queries/LocalPlayerGeometry.h"

#include <algorithm>
#include <cmath>

#include "Actor/src/living/CLivingObj.h"
#include "GameSystem/src/config/SDevParams.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/queries/PlayerQueries.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "VoEngine/src/scene/VoCamera3D.h"

namespace {

constexpr float kLevel = 0.001f;
constexpr float kPi = 3.14159265358979f;

// The horizontal part of v, normalised (zero when it has none).
void Horizontal(float x, float z, float* out) {
  const float length = std::sqrt(x * x + z * z);
  // (3, 4) becomes (0.6, 0.8). A way of no length becomes (0, 0), so cosines built on it come out
  // 0 instead of NaN.
  out[0] = length > 0.0f ? x / length : 0.0f;
  out[1] = length > 0.0f ? z / length : 0.0f;
}

// The local player's position and horizontal facing.
bool PlayerFrame(const float** position, float* facing) {
  CLivingObj* player = GetLocalPlayerObj();
  // Both outputs stay unset here, so callers must leave before they use them.
  if (player == nullptr) return false;
  *position = player->GetPositionRef();
  const float* direction = player->GetDirectionRef();
  Horizontal(direction[0], direction[2], facing);
  return true;
}

// Pitch and yaw of a direction, straight up and down without a yaw.
void ViewAngles(float x, float y, float z, float* pitch, float* yaw) {
  // The minus on y makes pitch positive when looking down: (0, -1, 1) gives pitch π/4. Yaw is 0
  // along +z and π/2 along +x.
  const float level = std::sqrt(x * x + z * z);
  if (level > kLevel) {
    *pitch = std::atan2(-y, level);
    *yaw = std::atan2(x, z);
    return;
  }
  *yaw = 0.0f;
  *pitch = y > kLevel ? -kPi / 2.0f : (y < -kLevel ? kPi / 2.0f : 0.0f);
}

}  // namespace

float GetLocalPlayerFacingCos(float x, float z) {
  const float* position = nullptr;
  float facing[2];
  if (!PlayerFrame(&position, facing)) return 0.0f;
  float way[2];
  Horizontal(x - position[0], z - position[2], way);
  return facing[0] * way[0] + facing[1] * way[1];
}

// For a player facing +z, a point towards +x gives 1 x 1 - 0 = 1 and side 0, and one towards -x
// gives -1 and side 1. A point straight ahead counts as side 0.
void GetLocalPlayerPointSide(const float* point, float* cosine, int* side) {
  const float* position = nullptr;
  float facing[2];
  if (point == nullptr || !PlayerFrame(&position, facing)) return;
  float way[2];
  Horizontal(point[0] - position[0], point[2] - position[2], way);
  *cosine = std::max(-1.0f, std::min(1.0f, facing[0] * way[0] + facing[1] * way[1]));
  *side = way[0] * facing[1] - way[1] * facing[0] < 0.0f ? 1 : 0;
}

float GetLocalPlayerDistanceSq(float x, float z) {
  CLivingObj* player = GetLocalPlayerObj();
  // 0 without a player reads the same as standing on the point, so callers that care must check
  // for the player first.
  if (player == nullptr) return 0.0f;
  const float* position = player->GetPositionRef();
  return (x - position[0]) * (x - position[0]) + (z - position[2]) * (z - position[2]);
}

float GetCameraDistanceSq(float x, float z) {
  Engine::CCamera3D* camera = GetCurrentCamera();
  if (camera == nullptr) return 0.0f;
  const float* position = camera->GetPosition();
  return (x - position[0]) * (x - position[0]) + (z - position[2]) * (z - position[2]);
}

void GetAimAngleDeltas(float x, float y, float z, float* pitchDelta, float* yawDelta) {
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  float eye[3];
  float view[3];
  if (battle == nullptr || !battle->GetLocalPlayerEye(eye, view)) return;
  float viewPitch = 0.0f;
  float viewYaw = 0.0f;
  ViewAngles(view[0], view[1], view[2], &viewPitch, &viewYaw);
  float to[3] = {x - eye[0], y - eye[1], z - eye[2]};
  const float length = std::sqrt(to[0] * to[0] + to[1] * to[1] + to[2] * to[2]);
  // A point exactly at the eye leaves a zero vector, for which ViewAngles gives pitch and yaw 0.
  for (float& component : to) component = length > 0.0f ? component / length : 0.0f;
  float targetPitch = 0.0f;
  float targetYaw = 0.0f;
  // Each yaw lies between -π and π, so their difference can reach nearly a full turn: a view at 3
  // and a target at -3 give -6, not the short way round.
  ViewAngles(to[0], to[1], to[2], &targetPitch, &targetYaw);
  *pitchDelta = targetPitch - viewPitch;
  *yawDelta = targetYaw - viewYaw;
}

void WorldToLocalPlayerFrame(float* out, float x, float y, float z) {
  const float* position = nullptr;
  float facing[2];
  if (out == nullptr || !PlayerFrame(&position, facing)) return;
  // Rounding may push the component slightly past 1, where acos gives NaN, hence the clamp. acos
  // loses the sign of x, which the next line restores. Facing +x gives -π/2, so c = 0 and s = -1,
  // and a point 5 ahead (px = 5, pz = 0) lands at (0, 5) in x and z.
  float angle = std::acos(std::max(-1.0f, std::min(1.0f, facing[1])));
  if (facing[0] > 0.0f) angle = -angle;
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  // The translation by -P, then the turn about the vertical axis.
  const float px = x - position[0];
  const float pz = z - position[2];
  out[0] = px * c + pz * s;
  out[1] = y - position[1];
  out[2] = pz * c - px * s;
}

void KillRewardScreenPoint(float* out, float angle) {
  // fmod keeps the sign and leaves less than a full turn, so one correction either way is enough
  // to reach (-π, π].
  float wrapped = std::fmod(angle, 2.0f * kPi);
  if (wrapped > kPi) wrapped -= 2.0f * kPi;
  if (wrapped <= -kPi) wrapped += 2.0f * kPi;
  const float h = std::fabs(wrapped);
  const float sign = wrapped < 0.0f ? -1.0f : 1.0f;
  const CGameSystem* system = ActiveGameSystem();
  const float width = static_cast<float>(system->GetScreenWidth());
  const float height = static_cast<float>(system->GetScreenHeight());
  // Half the width of the inset rectangle. The scale is the share of the screen cut away from both
  // sides together: 0.2 on a width of 1000 gives 400, a margin of 100 on each side.
  const float ew = (1.0f - g_GameSettings.f_BaseKillRewardShowClipRectScaleW) * width / 2.0f;
  const float eh = (1.0f - g_GameSettings.f_BaseKillRewardShowClipRectScaleH) * height / 2.0f;
  // The angle at which a line from the centre meets the rectangle's corner. It decides whether the
  // line leaves through the top, a side or the bottom.
  const float corner = std::atan(ew / eh);
  const float cx = width / 2.0f;
  const float cy = height / 2.0f;
  if (h < corner) {
    // With half sizes 400 and 240 around the centre (500, 300), the angle π/4 is below the corner
    // angle of about 1.03 and gives (740, 60). Positive angles go to the right.
    out[0] = cx + sign * eh * std::tan(h);
    out[1] = cy - eh;
  } else if (h < kPi - corner) {
    out[0] = cx + sign * ew;
    out[1] = cy - ew * std::tan(kPi / 2.0f - h);
  } else {
    out[0] = cx + sign * eh * std::tan(kPi - h);
    out[1] = cy + eh;
  }
}

float GetAimDragRatio() {
  const SDevParams* device = ActiveGameSystem()->GetDevParams();
  // Missing device parameters count as a phone.
  const bool phone = device == nullptr || device->phone != 0;
  return phone ? g_GameSettings.f_AimDragRatio_480x320 : g_GameSettings.f_AimDragRatio_1024x768;
}

void DragToAimAngles(float dx, float dy, float* first, float* second) {
  const SDevParams* device = ActiveGameSystem()->GetDevParams();
  // A missing or zero scale becomes 1, which keeps the divisions below defined.
  const float divisor = device != nullptr && device->dipScale != 0.0f ? device->dipScale : 1.0f;
  const float ratio = GetAimDragRatio();
  *first = dy * ratio / divisor;
  *second = dx * ratio / divisor;
  if (g_GameOption.m_bInvertedLook != 0) *first = -*first;
}

// step is a share of the interval and from may be the larger end: from 10 to 0 with step 0.25, a
// value of 10 becomes 7.5. With equal ends the result is 1 at once.
int StepBetween(float* value, float from, float to, float step) {
  *value += step * (to - from);
  const float low = std::min(from, to);
  const float high = std::max(from, to);
  if (*value >= high) {
    *value = high;
    return 1;
  }
  if (*value <= low) {
    *value = low;
    return 1;
  }
  return 0;
}
