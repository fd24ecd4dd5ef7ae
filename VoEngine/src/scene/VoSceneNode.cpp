/*
 * Builds a tree of nodes that turns local scale, orientation and position into world matrices,
 * bounding boxes and visibility. Setters store values and raise flags; matrices are rebuilt when a
 * getter or UpdateTransform needs them. Each frame UpdateVisibility, UpdateBounds and Cull run in
 * that order on the root and recurse, and UpdateEntities then runs the attached entities of one
 * type at a time. Nodes point to their parent, children and entities without owning them, so each
 * destructor and detach call has to clear the pointers on both sides.
 */
#include "VoEngine/src/scene/VoSceneNode.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "VoEngine/src/mesh/VoBoneMath.h"
#include "VoEngine/src/gl/VoMatrixMath.h"
#include "VoEngine/src/scene/VoSceneEntity.h"
#include "VoEngine/src/scene/VoSceneOwner.h"
#include "VoEngine/src/gl/VoVectorMath.h"

namespace Engine {

namespace {

float Length3(const float* v) { return std::sqrt(Vec3Dot(v, v)); }

// 0 means relative to the parent, 1 means world space.
bool ValidSpace(int space) { return space == 0 || space == 1; }

const float kBoxFar = 3.4028235e38f;

// An inverted box, the neutral start for Widen: the first real box replaces it. Widening with 2 to
// 5 on an axis gives min(3.4e38, 2) = 2 and max(-3.4e38, 5) = 5.
void SetEmptyBox(SBoundingBox& box) {
  for (int i = 0; i < 3; ++i) {
    box.m_Min[i] = kBoxFar;
    box.m_Max[i] = -kBoxFar;
  }
}

void Widen(float* lo, float* hi, const SBoundingBox& box) {
  for (int i = 0; i < 3; ++i) {
    lo[i] = std::min(lo[i], box.m_Min[i]);
    hi[i] = std::max(hi[i], box.m_Max[i]);
  }
}

}  // namespace

// Expects a rotation without scale and writes x, y, z, w. The branches pick a large component to
// take from the square root, so that the division by s stays accurate. Identity has trace 3, so s
// is 2, w is 1 and the rest 0. A half turn about X has diagonal 1, -1, -1 and trace -1; the first
// fallback then gives s = 2 and x = 1.
float* QuaternionFromMatrix(float* out, const float* m) {
  float x, y, z, w;
  float trace = m[0] + m[5] + m[10];
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f);
    w = s / 2;
    float e = 0.5f / s;
    x = e * (m[6] - m[9]);
    y = e * (m[8] - m[2]);
    z = e * (m[1] - m[4]);
  } else {
    // A degenerate (zero) matrix can make s 0: its off-diagonal terms are
    // then dropped instead of divided by zero.
    if (m[0] >= m[5] && m[0] >= m[10]) {
      float s = std::sqrt(std::max(0.0f, m[0] - m[5] - m[10] + 1.0f));
      float e = s > 0.0001f ? 0.5f / s : 0.0f;
      x = s / 2;
      y = e * (m[1] + m[4]);
      z = e * (m[2] + m[8]);
      w = e * (m[6] - m[9]);
    } else if (m[5] >= m[10]) {
      float s = std::sqrt(std::max(0.0f, m[5] - m[0] - m[10] + 1.0f));
      float e = s > 0.0001f ? 0.5f / s : 0.0f;
      y = s / 2;
      x = e * (m[1] + m[4]);
      z = e * (m[6] + m[9]);
      w = e * (m[8] - m[2]);
    } else {
      float s = std::sqrt(std::max(0.0f, m[10] - m[0] - m[5] + 1.0f));
      float e = s > 0.0001f ? 0.5f / s : 0.0f;
      z = s / 2;
      x = e * (m[2] + m[8]);
      y = e * (m[6] + m[9]);
      w = e * (m[1] - m[4]);
    }
  }
  float length = std::sqrt(x * x + y * y + z * z + w * w);
  // Removes rounding drift; a length near zero is left as it is instead of being divided by.
  if (length > 0.001f) {
    x /= length;
    y /= length;
    z /= length;
    w /= length;
  }
  out[0] = x;
  out[1] = y;
  out[2] = z;
  out[3] = w;
  return out;
}

VO_IMPLEMENT_CLASS(CSceneNode, CBase)

