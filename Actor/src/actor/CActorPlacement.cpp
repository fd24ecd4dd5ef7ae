// CActor: the transform, dummy points, physics boxes and the ray test.
#include <cmath>
#include <cstring>

#include "Actor/src/actor/ActorMath.h"
#include "Actor/src/actor/CActor.h"
#include "VoEngine/src/gl/VoMatrixMath.h"
#include "VoEngine/src/mesh/VoBoneMath.h"
#include "VoEngine/src/scene/VoSceneEntityMesh.h"
#include "VoEngine/src/scene/VoSceneNode.h"

namespace {

// Passed as the space argument wherever this code reads or writes a node in world space.
// UpdateDummyPoints passes 0 instead.
constexpr int kWorld = 1;  // node space argument: world

void Sub(float* out, const float* a, const float* b) {
  for (int i = 0; i < 3; ++i) out[i] = a[i] - b[i];
}

// The result is built in locals first, so out may be the same array as a or b.
void Cross(float* out, const float* a, const float* b) {
  const float x = a[1] * b[2] - a[2] * b[1];
  const float y = a[2] * b[0] - a[0] * b[2];
  const float z = a[0] * b[1] - a[1] * b[0];
  out[0] = x;
  out[1] = y;
  out[2] = z;
}

float Dot(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Two-sided ray-triangle test; u, v, t in ray and edge units.
bool HitsTriangle(const float* origin, const float* dir, const float* a, const float* b, const float* c, float* u,
                  float* v, float* t) {
  // The work is done in values scaled by det, and the division waits until the triangle is known
  // to be hit. For a=(0,0,0), b=(1,0,0), c=(0,1,0), origin (0.25,0.25,-2) and dir (0,0,1), det is
  // -1 and is flipped to 1, which gives u = v = 0.25 and t = 2.
  float e1[3], e2[3], p[3], s[3], q[3];
  Sub(e1, b, a);
  Sub(e2, c, a);
  Cross(p, dir, e2);
  float det = Dot(e1, p);
  // A determinant near zero means the ray runs almost parallel to the triangle's plane, or the
  // triangle has almost no area. Leaving here also keeps the divisions below away from zero.
  if (std::fabs(det) < 0.001f) return false;
  if (det > 0.0f) {
    Sub(s, origin, a);
  } else {
    // For a triangle facing the other way, s and det change sign together. That makes uu, vv and
    // tt positive for a hit, so the same range checks serve both sides.
    Sub(s, a, origin);
    det = -det;
  }
  const float uu = Dot(s, p);
  if (uu < 0.0f || uu > det) return false;
  Cross(q, s, e1);
  const float tt = Dot(e2, q);
  // A negative value puts the plane behind the origin. As t counts multiples of dir, it is a true
  // distance only when dir has unit length.
  if (tt < 0.0f) return false;
  const float vv = Dot(dir, q);
  if (vv < 0.0f || uu + vv > det) return false;
  *u = uu / det;
  *v = vv / det;
  *t = tt / det;
  return true;
}

// The twelve triangles of a box in the order they are tried.
const int kBoxTriangles[12][3] = {{2, 6, 3}, {3, 6, 7}, {1, 5, 2}, {2, 5, 6}, {0, 4, 1}, {1, 4, 5},
                                  {3, 7, 0}, {0, 7, 4}, {6, 5, 7}, {7, 5, 4}, {1, 2, 0}, {0, 2, 3}};

}  // namespace

// The setters keep a copy in the actor and push the same value to the node in world space. Without
// a node only the copy changes; with one, Update later overwrites the copy with what the node
// reports.
void CActor::SetScale(const float* scale) {
  if (scale == nullptr) return;
  std::memcpy(m_Scale, scale, sizeof m_Scale);
  if (m_pNode != nullptr) m_pNode->SetScale(scale, kWorld);
}

void CActor::SetPosition(const float* position) {
  if (position == nullptr) return;
  std::memcpy(m_Position, position, sizeof m_Position);
  if (m_pNode != nullptr) m_pNode->SetPosition(position, kWorld);
}

void CActor::SetDirection(const float* direction) {
  // Only the node is turned here. m_Direction catches up when Update reads the node back, while
  // the stored pitch, yaw and roll keep their values.
  if (direction != nullptr && m_pNode != nullptr) m_pNode->SetDirection(direction, kWorld);
}

void CActor::SetDirection(const float* direction, const float* up) {
  if (direction == nullptr || up == nullptr) return;
  std::memcpy(m_Direction, direction, sizeof m_Direction);
  DirectionToEuler(direction, &m_fPitch, &m_fYaw, &m_fRoll);
  if (m_pNode != nullptr) m_pNode->SetDirection(direction, up, kWorld);
}

void CActor::SetOrientation(const float* q) {
  if (q == nullptr) return;
  std::memcpy(m_Orientation, q, sizeof m_Orientation);
  // The angles are kept in step with the quaternion because SetPitch, SetYaw and SetRoll each
  // replace one of them and reuse the other two.
  QuaternionToEuler(q, &m_fPitch, &m_fYaw, &m_fRoll);
  if (m_pNode != nullptr) m_pNode->SetOrientation(q, kWorld);
}

void CActor::SetPitch(float pitch) { SetEulerAngles(pitch, m_fYaw, m_fRoll); }
void CActor::SetYaw(float yaw) { SetEulerAngles(m_fPitch, yaw, m_fRoll); }
void CActor::SetRoll(float roll) { SetEulerAngles(m_fPitch, m_fYaw, roll); }

void CActor::SetEulerAngles(float pitch, float yaw, float roll) {
  m_fPitch = pitch;
  m_fYaw = yaw;
  m_fRoll = roll;
  float q[4];
  EulerToQuaternion(pitch, yaw, roll, q);
  // An unrotated actor faces +z, so turning that axis by the new quaternion gives the facing
  // direction. m_Orientation is not written here; Update fills it from the node.
  const float forward[3] = {0.0f, 0.0f, 1.0f};
  Engine::QuatRotate(m_Direction, q, forward);
  if (m_pNode != nullptr) m_pNode->SetOrientation(q, kWorld);
}

int CActor::GetWorldScale(float* out) { return m_pNode != nullptr && m_pNode->GetScale(out, kWorld) != nullptr; }
int CActor::GetWorldPosition(float* out) {
  return m_pNode != nullptr && m_pNode->GetPosition(out, kWorld) != nullptr;
}
int CActor::GetWorldDirection(float* out) {
  return m_pNode != nullptr && m_pNode->GetDirection(out, kWorld) != nullptr;
}
int CActor::GetWorldOrientation(float* out) {
  return m_pNode != nullptr && m_pNode->GetOrientation(out, kWorld) != nullptr;
}

int CActor::GetDummyWorldScale(uint32_t name, float* out) {
  SDummyPoint* point = GetDummyPoint(name);
  return point != nullptr && point->m_pNode != nullptr && point->m_pNode->GetScale(out, kWorld) != nullptr;
}

int CActor::GetDummyWorldPosition(uint32_t name, float* out) {
  SDummyPoint* point = GetDummyPoint(name);
  return point != nullptr && point->m_pNode != nullptr && point->m_pNode->GetPosition(out, kWorld) != nullptr;
}

// Bit i of wanted selects names[i] and the three floats at out + 3 * i, so both arrays must reach
// the highest set bit. The result has a bit for each point that was found; the slots of the others
// are left unwritten.
unsigned CActor::GetDummyWorldPositions(const uint32_t* names, unsigned wanted, float* out) {
  // The point a name stands for is the actor's to say (a body may answer
  // for it); its node's world position is the dummy's.
  unsigned found = 0;
  // Clearing the lowest set bit each turn visits just the wanted indices. With wanted = 5, i is 0
  // and then 2, filling out[0..2] and out[6..8]. The loop condition also keeps zero from
  // __builtin_ctz, whose result is undefined for it.
  for (unsigned bits = wanted; bits != 0; bits &= bits - 1) {
    const int i = __builtin_ctz(bits);
    SDummyPoint* point = GetDummyPoint(names[i]);
    if (point == nullptr || point->m_pNode == nullptr) continue;
    const float* at = point->m_pNode->GetWorldPosition();
    float* to = out + 3 * i;
    to[0] = at[0];
    to[1] = at[1];
    to[2] = at[2];
    found |= 1u << i;
  }
  return found;
}

int CActor::GetDummyWorldOrientation(uint32_t name, float* out) {
  SDummyPoint* point = GetDummyPoint(name);
  return point != nullptr && point->m_pNode != nullptr && point->m_pNode->GetOrientation(out, kWorld) != nullptr;
}

int CActor::GetDummyWorldEulerAngles(uint32_t name, float* pitch, float* yaw, float* roll) {
  float q[4];
  if (GetDummyWorldOrientation(name, q) == 0) return 0;
  QuaternionToEuler(q, pitch, yaw, roll);
  return 1;
}

// Must follow every change to the local position or orientation, because UpdateDummyPoints and
// GetDummyDirection read the matrix rather than those two fields. The point's node moves only at
// the next UpdateDummyPoints.
void CActor::RebuildLocalMatrix(SDummyPoint& point) {
  PoseToMatrix(point.m_LocalMatrix, point.m_LocalPosition, point.m_LocalOrientation);
}

int CActor::SetDummyPosition(uint32_t name, const float* position) {
  SDummyPoint* point = GetDummyPoint(name);
  if (point == nullptr || position == nullptr) return 0;
  std::memcpy(point->m_LocalPosition, position, sizeof point->m_LocalPosition);
  RebuildLocalMatrix(*point);
  return 1;
}

int CActor::SetDummyOrientation(uint32_t name, const float* q) {
  SDummyPoint* point = GetDummyPoint(name);
  if (point == nullptr || q == nullptr) return 0;
  std::memcpy(point->m_LocalOrientation, q, sizeof point->m_LocalOrientation);
  RebuildLocalMatrix(*point);
  return 1;
}

int CActor::SetDummyEulerAngles(uint32_t name, float pitch, float yaw, float roll) {
  float q[4];
  EulerToQuaternion(pitch, yaw, roll, q);
  return SetDummyOrientation(name, q);
}

int CActor::SetDummyDirection(const float* direction, uint32_t name) {
  SDummyPoint* point = GetDummyPoint(name);
  if (point == nullptr || direction == nullptr) return 0;
  const float eye[3] = {0.0f, 0.0f, 0.0f};
  const float up[3] = {0.0f, 1.0f, 0.0f};
  float look[16];
  Engine::MatrixLookAt(look, eye, up, direction);
  // The look-at rows are s, u, f: as a row-vector matrix that takes +z to f.
  float rotation[16];
  // Starting from identity and copying just the 3x3 part leaves the look-at's fourth row and
  // column out, so nothing but rotation reaches the quaternion.
  Engine::MatrixIdentity(rotation);
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) rotation[4 * row + column] = look[4 * row + column];
  }
  Engine::QuaternionFromMatrix(point->m_LocalOrientation, rotation);
  RebuildLocalMatrix(*point);
  return 1;
}

