#pragma once
// Draws one sub-mesh of a mesh resource at its node with one material,
// optionally skinned by the mesh's skeleton, which the entity's animation
// states animate together. An entity may instead follow another mesh
// entity's animation (its animation parent): it then keeps no states or bone
// arrays of its own and skins with the parent's bone matrices.
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "VoEngine/src/mesh/VoBoneTransform.h"
#include "VoEngine/src/scene/VoSceneEntityRenderable.h"
#include "VoEngine/src/resource/VoTypedResourcePtr.h"

namespace Engine {

class CAnimationState;
class CSubMesh;

class CSceneEntityMesh : public CSceneEntityRenderable {
  VO_DECLARE_CLASS()

  typedef std::map<uint32_t, CAnimationState*> AnimationStateMap;

  CSceneEntityMesh(uint32_t nameHash, CSceneManager* sceneManager);
  // Lets its animation children go (they stop following it) and leaves its
  // own parent, then frees the states and bone arrays.
  ~CSceneEntityMesh() override;

  int GetEntityType() const override { return 1; }
  // Collects itself under its material.
  void OnFrameUpdate() override;
  // A mesh is held and valid.
  int IsReady() const override;
  // The mesh's bounds at the node; null unless ready.
  const SBoundingBox* GetWorldBounds() override;
  // Draws the sub-mesh when the material is the entity's own.
  void Draw(const CMaterialPtr& material) override;

  // Clears the entity, then holds the mesh and, when it has a valid
  // skeleton, builds the bone arrays and one state per animation. 0 (the
  // entity left cleared) for an empty or invalid mesh.
  int SetMesh(uint32_t nameHash);
  int SetMesh(const CMeshPtr& mesh);
  const CMeshPtr& GetMesh() const { return m_Mesh; }
  // Adds a state for each animation whose key is new; 0 unless the skeleton
  // has exactly the mesh skeleton's bones (count, parents and keys).
  int AddAnimations(const CSkeletonPtr& skeleton);
  int AddAnimationsFromSkeleton(uint32_t nameHash);

  // Draws that sub-mesh with its material (shared, or a private copy when
  // clone is non-zero).
  int SetSubMesh(uint32_t key, int clone);
  uint32_t GetSubMeshKey() const { return m_uSubMesh; }
  int SetMaterial(const CMaterialPtr& material, int clone);
  int SetMaterial(uint32_t nameHash, int clone);
  const CMaterialPtr& GetMaterial() const { return m_Material; }
  int SetCollisionSubMesh(uint32_t key);
  const CSubMesh* GetCollisionSubMesh() const;
  int SetLightmap(const CTexturePtr& texture);
  const CTexturePtr& GetLightmap() const { return m_Lightmap; }
  // Non-zero: the device's scene light lights the mesh, with this value
  // given to EnableLighting.
  void SetLighting(int lighting) { m_nLighting = lighting; }
  int GetLighting() const { return m_nLighting; }

  // Drops this entity's states and bone arrays; null follows nobody. A
  // parent that would make a loop is refused (0) too.
  int SetAnimationParent(CSceneEntityMesh* parent);
  CSceneEntityMesh* GetAnimationParent() const { return m_pAnimationParent; }
  // The states of the entity at the top of the animation-parent chain.
  CAnimationState* GetAnimationState(uint32_t animationKey) const;
  const AnimationStateMap& GetAnimationStates() const;

  // Extra rotation of the bone with that key, after its parent's pose:
  // z after x after y (radians). Unknown keys do nothing; a root bone keeps
  // its override unused.
  void SetBoneRotation(uint32_t boneKey, float x, float y, float z);
  // The two-angle form: a pitch about the bone's x and a side turn about
  // its y.
  void SetBoneRotation(uint32_t boneKey, float pitch, float sideAngle) {
    SetBoneRotation(boneKey, pitch, sideAngle, 0.0f);
  }
  // Null for a key without an override.
  const float* GetBoneOverride(uint32_t boneKey) const;
  // Blends the enabled, playing states into the bone matrices.
  void UpdateAnimation(float frameTime);
  // The bone's model-space matrix (the parent's for a follower); identity
  // without a skeleton. Null (out unwritten) for an index outside the bones.
  float* GetBoneMatrix(int boneIndex, float* out) const;
  // The skin matrices UpdateAnimation made; bone-count x 16 floats, empty
  // without a skeleton.
  const std::vector<float>& GetBoneMatrices() const { return m_BoneMatrices; }

 private:
  void DropAnimation();
  void ClearAll();
  // The entity whose states and bones this one uses.
  const CSceneEntityMesh* AnimationSource() const;
  void DrawSkinned(const CSubMesh* subMesh, const float* world);
  void DrawStatic(const CSubMesh* subMesh, const float* world);

  uint32_t m_uSubMesh = 0xFFFFFFFFu;
  uint32_t m_uCollisionSubMesh = 0xFFFFFFFFu;
  int m_nLighting = 0;
  CMeshPtr m_Mesh;
  CTexturePtr m_Lightmap;
  CMaterialPtr m_Material;
  AnimationStateMap m_AnimationStates;
  // The same states in the map's order: the frame's walks over a flat list.
  std::vector<CAnimationState*> m_StateList;
  CSceneEntityMesh* m_pAnimationParent = nullptr;
  // Entities that follow this one, told when it goes.
  std::set<CSceneEntityMesh*> m_AnimationChildren;
  std::vector<float> m_BoneMatrices;
  std::vector<float> m_BoneOverrides;
  // Bone key -> bone index of its override.
  std::map<uint32_t, int> m_BoneOverrideMap;
  // UpdateAnimation's scratch, kept so that a frame allocates nothing.
  std::vector<float> m_InverseSums;
  std::vector<SBoneTransform> m_Pose;
  std::vector<SBoneTransform> m_Sample;
  std::vector<char> m_Resolved;
  std::vector<int> m_Chain;
};

}  // namespace Engine
