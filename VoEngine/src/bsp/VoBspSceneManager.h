#pragma once
// The scene of a battle: one battle map drawn through its BSP tree and PVS
// with the map's lightmap, fog and scene light, ray queries against its
// surfaces, named geometries and volumes switched by level scripts, and the
// map cooked into static physics collision. Actors' nodes and entities are
// the plain scene manager's. Main thread only.
#include <cstdint>
#include <map>
#include <vector>

#include "VoEngine/src/bsp/VoBspMap.h"
#include "VoEngine/src/render/VoRenderVertex.h"
#include "VoEngine/src/scene/VoSceneManager.h"
#include "VoEngine/src/resource/VoTypedResourcePtr.h"

namespace physx {
class PxCooking;
class PxMaterial;
class PxPhysics;
class PxScene;
class PxShape;
class PxTriangleMesh;
}  // namespace physx

namespace Engine {

class CSceneEntityEffect;
class CSceneEntityLight;
class CSceneEntityMesh;

class CBspSceneManager : public CSceneManager {
  VO_DECLARE_CLASS()

  // Ray test flags.
  enum : uint32_t { kRayWorld = 0x400, kRayVolume = 0x800, kRayEntity = 0x1000 };
  // Word 3 of the collision filter data of each group.
  static constexpr uint32_t kFilterWorld = 1024;
  static constexpr uint32_t kFilterVolume = 2048;
  static constexpr uint32_t kFilterEntity = 4096;

  explicit CBspSceneManager(CSceneSystem* sceneSystem = nullptr);
  ~CBspSceneManager() override;

  // The scene system's creator for BSP scenes; Install puts it there.
  static CSceneManager* Create(CSceneSystem* sceneSystem);
  static void Install();

  void Clear() override;
  void DestroyAll() override;
  int IsReady() override;
  int LoadFromStream(CStream* stream) override;
  int IsNodeVisible(CSceneNode* node) override;
  int RayCast(uint32_t flags, const float* ray, float* distance, float* position, float* normal, float* texCoord0,
              float* texCoord1) override;
  void Update(float frameTime) override;
  void RenderWorld(uint32_t solutionHash, uint32_t passGroupHash, int beginRenderId, int endRenderId,
                   int passKind) override;

  // Static actors for the world, every geometry, every volume and every
  // entity with collision, in the physics scene, which owns them. 0 for
  // missing arguments.
  virtual int CookPhysics(physx::PxPhysics* physics, physx::PxCooking* cooking, physx::PxScene* scene);
  // ray: origin then direction; distances are multiples of the direction.
  virtual int RayTestNode(uint32_t flags, SBspNode* node, const float* ray, float* distance, float* position,
                          float* normal, float* texCoord0, float* texCoord1);
  virtual int RayTestSurface(SBspSurface* surface, const float* ray, float* distance, float* position,
                             float* normal, float* texCoord0, float* texCoord1);
  // Against the entity's collision triangles in world space; only hits
  // nearer than the given distance count, so none without a distance.
  virtual int RayTestEntity(SBspEntity* record, const float* ray, float* distance, float* position, float* normal,
                            float* texCoord0, float* texCoord1);

  SBspHeader& GetHeader() { return m_Map.GetHeader(); }
  const CBspMap& GetMap() const { return m_Map; }

  void EnableSceneGeom(const char* name, int enable);
  void EnableSceneVolume(const char* name, int enable);
  void EnableSceneMesh(const char* name, int enable);
  int IsEnableSceneGeom(const char* name) const;
  int IsEnableSceneVolume(const char* name) const;
  int IsEnableSceneMesh(const char* name) const;

  // The leaf holding the point, or null.
  SBspNode* FindLeaf(const float* point) const;

