#pragma once
// A place in a scene: scale, position and orientation relative to the parent,
// a lazily rebuilt world matrix, a visibility flag, child nodes and attached
// entities (neither owned: the scene manager owns them), and the world box
// of what hangs below it.
// Space arguments: 0 relative to the parent, 1 world; anything else, or a null
// pointer, makes a set answer 0 and a get answer null, changing nothing.
#include <cstdint>
#include <map>

#include "VoEngine/src/core/VoBase.h"
#include "VoEngine/src/scene/VoBoundingBox.h"

namespace Engine {

class CSceneEntity;
class ISceneOwner;

// Quaternion (x, y, z, w) of the rotation in a row-vector matrix.
float* QuaternionFromMatrix(float* out, const float* m);

class CSceneNode : public CBase {
  VO_DECLARE_CLASS()

  explicit CSceneNode(uint32_t nameHash, ISceneOwner* sceneManager = nullptr);
  // Detaches its entities and children, and leaves its own parent, so no
  // pointer to it survives in the tree.
  ~CSceneNode() override;
  CSceneNode(const CSceneNode&) = delete;
  CSceneNode& operator=(const CSceneNode&) = delete;

  uint32_t GetNameHash() const { return m_uNameHash; }
  CSceneNode* GetParent() const { return m_pParent; }
  ISceneOwner* GetSceneManager() const { return m_pSceneManager; }

  // Refused (0) for null, a node that has a parent, this node or one of its
  // ancestors (a loop), or a taken name hash.
  int AttachChild(CSceneNode* node);
  int DetachChild(CSceneNode* node);
  void DetachAllChildren();
  const std::map<uint32_t, CSceneNode*>& GetChildren() const { return m_Children; }

  // Refused (0) for null, an entity attached anywhere, or a taken name hash.
  int AttachEntity(CSceneEntity* entity);
  int DetachEntity(CSceneEntity* entity);
  void DetachAllEntities();
  const std::map<uint32_t, CSceneEntity*>& GetEntities() const { return m_Entities; }

  void SetVisible(int visible, int recursive);
  // 1 when this node and every ancestor are effectively visible this frame.
  int IsVisible() const;
  int IsDirty() const { return m_nDirty; }
  // Combined world box of the last UpdateBounds.
  const SBoundingBox& GetBoundingBox() const { return m_CombinedBox; }

  int SetScale(const float* scale, int space);
  int SetPosition(const float* position, int space);
  int SetOrientation(const float* quaternion, int space);
  // Shortest turn of +Z onto the direction. A direction shorter than 0.001
  // has no orientation and is refused.
  int SetDirection(const float* direction, int space);
  // +Z along the direction, +Y in the plane of direction and up. Refused for a
  // zero direction or an up parallel to it.
  int SetDirection(const float* direction, const float* up, int space);

  float* GetScale(float* out, int space);
  float* GetPosition(float* out, int space);
  // The world position, brought up to date, in place.
  const float* GetWorldPosition() {
    UpdateTransform();
    return m_World + 12;
  }
  float* GetOrientation(float* out, int space);
  float* GetDirection(float* out, int space);
  float* GetMatrix(float* out, int space);

  // The frame's work, called on the root by the scene manager in this order:
  // Effective flag = own flag, carried down through visible nodes only.
  void UpdateVisibility();
  // World matrices and boxes of the visible subtree; 1 when the node or a
  // descendant has a box. inheritedChange: an ancestor moved or changed.
  int UpdateBounds(int inheritedChange);
  // Asks the manager about every effectively visible node, top down.
  void Cull();
  // Once-per-frame update of the entities of the type, in the whole subtree.
  void UpdateEntities(int entityType);

  // 1 when the world matrix was rebuilt.
  int UpdateTransform();

 private:
  void MarkPlacementChanged();
  // The world matrices of this node and its subtree no longer hold.
  void InvalidateWorld();
  void RebuildLocal();
  void RebuildOwnBox();
  bool IsAncestorOrSelf(const CSceneNode* node) const;

  uint32_t m_uNameHash;
  int m_nVisible = 1;
  int m_nEffectiveVisible = 1;
  int m_nDirty = 1;
  SBoundingBox m_OwnBox = {};
  SBoundingBox m_CombinedBox = {};
  // Ready entities the own box was last built from: one that gets ready
  // later (a resource loaded in the background) rebuilds the box.
  int m_nOwnBoxSources = 0;
  int m_nTransformChanged = 1;  // local matrix out of date
  // World matrix out of date. Set on a node means set on its whole subtree,
  // so a clear node has clean ancestors.
  int m_nWorldChanged = 1;
  float m_Scale[3] = {1.0f, 1.0f, 1.0f};
  float m_Position[3] = {0.0f, 0.0f, 0.0f};
  float m_Orientation[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  float m_Local[16];
  float m_World[16];
  std::map<uint32_t, CSceneNode*> m_Children;
  std::map<uint32_t, CSceneEntity*> m_Entities;
  CSceneNode* m_pParent = nullptr;
  ISceneOwner* m_pSceneManager;
};

}  // namespace Engine
