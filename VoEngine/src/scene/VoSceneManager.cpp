/*
 * Keeps a scene's nodes and entities in maps keyed by name hash, walks the node tree once per
 * frame and draws renderables grouped by material. Update empties the draw map before the entities
 * run; AddToDrawMap links renderables into one chain per material hash, and Render walks those
 * chains. The links sit inside the renderables themselves, so deletion goes through DeleteEntity,
 * which unlinks and detaches before the factory gets the object. The loaders only fetch data into
 * the scene stream and leave its meaning to the virtual LoadFromStream.
 */
#include "VoEngine/src/scene/VoSceneManager.h"

#include <algorithm>

#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoLog.h"
#include "VoEngine/src/material/VoMaterial.h"
#include "VoEngine/src/render/VoRenderSystem.h"
#include "VoEngine/src/resource/VoResourceManager.h"
#include "VoEngine/src/resource/VoResourceManagerIndex.h"
#include "VoEngine/src/scene/VoSceneEntityFactory.h"
#include "VoEngine/src/scene/VoSceneEntityRenderable.h"
#include "VoEngine/src/scene/VoSceneNodeFactory.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CSceneManager, CBase)

namespace {

// The load logs name the source and the line of the original loaders, which
// tools that read the log match on.
const char kSourceName[] = "VoSceneManager";
constexpr int kFileLoadLine = 105;
constexpr int kZipPathLoadLine = 137;
constexpr int kZipPackageLoadLine = 169;

}  // namespace

// The root node is a member and is not entered in m_Nodes, so lookups by hash and DestroySceneNode
// do not reach it. Its constructor only stores the pointer to this manager, which is not fully
// built at that point.
CSceneManager::CSceneManager(CSceneSystem* sceneSystem)
    : m_pSceneSystem(sceneSystem), m_RootNode(HashName("SceneRoot"), this) {
  CSceneManager::Clear();
}

CSceneManager::~CSceneManager() {
  // Runs while the root node and the maps still exist, because the deletions use both. An override
  // in a derived class is not reached from here.
  CSceneManager::DestroyAll();
  m_SceneStream.Clear();
}

void CSceneManager::Clear() {
  // The root keeps its links to children and entities here, so DestroyAll has to cut them before
  // it ends with this call.
  m_Nodes.clear();
  m_Entities.clear();
  m_MeshEntities.clear();
  m_LightEntities.clear();
  m_EffectEntities.clear();
  ClearDrawMap();
}

void CSceneManager::DestroyAll() {
  // Only the root's direct links are cut here. Links deeper in the tree go when each node's
  // destructor detaches its own children and entities.
  m_RootNode.DetachAllChildren();
  m_RootNode.DetachAllEntities();
  // Nothing of the scene is drawn any more; dropping the chains first spares
  // each deleted renderable the walk that unlinks it.
  ClearDrawMap();
  // Take the maps first: a deleted entity or node may call back into them.
  std::map<uint32_t, CSceneEntity*> entities;
  // With the members empty, a callback such as DestroySceneEntity finds no entry and returns, so
  // nothing is deleted twice or erased from a map that is being walked.
  entities.swap(m_Entities);
  std::map<uint32_t, CSceneNode*> nodes;
  nodes.swap(m_Nodes);
  m_MeshEntities.clear();
  m_LightEntities.clear();
  m_EffectEntities.clear();
  // Entities go before nodes, because DeleteEntity asks the entity for its node and detaches it
  // there.
  for (auto& entry : entities) DeleteEntity(entry.second);
  for (auto& entry : nodes) DeleteNode(entry.second);
  CSceneManager::Clear();
}

int CSceneManager::IsReady() { return 1; }

// The three loaders share one shape: empty the stream, fetch the data, parse it, and at the first
// failed stage log and call DestroyAll. Nothing here removes an earlier scene before the load
// starts.
int CSceneManager::LoadFromFile(const char* path) {
  if (path == nullptr) return 0;
  LogMessage("Load scene from file: %s\n", path);
  m_SceneStream.Clear();
  // Doubles as the result: it stays null on success and otherwise holds the text for the log.
  const char* failure = nullptr;
  if (!m_SceneStream.LoadFromFile(path)) {
    failure = path;
  } else if (!LoadFromStream(&m_SceneStream)) {
    failure = "Load stream fail.";
  }
  if (failure == nullptr) return 1;
  LogMessage("CSceneManager::LoadFromFile Error: failed to load %s %s %d\n", failure, kSourceName, kFileLoadLine);
  DestroyAll();
  return 0;
}

