#pragma once
// Base of the entities that draw: meshes and effects. Each engine frame a
// renderable collects itself into its scene manager's draw map under the name
// hash of every material it draws with; the manager then walks each material's
// chain once per pass and asks every renderable of it to draw once.
//
// Draw chains: the renderable keeps, per material name hash, its successor in
// that material's chain (the manager sets the links; a renderable can sit in
// several chains at once).
#include <cstdint>
#include <map>

#include "VoEngine/src/scene/VoBoundingBox.h"
#include "VoEngine/src/scene/VoSceneEntity.h"
#include "VoEngine/src/resource/VoTypedResourcePtr.h"

namespace Engine {

class CMatPass;
class CSceneManager;

class CSceneEntityRenderable : public CSceneEntity {
  VO_DECLARE_CLASS()

  // The manager may be null (the entity then never collects).
  CSceneEntityRenderable(uint32_t nameHash, CSceneManager* sceneManager);
  // Leaves every draw chain of its manager, then empties both maps.
  ~CSceneEntityRenderable() override;

  int GetEntityType() const override = 0;
  int IsReady() const override = 0;
  const SBoundingBox* GetWorldBounds() override = 0;
  // Draws with the material; the base draws nothing.
  virtual void Draw(const CMaterialPtr& material);

  // Enters the manager's draw map under the material's name hash when the
  // material is valid, the entity is on a visible node and its render mask
  // shares a bit with the manager's.
  void Collect(const CMaterialPtr& material);
  // Draw at most once per pass and engine frame.
  void DrawOnce(const CMaterialPtr& material, CMatPass* pass);

  uint32_t GetRenderMask() const { return m_uRenderMask; }
  void SetRenderMask(uint32_t mask) { m_uRenderMask = mask; }
  const SBoundingBox& GetWorldBox() const { return m_WorldBox; }

  // Successor in the chain of the material hash; null at the end or when the
  // entity is not in that chain.
  CSceneEntityRenderable* GetNextInChain(uint32_t materialHash) const;
  void SetNextInChain(uint32_t materialHash, CSceneEntityRenderable* next);
  const std::map<uint32_t, CSceneEntityRenderable*>& GetChainLinks() const { return m_NextInChain; }
  void ClearChainLinks() { m_NextInChain.clear(); }
  // Engine frame of the last draw with the pass; 0 when never.
  int GetLastDrawnFrame(const CMatPass* pass) const;

  // The creating manager, whose draw map and camera the entity uses.
  CSceneManager* GetOwningManager() const { return m_pOwningManager; }

 protected:
  // Transforms the box's corners by the node's world matrix (identity without
  // a node) into the world box, and returns it.
  const SBoundingBox* TransformToWorld(const float* minimum, const float* maximum);

  SBoundingBox m_WorldBox = {};

 private:
  CSceneManager* m_pOwningManager;
  uint32_t m_uRenderMask = 0xFFFFFFFFu;
  std::map<const CMatPass*, int> m_LastDrawn;
  std::map<uint32_t, CSceneEntityRenderable*> m_NextInChain;
};

}  // namespace Engine
