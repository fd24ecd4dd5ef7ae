/*
 * Manages a scene whose static world is a BSP map, tying that map to scene nodes, OpenGL drawing,
 * ray tests and PhysX. Loading reads the map, then creates scene nodes for its entities and lights
 * and moves entity collision vertices into world space. Each update finds the camera's leaf, walks
 * the tree and links the visible surfaces into one chain per material, which the render call then
 * draws in batches. Ray tests walk the same tree, and the enabled flags on the map's records are
 * shared by drawing, ray tests and physics shapes. Physics cooking needs a loaded map, and drawing
 * needs the chains of the latest update.
 */
#include "VoEngine/src/bsp/VoBspSceneManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "VoEngine/src/bsp/VoBspCookBuffer.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/material/VoMatPass.h"
#include "VoEngine/src/material/VoMatPassGroup.h"
#include "VoEngine/src/material/VoMatSolution.h"
#include "VoEngine/src/material/VoMaterial.h"
#include "VoEngine/src/render/VoRenderSystem.h"
#include "VoEngine/src/resource/VoResourceManager.h"
#include "VoEngine/src/resource/VoResourceManagerIndex.h"
#include "VoEngine/src/mesh/VoAnimationState.h"
#include "VoEngine/src/mesh/VoBoneMath.h"
#include "VoEngine/src/scene/VoSceneEntityEffect.h"
#include "VoEngine/src/scene/VoSceneEntityLight.h"
#include "VoEngine/src/scene/VoSceneEntityMesh.h"
#include "VoEngine/src/scene/VoSceneSystem.h"
#include "VoEngine/src/mesh/VoSubMesh.h"
#include "VoEngine/src/material/VoTexture.h"
#include "platform/physics/PxPhysicsAPI.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CBspSceneManager, CSceneManager)

namespace {

// One tolerance serves several tests: the side of a plane, a box with no extent, a ray parallel to
// a box axis and a triangle seen edge-on. Changing it shifts all of these at once.
constexpr float kPlaneTolerance = 0.001f;
// Multiplied by the ray direction to get a far point, which only decides which children of a node
// are walked. The triangle tests themselves have no such limit.
constexpr float kRayReach = 640000.0f;
constexpr float kPi = 3.14159265358979f;
constexpr float kFloatMax = 3.4028235e38f;
constexpr int kLinearFog = 0x2601;
constexpr GLenum kArrayBuffer = 34962;
constexpr GLenum kElementArrayBuffer = 34963;
constexpr GLenum kUnsignedShort = 5123;

float Dot(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// (point - planePoint) . normal
float PlaneDistance(const float* point, const float* planePoint, const float* normal) {
  return (point[0] - planePoint[0]) * normal[0] + (point[1] - planePoint[1]) * normal[1] +
         (point[2] - planePoint[2]) * normal[2];
}

void Cross(const float* a, const float* b, float* out) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}

// Returns -1 behind the plane, 1 in front and 0 within the tolerance. A distance of 0.0005 gives
// 0, and the ray walk then visits both children.
int Side(float distance) {
  if (distance < -kPlaneTolerance) return -1;
  if (distance > kPlaneTolerance) return 1;
  return 0;
}

// A + u (B - A) + v (C - A) for `count` floats.
void Blend(const float* a, const float* b, const float* c, float u, float v, int count, float* out) {
  for (int i = 0; i < count; ++i) out[i] = a[i] + u * (b[i] - a[i]) + v * (c[i] - a[i]);
}

// Each output pointer may be null and is then skipped, so callers ask only for the values they
// need. u weighs corner b and v weighs corner c, matching what RayHitsTriangle returns.
void PutHit(const SRenderVertex& a, const SRenderVertex& b, const SRenderVertex& c, float u, float v,
            float* position, float* normal, float* texCoord0, float* texCoord1) {
  if (position != nullptr) Blend(a.m_Position, b.m_Position, c.m_Position, u, v, 3, position);
  // The blended normal is not rescaled: where the corner normals differ, it comes out shorter than
  // unit length.
  if (normal != nullptr) Blend(a.m_Normal, b.m_Normal, c.m_Normal, u, v, 3, normal);
  if (texCoord0 != nullptr) Blend(a.m_TexCoord0, b.m_TexCoord0, c.m_TexCoord0, u, v, 2, texCoord0);
  if (texCoord1 != nullptr) Blend(a.m_TexCoord1, b.m_TexCoord1, c.m_TexCoord1, u, v, 2, texCoord1);
}

}  // namespace

CBspSceneManager::CBspSceneManager(CSceneSystem* sceneSystem) : CSceneManager(sceneSystem) {
  CBspSceneManager::Clear();
}

CBspSceneManager::~CBspSceneManager() {
  CBspSceneManager::DestroyAll();
  m_Lightmap = CTexturePtr();
}

CSceneManager* CBspSceneManager::Create(CSceneSystem* sceneSystem) { return new CBspSceneManager(sceneSystem); }

void CBspSceneManager::Install() { CSceneSystem::SetManagerCreator(CSceneSystem::kSceneBsp, &Create); }

// Raising the frame number makes the visibility stamp of every surface collected earlier out of
// date, so no surface has to be touched to reset it. The chains must be emptied here too, because
// their links run through the surfaces and are rebuilt from null heads.
void CBspSceneManager::ResetFrame() {
  m_pCameraLeaf = nullptr;
  m_Visible.clear();
  m_Chains.clear();
  ++m_uFrame;
}

// Drops everything that points into the map before the map itself is cleared: the visible list,
// the chains, the camera leaf and the shape table keyed by geometry address. Scene nodes and
// entities are only forgotten here, so a caller that wants them destroyed must do that first.
void CBspSceneManager::ForgetMap() {
  ResetFrame();
  m_EntityParts.clear();
  m_LightParts.clear();
  m_Shapes.clear();
  m_Materials.clear();
  m_Lightmap = CTexturePtr();
  m_Map.Clear();
}

// Unlike DestroyAll, this does not destroy the map's nodes and entities itself; it drops the
// pointers and leaves the rest to the base class.
void CBspSceneManager::Clear() {
  ForgetMap();
  CSceneManager::Clear();
}

// The parts go first, because ForgetMap empties the tables that hold the only list of nodes and
// entities to destroy here.
void CBspSceneManager::DestroyAll() {
  DestroyEntityParts();
  DestroyLightParts();
  ForgetMap();
  CSceneManager::DestroyAll();
}

// Both the tree and the visibility set are required; a map with only one of them counts as not
// ready.
int CBspSceneManager::IsReady() { return m_Map.GetRoot() != nullptr && m_Map.GetPvs() != nullptr ? 1 : 0; }

