/*
 * Keeps UI entities by name hash and draws the collected ones in batches grouped by material.
 * Update empties the chains, and AddToDrawMap rebuilds them as entities offer themselves. Render
 * draws the layers, lists the passes of each chain's material in texture order, and lets DrawChain
 * fill and send batches from one shared block. The chains run through links inside the entities,
 * and a draw stamp equal to the manager's marks an entity as collected, so one that is destroyed
 * must first be taken out of its chain.
 */
#include "VoEngine/src/ui/VoUIManager.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <vector>

#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/gl/VoGL.h"
#include "VoEngine/src/material/VoMaterial.h"
#include "VoEngine/src/render/VoRenderSystem.h"
#include "VoEngine/src/render/VoRenderVertex.h"
#include "VoEngine/src/ui/VoUIEntity.h"
#include "VoEngine/src/ui/VoUIEntityFactory.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CUIManager, CBase)

CUIManager::CUIManager(CUIEntityFactory* factory) : m_pFactory(factory), m_uDrawStamp(1) {
  m_LayerMap.SetManager(this);
}

CUIManager::~CUIManager() { DestroyAll(); }

CUIEntity* CUIManager::CreateUIEntity(const char* name, int type) {
  return name != nullptr ? CreateUIEntity(HashName(name), type) : nullptr;
}

CUIEntity* CUIManager::CreateUIEntity(uint32_t nameHash, int type) {
  auto found = m_Entities.find(nameHash);
  // A hash already in use returns the existing entity, whatever type was asked for.
  if (found != m_Entities.end()) return found->second;
  CUIEntity* entity = m_pFactory != nullptr ? m_pFactory->CreateUIEntity(type, nameHash, this) : nullptr;
  // Only real entities are stored, so the loops over the map need no null check.
  if (entity != nullptr) m_Entities[nameHash] = entity;
  return entity;
}

CUIEntity* CUIManager::GetUIEntity(uint32_t nameHash) const {
  auto found = m_Entities.find(nameHash);
  return found != m_Entities.end() ? found->second : nullptr;
}

void CUIManager::DestroyUIEntity(CUIEntity* entity) {
  if (entity == nullptr) return;
  auto found = m_Entities.find(entity->GetNameHash());
  // An entity that is not the one registered under its hash is left alone.
  if (found == m_Entities.end() || found->second != entity) return;
  // A collected entity leaves its chain before it goes.
  if (entity->GetDrawStamp() == m_uDrawStamp) {
    auto chain = m_DrawMap.find(entity->GetDrawMaterial());
    if (chain != m_DrawMap.end()) {
      CUIEntity* previous = nullptr;
      // The chain is linked one way only, so the entity before this one has to be found by walking
      // from the head.
      for (CUIEntity* at = chain->second; at != nullptr; previous = at, at = at->GetDrawLink()) {
        if (at != entity) continue;
        if (previous != nullptr) {
          previous->SetDrawLink(at->GetDrawLink());
        } else {
          chain->second = at->GetDrawLink();
        }
        break;
      }
      // The last entity takes the map entries with it. The material's goes first, because its key
      // is read from the chain entry erased next.
      if (chain->second == nullptr) {
        m_MaterialMap.erase(chain->first);
        m_DrawMap.erase(chain);
      }
    }
  }
  m_Entities.erase(found);
  m_pFactory->DestroyUIEntity(entity);
}

// The chains are emptied before the entities are deleted, so no head is left pointing at a deleted
// one.
void CUIManager::DestroyAll() {
  ClearDrawMap();
  m_DrawMap.clear();
  m_MaterialMap.clear();
  m_LayerMap.DestroyAll();
  for (auto& entry : m_Entities) {
    if (m_pFactory != nullptr) m_pFactory->DestroyUIEntity(entry.second);
  }
  m_Entities.clear();
}

// An entry survives one frame without use: filled in one frame, it is emptied by the next call and
// erased by the one after if nothing was added meanwhile.
void CUIManager::ClearDrawMap() {
  // A material drawn in the last frame keeps its entries, emptied, for the
  // next; one that was not lets them go.
  for (auto chain = m_DrawMap.begin(); chain != m_DrawMap.end();) {
    auto material = m_MaterialMap.find(chain->first);
    if (chain->second == nullptr) {
      if (material != m_MaterialMap.end()) m_MaterialMap.erase(material);
      chain = m_DrawMap.erase(chain);
      continue;
    }
    chain->second = nullptr;
    if (material != m_MaterialMap.end()) material->second = CMaterialPtr();
    ++chain;
  }
  // Makes every entity uncollected at once without visiting any: one stamped 7 no longer matches
  // when the stamp is 8.
  ++m_uDrawStamp;
}

void CUIManager::AddToDrawMap(const CMaterialPtr& material, CUIEntity* entity) {
  if (entity == nullptr || entity->GetManager() != this || material.IsNull() || material->IsValid() == 0) return;
  // Twice in one chain would make the chain a loop.
  if (entity->GetDrawStamp() == m_uDrawStamp) return;
  const uint32_t hash = material->GetNameHash();
  // A new hash starts with a null head, which becomes the end of the chain. Entities go in at the
  // front, so adding A, B, C gives the chain C, B, A.
  CUIEntity*& head = m_DrawMap[hash];
  entity->SetDrawLink(head);
  entity->SetDrawStamp(m_uDrawStamp, hash);
  head = entity;
  m_MaterialMap[hash] = material;
}

CUIEntity* CUIManager::GetDrawChain(uint32_t materialHash) const {
  auto found = m_DrawMap.find(materialHash);
  return found != m_DrawMap.end() ? found->second : nullptr;
}