CSceneNode::CSceneNode(uint32_t nameHash, ISceneOwner* sceneManager)
    : m_uNameHash(nameHash), m_pSceneManager(sceneManager) {
  MatrixIdentity(m_Local);
  MatrixIdentity(m_World);
}

CSceneNode::~CSceneNode() {
  // Children and entities outlive the node, so their back pointers are cleared and none of them is
  // deleted.
  DetachAllEntities();
  DetachAllChildren();
  // A node that dies while attached must not stay listed in its parent.
  if (m_pParent != nullptr) m_pParent->DetachChild(this);
}

// Walks from this node up to the root. AttachChild uses it to keep the tree free of cycles: with A
// above B above C, attaching A below C is refused, although A has no parent.
bool CSceneNode::IsAncestorOrSelf(const CSceneNode* node) const {
  for (const CSceneNode* n = this; n != nullptr; n = n->m_pParent) {
    if (n == node) return true;
  }
  return false;
}

int CSceneNode::AttachChild(CSceneNode* node) {
  if (node == nullptr || node->m_pParent != nullptr || IsAncestorOrSelf(node)) return 0;
  // Children are keyed by name hash, so a second child with the same hash is refused instead of
  // replacing the first.
  if (m_Children.count(node->m_uNameHash) != 0) return 0;
  m_Children[node->m_uNameHash] = node;
  node->m_pParent = this;
  // The local placement is kept, so the child's world matrix now depends on the new parent and
  // must be rebuilt.
  node->InvalidateWorld();
  m_nDirty = 1;
  return 1;
}

int CSceneNode::DetachChild(CSceneNode* node) {
  if (node == nullptr) return 0;
  auto it = m_Children.find(node->m_uNameHash);
  // The pointer is compared as well as the hash, so a stranger with the same name does not detach
  // the real child.
  if (it == m_Children.end() || it->second != node) return 0;
  m_Children.erase(it);
  node->m_pParent = nullptr;
  // Without a parent the local placement becomes the world placement.
  node->InvalidateWorld();
  m_nDirty = 1;
  return 1;
}

void CSceneNode::DetachAllChildren() {
  // Clears the back pointers directly, because DetachChild would erase from the map being walked.
  for (auto& child : m_Children) {
    child.second->m_pParent = nullptr;
    child.second->InvalidateWorld();
  }
  m_Children.clear();
  m_nDirty = 1;
}

int CSceneNode::AttachEntity(CSceneEntity* entity) {
  // An entity hangs on one node at a time and must be detached before it can move to another.
  if (entity == nullptr || entity->m_pNode != nullptr) return 0;
  if (m_Entities.count(entity->GetNameHash()) != 0) return 0;
  m_Entities[entity->GetNameHash()] = entity;
  entity->m_pNode = this;
  m_nDirty = 1;
  return 1;
}

int CSceneNode::DetachEntity(CSceneEntity* entity) {
  if (entity == nullptr) return 0;
  auto it = m_Entities.find(entity->GetNameHash());
  if (it == m_Entities.end() || it->second != entity) return 0;
  m_Entities.erase(it);
  entity->m_pNode = nullptr;
  m_nDirty = 1;
  return 1;
}

void CSceneNode::DetachAllEntities() {
  for (auto& entity : m_Entities) entity.second->m_pNode = nullptr;
  m_Entities.clear();
  m_nDirty = 1;
}

void CSceneNode::SetVisible(int visible, int recursive) {
  // Only the wish is stored; IsVisible answers from the effective flag, which the next
  // UpdateVisibility sets.
  m_nVisible = visible;
  if (recursive != 0) {
    for (auto& child : m_Children) child.second->SetVisible(visible, recursive);
  }
}

int CSceneNode::IsVisible() const {
  // Every ancestor is checked because UpdateVisibility and Cull stop at a hidden node and leave
  // old flags below it.
  for (const CSceneNode* node = this; node != nullptr; node = node->m_pParent) {
    if (node->m_nEffectiveVisible == 0) return 0;
  }
  return 1;
}

void CSceneNode::UpdateVisibility() {
  // Cull writes its verdict into the effective flag, so without this reset a node culled once
  // would stay hidden.
  m_nEffectiveVisible = m_nVisible;
  if (m_nEffectiveVisible == 0) return;
  for (auto& child : m_Children) child.second->UpdateVisibility();
}