int CSceneManager::LoadFromZip(const char* packagePath, const char* entryName) {
  if (packagePath == nullptr || entryName == nullptr) return 0;
  LogMessage("Load scene from zip: %s<%s>\n", packagePath, entryName);
  m_SceneStream.Clear();
  const char* failure = nullptr;
  if (!m_SceneStream.LoadFromZip(packagePath, entryName)) {
    failure = "Load zip fail.";
  } else if (!LoadFromStream(&m_SceneStream)) {
    failure = "Load stream fail.";
  }
  if (failure == nullptr) return 1;
  LogMessage("CSceneManager::LoadFromZip Error: %s %s %d\n", failure, kSourceName, kZipPathLoadLine);
  DestroyAll();
  return 0;
}

// Reads from a package the caller has already opened, and does not close it here.
int CSceneManager::LoadFromZip(ZZIP_DIR* package, const char* entryName) {
  if (package == nullptr || entryName == nullptr) return 0;
  LogMessage("Load scene from zip: <%s>\n", entryName);
  m_SceneStream.Clear();
  const char* failure = nullptr;
  if (!m_SceneStream.LoadFromZip(package, entryName)) {
    failure = "Load zip fail.";
  } else if (!LoadFromStream(&m_SceneStream)) {
    failure = "Load stream fail.";
  }
  if (failure == nullptr) return 1;
  LogMessage("CSceneManager::LoadFromZip Error: %s %s %d\n", failure, kSourceName, kZipPackageLoadLine);
  DestroyAll();
  return 0;
}

// With this answer every loader above ends in its failure branch, so a load can succeed only in a
// class that overrides this method.
int CSceneManager::LoadFromStream(CStream*) { return 0; }

int CSceneManager::IsNodeVisible(CSceneNode*) { return 1; }

int CSceneManager::RayCast(uint32_t, const float*, float*, float*, float*, float*, float*) { return 0; }

void CSceneManager::Update(float) {
  // The order matters. The chains must be empty before entities run and refill them;
  // UpdateVisibility undoes last frame's culling; UpdateBounds skips hidden nodes and so needs
  // that result; and Cull comes after it so that a visibility test can use this frame's boxes.
  ClearDrawMap();
  m_Camera.Update();
  m_RootNode.UpdateVisibility();
  m_RootNode.UpdateBounds(0);
  m_RootNode.Cull();
  // These walks also reach entities on hidden or culled nodes. An entity that cares has to ask its
  // node through IsVisible.
  m_RootNode.UpdateEntities(kEntityMesh);
  m_RootNode.UpdateEntities(kEntityLight);
  m_RootNode.UpdateEntities(kEntityEffect);
}

void CSceneManager::Render(uint32_t solutionHash, uint32_t passGroupHash, int beginRenderId, int endRenderId) {
  CRenderSystem* device = GetEngine()->GetRenderSystem();
  if (device != nullptr) device->SetCamera(&m_Camera);
  // Both opaque steps come before both transparent ones, so that blended surfaces are drawn over a
  // finished opaque picture.
  RenderWorld(solutionHash, passGroupHash, beginRenderId, endRenderId, kPassOpaque);
  RenderEntities(solutionHash, passGroupHash, beginRenderId, endRenderId, kPassOpaque);
  RenderWorld(solutionHash, passGroupHash, beginRenderId, endRenderId, kPassTransparent);
  RenderEntities(solutionHash, passGroupHash, beginRenderId, endRenderId, kPassTransparent);
}

void CSceneManager::RenderWorld(uint32_t, uint32_t, int, int, int) {}