int CActor::GetDummyDirection(float* out, uint32_t name) {
  SDummyPoint* point = GetDummyPoint(name);
  if (point == nullptr || out == nullptr) return 0;
  // Elements 8 to 10 are the third row, which is where a row-vector matrix sends +z. It is the
  // same axis SetDummyDirection aims, so the two agree. The direction is in the point's local
  // frame, without offset or bone.
  std::memcpy(out, point->m_LocalMatrix + 8, 3 * sizeof(float));
  CleanNormalise(out);
  return 1;
}

float CActor::GetDummyYaw(uint32_t name) {
  float direction[3], pitch, yaw, roll;
  // A missing point yields 0, which a caller can't tell from a real yaw of 0.
  if (GetDummyDirection(direction, name) == 0) return 0.0f;
  DirectionToEuler(direction, &pitch, &yaw, &roll);
  return yaw;
}

float CActor::GetDummyPitch(uint32_t name) {
  float direction[3], pitch, yaw, roll;
  if (GetDummyDirection(direction, name) == 0) return 0.0f;
  DirectionToEuler(direction, &pitch, &yaw, &roll);
  return pitch;
}

// One of the point's three angles replaced; the others read from its
// orientation.
int CActor::SetDummyAngle(uint32_t name, int which, float angle) {
  SDummyPoint* point = GetDummyPoint(name);
  if (point == nullptr) return 0;
  float angles[3];
  QuaternionToEuler(point->m_LocalOrientation, &angles[0], &angles[1], &angles[2]);
  // which is an unchecked index: 0 for pitch, 1 for yaw and 2 for roll, matching the order
  // QuaternionToEuler fills and the three wrappers below pass.
  angles[which] = angle;
  return SetDummyEulerAngles(name, angles[0], angles[1], angles[2]);
}