void CSceneNode::RebuildOwnBox() {
  SetEmptyBox(m_OwnBox);
  for (auto& item : m_Entities) {
    CSceneEntity* entity = item.second;
    if (entity->IsReady() == 0) continue;
    const SBoundingBox* box = entity->GetWorldBounds();
    if (box == nullptr) continue;
    bool hasExtent = false;
    // One axis longer than 0.001 is enough, so a flat box counts and a point does not.
    for (int i = 0; i < 3; ++i) hasExtent = hasExtent || box->m_Max[i] - box->m_Min[i] > 0.001f;
    if (hasExtent) Widen(m_OwnBox.m_Min, m_OwnBox.m_Max, *box);
  }
}

int CSceneNode::UpdateBounds(int inheritedChange) {
  // Reset first, so that a hidden node does not keep last frame's box.
  m_CombinedBox = SBoundingBox{};
  if (m_nEffectiveVisible == 0) {
    // Remembered for when the node shows again: its boxes moved with the change.
    if (inheritedChange != 0) m_nDirty = 1;
    return 0;
  }
  UpdateTransform();
  // Passed down to the children, because a move of this node also moves the boxes below it.
  int changed = (m_nDirty != 0 || inheritedChange != 0) ? 1 : 0;

  int readyCount = 0;
  for (auto& item : m_Entities) readyCount += item.second->IsReady() != 0 ? 1 : 0;
  bool hasBox = readyCount > 0;
  if (!hasBox) {
    SetEmptyBox(m_OwnBox);
  } else if (changed != 0 || readyCount != m_nOwnBoxSources) {
    // Besides a move, a changed number of ready entities forces a rebuild, for example when a
    // second mesh becomes ready and the count goes from 1 to 2. Swapping one entity for another
    // keeps the count, but attach and detach set m_nDirty.
    RebuildOwnBox();
  }
  m_nOwnBoxSources = readyCount;

  float lo[3] = {m_OwnBox.m_Min[0], m_OwnBox.m_Min[1], m_OwnBox.m_Min[2]};
  float hi[3] = {m_OwnBox.m_Max[0], m_OwnBox.m_Max[1], m_OwnBox.m_Max[2]};
  // Child boxes widen local copies, not m_OwnBox, so the cached box of this node's own entities
  // stays reusable next frame.
  for (auto it = m_Children.begin(); it != m_Children.end();) {
    CSceneNode* child = (it++)->second;
    if (child->UpdateBounds(changed) != 0) {
      hasBox = true;
      Widen(lo, hi, child->m_CombinedBox);
    }
  }
  if (hasBox) {
    for (int i = 0; i < 3; ++i) {
      m_CombinedBox.m_Min[i] = lo[i];
      m_CombinedBox.m_Max[i] = hi[i];
      m_CombinedBox.m_Center[i] = (lo[i] + hi[i]) / 2;
    }
  }
  m_nDirty = 0;
  return hasBox ? 1 : 0;
}

void CSceneNode::Cull() {
  if (m_nEffectiveVisible == 0) return;
  // A node without an owner is not culled. A culled node ends the descent, so its children are not
  // asked.
  if (m_pSceneManager != nullptr) m_nEffectiveVisible = m_pSceneManager->IsNodeVisible(this);
  if (m_nEffectiveVisible == 0) return;
  for (auto it = m_Children.begin(); it != m_Children.end();) (it++)->second->Cull();
}

void CSceneNode::UpdateEntities(int entityType) {
  // Steps past each entry before the call, so an update that detaches its
  // own entity or node does not break the walk.
  for (auto it = m_Entities.begin(); it != m_Entities.end();) {
    CSceneEntity* entity = (it++)->second;
    // One type per call, which lets the scene manager finish all meshes before lights and lights
    // before effects.
    if (entity->GetEntityType() == entityType) entity->UpdateOncePerFrame();
  }
  for (auto it = m_Children.begin(); it != m_Children.end();) (it++)->second->UpdateEntities(entityType);
}

void CSceneNode::MarkPlacementChanged() {
  // Three separate caches go stale: the local matrix, the boxes and, through InvalidateWorld, the
  // world matrices of the whole subtree.
  m_nTransformChanged = 1;
  m_nDirty = 1;
  InvalidateWorld();
}