void CSceneManager::RenderEntities(uint32_t solutionHash, uint32_t passGroupHash, int beginRenderId,
                                   int endRenderId, int passKind) {
  CEngine* engine = GetEngine();
  CRenderSystem* device = engine->GetRenderSystem();
  CResourceManager* materials = engine->GetResourceManager(kManagerMaterial);
  if (device == nullptr || materials == nullptr || beginRenderId > endRenderId) return;

  // By index and key: the entries are an array that a removal would move.
  for (size_t index = 0; index < m_DrawMap.size(); ++index) {
    const uint32_t materialHash = m_DrawMap.begin()[static_cast<std::ptrdiff_t>(index)].first;
    CMaterialPtr material = materials->GetResource(materialHash);
    // Skips the whole chain for this call only; the material is looked up again on the next one.
    if (material.Get() == nullptr || !material->IsValid()) continue;
    // Passes form the outer loop and renderables the inner one, so a pass is applied once for the
    // whole chain. With 3 matching passes and 10 renderables that makes 3 ApplyPass calls and 30
    // DrawOnce calls.
    ForEachAppliedPass(device, material.Get(), solutionHash, passGroupHash, beginRenderId, endRenderId, passKind,
                       [&](CMatPass* pass) {
                         // The head is read again per pass: a draw may not change the
                         // chain, but the map entry is the one source of truth.
                         auto head = m_DrawMap.find(materialHash);
                         for (CSceneEntityRenderable* renderable = head != m_DrawMap.end() ? head->second : nullptr;
                              renderable != nullptr; renderable = renderable->GetNextInChain(materialHash)) {
                           renderable->DrawOnce(material, pass);
                         }
                       });
  }
}

void CSceneManager::ForEachAppliedPass(CRenderSystem* device, CMaterial* material, uint32_t solutionHash,
                                       uint32_t passGroupHash, int beginRenderId, int endRenderId, int passKind,
                                       CFunctionRef<void(CMatPass*)> draw) {
  // A material without the asked solution or pass group draws nothing and is no error.
  CMatSolution* solution = material->GetSolution(solutionHash);
  CMatPassGroup* group = solution != nullptr ? solution->GetPassGroup(passGroupHash) : nullptr;
  if (group == nullptr) return;
  for (int index = 0; index < group->GetPassCount(); ++index) {
    CMatPass* pass = group->GetPass(index);
    if (pass == nullptr) continue;
    int kind = pass->IsTransparent() ? kPassTransparent : kPassOpaque;
    // Both ends of the range count: with 10 to 20, passes 10 and 20 are taken and 21 is not.
    if (kind != passKind || pass->GetRenderID() < beginRenderId || pass->GetRenderID() > endRenderId) continue;
    // A refused pass is skipped without draw being called, and the passes after it still get their
    // turn.
    if (!device->ApplyPass(pass)) continue;
    draw(pass);
  }
}

CSceneNode* CSceneManager::CreateSceneNode(const char* name) {
  if (name == nullptr) return nullptr;
  return CreateSceneNode(HashName(name));
}

CSceneNode* CSceneManager::CreateSceneNode(uint32_t nameHash) {
  CSceneNode* node = FindSceneNode(nameHash);
  if (node != nullptr) return node;
  node = CSceneNodeFactory::CreateNode(nameHash, this);
  // Stored only when the factory delivered, so m_Nodes holds no null entries. The per-frame walks
  // reach the node only after it is attached below the root.
  if (node != nullptr) m_Nodes[nameHash] = node;
  return node;
}

void CSceneManager::DestroySceneNode(CSceneNode* node) {
  if (node == nullptr) return;
  auto found = m_Nodes.find(node->GetNameHash());
  // The pointer is compared too: a different node with the same hash must not cost this manager
  // its own entry.
  if (found == m_Nodes.end() || found->second != node) return;
  // Erased before the deletion, so a lookup made during it no longer finds the dying node. Its
  // children are only detached and stay in m_Nodes.
  m_Nodes.erase(found);
  DeleteNode(node);
}

CSceneNode* CSceneManager::FindSceneNode(uint32_t nameHash) const {
  auto found = m_Nodes.find(nameHash);
  return found != m_Nodes.end() ? found->second : nullptr;
}

std::map<uint32_t, CSceneEntity*>* CSceneManager::GetTypeMap(int type) {
  switch (type) {
    case kEntityLight:
      return &m_LightEntities;
    case kEntityMesh:
      return &m_MeshEntities;
    case kEntityEffect:
      return &m_EffectEntities;
    default:
      return nullptr;
  }
}

CSceneEntity* CSceneManager::CreateSceneEntity(uint32_t nameHash, int type) {
  CSceneEntity* entity = FindSceneEntity(nameHash);
  if (entity != nullptr) return entity;
  // Turns an unknown type away before the factory is asked.
  if (GetTypeMap(type) == nullptr) return nullptr;
  entity = CSceneEntityFactory::CreateEntity(type, nameHash, this);
  if (entity == nullptr) return nullptr;
  m_Entities[nameHash] = entity;
  // Files the entity under the type it reports, not the one requested, because DestroySceneEntity
  // picks the map to erase from in the same way.
  std::map<uint32_t, CSceneEntity*>* byType = GetTypeMap(entity->GetEntityType());
  if (byType != nullptr) (*byType)[nameHash] = entity;
  return entity;
}