// The old map is torn down before the new one is read, so a failed read returns 0 with the
// previous map already gone. Entity parts must exist before PlaceEntityCollision, which places
// their copied vertices and enters them in the leaves.
int CBspSceneManager::LoadFromStream(CStream* stream) {
  DestroyEntityParts();
  DestroyLightParts();
  ForgetMap();
  if (!m_Map.LoadFromStream(stream)) return 0;
  CreateEntityParts();
  CreateLightParts();
  PlaceEntityCollision();
  // Materials are held from load to unload so a frame never loads one.
  CResourceManager* materials = GetEngine()->GetResourceManager(kManagerMaterial);
  if (materials != nullptr) {
    // Many surfaces share a material, so the lookup by hash keeps it to one resource request per
    // material. A null result is stored as well and is filtered out later, when chains are built
    // and drawn.
    auto hold = [&](const SBspSurface& surface) {
      if (m_Materials.count(surface.m_uMaterial) == 0) {
        m_Materials[surface.m_uMaterial] = materials->GetResource(surface.m_uMaterial);
      }
    };
    for (const SBspSurface* surface : m_Map.GetWorldSurfaces()) hold(*surface);
    // Only world surfaces and geometries are covered. Volumes are never collected for drawing, so
    // their materials are not requested.
    for (const auto& entry : m_Map.GetGeometries()) {
      for (const SBspSurface& surface : entry.second->m_Surfaces) hold(surface);
    }
  }
  CResourceManager* textures = GetEngine()->GetResourceManager(kManagerTexture);
  if (textures != nullptr && m_Map.GetLightmap() != SBspEntity::kNone) {
    m_Lightmap = textures->GetResource(m_Map.GetLightmap());
  }
  return 1;
}

// Walks down from the root, taking one child per plane, until it meets a leaf. Returns null for a
// null point, an empty tree, a missing child or a tree deeper than the bound.
SBspNode* CBspSceneManager::FindLeaf(const float* point) const {
  SBspNode* node = m_Map.GetRoot();
  if (point == nullptr) return nullptr;
  // The reader bounds the depth; the step count repeats that bound here.
  for (int step = 0; node != nullptr && step <= CBspMap::kMaxTreeDepth; ++step) {
    if (node->m_nLeaf) return node;
    // A point on the plane, or up to 0.001 behind it, goes to the front child, so points on the
    // boundary get one consistent answer.
    node = PlaneDistance(point, node->m_PlanePoint, node->m_PlaneNormal) >= -kPlaneTolerance ? node->m_pFront
                                                                                          : node->m_pBack;
  }
  return nullptr;
}

// The order matters: the camera is updated before its leaf is looked up, and the leaf is needed by
// every visibility test that follows. Node visibility and bounds are refreshed before culling, and
// entities are updated last.
void CBspSceneManager::Update(float frameTime) {
  ClearDrawMap();
  ResetFrame();
  SBspNode* root = m_Map.GetRoot();
  if (root == nullptr) return;
  CCamera3D* camera = GetCamera();
  camera->Update();
  m_pCameraLeaf = FindLeaf(camera->GetPosition());
  // With the camera outside every leaf the frame ends here: the chains stay empty, and neither
  // animations nor scene nodes advance.
  if (m_pCameraLeaf == nullptr) return;
  // All map entities are advanced, whether in view or not, so an animation does not stall while
  // the camera looks elsewhere.
  for (auto& entry : m_EntityParts) {
    if (entry.second.m_pMesh != nullptr) entry.second.m_pMesh->UpdateAnimation(frameTime);
    if (entry.second.m_pEffect != nullptr) entry.second.m_pEffect->Update(frameTime);
  }
  CollectVisible(root, 0);
  CSceneNode* sceneRoot = GetRootNode();
  sceneRoot->UpdateVisibility();
  sceneRoot->UpdateBounds(0);
  sceneRoot->Cull();
  sceneRoot->UpdateEntities(kEntityMesh);
  sceneRoot->UpdateEntities(kEntityLight);
  sceneRoot->UpdateEntities(kEntityEffect);
}

// Combines the camera's leaf index with the given leaf's index in the map's visibility look-up.
// Inner nodes, null and a frame without a camera leaf all count as not in view.
int CBspSceneManager::IsLeafInView(const SBspNode* leaf) const {
  if (leaf == nullptr || !leaf->m_nLeaf || m_pCameraLeaf == nullptr) return 0;
  // Out-of-range indices answer "not visible" inside the map's look-up.
  return m_Map.IsLeafVisible(m_pCameraLeaf->m_nIndex, leaf->m_nIndex);
}

// Rejects a box only when all eight corners fail against the same plane. A box outside the frustum
// near an edge or corner can therefore still pass, which costs some work but hides nothing.
int CBspSceneManager::NodeInFrustum(const SBspNode* node) const {
  const CCamera3D* camera = const_cast<CBspSceneManager*>(this)->GetCamera();
  for (int index = 0; index < CCamera3D::kPlaneCount; ++index) {
    const SFrustumPlane* plane = camera->GetFrustumPlane(index);
    if (plane == nullptr) continue;
    bool inside = false;
    // The three low bits of the counter choose minimum or maximum per axis: corner 5 is binary
    // 101, so it takes maximum x, minimum y and maximum z. The loop stops at the first corner on
    // the inner side.
    for (int corner = 0; corner < 8 && !inside; ++corner) {
      const float point[3] = {(corner & 1) ? node->m_Max[0] : node->m_Min[0],
                              (corner & 2) ? node->m_Max[1] : node->m_Min[1],
                              (corner & 4) ? node->m_Max[2] : node->m_Min[2]};
      inside = PlaneDistance(point, plane->m_WorldPoint, plane->m_WorldNormal) > kPlaneTolerance;
    }
    if (!inside) return 0;
  }
  return 1;
}

// Tells whether the view cone can reach the given side of a plane, from the angle between view
// direction and normal and half the wider field of view, plus 0.1 radian of slack. With a 90
// degree field of view, the front is reached below about 141 degrees and the back above about 39
// degrees. The camera's distance from the plane plays no part, so callers check that themselves.
int CBspSceneManager::ViewConeReaches(int side, const float* normal) const {
  CCamera3D* camera = const_cast<CBspSceneManager*>(this)->GetCamera();
  // Rounding can push the product of two unit vectors slightly past 1, where acos returns NaN; the
  // clamp prevents that.
  float cosine = std::min(1.0f, std::max(-1.0f, Dot(camera->GetDirection(), normal)));
  float angle = std::acos(cosine);
  float half = std::max(camera->GetFov(), camera->GetOtherFov()) * kPi / 180.0f * 0.5f;
  if (side == kSideFront) return angle - half < kPi * 0.5f + 0.1f ? 1 : 0;
  return angle + half > kPi * 0.5f - 0.1f ? 1 : 0;
}