void CSceneNode::InvalidateWorld() {
  // A set flag already covers the subtree below it.
  if (m_nWorldChanged != 0) return;
  m_nWorldChanged = 1;
  for (auto& child : m_Children) child.second->InvalidateWorld();
}

int CSceneNode::SetScale(const float* scale, int space) {
  if (scale == nullptr || !ValidSpace(space)) return 0;
  if (space == 1 && m_pParent != nullptr) {
    float parentScale[3];
    m_pParent->GetScale(parentScale, 1);
    // A parent flattened to 0 on an axis leaves nothing to undo there: that
    // component keeps its value instead of becoming infinite.
    for (int i = 0; i < 3; ++i) {
      // Divides out the parent's world scale: a wanted 6 below a parent of 2 stores 3.
      if (std::fabs(parentScale[i]) > 1e-6f) m_Scale[i] = scale[i] / parentScale[i];
    }
  } else {
    std::memcpy(m_Scale, scale, sizeof(m_Scale));
  }
  MarkPlacementChanged();
  return 1;
}

int CSceneNode::SetPosition(const float* position, int space) {
  if (position == nullptr || !ValidSpace(space)) return 0;
  if (space == 1 && m_pParent != nullptr) {
    float parentPosition[3];
    m_pParent->GetPosition(parentPosition, 1);
    for (int i = 0; i < 3; ++i) m_Position[i] = position[i] - parentPosition[i];
  } else {
    std::memcpy(m_Position, position, sizeof(m_Position));
  }
  MarkPlacementChanged();
  return 1;
}

int CSceneNode::SetOrientation(const float* quaternion, int space) {
  if (quaternion == nullptr || !ValidSpace(space)) return 0;
  if (space == 1 && m_pParent != nullptr) {
    float p[4];
    m_pParent->GetOrientation(p, 1);
    // The inverse is the conjugate divided by the squared length, which norm holds. Multiplying by
    // it takes the parent's world rotation out of the wanted one.
    float inverse[4] = {-p[0], -p[1], -p[2], p[3]};
    float norm = p[0] * p[0] + p[1] * p[1] + p[2] * p[2] + p[3] * p[3];
    if (norm > 0.001f) {
      for (float& c : inverse) c /= norm;
    }
    QuatMultiply(m_Orientation, inverse, quaternion);
  } else {
    std::memcpy(m_Orientation, quaternion, sizeof(m_Orientation));
  }
  MarkPlacementChanged();
  return 1;
}

// Finds the shortest turn from +Z to the direction. For (1, 0, 0) the cosine is 0, the angle 90
// degrees and the axis (0, 1, 0), giving the quaternion (0, 0.707, 0, 0.707).
int CSceneNode::SetDirection(const float* direction, int space) {
  if (direction == nullptr || !ValidSpace(space)) return 0;
  float length = Length3(direction);
  // Written as a negation so that a NaN length is refused too.
  if (!(length > 0.001f)) return 0;
  // Unit length is taken for granted by the angle below; a longer vector
  // would give the wrong turn.
  float d[3] = {direction[0] / length, direction[1] / length, direction[2] / length};
  // Rounding can push the value slightly past 1, where acos would return NaN.
  float cosine = std::max(-1.0f, std::min(1.0f, d[2]));
  float angle = std::acos(cosine);
  // Used when the direction lies along Z, where the cross product has no usable length. Straight
  // back then becomes a half turn about Y, and straight ahead has angle 0.
  float axis[3] = {0.0f, 1.0f, 0.0f};
  if (std::fabs(1.0f - std::fabs(cosine)) >= 0.001f) {
    axis[0] = -d[1];
    axis[1] = d[0];
    axis[2] = 0.0f;
    Vec3CleanNormalise(axis);
  }
  float s = std::sin(angle / 2);
  float q[4] = {axis[0] * s, axis[1] * s, axis[2] * s, std::cos(angle / 2)};
  return SetOrientation(q, space);
}

