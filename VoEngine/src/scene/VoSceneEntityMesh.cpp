/*
 * Holds a mesh, a material and an optional lightmap for one entity, and turns animation states
 * into bone matrices that skin the vertices on the CPU. SetMesh resets the entity, so it comes
 * before the calls that choose a sub-mesh or add animations; those return 0 until a mesh is ready.
 * UpdateAnimation writes the matrices, OnFrameUpdate enters the entity in the draw map, and Draw
 * reads the matrices of the top animation parent, or its own without one. Matrix i, override i and
 * bone i of the skeleton belong together.
 */
#include "VoEngine/src/scene/VoSceneEntityMesh.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "VoEngine/src/mesh/VoAnimationState.h"
#include "VoEngine/src/mesh/VoBoneMath.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/material/VoMaterial.h"
#include "VoEngine/src/gl/VoMatrixMath.h"
#include "VoEngine/src/mesh/VoMesh.h"
#include "VoEngine/src/render/VoRenderSystem.h"
#include "VoEngine/src/resource/VoResourceManager.h"
#include "VoEngine/src/resource/VoResourceManagerIndex.h"
#include "VoEngine/src/scene/VoSceneNode.h"
#include "VoEngine/src/mesh/VoSkeleton.h"
#include "VoEngine/src/material/VoTexture.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CSceneEntityMesh, CSceneEntityRenderable)