// A surface is drawn only if the eye is not behind its plane and the view cone reaches the plane's
// back side. From in front of the plane, looking towards the back is the only way to see the
// surface.
int CBspSceneManager::SurfaceFacesCamera(const SBspSurface* surface) const {
  const float* eye = const_cast<CBspSceneManager*>(this)->GetCamera()->GetPosition();
  if (PlaneDistance(eye, surface->m_PlanePoint, surface->m_PlaneNormal) < -kPlaneTolerance) return 0;
  return ViewConeReaches(kSideBack, surface->m_PlaneNormal);
}

void CBspSceneManager::AddVisibleSurface(SBspSurface* surface) {
  // A geometry may be listed in several leaves, so the same surface can arrive more than once per
  // frame. Linking it twice would overwrite its next pointer and could turn the chain into a loop.
  if (surface->m_uVisibleFrame == m_uFrame) return;
  surface->m_uVisibleFrame = m_uFrame;
  m_Visible.push_back(surface);
  auto material = m_Materials.find(surface->m_uMaterial);
  // A surface without a usable material stays in the visible list but joins no chain, so it is
  // never drawn.
  if (material == m_Materials.end() || material->second.Get() == nullptr || !material->second->IsValid()) return;
  SBspSurface*& head = m_Chains[surface->m_uMaterial];
  // The first access to a material creates a null head, which ends the chain and replaces any link
  // left from an earlier frame. Adding at the head makes the chain run in the reverse of the order
  // in which surfaces were found.
  surface->m_pNext = head;
  head = surface;
}

// Visits the camera's own side of each plane first and without a cone test, since the camera
// stands in it; the other side is visited only if the view cone reaches it. A subtree whose box is
// outside the frustum is dropped whole. In a leaf, world surfaces are tested one by one, while a
// geometry must first be enabled and have its box in view.
void CBspSceneManager::CollectVisible(SBspNode* node, int depth) {
  CCamera3D* camera = GetCamera();
  // The front side is walked in this loop, the back side by recursion: the
  // depth is that of the tree, which the reader bounds.
  while (node != nullptr && depth <= CBspMap::kMaxTreeDepth) {
    if (!NodeInFrustum(node)) return;
    if (node->m_nLeaf) {
      if (!IsLeafInView(node)) return;
      for (SBspSurface& surface : node->m_Surfaces) {
        if (SurfaceFacesCamera(&surface)) AddVisibleSurface(&surface);
      }
      for (SBspGeometry* geometry : node->m_Geometries) {
        if (geometry == nullptr || !geometry->m_nEnabled) continue;
        SBoundingBox box;
        for (int i = 0; i < 3; ++i) {
          box.m_Center[i] = geometry->m_Center[i];
          box.m_Min[i] = geometry->m_Min[i];
          box.m_Max[i] = geometry->m_Max[i];
        }
        if (!camera->IsBoxVisible(box)) continue;
        for (SBspSurface& surface : geometry->m_Surfaces) {
          if (SurfaceFacesCamera(&surface)) AddVisibleSurface(&surface);
        }
      }
      return;
    }
    float d = PlaneDistance(camera->GetPosition(), node->m_PlanePoint, node->m_PlaneNormal);
    int frontVisible = ViewConeReaches(kSideFront, node->m_PlaneNormal);
    int backVisible = ViewConeReaches(kSideBack, node->m_PlaneNormal);
    ++depth;
    if (d < -kPlaneTolerance) {
      CollectVisible(node->m_pBack, depth);
      if (!frontVisible) return;
      node = node->m_pFront;
    } else if (d > kPlaneTolerance) {
      CollectVisible(node->m_pFront, depth);
      if (!backVisible) return;
      node = node->m_pBack;
    } else {
      // With the camera on the plane neither side is its own, so both need the cone test before
      // they are walked.
      if (backVisible) CollectVisible(node->m_pBack, depth);
      if (!frontVisible) return;
      node = node->m_pFront;
    }
  }
}

// Answers whether a scene node can be seen by checking its box against the camera and then against
// each leaf visible from the camera's leaf. One overlapping leaf is enough. The camera leaf is set
// by Update, so before that the answer is 0.
int CBspSceneManager::IsNodeVisible(CSceneNode* node) {
  if (node == nullptr || m_Map.GetRoot() == nullptr || m_pCameraLeaf == nullptr) return 0;
  const SBoundingBox& bounds = node->GetBoundingBox();
  bool flat = true;
  // A box counts as flat only when all three extents are below the tolerance, as with a node that
  // has no contents. A thin wall of 2 by 2 by 0 still passes.
  for (int i = 0; i < 3; ++i) flat = flat && std::fabs(bounds.m_Max[i] - bounds.m_Min[i]) < kPlaneTolerance;
  if (flat || !GetCamera()->IsBoxVisible(bounds)) return 0;
  for (const SBspNode* leaf : m_Map.GetLeaves()) {
    if (!IsLeafInView(leaf)) continue;
    bool overlaps = true;
    for (int i = 0; i < 3; ++i) {
      // The comparisons are strict, so a box that merely touches the leaf's border does not count
      // as overlapping.
      overlaps = overlaps && leaf->m_Min[i] < bounds.m_Max[i] && bounds.m_Min[i] < leaf->m_Max[i];
    }
    if (overlaps) return 1;
  }
  return 0;
}

// Sets the map's fog and light once, then draws the chain of each material once for every pass
// that ForEachAppliedPass selects. The lightmap is set inside the callback, so it is set again for
// each pass before the chain is drawn.
void CBspSceneManager::RenderWorld(uint32_t solutionHash, uint32_t passGroupHash, int beginRenderId,
                                   int endRenderId, int passKind) {
  CRenderSystem* device = GetEngine()->GetRenderSystem();
  if (device == nullptr) return;
  const SBspHeader& header = m_Map.GetHeader();
  device->SetFogEnabled(header.m_nFogEnabled);
  device->SetFogMode(kLinearFog);
  device->SetFogStart(header.m_fFogStart);
  device->SetFogEnd(header.m_fFogEnd);
  device->SetFogDensity(header.m_fFogDensity);
  device->SetFogColour(header.m_FogColour);
  device->SetFogMin(header.m_fFogMin);
  device->SetFogMax(header.m_fFogMax);
  device->SetLightAmbient(header.m_Ambient[0], header.m_Ambient[1], header.m_Ambient[2]);
  device->SetLightDiffuse(header.m_Diffuse[0], header.m_Diffuse[1], header.m_Diffuse[2]);
  device->SetLightSpecular(header.m_Specular[0], header.m_Specular[1], header.m_Specular[2]);
  device->SetLightDirection(header.m_LightDirection[0], header.m_LightDirection[1], header.m_LightDirection[2]);
  device->PushModelMatrix();
  for (const auto& chain : m_Chains) {
    auto held = m_Materials.find(chain.first);
    if (held == m_Materials.end()) continue;
    CMaterial* material = held->second.Get();
    if (material == nullptr || !material->IsValid()) continue;
    ForEachAppliedPass(device, material, solutionHash, passGroupHash, beginRenderId, endRenderId, passKind,
                       [&](CMatPass*) {
                         device->SetLightmap(m_Lightmap.Get(), 1);
                         DrawChain(chain.second);
                       });
  }
  device->PopModelMatrix();
}

