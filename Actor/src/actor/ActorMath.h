#pragma once
// The angle and matrix conversions of actors and their dummy points.
// Angles are radians: pitch about x (positive turns +z downwards), yaw about
// y, roll about z. Quaternions are x, y, z, w; matrices row-major for row
// vectors with the translation in the last row.

// q = qz(roll) x qx(pitch) x qy(yaw).
void EulerToQuaternion(float pitch, float yaw, float roll, float* q);
// Not the inverse of EulerToQuaternion: near a pitch of +-pi/2 the roll is 0.
void QuaternionToEuler(const float* q, float* pitch, float* yaw, float* roll);
// Roll 0; a direction along y has yaw 0.
void DirectionToEuler(const float* direction, float* pitch, float* yaw, float* roll);
// The rotation, then the translation.
void PoseToMatrix(float* m, const float* position, const float* q);
// Each component below 0.00001 in size becomes 0; then unit length when
// longer than 0.001, else zero.
void CleanNormalise(float* v);