// Unlike the version without up, this one also fixes the roll. The given up is only a hint: it is
// recomputed from forward and right, so it need not be perpendicular to the direction.
int CSceneNode::SetDirection(const float* direction, const float* up, int space) {
  if (direction == nullptr || up == nullptr || !ValidSpace(space)) return 0;
  float forward[3] = {direction[0], direction[1], direction[2]};
  Vec3CleanNormalise(forward);
  float right[3];
  Vec3Cross(right, up, forward);
  Vec3CleanNormalise(right);
  if (Length3(right) == 0.0f) return 0;  // zero direction or up along it
  float trueUp[3];
  Vec3Cross(trueUp, forward, right);
  Vec3CleanNormalise(trueUp);
  float m[16];
  MatrixIdentity(m);
  // The axes are stored as rows, matching GetDirection, which reads forward from the third row.
  std::memcpy(m + 0, right, sizeof(right));
  std::memcpy(m + 4, trueUp, sizeof(trueUp));
  std::memcpy(m + 8, forward, sizeof(forward));
  float q[4];
  return SetOrientation(QuaternionFromMatrix(q, m), space);
}

float* CSceneNode::GetScale(float* out, int space) {
  if (out == nullptr || !ValidSpace(space)) return nullptr;
  if (space == 0) {
    std::memcpy(out, m_Scale, sizeof(m_Scale));
  } else {
    UpdateTransform();
    // Each row's length is the scale on that axis, so the sign is lost: a scale of -2 reads back
    // as 2.
    for (int i = 0; i < 3; ++i) out[i] = Length3(m_World + 4 * i);
  }
  return out;
}

float* CSceneNode::GetPosition(float* out, int space) {
  if (out == nullptr || !ValidSpace(space)) return nullptr;
  if (space == 0) {
    std::memcpy(out, m_Position, sizeof(m_Position));
  } else {
    std::memcpy(out, GetWorldPosition(), 3 * sizeof(float));
  }
  return out;
}

float* CSceneNode::GetOrientation(float* out, int space) {
  if (out == nullptr || !ValidSpace(space)) return nullptr;
  if (space == 0) {
    std::memcpy(out, m_Orientation, sizeof(m_Orientation));
    return out;
  }
  UpdateTransform();
  float m[16];
  // Works on a copy, because dividing out the scale must not touch the cached world matrix.
  std::memcpy(m, m_World, sizeof(m));
  for (int i = 0; i < 3; ++i) {
    float length = Length3(m + 4 * i);
    if (length > 0.0f) {
      for (int j = 0; j < 3; ++j) m[4 * i + j] /= length;
    }
  }
  return QuaternionFromMatrix(out, m);
}

float* CSceneNode::GetDirection(float* out, int space) {
  float q[4];
  if (out == nullptr || GetOrientation(q, space) == nullptr) return nullptr;
  float m[16];
  QuatToMatrix(m, q);
  std::memcpy(out, m + 8, 3 * sizeof(float));  // +Z times the rotation: its third row
  return out;
}

float* CSceneNode::GetMatrix(float* out, int space) {
  if (out == nullptr || !ValidSpace(space)) return nullptr;
  if (space == 1) {
    UpdateTransform();
  } else {
    // Clears only the local flag. The world flag stays set, so a later world query still picks up
    // the change.
    RebuildLocal();
  }
  std::memcpy(out, space == 0 ? m_Local : m_World, sizeof(m_Local));
  return out;
}

void CSceneNode::RebuildLocal() {
  if (m_nTransformChanged == 0) return;
  float rotation[16];
  QuatToMatrix(rotation, m_Orientation);
  for (int i = 0; i < 3; ++i) {
    // Scaling row i by component i applies scale before rotation: with scale (2, 1, 1) only the
    // first row doubles. The translation goes into the fourth row.
    for (int j = 0; j < 3; ++j) m_Local[4 * i + j] = m_Scale[i] * rotation[4 * i + j];
    m_Local[4 * i + 3] = 0.0f;
  }
  std::memcpy(m_Local + 12, m_Position, sizeof(m_Position));
  m_Local[15] = 1.0f;
  m_nTransformChanged = 0;
}

int CSceneNode::UpdateTransform() {
  RebuildLocal();
  if (m_nWorldChanged == 0) return 0;
  if (m_pParent != nullptr) {
    // The parent is brought up to date first, so flags clear from the top down. InvalidateWorld
    // relies on this when it stops at a node that is already flagged.
    m_pParent->UpdateTransform();
    // Local comes first in the product, in keeping with matrices that store their axes and
    // translation as rows.
    MatrixMultiply(m_World, m_Local, m_pParent->m_World);
  } else {
    std::memcpy(m_World, m_Local, sizeof(m_Local));
  }
  m_nWorldChanged = 0;
  return 1;
}

}  // namespace Engine