int CActor::SetDummyPitch(uint32_t name, float pitch) { return SetDummyAngle(name, 0, pitch); }
int CActor::SetDummyYaw(uint32_t name, float yaw) { return SetDummyAngle(name, 1, yaw); }
int CActor::SetDummyRoll(uint32_t name, float roll) { return SetDummyAngle(name, 2, roll); }

void CActor::LookAt(const float* point) {
  if (point == nullptr) return;
  float d[3];
  // The direction starts from the actor's stored m_Position, not from a fresh read of the node. It
  // goes through the one-argument SetDirection, so an actor without a node is not turned.
  Sub(d, point, m_Position);
  CleanNormalise(d);
  SetDirection(d);
}

void CActor::LookAt(float x, float y, float z) {
  const float point[3] = {x, y, z};
  LookAt(point);
}

void CActor::UpdateDummyPoints() {
  for (auto& entry : m_DummyPoints) {
    SDummyPoint& point = *entry.second;
    if (point.m_pNode == nullptr) continue;
    // The local frame, then the offset, then the bone it follows.
    float m[16], offset[16];
    PoseToMatrix(offset, point.m_OffsetPosition, point.m_OffsetOrientation);
    // Vectors are rows here, so the leftmost matrix acts first: local frame, then offset, then
    // bone. Swapping the operands would turn the point about the wrong origin.
    Engine::MatrixMultiply(m, point.m_LocalMatrix, offset);
    float bone[16];
    // A negative bone index, no master mesh or a failed bone lookup leaves the point at its local
    // frame and offset alone.
    if (point.m_nBoneIndex >= 0 && m_pMasterEntity != nullptr &&
        m_pMasterEntity->GetBoneMatrix(point.m_nBoneIndex, bone) != nullptr) {
      Engine::MatrixMultiply(m, m, bone);
    }
    float q[4];
    Engine::QuaternionFromMatrix(q, m);
    // Scale comes straight from the record, since only translation (elements 12 to 14) and
    // rotation are taken out of m.
    point.m_pNode->SetScale(point.m_LocalScale, 0);
    point.m_pNode->SetPosition(m + 12, 0);
    point.m_pNode->SetOrientation(q, 0);
  }
}

