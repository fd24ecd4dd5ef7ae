#pragma once
// One 3D world: the camera that looks at it, the root of its node tree, every
// node and entity created in it (owned; made and deleted through the scene
// system's factories) and, per frame, the draw map that groups renderables by
// material. The base has no level geometry and culls nothing; the BSP manager
// fills the hooks it leaves empty. Main thread only.
#include <cstdint>
#include <map>
#include <vector>
#include <set>

#include "VoEngine/src/core/VoBase.h"
#include "VoEngine/src/core/VoFlatMap.h"
#include "VoEngine/src/core/VoFunctionRef.h"
#include "VoEngine/src/scene/VoCamera3D.h"
#include "VoEngine/src/scene/VoSceneNode.h"
#include "VoEngine/src/scene/VoSceneOwner.h"
#include "VoEngine/src/core/VoStream.h"

namespace Engine {

class CMatPass;
class CMaterial;
class CRenderSystem;
class CSceneEntity;
class CSceneEntityRenderable;
class CSceneSystem;

class CSceneManager : public CBase, public ISceneOwner {
  VO_DECLARE_CLASS()

  // Entity types of CreateSceneEntity.
  enum { kEntityLight = 0, kEntityMesh = 1, kEntityEffect = 2 };
  // Pass kinds of RenderWorld and RenderEntities.
  enum { kPassOpaque = 0, kPassTransparent = 1 };

  // Nodes and entities are made through the scene system's factories; a
  // null system uses the factories' own defaults (tests).
  explicit CSceneManager(CSceneSystem* sceneSystem = nullptr);
  ~CSceneManager() override;
  CSceneManager(const CSceneManager&) = delete;
  CSceneManager& operator=(const CSceneManager&) = delete;

  // Forgets every node, entity and draw-map entry without deleting anything.
  virtual void Clear();
  // Detaches everything from the root, deletes every node and entity, Clear.
  virtual void DestroyAll();
  virtual int IsReady();
  // 1 when the scene loaded; a failure logs and leaves the scene empty. Null
  // arguments answer 0 without a log line.
  virtual int LoadFromFile(const char* path);
  virtual int LoadFromZip(const char* packagePath, const char* entryName);
  virtual int LoadFromZip(ZZIP_DIR* package, const char* entryName);
  // The base reads no scene format: 0.
  virtual int LoadFromStream(CStream* stream);
  // The base culls nothing: 1.
  int IsNodeVisible(CSceneNode* node) override;
  // ray: origin then direction. Outputs are optional and written only on a
  // hit; distance is in and out. 1 on a hit; the base never hits.
  virtual int RayCast(uint32_t flags, const float* ray, float* distance, float* position, float* normal,
                      float* texCoord0, float* texCoord1);
  // Once per engine frame: rebuilds the draw map. The base ignores the time.
  virtual void Update(float frameTime);
  // One render-flow stage: opaque passes, then alpha-blended ones.
  virtual void Render(uint32_t solutionHash, uint32_t passGroupHash, int beginRenderId, int endRenderId);
  virtual void RenderWorld(uint32_t solutionHash, uint32_t passGroupHash, int beginRenderId, int endRenderId,
                           int passKind);
  virtual void RenderEntities(uint32_t solutionHash, uint32_t passGroupHash, int beginRenderId, int endRenderId,
                              int passKind);

  CCamera3D* GetCamera() { return &m_Camera; }
  CSceneNode* GetRootNode() { return &m_RootNode; }
  CSceneSystem* GetSceneSystem() const { return m_pSceneSystem; }

  // The node of that name if there is one, else a new unattached node. Null
  // for a null name.
  CSceneNode* CreateSceneNode(const char* name);
  CSceneNode* CreateSceneNode(uint32_t nameHash);
  // Nodes this manager does not know are left alone.
  void DestroySceneNode(CSceneNode* node);
  CSceneNode* FindSceneNode(uint32_t nameHash) const;

  // The entity of that hash whatever its type, else a new one of the type
  // (0 light, 1 mesh, 2 effect; null for any other).
  CSceneEntity* CreateSceneEntity(uint32_t nameHash, int type);
  // Also takes the entity out of the current draw map, so a later Render
  // never reaches it.
  void DestroySceneEntity(CSceneEntity* entity);
  CSceneEntity* FindSceneEntity(uint32_t nameHash) const;

  uint32_t GetRenderMask() const { return m_uRenderMask; }
  void SetRenderMask(uint32_t mask) { m_uRenderMask = mask; }

  // Puts the renderable at the head of the material's chain. A renderable
  // already in that chain is not added again (it would close a cycle).
  void AddToDrawMap(uint32_t materialHash, CSceneEntityRenderable* renderable);
  void ClearDrawMap();
  // Unlinks the renderable from every chain of the draw map.
  void RemoveFromDrawMap(CSceneEntityRenderable* renderable);
  // Head of the material's chain, null when none.
  CSceneEntityRenderable* GetDrawChain(uint32_t materialHash) const;

  const std::map<uint32_t, CSceneNode*>& GetNodes() const { return m_Nodes; }
  const std::map<uint32_t, CSceneEntity*>& GetEntities() const { return m_Entities; }
  const std::map<uint32_t, CSceneEntity*>& GetMeshEntities() const { return m_MeshEntities; }
  const std::map<uint32_t, CSceneEntity*>& GetLightEntities() const { return m_LightEntities; }
  const std::map<uint32_t, CSceneEntity*>& GetEffectEntities() const { return m_EffectEntities; }
  const CFlatMap<uint32_t, CSceneEntityRenderable*>& GetDrawMap() const { return m_DrawMap; }
  CStream* GetSceneStream() { return &m_SceneStream; }

 protected:
  // Applies, in order, every pass of the material's solution and pass group
  // that is of passKind and inside the render-id range, and calls draw after
  // each pass the device accepted.
  static void ForEachAppliedPass(CRenderSystem* device, CMaterial* material, uint32_t solutionHash,
                                 uint32_t passGroupHash, int beginRenderId, int endRenderId, int passKind,
                                 CFunctionRef<void(CMatPass*)> draw);

 private:
  std::map<uint32_t, CSceneEntity*>* GetTypeMap(int type);
  void DeleteEntity(CSceneEntity* entity);
  void DeleteNode(CSceneNode* node);

  CSceneSystem* m_pSceneSystem;
  CCamera3D m_Camera;
  CSceneNode m_RootNode;
  std::map<uint32_t, CSceneNode*> m_Nodes;
  std::map<uint32_t, CSceneEntity*> m_Entities;
  std::map<uint32_t, CSceneEntity*> m_MeshEntities;
  std::map<uint32_t, CSceneEntity*> m_LightEntities;
  std::map<uint32_t, CSceneEntity*> m_EffectEntities;
  CFlatMap<uint32_t, CSceneEntityRenderable*> m_DrawMap;
  // The chains each renderable joined since the last ClearDrawMap: keeps a
  // second add from closing a chain into a cycle, and finds what to unlink.
  std::map<CSceneEntityRenderable*, std::vector<uint32_t>> m_DrawMapMembers;
  uint32_t m_uRenderMask = 0xFFFFFFFFu;
  CStream m_SceneStream;
};

}  // namespace Engine