// Copies the chained surfaces into temporary vertex and index arrays and issues one draw call per
// batch. Only positions and the two sets of texture coordinates are filled, which matches the
// arrays enabled below.
void CBspSceneManager::DrawChain(SBspSurface* head) {
  CRenderSystem* device = GetEngine()->GetRenderSystem();
  // 16-bit indices reach 65,536 vertices: a longer chain is drawn in several
  // batches, cut between surfaces (each surface fits on its own).
  SBspSurface* first = head;
  while (first != nullptr) {
    int64_t vertexCount = 0;
    int64_t indexCount = 0;
    // Finds the end of the batch before allocating, so that both arrays get their exact size. With
    // a limit of 65,536, surfaces of 40,000 and 30,000 vertices would reach 70,000, so the second
    // starts a new batch. The first surface is always accepted, which guarantees that the outer
    // loop advances.
    SBspSurface* end = first;
    while (end != nullptr &&
           (end == first || vertexCount + end->m_nVertexCount <= int64_t(CBspMap::kMaxBatchVertices))) {
      vertexCount += end->m_nVertexCount;
      indexCount += int64_t(end->m_nTriangleCount) * 3;
      end = end->m_pNext;
    }
    uint16_t* indices = device->AllocIndices(static_cast<int>(indexCount));
    SRenderVertex* vertices = device->AllocVertices(static_cast<int>(vertexCount));
    if (indices != nullptr && vertices != nullptr) {
      uint32_t base = 0;
      uint16_t* index = indices;
      SRenderVertex* vertex = vertices;
      for (SBspSurface* surface = first; surface != end; surface = surface->m_pNext) {
        // Indices in a surface count from its own first vertex, so the number of vertices already
        // copied is added. If the first surface has 4 vertices, index 2 of the second becomes 6.
        for (int i = 0; i < surface->m_nTriangleCount * 3; ++i) {
          *index++ = static_cast<uint16_t>(surface->m_Indices[i] + base);
        }
        for (int i = 0; i < surface->m_nVertexCount; ++i, ++vertex) {
          const SRenderVertex& source = surface->m_Vertices[i];
          std::copy(source.m_Position, source.m_Position + 3, vertex->m_Position);
          std::copy(source.m_TexCoord0, source.m_TexCoord0 + 2, vertex->m_TexCoord0);
          std::copy(source.m_TexCoord1, source.m_TexCoord1 + 2, vertex->m_TexCoord1);
        }
        base += static_cast<uint32_t>(surface->m_nVertexCount);
      }
      // With buffer 0 bound, OpenGL reads the arrays from client memory. If another buffer stayed
      // bound, the pointers passed below would be taken as offsets into it.
      device->BindBuffer(kArrayBuffer, 0);
      device->BindBuffer(kElementArrayBuffer, 0);
      device->SetVertexArrays(kVertexPosition | kVertexTexCoord0 | kVertexTexCoord1, vertices);
      device->DrawElements(static_cast<GLsizei>(indexCount), kUnsignedShort, indices);
    }
    // The two allocations are released separately because either one may have failed alone; the
    // batch is then skipped and the loop goes on with the next.
    if (vertices != nullptr) device->FreeVertices(vertices);
    if (indices != nullptr) device->FreeIndices(indices);
    first = end;
  }
}

// The ray is six floats, origin then direction, and hit distances are measured in lengths of that
// direction. The distance is read as well as written: the caller sets it to the largest distance
// of interest, and only nearer hits replace it. The other outputs may be null and are written only
// on a hit.
int CBspSceneManager::RayCast(uint32_t flags, const float* ray, float* distance, float* position, float* normal,
                              float* texCoord0, float* texCoord1) {
  if (ray == nullptr || m_Map.GetRoot() == nullptr) return 0;
  return RayTestNode(flags, m_Map.GetRoot(), ray, distance, position, normal, texCoord0, texCoord1);
}

int CBspSceneManager::RayTestNode(uint32_t flags, SBspNode* node, const float* ray, float* distance,
                                  float* position, float* normal, float* texCoord0, float* texCoord1) {
  if (ray == nullptr) return 0;
  return RayTestSubtree(flags, node, 0, ray, distance, position, normal, texCoord0, texCoord1);
}

// At an inner node, the sides of the origin and of the far point decide which children to visit
// and in what order. For an origin 5 units in front and a far point 100 behind, the front child
// comes first, then the back. At a leaf, the flags choose among world surfaces with geometries,
// volumes and entities.
int CBspSceneManager::RayTestSubtree(uint32_t flags, SBspNode* node, int depth, const float* ray, float* distance,
                                     float* position, float* normal, float* texCoord0, float* texCoord1) {
  if (node == nullptr || depth > CBspMap::kMaxTreeDepth) return 0;
  if (!node->m_nLeaf) {
    const float farPoint[3] = {ray[0] + kRayReach * ray[3], ray[1] + kRayReach * ray[4],
                               ray[2] + kRayReach * ray[5]};
    int origin = Side(PlaneDistance(ray, node->m_PlanePoint, node->m_PlaneNormal));
    int far = Side(PlaneDistance(farPoint, node->m_PlanePoint, node->m_PlaneNormal));
    SBspNode* first = node->m_pBack;
    SBspNode* second = node->m_pFront;
    // Both ends strictly on one side means the ray never crosses the plane, so one child is
    // enough. An end within the tolerance of the plane keeps both children.
    if (origin < 0 && far < 0) {
      second = nullptr;
    } else if (origin > 0 && far > 0) {
      first = node->m_pFront;
      second = nullptr;
    } else if (origin > 0) {
      first = node->m_pFront;
      second = node->m_pBack;
    }
    int hit = RayTestSubtree(flags, first, depth + 1, ray, distance, position, normal, texCoord0, texCoord1);
    // A hit on the first side ends the search, so the second child is walked only when the first
    // gave nothing.
    if (hit || second == nullptr) return hit;
    return RayTestSubtree(flags, second, depth + 1, ray, distance, position, normal, texCoord0, texCoord1);
  }
  int hit = 0;
  if (flags & kRayWorld) {
    for (SBspSurface& surface : node->m_Surfaces) {
      if (RayTestSurface(&surface, ray, distance, position, normal, texCoord0, texCoord1)) {
        hit = 1;
        break;
      }
    }
    if (RayTestGroups(node->m_Geometries, ray, distance, position, normal, texCoord0, texCoord1)) hit = 1;
  }
  // Volumes get null for the texture coordinates, so a volume hit leaves those two outputs as they
  // were.
  if ((flags & kRayVolume) && RayTestGroups(node->m_Volumes, ray, distance, position, normal, nullptr, nullptr)) {
    hit = 1;
  }
  if (flags & kRayEntity) {
    for (SBspEntity* record : node->m_Entities) {
      if (record == nullptr || !record->m_nEnabled) continue;
      auto parts = m_EntityParts.find(record->m_uKey);
      if (parts == m_EntityParts.end() || parts->second.m_pMesh == nullptr) continue;
      const SBoundingBox* bounds = parts->second.m_pMesh->GetWorldBounds();
      // The cheap box test comes first and spares the loop over all collision triangles for
      // entities the ray misses.
      if (bounds == nullptr || !RayMeetsBox(ray, bounds->m_Center, bounds->m_Max)) continue;
      if (RayTestEntity(record, ray, distance, position, normal, texCoord0, texCoord1)) hit = 1;
    }
  }
  return hit;
}