int CActor::DummyWorldMatrix(const SDummyPoint& point, float* out) {
  return point.m_pNode != nullptr && point.m_pNode->GetMatrix(out, 1) != nullptr;
}

void CActor::UpdatePhyBoxes() {
  for (auto& entry : m_PhyBoxes) {
    SPhyBox& box = *entry.second;
    float world[16];
    // A box whose dummy has no world matrix keeps its former corners and bounds. The matrices come
    // from the dummy nodes, so UpdateDummyPoints has to run first, as it does in Update.
    if (box.m_pDummy == nullptr || DummyWorldMatrix(*box.m_pDummy, world) == 0) continue;
    for (int corner = 0; corner < 8; ++corner) {
      Engine::TransformPoint(box.m_WorldCorners[corner], world, box.m_LocalCorners[corner]);
    }
    for (int i = 0; i < 3; ++i) {
      // The turned box gets an axis-aligned hull over its eight world corners. Corners spanning -1
      // to 3 on an axis give a centre of 1, from which the ray test derives a half extent of 2.
      box.m_Min[i] = box.m_Max[i] = box.m_WorldCorners[0][i];
      for (int corner = 1; corner < 8; ++corner) {
        box.m_Min[i] = std::fmin(box.m_Min[i], box.m_WorldCorners[corner][i]);
        box.m_Max[i] = std::fmax(box.m_Max[i], box.m_WorldCorners[corner][i]);
      }
      box.m_Centre[i] = (box.m_Min[i] + box.m_Max[i]) / 2.0f;
    }
  }
}