namespace {

CResourceManager* Manager(int index) {
  return GetEngine()->GetResourceManager(index);
}

bool IsValidSkeleton(const CSkeletonPtr& skeleton) { return !skeleton.IsNull() && skeleton->IsValid() != 0; }

// Matrix of a bone transform: rotation, then translation.
void TransformMatrix(float* m, const SBoneTransform& transform) {
  QuatToMatrix(m, transform.m_Rotation);
  // Elements 12 to 14 are the translation of a column-major matrix; QuatToMatrix has to fill the
  // rest, since callers pass uninitialised arrays.
  for (int i = 0; i < 3; ++i) m[12 + i] = transform.m_Position[i];
}

const float kIdentityRotation[4] = {0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace

CSceneEntityMesh::CSceneEntityMesh(uint32_t nameHash, CSceneManager* sceneManager)
    : CSceneEntityRenderable(nameHash, sceneManager) {}

CSceneEntityMesh::~CSceneEntityMesh() {
  // Followers would otherwise read the bones of a deleted entity.
  for (CSceneEntityMesh* child : m_AnimationChildren) child->m_pAnimationParent = nullptr;
  m_AnimationChildren.clear();
  // A null parent passes the loop test, so this frees the states and leaves the parent's child
  // set; ClearAll then finds no parent.
  SetAnimationParent(nullptr);
  ClearAll();
}

// The map owns the states and m_StateList only repeats its pointers, so both are emptied together.
// State pointers that callers got earlier end here too.
void CSceneEntityMesh::DropAnimation() {
  for (auto& item : m_AnimationStates) delete item.second;
  m_AnimationStates.clear();
  m_StateList.clear();
  m_BoneMatrices.clear();
  m_BoneOverrides.clear();
  m_BoneOverrideMap.clear();
}

// Followers in m_AnimationChildren and the lighting value survive, so a follower picks up the
// bones of the next mesh. The material, the lightmap and both sub-mesh keys are lost and have to
// be set again after SetMesh.
void CSceneEntityMesh::ClearAll() {
  DropAnimation();
  m_Mesh.Release();
  CMaterial::Release(&m_Material);
  m_Lightmap.Release();
  if (m_pAnimationParent != nullptr) m_pAnimationParent->m_AnimationChildren.erase(this);
  m_pAnimationParent = nullptr;
  m_uSubMesh = 0xFFFFFFFFu;
  m_uCollisionSubMesh = 0xFFFFFFFFu;
}

// The walk ends because SetAnimationParent refuses loops. If A follows B and B follows C, both A
// and B get C.
const CSceneEntityMesh* CSceneEntityMesh::AnimationSource() const {
  const CSceneEntityMesh* source = this;
  while (source->m_pAnimationParent != nullptr) source = source->m_pAnimationParent;
  return source;
}

int CSceneEntityMesh::IsReady() const { return !m_Mesh.IsNull() && m_Mesh->IsValid() != 0 ? 1 : 0; }

// Only queues the entity for drawing; the bones move when UpdateAnimation is called.
void CSceneEntityMesh::OnFrameUpdate() {
  if (IsReady() == 0 || m_Material.IsNull() || m_Material->IsValid() == 0) return;
  Collect(m_Material);
}

// The minimum starts at float 3 of the mesh's bounds and the maximum at float 6. The box comes
// from the mesh alone, so an animated pose does not change it, and the next call overwrites the
// result.
const SBoundingBox* CSceneEntityMesh::GetWorldBounds() {
  if (IsReady() == 0) return nullptr;
  const float* bounds = m_Mesh->GetBounds();
  return TransformToWorld(bounds + 3, bounds + 6);
}

int CSceneEntityMesh::SetMesh(uint32_t nameHash) {
  CResourceManager* manager = Manager(kManagerMesh);
  if (manager == nullptr) {
    ClearAll();
    return 0;
  }
  return SetMesh(CMeshPtr(manager->GetResource(nameHash)));
}

int CSceneEntityMesh::SetMesh(const CMeshPtr& mesh) {
  CMeshPtr held = mesh;  // the argument may be this entity's own pointer
  ClearAll();
  if (held.IsNull() || held->IsValid() == 0) return 0;
  m_Mesh = held;
  const CSkeletonPtr& skeleton = m_Mesh->GetSkeleton();
  // A mesh without a skeleton still counts as success; the bone arrays stay empty and
  // UpdateAnimation returns early.
  if (!IsValidSkeleton(skeleton)) return 1;
  int boneCount = skeleton->GetBoneCount();
  m_BoneMatrices.assign(static_cast<size_t>(boneCount) * 16, 0.0f);
  m_BoneOverrides.assign(static_cast<size_t>(boneCount) * 4, 0.0f);
  const SBoneRecord* bones = nullptr;
  skeleton->GetBoneData(nullptr, &bones, nullptr, nullptr);
  for (int i = 0; i < boneCount; ++i) {
    MatrixIdentity(&m_BoneMatrices[16 * i]);
    // Overrides start as the identity quaternion, whose w is the fourth float: bone 2 sets element
    // 11.
    m_BoneOverrides[4 * i + 3] = 1.0f;
    m_BoneOverrideMap[bones[i].m_uKey] = i;
  }
  AddAnimations(skeleton);
  return 1;
}

int CSceneEntityMesh::AddAnimations(const CSkeletonPtr& skeleton) {
  if (IsReady() == 0 || !IsValidSkeleton(m_Mesh->GetSkeleton()) || !IsValidSkeleton(skeleton)) return 0;
  // Samples are applied by bone index, so the skeletons must agree index by index; the same bones
  // in another order are refused.
  const CSkeleton* own = m_Mesh->GetSkeleton().Get();
  if (own->GetBoneCount() != skeleton->GetBoneCount()) return 0;
  const int32_t* ownParents = nullptr;
  const int32_t* parents = nullptr;
  const SBoneRecord* ownBones = nullptr;
  const SBoneRecord* bones = nullptr;
  own->GetBoneData(&ownParents, &ownBones, nullptr, nullptr);
  skeleton->GetBoneData(&parents, &bones, nullptr, nullptr);
  for (int i = 0; i < own->GetBoneCount(); ++i) {
    if (ownParents[i] != parents[i] || ownBones[i].m_uKey != bones[i].m_uKey) return 0;
  }
  for (int i = 0; i < skeleton->GetAnimationCount(); ++i) {
    uint32_t key = skeleton->GetAnimation(i)->GetKey();
    // A known key keeps its present state object, so pointers to it stay valid.
    if (m_AnimationStates.count(key) == 0) m_AnimationStates[key] = new CAnimationState(skeleton, i);
  }
  // Rebuilt from the map, not appended to, because a new key can sort between old ones: adding 20
  // to 10 and 30 gives 10, 20, 30.
  m_StateList.clear();
  for (const auto& item : m_AnimationStates) m_StateList.push_back(item.second);
  return 1;
}

int CSceneEntityMesh::AddAnimationsFromSkeleton(uint32_t nameHash) {
  CResourceManager* manager = Manager(kManagerSkeleton);
  if (manager == nullptr) return 0;
  return AddAnimations(CSkeletonPtr(manager->GetResource(nameHash)));
}

int CSceneEntityMesh::SetSubMesh(uint32_t key, int clone) {
  if (IsReady() == 0) return 0;
  const CSubMesh* subMesh = m_Mesh->GetSubMesh(key);
  if (subMesh == nullptr) return 0;
  // The key is stored before the material is set, so a result of 0 can also mean that the sub-mesh
  // was chosen but its material was refused.
  m_uSubMesh = key;
  return SetMaterial(subMesh->GetMaterialHash(), clone);
}

int CSceneEntityMesh::SetMaterial(const CMaterialPtr& material, int clone) {
  if (material.IsNull() || material->IsValid() == 0) return 0;
  // The argument may refer to m_Material itself, as GetMaterial returns a reference, so a second
  // pointer holds the material through the release.
  CMaterialPtr kept = material;
  CMaterial::Release(&m_Material);
  if (clone == 0) {
    m_Material = kept;
    return 1;
  }
  CMaterialPtr copy = CMaterial::MakePrivateCopy(kept);
  // A copy that could not be made is a failure, not a shared material.
  if (copy.IsNull()) return 0;
  m_Material = copy;
  return 1;
}

int CSceneEntityMesh::SetMaterial(uint32_t nameHash, int clone) {
  CResourceManager* manager = Manager(kManagerMaterial);
  if (manager == nullptr) return 0;
  return SetMaterial(CMaterialPtr(manager->GetResource(nameHash)), clone);
}

// Draw does not use this key; it serves GetCollisionSubMesh.
int CSceneEntityMesh::SetCollisionSubMesh(uint32_t key) {
  if (IsReady() == 0 || m_Mesh->GetSubMesh(key) == nullptr) return 0;
  m_uCollisionSubMesh = key;
  return 1;
}

const CSubMesh* CSceneEntityMesh::GetCollisionSubMesh() const {
  return IsReady() == 0 ? nullptr : m_Mesh->GetSubMesh(m_uCollisionSubMesh);
}

int CSceneEntityMesh::SetLightmap(const CTexturePtr& texture) {
  // Null is refused rather than taken as a removal; the old lightmap stays until it is replaced or
  // ClearAll runs.
  if (texture.IsNull() || texture->IsValid() == 0) return 0;
  m_Lightmap = texture;
  return 1;
}

int CSceneEntityMesh::SetAnimationParent(CSceneEntityMesh* parent) {
  // Walks up from the proposed parent. If A follows B, a call making B follow A meets B at the
  // second step and returns 0 with nothing changed.
  for (const CSceneEntityMesh* up = parent; up != nullptr; up = up->m_pAnimationParent) {
    if (up == this) return 0;
  }
  // From here on the states are gone, even for a null parent, which is carried out although the
  // result is 0. The bone arrays are built only in SetMesh, so an entity released from its parent
  // needs that call before it can animate by itself.
  DropAnimation();
  if (m_pAnimationParent != nullptr) m_pAnimationParent->m_AnimationChildren.erase(this);
  m_pAnimationParent = parent;
  if (parent == nullptr) return 0;
  parent->m_AnimationChildren.insert(this);
  return 1;
}

// For a follower this is the state of the entity at the top, so a change to it shows on all that
// share the animation.
CAnimationState* CSceneEntityMesh::GetAnimationState(uint32_t animationKey) const {
  const AnimationStateMap& states = GetAnimationStates();
  auto it = states.find(animationKey);
  return it == states.end() ? nullptr : it->second;
}

const CSceneEntityMesh::AnimationStateMap& CSceneEntityMesh::GetAnimationStates() const {
  return AnimationSource()->m_AnimationStates;
}

void CSceneEntityMesh::SetBoneRotation(uint32_t boneKey, float x, float y, float z) {
  auto it = m_BoneOverrideMap.find(boneKey);
  if (it == m_BoneOverrideMap.end()) return;
  // Quaternions take half the angle: a quarter turn about x gives about (0.707, 0, 0, 0.707).
  float qx[4] = {std::sin(x / 2), 0.0f, 0.0f, std::cos(x / 2)};
  float qy[4] = {0.0f, std::sin(y / 2), 0.0f, std::cos(y / 2)};
  float qz[4] = {0.0f, 0.0f, std::sin(z / 2), std::cos(z / 2)};
  float* override = &m_BoneOverrides[4 * it->second];
  QuatMultiply(override, qx, qy);
  // The output is also the second operand, so QuatMultiply must read its inputs before it stores;
  // UpdateAnimation relies on that too. The new rotation replaces the earlier override instead of
  // adding to it.
  QuatMultiply(override, qz, override);
}

const float* CSceneEntityMesh::GetBoneOverride(uint32_t boneKey) const {
  auto it = m_BoneOverrideMap.find(boneKey);
  return it == m_BoneOverrideMap.end() ? nullptr : &m_BoneOverrides[4 * it->second];
}

// Works in passes: weight sums per bone, a weighted blend of the samples, the rest pose, the
// parent chain, then the skin matrices. A follower returns at once, as it draws with its source's
// matrices.
void CSceneEntityMesh::UpdateAnimation(float frameTime) {
  if (IsReady() == 0 || m_pAnimationParent != nullptr) return;
  const CSkeletonPtr& skeleton = m_Mesh->GetSkeleton();
  if (!IsValidSkeleton(skeleton)) return;
  int boneCount = skeleton->GetBoneCount();
  // After DropAnimation the array is empty. The check covers m_BoneOverrides as well, since both
  // are sized and cleared together.
  if (static_cast<int>(m_BoneMatrices.size()) != boneCount * 16) return;

  // Scratch kept between frames: a frame allocates nothing once sized.
  std::vector<float>& inverseSum = m_InverseSums;
  inverseSum.assign(boneCount, 0.0f);
  for (const CAnimationState* state : m_StateList) {
    if (state->IsEnabled() == 0 || state->IsPlaying() == 0) continue;
    for (int i = 0; i < boneCount; ++i) inverseSum[i] += state->GetBlendedBoneWeight(i);
  }
  // Makes the shares of each bone add up to 1: weights 0.5 and 1.5 sum to 2, the inverse is 0.5
  // and the shares are 0.25 and 0.75. A sum below 0.001 gives 0, which leaves the bone in its rest
  // pose instead of dividing by almost nothing.
  for (float& sum : inverseSum) sum = sum < 0.001f ? 0.0f : 1.0f / sum;

  std::vector<SBoneTransform>& pose = m_Pose;
  pose.resize(boneCount);
  for (SBoneTransform& record : pose) {
    record.m_fWork = 0.0f;
    std::memset(record.m_Position, 0, sizeof record.m_Position);
    std::memcpy(record.m_Rotation, kIdentityRotation, sizeof record.m_Rotation);
  }
  std::vector<SBoneTransform>& sample = m_Sample;
  sample.resize(boneCount);
  for (CAnimationState* state : m_StateList) {
    if (state->IsEnabled() == 0 || state->IsPlaying() == 0) continue;
    // Advancing before sampling makes the pose show the new time. A state skipped above is not
    // advanced here.
    state->Advance(frameTime);
    // Bones an animation without keys leaves unwritten stay at rest.
    for (SBoneTransform& record : sample) {
      std::memset(record.m_Position, 0, sizeof record.m_Position);
      std::memcpy(record.m_Rotation, kIdentityRotation, sizeof record.m_Rotation);
    }
    state->Sample(sample.data());
    for (int i = 0; i < boneCount; ++i) {
      float share = state->GetBlendedBoneWeight(i) * inverseSum[i];
      float rotation[4];
      float position[3];
      // A lone state reaches this branch whatever its weight: 0.3 times the inverse 3.33 is 1, so
      // it plays at full strength.
      if (std::fabs(share - 1.0f) < 0.001f) {
        std::memcpy(rotation, sample[i].m_Rotation, sizeof rotation);
        std::memcpy(position, sample[i].m_Position, sizeof position);
      } else if (std::fabs(share) > 0.001f) {
        QuatBlend(rotation, kIdentityRotation, sample[i].m_Rotation, share);
        for (int k = 0; k < 3; ++k) position[k] = share * sample[i].m_Position[k];
      } else {
        continue;
      }
      for (int k = 0; k < 3; ++k) pose[i].m_Position[k] += position[k];
      // Rotations are multiplied, so with several states their order matters; m_StateList fixes it
      // as key order.
      QuatMultiply(pose[i].m_Rotation, rotation, pose[i].m_Rotation);
    }
  }

  const int32_t* parents = nullptr;
  const SBoneTransform* restA = nullptr;
  const SBoneTransform* restB = nullptr;
  skeleton->GetBoneData(&parents, nullptr, &restA, &restB);
  // The blended samples are offsets from the rest pose. A bone no state moved holds the identity
  // here and becomes restB itself.
  for (int i = 0; i < boneCount; ++i) BoneCompose(&pose[i], restB[i], pose[i]);

  // Parents before children; the skeleton reader refuses cycles and bounds
  // the depth, so the walk up always ends.
  std::vector<char>& resolved = m_Resolved;
  resolved.assign(boneCount, 0);
  std::vector<int>& chain = m_Chain;
  for (int i = 0; i < boneCount; ++i) {
    chain.clear();
    // With parents {2, -1, 1}, bone 0 gives the chain 0, 2, 1, which is resolved backwards as 1,
    // 2, 0. Bones 1 and 2 then find themselves resolved and add nothing.
    for (int bone = i; bone >= 0 && resolved[bone] == 0; bone = parents[bone]) chain.push_back(bone);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      int bone = *it;
      int parent = parents[bone];
      if (parent >= 0) {
        BoneCompose(&pose[bone], pose[parent], pose[bone]);
        // Applied before the children are composed, so they turn with this bone. Only the rotation
        // changes; the bone's own position stays.
        QuatMultiply(pose[bone].m_Rotation, &m_BoneOverrides[4 * bone], pose[bone].m_Rotation);
      }
      resolved[bone] = 1;
    }
  }

  for (int i = 0; i < boneCount; ++i) {
    // Has to wait until all chains are resolved, because children need their parent's pose without
    // restA. GetBoneMatrix takes this factor out again.
    BoneCompose(&pose[i], pose[i], restA[i]);
    TransformMatrix(&m_BoneMatrices[16 * i], pose[i]);
  }
}

float* CSceneEntityMesh::GetBoneMatrix(int boneIndex, float* out) const {
  const CSceneEntityMesh* source = AnimationSource();
  if (out == nullptr || boneIndex < 0) return nullptr;
  if (source->IsReady() == 0 || !IsValidSkeleton(source->m_Mesh->GetSkeleton())) {
    MatrixIdentity(out);
    return out;
  }
  const CSkeleton* skeleton = source->m_Mesh->GetSkeleton().Get();
  // Both limits are needed: the count comes from the skeleton, while the matrix array can be empty
  // after DropAnimation.
  if (boneIndex >= skeleton->GetBoneCount() ||
      static_cast<size_t>(boneIndex) * 16 + 16 > source->m_BoneMatrices.size()) {
    return nullptr;
  }
  const SBoneTransform* restA = nullptr;
  skeleton->GetBoneData(nullptr, nullptr, &restA, nullptr);
  float rest[16];
  float inverse[16];
  TransformMatrix(rest, restA[boneIndex]);
  if (MatrixInverseAffine(inverse, rest) == nullptr) MatrixIdentity(inverse);
  // The stored matrix includes restA, so its inverse leaves the bone's pose alone. If restA cannot
  // be inverted, the skin matrix comes back unchanged.
  MatrixMultiply(out, inverse, &source->m_BoneMatrices[16 * boneIndex]);
  return out;
}

void CSceneEntityMesh::Draw(const CMaterialPtr& material) {
  // Compares the material objects, not the name hashes that the draw map uses.
  if (IsReady() == 0 || material.Get() != m_Material.Get() || m_Material.IsNull()) return;
  const CSubMesh* subMesh = m_Mesh->GetSubMesh(m_uSubMesh);
  if (subMesh == nullptr) return;
  CRenderSystem* device = GetEngine()->GetRenderSystem();
  if (device == nullptr) return;
  float world[16];
  if (GetNode() == nullptr || GetNode()->GetMatrix(world, 1) == nullptr) MatrixIdentity(world);

  // Switched off first so that lights from an earlier draw do not reach an unlit mesh.
  device->DisableLights();
  if (m_nLighting != 0) {
    device->EnableLighting(m_nLighting);
    const float* direction = device->GetLightDirection();
    const float* ambient = device->GetLightAmbient();
    const float* diffuse = device->GetLightDiffuse();
    const float* specular = device->GetLightSpecular();
    // With w at 0, OpenGL takes the position as a direction.
    float position[4] = {direction[0], direction[1], direction[2], 0.0f};
    float ambient4[4] = {ambient[0], ambient[1], ambient[2], 1.0f};
    float diffuse4[4] = {diffuse[0], diffuse[1], diffuse[2], 1.0f};
    float specular4[4] = {specular[0], specular[1], specular[2], 1.0f};
    device->SetLight(0, position, ambient4, diffuse4, specular4, 1.0f, 0.0f, 0.0f);
  }
  // A skinned sub-mesh whose source has no matrices is drawn with its stored vertices.
  if (subMesh->IsSkinned() != 0 && !AnimationSource()->m_BoneMatrices.empty()) {
    DrawSkinned(subMesh, world);
  } else {
    DrawStatic(subMesh, world);
  }
}

void CSceneEntityMesh::DrawStatic(const CSubMesh* subMesh, const float* world) {
  CRenderSystem* device = GetEngine()->GetRenderSystem();
  device->PushModelMatrix();
  device->SetLightmap(m_Lightmap.Get(), 1);
  device->MultModelMatrix(world);
  device->BindBuffer(GL_ARRAY_BUFFER, subMesh->GetVertexBuffer());
  device->BindBuffer(GL_ELEMENT_ARRAY_BUFFER, subMesh->GetIndexBuffer());
  // With buffers bound, the null pointers here and in DrawElements are offsets, so reading starts
  // at the beginning of each buffer.
  device->SetVertexArrays(kVertexPosition | kVertexNormal | kVertexBinormal | kVertexTexCoord0 | kVertexTexCoord1,
                          nullptr);
  device->DrawElements(subMesh->GetTriangleCount() * 3, GL_UNSIGNED_SHORT, nullptr);
  device->PopModelMatrix();
}

void CSceneEntityMesh::DrawSkinned(const CSubMesh* subMesh, const float* world) {
  CRenderSystem* device = GetEngine()->GetRenderSystem();
  const std::vector<float>& matrices = AnimationSource()->m_BoneMatrices;
  // An entity may skin with another's bones, so an index is checked
  // against the array it is used with: an influence beyond it is skipped.
  const int boneCount = static_cast<int>(matrices.size() / 16);
  int vertexCount = subMesh->GetVertexCount();
  device->PushModelMatrix();
  SRenderVertex* block = device->AllocVertices(vertexCount);
  if (block == nullptr) {
    // The matrix was pushed above, so this exit must pop it too.
    device->PopModelMatrix();
    return;
  }
  for (int v = 0; v < vertexCount; ++v) {
    const SRenderVertex* source = subMesh->GetVertex(v);
    const SSkinWeight* skin = subMesh->GetSkinWeights(v);
    SRenderVertex& out = block[v];
    // The sums below start from zero, and a vertex without any usable influence stays at the local
    // origin.
    std::memset(&out, 0, sizeof out);
    std::memcpy(out.m_TexCoord0, source->m_TexCoord0, sizeof out.m_TexCoord0);
    for (int k = 0; k < 4 && skin != nullptr; ++k) {
      float weight = skin->m_Weights[k];
      int bone = skin->m_Bones[k];
      // The negated comparison also skips a weight that is not a number.
      if (!(weight > kSkinWeightThreshold) || bone >= boneCount) continue;
      const float* m = &matrices[16 * bone];
      float position[3], normal[3], binormal[3];
      TransformPoint(position, m, source->m_Position);
      TransformVector(normal, m, source->m_Normal);
      TransformVector(binormal, m, source->m_Binormal);
      for (int i = 0; i < 3; ++i) {
        // Weights are used as stored: x values 4 and 8 with weights 0.75 and 0.25 give 3 + 2 = 5.
        // A skipped influence is not made up for by the others.
        out.m_Position[i] += weight * position[i];
        out.m_Normal[i] += weight * normal[i];
        out.m_Binormal[i] += weight * binormal[i];
      }
    }
  }
  device->SetLightmap(m_Lightmap.Get(), 1);
  device->MultModelMatrix(world);
  // Buffer 0 makes OpenGL read the block as client memory; with a buffer bound, its address would
  // be taken as an offset.
  device->BindBuffer(GL_ARRAY_BUFFER, 0);
  device->BindBuffer(GL_ELEMENT_ARRAY_BUFFER, subMesh->GetIndexBuffer());
  device->SetVertexArrays(kVertexPosition | kVertexNormal | kVertexBinormal | kVertexTexCoord0, block);
  device->DrawElements(subMesh->GetTriangleCount() * 3, GL_UNSIGNED_SHORT, nullptr);
  // Freed only after the draw call, which reads the vertices from the block.
  device->FreeVertices(block);
  device->PopModelMatrix();
}

}  // namespace Engine