// Tests all surfaces of each enabled group whose box the ray meets. It does not stop at the first
// hit, because a later surface may be nearer; the shared distance keeps the nearest one.
int CBspSceneManager::RayTestGroups(const std::vector<SBspGeometry*>& groups, const float* ray, float* distance,
                                    float* position, float* normal, float* texCoord0, float* texCoord1) {
  int hit = 0;
  for (SBspGeometry* group : groups) {
    if (group == nullptr || !group->m_nEnabled || !RayMeetsBox(ray, group->m_Center, group->m_Max)) continue;
    for (SBspSurface& surface : group->m_Surfaces) {
      if (RayTestSurface(&surface, ray, distance, position, normal, texCoord0, texCoord1)) hit = 1;
    }
  }
  return hit;
}

int CBspSceneManager::RayTestSurface(SBspSurface* surface, const float* ray, float* distance, float* position,
                                     float* normal, float* texCoord0, float* texCoord1) {
  if (surface == nullptr || ray == nullptr) return 0;
  for (int triangle = 0; triangle < surface->m_nTriangleCount; ++triangle) {
    const uint16_t* corner = surface->m_Indices.data() + triangle * 3;
    const SRenderVertex& a = surface->m_Vertices[corner[0]];
    const SRenderVertex& b = surface->m_Vertices[corner[1]];
    const SRenderVertex& c = surface->m_Vertices[corner[2]];
    float u = 0.0f, v = 0.0f, t = 0.0f;
    if (!RayHitsTriangle(ray, ray + 3, a.m_Position, b.m_Position, c.m_Position, &u, &v, &t)) continue;
    // The surface is planar: no other triangle of it can be nearer.
    if (distance != nullptr && !(t < *distance)) return 0;
    if (distance != nullptr) *distance = t;
    PutHit(a, b, c, u, v, position, normal, texCoord0, texCoord1);
    return 1;
  }
  return 0;
}

// Unlike a flat surface, a mesh can be crossed several times, so all triangles are tested and the
// nearest hit is kept. The vertices are the copies already moved into world space by
// PlaceEntityCollision, so the ray needs no transform. A distance pointer is required here.
int CBspSceneManager::RayTestEntity(SBspEntity* record, const float* ray, float* distance, float* position,
                                    float* normal, float* texCoord0, float* texCoord1) {
  if (record == nullptr || ray == nullptr || distance == nullptr) return 0;
  auto parts = m_EntityParts.find(record->m_uKey);
  if (parts == m_EntityParts.end() || parts->second.m_pMesh == nullptr) return 0;
  const CSubMesh* collision = parts->second.m_pMesh->GetCollisionSubMesh();
  const std::vector<SRenderVertex>& vertices = parts->second.m_CollisionVertices;
  if (collision == nullptr) return 0;
  int hit = 0;
  for (int triangle = 0; triangle < collision->GetTriangleCount(); ++triangle) {
    const uint16_t* corner = collision->GetTriangle(triangle);
    // Indices past the copied vertices name nothing that can be hit.
    if (corner == nullptr || corner[0] >= vertices.size() || corner[1] >= vertices.size() ||
        corner[2] >= vertices.size()) {
      continue;
    }
    const SRenderVertex& a = vertices[corner[0]];
    const SRenderVertex& b = vertices[corner[1]];
    const SRenderVertex& c = vertices[corner[2]];
    float u = 0.0f, v = 0.0f, t = 0.0f;
    if (!RayHitsTriangle(ray, ray + 3, a.m_Position, b.m_Position, c.m_Position, &u, &v, &t)) continue;
    if (!(t < *distance)) continue;
    *distance = t;
    PutHit(a, b, c, u, v, position, normal, texCoord0, texCoord1);
    hit = 1;
  }
  return hit;
}

// Narrows the stretch of the ray that lies inside the box, one axis at a time, and fails once the
// stretch is empty or wholly behind the origin. The box is given by centre and maximum, so it must
// be symmetric about the centre. An origin inside the box counts as a hit.
int CBspSceneManager::RayMeetsBox(const float* ray, const float* centre, const float* maximum) {
  float nearest = -kFloatMax;
  float farthest = kFloatMax;
  for (int axis = 0; axis < 3; ++axis) {
    float e = maximum[axis] - centre[axis];
    float d = centre[axis] - ray[axis];
    float direction = ray[3 + axis];
    if (direction < -kPlaneTolerance || direction > kPlaneTolerance) {
      // Along x, an origin at 0, direction 1, centre 10 and maximum 12 give e = 2 and d = 10. The
      // ray then leaves the box at 12 and enters it at 8; min and max put the two in order when
      // the direction is negative.
      float t1 = (d + e) / direction;
      float t2 = (d - e) / direction;
      nearest = std::max(nearest, std::min(t1, t2));
      farthest = std::min(farthest, std::max(t1, t2));
      if (nearest > farthest || farthest < 0.0f) return 0;
    } else if (-d - e > 0.0f || e - d < 0.0f) {
      // A ray that hardly moves along this axis can only meet the box if its origin already lies
      // between the two faces. Dividing by such a small direction is avoided this way.
      return 0;
    }
  }
  return 1;
}