// distance is both input and output: it enters as the farthest accepted hit and is replaced by
// each accepted one, so later boxes are held to the new limit. The result is the map key of the
// last accepted box, or 0xFFFFFFFF for none, in which case the outputs stay untouched.
uint32_t CActor::RayTestPhyBoxes(const float* origin, const float* dir, float* distance, float* point, float* normal,
                                 SPhyBox** hitBox, int mask) {
  uint32_t result = 0xFFFFFFFFu;
  if (origin == nullptr || dir == nullptr || distance == nullptr) return result;
  for (auto& entry : m_PhyBoxes) {
    SPhyBox& box = *entry.second;
    // A box takes part only if it shares at least one flag bit with mask, so a mask of 0 hits
    // nothing.
    if (box.m_pDummy == nullptr || (box.m_uFlags & static_cast<uint32_t>(mask)) == 0) continue;
    // Slab test on the world bounding box.
    float tnear = -3.4028235e38f, tfar = 3.4028235e38f;
    bool missed = false;
    for (int i = 0; i < 3 && !missed; ++i) {
      const float c = box.m_Centre[i] - origin[i];
      const float e = box.m_Max[i] - box.m_Centre[i];
      if (std::fabs(dir[i]) > 0.001f) {
        // These are the ray parameters of the two slab faces. With the origin at 0, dir 2 and a
        // box from 4 to 6, c is 5 and e is 1, giving 3 and 2. The ray is inside the box between
        // the largest entry and the smallest exit over the axes.
        const float t1 = (c + e) / dir[i];
        const float t2 = (c - e) / dir[i];
        tnear = std::fmax(tnear, std::fmin(t1, t2));
        tfar = std::fmin(tfar, std::fmax(t1, t2));
        missed = tnear > tfar || tfar < 0.0f;
      } else {
        // Along an axis where the ray hardly moves, dividing would blow up, so it's enough to ask
        // whether the origin lies between the two faces.
        missed = origin[i] < box.m_Centre[i] - e || origin[i] > box.m_Centre[i] + e;
      }
    }
    if (missed) continue;
    // An entry at or below zero means the origin is already within the bounds, so the exit is used
    // instead.
    const float t = tnear > 0.0f ? tnear : tfar;
    if (*distance < t) continue;
    for (const int* triangle : kBoxTriangles) {
      const float* a = box.m_WorldCorners[triangle[0]];
      const float* b = box.m_WorldCorners[triangle[1]];
      const float* c = box.m_WorldCorners[triangle[2]];
      float u, v, hit;
      if (!HitsTriangle(origin, dir, a, b, c, &u, &v, &hit) || hit > *distance) continue;
      float e1[3], e2[3];
      Sub(e1, b, a);
      Sub(e2, c, a);
      if (point != nullptr) {
        for (int i = 0; i < 3; ++i) point[i] = a[i] + u * e1[i] + v * e2[i];
      }
      if (normal != nullptr) {
        // The side the normal points to follows from the order of the triangle's corners, not from
        // the direction of the ray.
        Cross(normal, e1, e2);
        CleanNormalise(normal);
      }
      if (hitBox != nullptr) *hitBox = &box;
      *distance = hit;
      result = entry.first;
      break;
    }
  }
  return result;
}
