#pragma once
// One layer of the engine's 2D drawing: a 2D camera, named UI entities and a
// tile-layer map. Every frame the engine runs Update, in which each entity
// offers itself to the draw map under its material; each UI stage of the
// render flow then runs Render, which draws the layer map and every
// collected entity, batched by material pass and grouped by texture. Main
// thread only.
#include <cstdint>
#include <map>
#include <vector>

#include "VoEngine/src/core/VoBase.h"
#include "VoEngine/src/resource/VoTypedResourcePtr.h"
#include "VoEngine/src/scene/VoCamera2D.h"
#include "VoEngine/src/ui/VoLayerMap.h"

namespace Engine {

class CMatPass;
class CUIEntity;
class CUIEntityFactory;
struct SRenderVertex;

class CUIManager : public CBase {
  VO_DECLARE_CLASS()

  // The most vertices or indices one batch uses.
  static constexpr int kBatchLimit = 65534;

  // Entities come from the factory (not owned).
  explicit CUIManager(CUIEntityFactory* factory);
  // DestroyAll.
  ~CUIManager() override;
  CUIManager(const CUIManager&) = delete;
  CUIManager& operator=(const CUIManager&) = delete;

  CCamera2D* GetCamera() { return &m_Camera; }
  const CCamera2D* GetCamera() const { return &m_Camera; }
  CLayerMap* GetLayerMap() { return &m_LayerMap; }
  int IsReady() const { return 1; }

  // The entity under the name's hash whatever its type, else a new one of
  // the type (CUIEntity::EType) registered under it. Null for a null name
  // or an unknown type (nothing registered).
  CUIEntity* CreateUIEntity(const char* name, int type);
  CUIEntity* CreateUIEntity(uint32_t nameHash, int type);
  // Unregisters and deletes the entity; nothing for null or an entity that
  // is not registered here.
  void DestroyUIEntity(CUIEntity* entity);
  // Null for an unknown hash.
  CUIEntity* GetUIEntity(uint32_t nameHash) const;
  const std::map<uint32_t, CUIEntity*>& GetEntities() const { return m_Entities; }
  // Deletes every layer and every entity.
  void DestroyAll();

  // Called by entities: puts the entity at the head of the material's chain
  // (once per Update; nothing for null, an invalid material or an entity of
  // another manager).
  void AddToDrawMap(const CMaterialPtr& material, CUIEntity* entity);
  // The head of the chain of the material hash (null when none).
  CUIEntity* GetDrawChain(uint32_t materialHash) const;

  // Empties the draw map, then updates every entity once per engine frame
  // in ascending name-hash order.
  void Update();
  // Sets the camera, draws the layer map, then every collected entity with
  // each pass of its material's pass group (solution, passGroup) whose
  // render id lies within [begin, end]: passes grouped by texture (the pass
  // added last first), each chain in batches of at most kBatchLimit vertices
  // and indices, one draw per batch, written into one block the manager
  // keeps, grown when a batch needs more. Every batch writes all its
  // entities' vertices; an entity too big for a batch is never drawn.
  void Render(uint32_t solutionHash, uint32_t passGroupHash, int beginRenderId, int endRenderId);

 private:
  void ClearDrawMap();
  // Draws one chain with the pass already applied.
  void DrawChain(CUIEntity* chain, SRenderVertex* vertices, uint16_t* indices);
  // The larger of the vertex and index counts of the chain's largest batch.
  static int LargestBatch(const CUIEntity* chain);

  // One pass to apply and the chain it draws, with its texture and the
  // order in which it was found.
  struct SPassChain {
    uint32_t texture;
    int order;
    CMatPass* pass;
    CUIEntity* chain;
  };

  CUIEntityFactory* m_pFactory;
  CCamera2D m_Camera;
  CLayerMap m_LayerMap;
  std::map<uint32_t, CUIEntity*> m_Entities;
  // Per frame: the first entity of each material's chain, and the material
  // (held, so a chain never outlives its material).
  std::map<uint32_t, CUIEntity*> m_DrawMap;
  std::map<uint32_t, CMaterialPtr> m_MaterialMap;
  // Changes with every emptying of the draw map; an entity carrying the
  // current one is in a chain already.
  uint32_t m_uDrawStamp;
  // Kept from frame to frame so a steady frame allocates nothing here.
  std::vector<SPassChain> m_PassOrder;
  std::vector<SRenderVertex> m_BatchVertices;
  std::vector<uint16_t> m_BatchIndices;
};

}  // namespace Engine
