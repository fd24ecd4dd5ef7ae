#pragma once
// Measurements relative to the local player or the camera for the radar,
// the damage and kill indicators, aim assist and touch look: the local
// player's position and horizontal facing (its actor's direction with y
// left out), its eye and view direction, the current camera. Each gives 0
// or leaves its outputs alone when what it needs is absent. Main thread
// only.

// The cosine between the player's horizontal facing and the horizontal way
// to (x, z).
float GetLocalPlayerFacingCos(float x, float z);
// That cosine clamped to [-1, 1], and side 1 when d.x f.z - d.z f.x < 0 (d
// the way to the point, f the facing), else 0.
void GetLocalPlayerPointSide(const float* point, float* cosine, int* side);
// Squared horizontal distances from the local player and from the current
// camera.
float GetLocalPlayerDistanceSq(float x, float z);
float GetCameraDistanceSq(float x, float z);
// Pitch and yaw from the player's view to the point (not wrapped).
void GetAimAngleDeltas(float x, float y, float z, float* pitchDelta, float* yawDelta);
// The point in the player's frame: its position at the origin, its facing
// along +z.
void WorldToLocalPlayerFrame(float* out, float x, float y, float z);
// Where on the screen an indicator for the angle (0 ahead, ±π behind) sits,
// on the edge of the inset rectangle of "f_BaseKillRewardShowClipRectScaleW"
// and "...ScaleH".
void KillRewardScreenPoint(float* out, float angle);
// "f_AimDragRatio_480x320" on a phone-class device, else
// "f_AimDragRatio_1024x768".
float GetAimDragRatio();
// first = dy x ratio / k, second = dx x ratio / k (k the device's dip
// scale); first negated with the inverted look.
void DragToAimAngles(float dx, float dy, float* first, float* second);
// value += step x (to - from); at or past an end of the interval it is set
// to that end: 1. Inside: 0.
int StepBetween(float* value, float from, float to, float step);