// The Moller-Trumbore test, accepting both faces of the triangle. For corners (0,0,0), (1,0,0) and
// (0,1,0), with a ray from (0.25,0.25,1) along (0,0,-1), det is 1 and the result is u = 0.25, v =
// 0.25, t = 1. Outputs are written only on a hit.
int CBspSceneManager::RayHitsTriangle(const float* origin, const float* direction, const float* a,
                                      const float* b, const float* c, float* u, float* v, float* t) {
  const float e1[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const float e2[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  float p[3];
  Cross(direction, e2, p);
  float det = Dot(e1, p);
  // A determinant near zero means the ray runs along the triangle's plane, and it would be the
  // divisor below. It also shrinks with the triangle's area and the direction's length, so very
  // small triangles are missed too.
  if (std::fabs(det) < kPlaneTolerance) return 0;
  float s[3];
  if (det > 0.0f) {
    for (int i = 0; i < 3; ++i) s[i] = origin[i] - a[i];
  } else {
    // A triangle seen from its other face has a negative determinant. Flipping both this vector
    // and the determinant leaves u, v and t unchanged and lets the range checks assume a positive
    // determinant.
    for (int i = 0; i < 3; ++i) s[i] = a[i] - origin[i];
    det = -det;
  }
  float uScaled = Dot(s, p);
  if (uScaled < 0.0f || uScaled > det) return 0;
  float q[3];
  Cross(s, e1, q);
  float tScaled = Dot(e2, q);
  if (tScaled < 0.0f) return 0;
  float vScaled = Dot(direction, q);
  if (vScaled < 0.0f || uScaled + vScaled > det) return 0;
  // The checks above compare values still scaled by det, so the divisions are done only for a
  // confirmed hit.
  if (u != nullptr) *u = uScaled / det;
  if (v != nullptr) *v = vScaled / det;
  if (t != nullptr) *t = tScaled / det;
  return 1;
}

namespace {

void AppendSurface(const SBspSurface& surface, std::vector<float>* points, std::vector<uint32_t>* indices) {
  // Indices are shifted by the number of points already collected, so many surfaces can share one
  // mesh. They are 32 bits wide because the merged world may exceed what 16 bits can address.
  uint32_t base = static_cast<uint32_t>(points->size() / 3);
  for (int i = 0; i < surface.m_nVertexCount; ++i) {
    const float* position = surface.m_Vertices[i].m_Position;
    points->insert(points->end(), position, position + 3);
  }
  for (int i = 0; i < surface.m_nTriangleCount * 3; ++i) indices->push_back(base + surface.m_Indices[i]);
}

}  // namespace

// Cooks the triangles into a PhysX mesh and adds it to the scene as a static actor of its own.
// Returns null when there is nothing to cook or a step fails, and callers then carry on without a
// shape. The points must already be in world space, since the actor is not moved afterwards.
physx::PxShape* CBspSceneManager::CookShape(physx::PxPhysics* physics, physx::PxCooking* cooking,
                                            physx::PxScene* scene, physx::PxMaterial* material,
                                            const std::vector<float>& points, const std::vector<uint32_t>& indices,
                                            uint32_t filter) {
  if (points.empty() || indices.empty()) return nullptr;
  physx::PxTriangleMeshDesc desc;
  desc.points.count = static_cast<uint32_t>(points.size() / 3);
  // Twelve bytes is three floats per point and, below, three 32-bit indices per triangle; both
  // strides must follow if the element types change.
  desc.points.stride = 12;
  desc.points.data = points.data();
  desc.triangles.count = static_cast<uint32_t>(indices.size() / 3);
  desc.triangles.stride = 12;
  desc.triangles.data = indices.data();
  desc.convexEdgeThreshold = 0.001f;
  physx::PxTriangleMesh* mesh = nullptr;
  {
    CBspCookBuffer buffer;
    if (cooking->cookTriangleMesh(desc, buffer)) mesh = physics->createTriangleMesh(buffer);
  }
  // A piece that does not cook gets no shape; the rest of the map still does.
  if (mesh == nullptr) return nullptr;
  physx::PxRigidStatic* actor = physics->createRigidStatic(physx::PxTransform());
  if (actor == nullptr) return nullptr;
  physx::PxShape* shape = actor->createShape(
      physx::PxTriangleMeshGeometry(mesh, physx::PxMeshScale(), physx::PxMeshGeometryFlag::eDOUBLE_SIDED), *material,
      physx::PxTransform());
  if (shape != nullptr) {
    // The filter value goes into the fourth word, for queries and for simulation alike, so both
    // can tell world, volume and entity shapes apart.
    physx::PxFilterData data(0, 0, 0, filter);
    shape->setQueryFilterData(data);
    shape->setSimulationFilterData(data);
  }
  scene->addActor(*actor);
  return shape;
}

// Builds one shape for all world surfaces together, then one for each geometry, volume and entity
// with collision triangles. It reads the vertices that loading placed in world space, so the map
// must be loaded first. The result is 1 even if some pieces produced no shape.
int CBspSceneManager::CookPhysics(physx::PxPhysics* physics, physx::PxCooking* cooking, physx::PxScene* scene) {
  if (physics == nullptr || cooking == nullptr || scene == nullptr) return 0;
  physx::PxMaterial* material = physics->createMaterial(0.5f, 0.5f, 0.1f);
  if (material == nullptr) return 0;
  std::vector<float> points;
  std::vector<uint32_t> indices;
  for (const SBspSurface* surface : m_Map.GetWorldSurfaces()) AppendSurface(*surface, &points, &indices);
  // The shape of the merged world is not recorded, so it cannot be switched off by name as the
  // groups can.
  CookShape(physics, cooking, scene, material, points, indices, kFilterWorld);
  auto cookGroups = [&](const CBspMap::GeometryMap& groups, uint32_t filter) {
    for (const auto& entry : groups) {
      points.clear();
      indices.clear();
      for (const SBspSurface& surface : entry.second->m_Surfaces) AppendSurface(surface, &points, &indices);
      physx::PxShape* shape = CookShape(physics, cooking, scene, material, points, indices, filter);
      if (shape == nullptr) continue;
      m_Shapes[entry.second.get()] = shape;
      // A group switched off before cooking stays out of the physics too.
      if (!entry.second->m_nEnabled) {
        shape->setFlag(physx::PxShapeFlag::eSIMULATION_SHAPE, false);
        shape->setFlag(physx::PxShapeFlag::eSCENE_QUERY_SHAPE, false);
      }
    }
  };
  cookGroups(m_Map.GetGeometries(), kFilterWorld);
  cookGroups(m_Map.GetVolumes(), kFilterVolume);
  for (auto& entry : m_EntityParts) {
    SEntityParts& parts = entry.second;
    if (parts.m_pMesh == nullptr || parts.m_CollisionVertices.empty()) continue;
    const CSubMesh* collision = parts.m_pMesh->GetCollisionSubMesh();
    if (collision == nullptr) continue;
    points.clear();
    indices.clear();
    for (const SRenderVertex& vertex : parts.m_CollisionVertices) {
      points.insert(points.end(), vertex.m_Position, vertex.m_Position + 3);
    }
    const size_t count = parts.m_CollisionVertices.size();
    for (int triangle = 0; triangle < collision->GetTriangleCount(); ++triangle) {
      const uint16_t* corner = collision->GetTriangle(triangle);
      // A triangle naming vertices that were not copied is left out.
      if (corner == nullptr || corner[0] >= count || corner[1] >= count || corner[2] >= count) continue;
      indices.insert(indices.end(), {uint32_t(corner[0]), uint32_t(corner[1]), uint32_t(corner[2])});
    }
    physx::PxShape* shape = CookShape(physics, cooking, scene, material, points, indices, kFilterEntity);
    if (shape == nullptr) continue;
    parts.m_pShape = shape;
    const auto record = m_Map.GetEntities().find(entry.first);
    // The flag is read from the map record, so a mesh that was switched off before its shape
    // existed starts disabled in physics as well.
    if (record != m_Map.GetEntities().end() && !record->second->m_nEnabled) {
      shape->setFlag(physx::PxShapeFlag::eSIMULATION_SHAPE, false);
      shape->setFlag(physx::PxShapeFlag::eSCENE_QUERY_SHAPE, false);
    }
  }
  return 1;
}

// Returns null for a group that has not been cooked or whose cooking failed; SwitchGroup relies on
// this to work before physics exists.
physx::PxShape* CBspSceneManager::GetShape(const SBspGeometry* group) const {
  auto found = m_Shapes.find(group);
  return found != m_Shapes.end() ? found->second : nullptr;
}

// Changes the flag that drawing and ray tests read, then brings the physics shape into line. Names
// are matched by hash, and an unknown name is ignored.
void CBspSceneManager::SwitchGroup(const CBspMap::GeometryMap& groups, const char* name, int enable) {
  if (name == nullptr) return;
  auto found = groups.find(HashName(name));
  if (found == groups.end()) return;
  SBspGeometry* group = found->second.get();
  // The values are compared as plain integers, so passing 2 to a group holding 1 counts as a
  // change, though the shape flags stay on.
  if (group->m_nEnabled == enable) return;
  group->m_nEnabled = enable;
  physx::PxShape* shape = GetShape(group);
  if (shape != nullptr) {
    shape->setFlag(physx::PxShapeFlag::eSIMULATION_SHAPE, enable != 0);
    shape->setFlag(physx::PxShapeFlag::eSCENE_QUERY_SHAPE, enable != 0);
  }
}

// An unknown or null name returns 0, which a caller cannot tell from a group that is switched off.
int CBspSceneManager::GroupEnabled(const CBspMap::GeometryMap& groups, const char* name) {
  if (name == nullptr) return 0;
  auto found = groups.find(HashName(name));
  return found != groups.end() ? found->second->m_nEnabled : 0;
}

void CBspSceneManager::EnableSceneGeom(const char* name, int enable) {
  SwitchGroup(m_Map.GetGeometries(), name, enable);
}

void CBspSceneManager::EnableSceneVolume(const char* name, int enable) {
  SwitchGroup(m_Map.GetVolumes(), name, enable);
}

// The record's flag is set even when the entity has no scene parts, so IsEnableSceneMesh still
// reports it. Ray tests read that flag, while the node and the physics shape each have to be
// switched here.
void CBspSceneManager::EnableSceneMesh(const char* name, int enable) {
  if (name == nullptr) return;
  auto found = m_Map.GetEntities().find(HashName(name));
  if (found == m_Map.GetEntities().end() || found->second->m_nEnabled == enable) return;
  found->second->m_nEnabled = enable;
  auto parts = m_EntityParts.find(found->first);
  if (parts == m_EntityParts.end()) return;
  if (parts->second.m_pNode != nullptr) parts->second.m_pNode->SetVisible(enable, 0);
  // The effect starts over on every switch, on and off alike.
  if (parts->second.m_pEffect != nullptr) parts->second.m_pEffect->Play(0.0f, 0.0f);
  if (parts->second.m_pShape != nullptr) {
    parts->second.m_pShape->setFlag(physx::PxShapeFlag::eSIMULATION_SHAPE, enable != 0);
    parts->second.m_pShape->setFlag(physx::PxShapeFlag::eSCENE_QUERY_SHAPE, enable != 0);
  }
}

physx::PxShape* CBspSceneManager::GetEntityShape(const char* name) const {
  if (name == nullptr) return nullptr;
  auto parts = m_EntityParts.find(HashName(name));
  return parts != m_EntityParts.end() ? parts->second.m_pShape : nullptr;
}

CSceneNode* CBspSceneManager::GetEntityNode(const char* name) const {
  if (name == nullptr) return nullptr;
  auto parts = m_EntityParts.find(HashName(name));
  return parts != m_EntityParts.end() ? parts->second.m_pNode : nullptr;
}

namespace {

// Names of the nodes and entities made for map entities: a prefix no other
// name of the scene carries, so their hashes stay apart from the actors'.
uint32_t PartHash(const char* kind, uint32_t key) {
  // For kind "mesh" and key 42 the name is "@bsp.mesh.0000002a". The longest kind used here,
  // "lightnode", needs 24 bytes with the terminator, well within the buffer.
  char name[48];
  std::snprintf(name, sizeof(name), "@bsp.%s.%08x", kind, key);
  return HashName(name);
}

}  // namespace

// Gives each map entity that needs one a scene node, with a mesh, an effect or both attached. An
// entity whose node cannot be created gets no entry, and later look-ups treat it as having no
// parts. The stored entries are what PlaceEntityCollision, CookPhysics and the ray tests work on.
void CBspSceneManager::CreateEntityParts() {
  CResourceManager* textures = GetEngine()->GetResourceManager(kManagerTexture);
  for (const auto& entry : m_Map.GetEntities()) {
    const SBspEntity& record = *entry.second;
    if (!record.NeedsNode()) continue;
    SEntityParts parts;
    parts.m_pNode = CreateSceneNode(PartHash("node", entry.first));
    if (parts.m_pNode == nullptr) continue;
    if (record.m_uMesh != SBspEntity::kNone) {
      CSceneEntity* entity = CreateSceneEntity(PartHash("mesh", entry.first), kEntityMesh);
      // The class is checked before the cast; if it does not match, the mesh pointer stays null,
      // which users of the parts test for.
      if (IsKindOf(entity, &CSceneEntityMesh::s_ClassInfo)) {
        parts.m_pMesh = static_cast<CSceneEntityMesh*>(entity);
        parts.m_pNode->AttachEntity(parts.m_pMesh);
        parts.m_pMesh->SetMesh(record.m_uMesh);
        parts.m_pMesh->SetSubMesh(record.m_uRenderSubMesh, 0);
        parts.m_pMesh->SetCollisionSubMesh(record.m_uCollisionSubMesh);
        if (textures != nullptr && record.m_uLightmap != SBspEntity::kNone) {
          CTexturePtr lightmap = textures->GetResource(record.m_uLightmap);
          if (lightmap.Get() != nullptr) parts.m_pMesh->SetLightmap(lightmap);
        }
        const CSubMesh* collision = parts.m_pMesh->GetCollisionSubMesh();
        if (collision != nullptr && collision->GetVertices() != nullptr) {
          // The vertices are copied because PlaceEntityCollision overwrites them with world
          // positions. The submesh keeps its own, so two entities using the same mesh do not
          // disturb each other.
          parts.m_CollisionVertices.assign(collision->GetVertices(),
                                           collision->GetVertices() + collision->GetVertexCount());
        }
        CAnimationState* state = record.m_uAnimation != SBspEntity::kNone
                                     ? parts.m_pMesh->GetAnimationState(record.m_uAnimation)
                                     : nullptr;
        if (state != nullptr) {
          state->SetEnabled(1);
          state->Play(1, 1.0f);
        }
      }
    }
    if (record.m_uEffect != SBspEntity::kNone) {
      CSceneEntity* entity = CreateSceneEntity(PartHash("effect", entry.first), kEntityEffect);
      if (IsKindOf(entity, &CSceneEntityEffect::s_ClassInfo)) {
        parts.m_pEffect = static_cast<CSceneEntityEffect*>(entity);
        parts.m_pNode->AttachEntity(parts.m_pEffect);
        parts.m_pEffect->SetEffect(record.m_uEffect);
        parts.m_pEffect->Play(0.0f, 0.0f);
      }
    }
    parts.m_pNode->SetPosition(record.m_Position, 1);
    parts.m_pNode->SetScale(record.m_Scale, 1);
    parts.m_pNode->SetOrientation(record.m_Orientation, 1);
    GetRootNode()->AttachChild(parts.m_pNode);
    m_EntityParts[entry.first] = parts;
  }
}

// Enters each entity with collision vertices in every leaf its box overlaps, so a ray finds it
// from any of them, then moves the copied vertices into world space. It must run once per load: a
// second run would transform the vertices again and list the entities twice.
void CBspSceneManager::PlaceEntityCollision() {
  // World matrices and bounds must be current before they are used.
  CSceneNode* sceneRoot = GetRootNode();
  sceneRoot->UpdateVisibility();
  sceneRoot->UpdateBounds(0);
  for (auto& entry : m_EntityParts) {
    SEntityParts& parts = entry.second;
    if (parts.m_pMesh == nullptr || parts.m_CollisionVertices.empty()) continue;
    SBspEntity* record = m_Map.GetEntities().at(entry.first).get();
    const SBoundingBox& box = parts.m_pNode->GetBoundingBox();
    for (SBspNode* leaf : m_Map.GetLeaves()) {
      if (leaf == nullptr || !leaf->m_nLeaf) continue;
      bool overlaps = true;
      for (int axis = 0; axis < 3; ++axis) {
        if (!(leaf->m_Min[axis] < box.m_Max[axis] && box.m_Min[axis] < leaf->m_Max[axis])) overlaps = false;
      }
      if (overlaps) leaf->m_Entities.push_back(record);
    }
    float world[16];
    parts.m_pNode->GetMatrix(world, 1);
    for (SRenderVertex& vertex : parts.m_CollisionVertices) {
      TransformPoint(vertex.m_Position, world, vertex.m_Position);
      TransformVector(vertex.m_Normal, world, vertex.m_Normal);
    }
  }
}

// The table is swapped into a local one first, so the member is already empty while the nodes are
// being destroyed. Node pointers need no null test, because CreateEntityParts stores an entry only
// after its node was created.
void CBspSceneManager::DestroyEntityParts() {
  std::map<uint32_t, SEntityParts> parts;
  parts.swap(m_EntityParts);
  for (auto& entry : parts) {
    CSceneNode* node = entry.second.m_pNode;
    // Entities are detached and the node is taken off the root before anything is destroyed, so
    // neither keeps a link to a destroyed object.
    node->DetachAllEntities();
    GetRootNode()->DetachChild(node);
    DestroySceneNode(node);
    DestroySceneEntity(entry.second.m_pMesh);
    DestroySceneEntity(entry.second.m_pEffect);
  }
}

// Follows the same pattern as the entity parts: a node per map light, with the light entity
// attached and filled from the record. If the entity is of the wrong class, the node is still
// stored with a null light, and GetLightEntity then returns null.
void CBspSceneManager::CreateLightParts() {
  static const float kUp[3] = {0.0f, 1.0f, 0.0f};
  for (const auto& entry : m_Map.GetLights()) {
    const SBspLight& record = *entry.second;
    SLightParts parts;
    parts.m_pNode = CreateSceneNode(PartHash("lightnode", entry.first));
    if (parts.m_pNode == nullptr) continue;
    CSceneEntity* entity = CreateSceneEntity(PartHash("light", entry.first), kEntityLight);
    if (IsKindOf(entity, &CSceneEntityLight::s_ClassInfo)) {
      parts.m_pLight = static_cast<CSceneEntityLight*>(entity);
      parts.m_pNode->AttachEntity(parts.m_pLight);
      parts.m_pLight->SetSwitchA(1);
      parts.m_pLight->SetSwitchB(1);
      parts.m_pLight->SetType(record.m_nType);
      parts.m_pLight->SetAmbient(record.m_Ambient[0], record.m_Ambient[1], record.m_Ambient[2], 1.0f);
      parts.m_pLight->SetDiffuse(record.m_Diffuse[0], record.m_Diffuse[1], record.m_Diffuse[2], 1.0f);
      parts.m_pLight->SetSpecular(record.m_Specular[0], record.m_Specular[1], record.m_Specular[2], 1.0f);
      parts.m_pLight->SetRange(record.m_fRange);
      parts.m_pLight->SetAttenuation(record.m_Attenuation[0], record.m_Attenuation[1], record.m_Attenuation[2]);
    }
    parts.m_pNode->SetPosition(record.m_Position, 1);
    parts.m_pNode->SetDirection(record.m_Direction, kUp, 1);
    GetRootNode()->AttachChild(parts.m_pNode);
    m_LightParts[entry.first] = parts;
  }
}

// Mirrors DestroyEntityParts: empty the member first, unlink the node, then destroy the node and
// its light.
void CBspSceneManager::DestroyLightParts() {
  std::map<uint32_t, SLightParts> parts;
  parts.swap(m_LightParts);
  for (auto& entry : parts) {
    CSceneNode* node = entry.second.m_pNode;
    node->DetachAllEntities();
    GetRootNode()->DetachChild(node);
    DestroySceneNode(node);
    DestroySceneEntity(entry.second.m_pLight);
  }
}

CSceneEntityLight* CBspSceneManager::GetLightEntity(uint32_t key) const {
  auto parts = m_LightParts.find(key);
  return parts != m_LightParts.end() ? parts->second.m_pLight : nullptr;
}

int CBspSceneManager::IsEnableSceneGeom(const char* name) const { return GroupEnabled(m_Map.GetGeometries(), name); }

int CBspSceneManager::IsEnableSceneVolume(const char* name) const { return GroupEnabled(m_Map.GetVolumes(), name); }

int CBspSceneManager::IsEnableSceneMesh(const char* name) const {
  if (name == nullptr) return 0;
  auto found = m_Map.GetEntities().find(HashName(name));
  return found != m_Map.GetEntities().end() ? found->second->m_nEnabled : 0;
}

}  // namespace Engine