  SBspNode* GetCameraLeaf() const { return m_pCameraLeaf; }
  // In the order they were found, each once.
  const std::vector<SBspSurface*>& GetVisibleSurfaces() const { return m_Visible; }
  const CFlatMap<uint32_t, SBspSurface*>& GetMaterialChains() const { return m_Chains; }
  const CTexturePtr& GetLightmap() const { return m_Lightmap; }
  // The shape cooked for a geometry or volume, or null.
  physx::PxShape* GetShape(const SBspGeometry* group) const;

  // The scene node made for a placed entity of the map, or null.
  CSceneNode* GetEntityNode(const char* name) const;
  // The shape cooked for a placed entity of the map, or null.
  physx::PxShape* GetEntityShape(const char* name) const;
  // The light entity made for a placed light of the map, by its key, or null.
  CSceneEntityLight* GetLightEntity(uint32_t key) const;

  // Slab test of the ray against the box given by its centre and maximum.
  static int RayMeetsBox(const float* ray, const float* centre, const float* maximum);
  // Two-sided triangle test; u and v weigh the second and third vertices.
  static int RayHitsTriangle(const float* origin, const float* direction, const float* a, const float* b,
                             const float* c, float* u, float* v, float* t);

 private:
  enum { kSideFront = 0, kSideBack = 1 };

  // What the manager made for one placed entity of the map.
  struct SEntityParts {
    CSceneNode* m_pNode = nullptr;
    CSceneEntityMesh* m_pMesh = nullptr;
    CSceneEntityEffect* m_pEffect = nullptr;
    // The collision sub-mesh's vertices in world space, or none.
    std::vector<SRenderVertex> m_CollisionVertices;
    physx::PxShape* m_pShape = nullptr;
  };

  // What the manager made for one placed light of the map.
  struct SLightParts {
    CSceneNode* m_pNode = nullptr;
    CSceneEntityLight* m_pLight = nullptr;
  };

  void CreateLightParts();
  void DestroyLightParts();
  void CreateEntityParts();
  void PlaceEntityCollision();
  void DestroyEntityParts();

  void ResetFrame();
  void ForgetMap();
  void CollectVisible(SBspNode* node, int depth);
  int NodeInFrustum(const SBspNode* node) const;
  int ViewConeReaches(int side, const float* normal) const;
  int SurfaceFacesCamera(const SBspSurface* surface) const;
  void AddVisibleSurface(SBspSurface* surface);
  int IsLeafInView(const SBspNode* leaf) const;
  int RayTestSubtree(uint32_t flags, SBspNode* node, int depth, const float* ray, float* distance,
                     float* position, float* normal, float* texCoord0, float* texCoord1);
  int RayTestGroups(const std::vector<SBspGeometry*>& groups, const float* ray, float* distance, float* position,
                    float* normal, float* texCoord0, float* texCoord1);
  void DrawChain(SBspSurface* head);
  physx::PxShape* CookShape(physx::PxPhysics* physics, physx::PxCooking* cooking, physx::PxScene* scene,
                            physx::PxMaterial* material, const std::vector<float>& points,
                            const std::vector<uint32_t>& indices, uint32_t filter);
  void SwitchGroup(const CBspMap::GeometryMap& groups, const char* name, int enable);
  static int GroupEnabled(const CBspMap::GeometryMap& groups, const char* name);

  CBspMap m_Map;
  CTexturePtr m_Lightmap;
  // The materials the map's surfaces name, held while the map is loaded.
  std::map<uint32_t, CMaterialPtr> m_Materials;
  std::map<const SBspGeometry*, physx::PxShape*> m_Shapes;
  std::map<uint32_t, SEntityParts> m_EntityParts;  // by entity key
  std::map<uint32_t, SLightParts> m_LightParts;    // by light key
  SBspNode* m_pCameraLeaf = nullptr;
  // Numbers the frames, so that a surface's stamp tells whether this frame
  // found it already; a new surface's stamp, 0, is no frame's.
  uint32_t m_uFrame = 1;
  std::vector<SBspSurface*> m_Visible;
  CFlatMap<uint32_t, SBspSurface*> m_Chains;
};

}  // namespace Engine
