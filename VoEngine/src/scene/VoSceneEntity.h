#pragma once
// Something placed in a scene by attaching it to a scene node: a light, a
// mesh or an effect. The node and the scene manager do not own it; the
// manager deletes it through the entity factory.
#include <cstdint>

#include "VoEngine/src/core/VoBase.h"
#include "VoEngine/src/scene/VoBoundingBox.h"

namespace Engine {

class CSceneNode;
class ISceneOwner;

class CSceneEntity : public CBase {
  VO_DECLARE_CLASS()

  CSceneEntity(uint32_t nameHash, ISceneOwner* sceneManager);
  // Leaves its node, so a node never lists a deleted entity.
  ~CSceneEntity() override;
  CSceneEntity(const CSceneEntity&) = delete;
  CSceneEntity& operator=(const CSceneEntity&) = delete;

  uint32_t GetNameHash() const { return m_uNameHash; }
  // Set by CSceneNode::AttachEntity, cleared by detaching.
  CSceneNode* GetNode() const { return m_pNode; }
  ISceneOwner* GetSceneManager() const { return m_pSceneManager; }
  int GetLastUpdateFrame() const { return m_nLastUpdateFrame; }

  // 0 light, 1 mesh, 2 effect.
  virtual int GetEntityType() const = 0;
  // The frame's work of the entity; reached through UpdateOncePerFrame.
  virtual void OnFrameUpdate() {}
  // Renderables answer 1 once their resource can be drawn; only ready
  // entities give their node a box.
  virtual int IsReady() const { return 0; }
  // World-space box of a ready renderable, null otherwise.
  virtual const SBoundingBox* GetWorldBounds() { return nullptr; }

  // OnFrameUpdate at most once per engine frame, however often the entity is
  // reached.
  void UpdateOncePerFrame();
  // 1 when attached to a node that is visible with all its ancestors.
  int IsVisible() const;

 private:
  friend class CSceneNode;

  uint32_t m_uNameHash;
  int m_nLastUpdateFrame = 0;
  CSceneNode* m_pNode = nullptr;
  ISceneOwner* m_pSceneManager;
};

}  // namespace Engine
