#pragma once
// A place in a scene: scale, position and orientation relative to the parent,
// a lazily rebuilt world matrix, a visibility flag and child nodes (not owned).
// Space arguments: 0 relative to the parent, 1 world; anything else, or a null
// pointer, makes a set answer 0 and a get answer null, changing nothing.
#include <cstdint>
#include <map>

#include "VoEngine/src/VoBase.h"

namespace Engine {

// Quaternion (x, y, z, w) of the rotation in a row-vector matrix.
float* QuaternionFromMatrix(float* out, const float* m);

class CSceneNode : public CBase {
  VO_DECLARE_CLASS()

  explicit CSceneNode(uint32_t nameHash);
  // Detaches every child; does not leave its own parent (callers detach first).
  ~CSceneNode() override;
  CSceneNode(const CSceneNode&) = delete;
  CSceneNode& operator=(const CSceneNode&) = delete;

  uint32_t GetNameHash() const { return m_uNameHash; }
  CSceneNode* GetParent() const { return m_pParent; }

  int AttachChild(CSceneNode* node);
  int DetachChild(CSceneNode* node);
  void DetachAllChildren();
  const std::map<uint32_t, CSceneNode*>& GetChildren() const { return m_Children; }

  void SetVisible(int visible, int recursive);
  // 1 when this node and every ancestor are effectively visible this frame.
  int IsVisible() const;
  // Effective flag = own flag, carried down through visible nodes only.
  void UpdateVisibility();
  int IsDirty() const { return m_nDirty; }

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
  float* GetOrientation(float* out, int space);
  float* GetDirection(float* out, int space);
  float* GetMatrix(float* out, int space);

  // 1 when the world matrix was rebuilt.
  int UpdateTransform();

 private:
  void MarkPlacementChanged();

  uint32_t m_uNameHash;
  int m_nVisible = 1;
  int m_nEffectiveVisible = 1;
  int m_nDirty = 1;
  int m_nTransformChanged = 1;
  float m_Scale[3] = {1.0f, 1.0f, 1.0f};
  float m_Position[3] = {0.0f, 0.0f, 0.0f};
  float m_Orientation[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  float m_Local[16];
  float m_World[16];
  std::map<uint32_t, CSceneNode*> m_Children;
  CSceneNode* m_pParent = nullptr;
};

}  // namespace Engine