void CSceneManager::DestroySceneEntity(CSceneEntity* entity) {
  if (entity == nullptr) return;
  auto found = m_Entities.find(entity->GetNameHash());
  if (found == m_Entities.end() || found->second != entity) return;
  std::map<uint32_t, CSceneEntity*>* byType = GetTypeMap(entity->GetEntityType());
  // The type map holds a second pointer to the same entity, which would dangle if only m_Entities
  // were cleaned.
  if (byType != nullptr) byType->erase(entity->GetNameHash());
  m_Entities.erase(found);
  DeleteEntity(entity);
}

CSceneEntity* CSceneManager::FindSceneEntity(uint32_t nameHash) const {
  auto found = m_Entities.find(nameHash);
  return found != m_Entities.end() ? found->second : nullptr;
}

void CSceneManager::DeleteEntity(CSceneEntity* entity) {
  // A deleted entity must be reachable neither from a chain nor from a node.
  if (IsKindOf(entity, &CSceneEntityRenderable::s_ClassInfo)) {
    // Must happen while the renderable is alive, because its next links are read to close the gap
    // it leaves.
    RemoveFromDrawMap(static_cast<CSceneEntityRenderable*>(entity));
  }
  if (entity->GetNode() != nullptr) entity->GetNode()->DetachEntity(entity);
  CSceneEntityFactory::DestroyEntity(entity);
}

void CSceneManager::DeleteNode(CSceneNode* node) { CSceneNodeFactory::DestroyNode(node); }

void CSceneManager::AddToDrawMap(uint32_t materialHash, CSceneEntityRenderable* renderable) {
  if (renderable == nullptr) return;
  // Already in this chain this frame: linking it again would make a cycle.
  std::vector<uint32_t>& chains = m_DrawMapMembers[renderable];
  if (std::find(chains.begin(), chains.end(), materialHash) != chains.end()) return;
  chains.push_back(materialHash);
  // A new material gets a null head, which becomes the end of the chain. Adding A and then B gives
  // B, A, null: the last one added is drawn first.
  CSceneEntityRenderable*& head = m_DrawMap[materialHash];
  renderable->SetNextInChain(materialHash, head);
  head = renderable;
}

void CSceneManager::ClearDrawMap() {
  // Only the heads go. Old next links stay in the renderables and are overwritten when
  // AddToDrawMap links them again.
  m_DrawMap.clear();
  // A renderable drawn in the last frame keeps its entry and its list's
  // room for the next; one that was not lets it go.
  for (auto member = m_DrawMapMembers.begin(); member != m_DrawMapMembers.end();) {
    // A renderable last drawn in frame 1 has its list emptied at the start of frame 2 and loses
    // its entry at the start of frame 3.
    if (member->second.empty()) {
      member = m_DrawMapMembers.erase(member);
    } else {
      member->second.clear();
      ++member;
    }
  }
}

void CSceneManager::RemoveFromDrawMap(CSceneEntityRenderable* renderable) {
  auto member = m_DrawMapMembers.find(renderable);
  if (member == m_DrawMapMembers.end()) return;
  for (uint32_t hash : member->second) {
    // Read before any link changes, since it is what the predecessor or the head must point to
    // afterwards.
    CSceneEntityRenderable* next = renderable->GetNextInChain(hash);
    auto head = m_DrawMap.find(hash);
    if (head == m_DrawMap.end()) continue;
    if (head->second == renderable) {
      if (next != nullptr) {
        head->second = next;
      } else {
        // Removing the last renderable removes the entry as well, so no material is left with a
        // null head.
        m_DrawMap.erase(head);
      }
    } else {
      // The chain is singly linked, so the predecessor has to be searched from the head. Taking B
      // out of C, B, A sets C's next link to A.
      for (CSceneEntityRenderable* link = head->second; link != nullptr; link = link->GetNextInChain(hash)) {
        if (link->GetNextInChain(hash) == renderable) {
          link->SetNextInChain(hash, next);
          break;
        }
      }
    }
    renderable->SetNextInChain(hash, nullptr);
  }
  // Last, because the loop above walks the list stored in this entry.
  m_DrawMapMembers.erase(member);
}

CSceneEntityRenderable* CSceneManager::GetDrawChain(uint32_t materialHash) const {
  auto found = m_DrawMap.find(materialHash);
  return found != m_DrawMap.end() ? found->second : nullptr;
}

}  // namespace Engine