void CUIManager::Update() {
  // Must come before the updates, as the new stamp is what lets entities join a chain again.
  ClearDrawMap();
  // The loop stands inside the entity map, so an entity's update must not destroy that entity.
  for (auto& entry : m_Entities) entry.second->UpdateOncePerFrame();
}

void CUIManager::Render(uint32_t solutionHash, uint32_t passGroupHash, int beginRenderId, int endRenderId) {
  CRenderSystem* device = GetEngine()->GetRenderSystem();
  if (device == nullptr) return;
  // The HUD draws its layers between the 2D framework's sprites, outside the
  // engine's frame: what the GL layer kept may have changed since.
  GLInvalidateStateCache();
  device->SetCamera(&m_Camera);
  m_LayerMap.Draw(solutionHash, passGroupHash, beginRenderId, endRenderId);

  // Passes by texture; within one texture the pass added last comes first.
  m_PassOrder.clear();
  int largestChain = 0;
  for (auto& entry : m_DrawMap) {
    auto material = m_MaterialMap.find(entry.first);
    // Checked again because validity can change between collecting and drawing.
    if (material == m_MaterialMap.end() || material->second.IsNull() || material->second->IsValid() == 0) continue;
    const CMatSolution* solution = material->second->GetSolution(solutionHash);
    const CMatPassGroup* group = solution != nullptr ? solution->GetPassGroup(passGroupHash) : nullptr;
    if (group == nullptr) continue;
    bool drawn = false;
    for (CMatPass* pass : group->GetPasses()) {
      if (pass->GetRenderID() < beginRenderId || pass->GetRenderID() > endRenderId) continue;
      // The position in the list is stored as the tie-breaker, since std::sort does not keep equal
      // elements in order. Textures 5, 3, 5 at positions 0, 1, 2 are drawn as 1, 2, 0.
      m_PassOrder.push_back(SPassChain{pass->GetTextureHandle(), static_cast<int>(m_PassOrder.size()), pass,
                                       entry.second});
      drawn = true;
    }
    // Only chains that have a pass in the range count towards the block's size.
    if (drawn) largestChain = std::max(largestChain, LargestBatch(entry.second));
  }
  if (m_PassOrder.empty()) return;
  std::sort(m_PassOrder.begin(), m_PassOrder.end(), [](const SPassChain& a, const SPassChain& b) {
    return a.texture != b.texture ? a.texture < b.texture : a.order > b.order;
  });

  // One block for every batch, as large as the largest batch yet.
  if (static_cast<int>(m_BatchVertices.size()) < largestChain) {
    m_BatchVertices.resize(static_cast<size_t>(largestChain));
    m_BatchIndices.resize(static_cast<size_t>(largestChain));
  }
  device->PushModelMatrix();
  // With no buffer bound, OpenGL ES takes the vertex and index pointers as addresses in client
  // memory, where the batches are.
  device->BindBuffer(GL_ARRAY_BUFFER, 0);
  device->BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  for (const SPassChain& entry : m_PassOrder) {
    // The pass is applied before the chain is filled because text entities take their metrics from
    // the current pass's texture.
    if (device->ApplyPass(entry.pass) != 0) DrawChain(entry.chain, m_BatchVertices.data(), m_BatchIndices.data());
  }
  device->PopModelMatrix();
}

// Must split exactly as DrawChain does, or the block could be too small for a batch. If the limit
// were 100, index counts of 60, 30 and 20 would make batches of 90 and 20, and 90 would be the
// answer.
int CUIManager::LargestBatch(const CUIEntity* chain) {
  // Batches as DrawChain makes them; the block holds the larger of each
  // batch's vertex and index counts.
  int largest = 0;
  int indexTotal = 0;
  int vertexTotal = 0;
  for (const CUIEntity* entity = chain; entity != nullptr; entity = entity->GetDrawLink()) {
    const int n = entity->GetIndexCount();
    const int v = entity->GetVertexCount();
    if (n < 0 || v < 0 || n > kBatchLimit || v > kBatchLimit) continue;
    if (indexTotal + n > kBatchLimit || vertexTotal + v > kBatchLimit) {
      indexTotal = 0;
      vertexTotal = 0;
    }
    indexTotal += n;
    vertexTotal += v;
    largest = std::max(largest, std::max(indexTotal, vertexTotal));
  }
  return largest;
}

void CUIManager::DrawChain(CUIEntity* chain, SRenderVertex* vertices, uint16_t* indices) {
  CRenderSystem* device = GetEngine()->GetRenderSystem();
  CUIEntity* entity = chain;
  while (entity != nullptr) {
    int indexTotal = 0;
    int vertexTotal = 0;
    for (; entity != nullptr; entity = entity->GetDrawLink()) {
      const int n = entity->GetIndexCount();
      const int v = entity->GetVertexCount();
      if (n < 0 || v < 0 || n > kBatchLimit || v > kBatchLimit) continue;  // never fits a batch
      // Leaves entity on the one that did not fit, so the next batch begins with it. It passed the
      // check above and fits an empty batch, so the outer loop always moves on.
      if (indexTotal + n > kBatchLimit || vertexTotal + v > kBatchLimit) break;
      // Written for every batch: an earlier batch's vertices may be gone.
      entity->Fill(vertices + vertexTotal, indices + indexTotal, vertexTotal);
      // The totals advance by the counts asked for before Fill, so an entity must write exactly
      // that many vertices and indices.
      indexTotal += n;
      vertexTotal += v;
    }
    if (indexTotal >= 1 && vertexTotal >= 1) {
      device->SetVertexArrays(kVertexPosition | kVertexColour | kVertexTexCoord0, vertices);
      // Client arrays are read during the draw call, which is why the next batch can reuse the
      // same block.
      device->DrawElements(indexTotal, GL_UNSIGNED_SHORT, indices);
    }
  }
}

}  // namespace Engine
