/*
 * Tests what scene entities share apart from meshes: the factory, draw chains per material,
 * drawing once per pass and frame, world boxes, lights and the play window of effects. Small
 * subclasses replace the loading and drawing parts with counters and lists, so the base classes'
 * decisions can be read back directly. Most chain tests go through Walk, which starts a new frame,
 * empties the draw map, settles visibility and then updates the entities, in that order. Entities
 * and nodes are mostly locals, so tests detach them before they go out of scope.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "VoEngine/scene/SceneEntityTestEngine.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/material/VoMatPass.h"
#include "VoEngine/src/scene/VoSceneEntityEffect.h"
#include "VoEngine/src/scene/VoSceneEntityFactory.h"
#include "VoEngine/src/scene/VoSceneEntityLight.h"
#include "VoEngine/src/scene/VoSceneEntityMesh.h"
#include "VoEngine/src/scene/VoSceneEntityRenderable.h"
#include "VoEngine/src/scene/VoSceneManager.h"
#include "VoEngine/src/scene/VoSceneNode.h"

namespace {

using Engine::CMaterialPtr;
using Engine::CSceneEntity;
using Engine::CSceneEntityEffect;
using Engine::CSceneEntityFactory;
using Engine::CSceneEntityLight;
using Engine::CSceneEntityRenderable;
using Engine::CSceneManager;
using Engine::CSceneNode;
using Engine::HashName;
using Engine::SBoundingBox;

// Raises the engine's frame count, which once-per-frame work compares itself with; without it a
// second update or draw in a test would count as a repeat.
void NextFrame() { Engine::GetEngine()->Update(-1, -1, 0.0f); }

// A renderable that is always ready, collects one material and counts its draws.
class CTestRenderable : public CSceneEntityRenderable {
 public:
  CTestRenderable(uint32_t nameHash, CSceneManager* manager) : CSceneEntityRenderable(nameHash, manager) {}
  int GetEntityType() const override { return 1; }
  int IsReady() const override { return 1; }
  // A cube two units wide about the origin, passed through the node's transform, so that the
  // expected world boxes follow from the node alone.
  const SBoundingBox* GetWorldBounds() override {
    const float minimum[3] = {-1.0f, -1.0f, -1.0f};
    const float maximum[3] = {1.0f, 1.0f, 1.0f};
    return TransformToWorld(minimum, maximum);
  }
  void OnFrameUpdate() override {
    ++updates;
    // Called on every update, with whatever material is set, even none: the decision to stay out
    // of the chains is left to Collect.
    Collect(material);
  }
  void Draw(const CMaterialPtr& drawn) override { draws.push_back(drawn.Get()); }

  CMaterialPtr material;
  int updates = 0;
  std::vector<const void*> draws;
};

// An effect whose effect counts as loaded and whose entries record the
// times they are driven with.
class CTestEffect : public CSceneEntityEffect {
 public:
  CTestEffect(uint32_t nameHash, CSceneManager* manager) : CSceneEntityEffect(nameHash, manager) {}
  // Takes the place of the loaded check, so a test can switch the same entity between a usable and
  // an unusable effect.
  int IsReady() const override { return ready; }

  int ready = 1;
  std::vector<float> played;
  std::vector<float> collected;
  int stops = 0;

 protected:
  void StopEntries() override { ++stops; }
  void PlayEntries(float time, float) override { played.push_back(time); }
  void CollectEntries(float time) override { collected.push_back(time); }
  // Centre and full size, not half size: the box runs from (0, 0, 0) to (2, 4, 6).
  int GetEffectBox(float* centre, float* size) const override {
    const float c[3] = {1.0f, 2.0f, 3.0f};
    const float s[3] = {2.0f, 4.0f, 6.0f};
    std::memcpy(centre, c, sizeof c);
    std::memcpy(size, s, sizeof s);
    return 1;
  }
};

class SceneEntityTest : public SceneEntityTestEngine {
 protected:
  void SetUp() override {
    SceneEntityTestEngine::SetUp();
    skin = Material("skin.material");
    ASSERT_FALSE(skin.IsNull());
    ASSERT_EQ(skin->IsValid(), 1);
    // The node is a fixture member, so it is attached by address and detached again in TearDown,
    // before either it or the manager is destroyed.
    manager.GetRootNode()->AttachChild(&node);
  }
  void TearDown() override {
    manager.GetRootNode()->DetachAllChildren();
    skin.Release();
    SceneEntityTestEngine::TearDown();
  }

  // The manager's once-per-frame walk as far as entities go.
  void Walk() {
    NextFrame();
    // Chains of the previous walk would otherwise remain, and tests that expect an empty map would
    // see old entries. Visibility comes before the entity update because Collect depends on it.
    manager.ClearDrawMap();
    manager.GetRootNode()->UpdateVisibility();
    manager.GetRootNode()->UpdateEntities(1);
  }

  CMaterialPtr skin;
  CSceneManager manager;
  CSceneNode node{HashName("holder")};
};

TEST(SceneEntityFactoryTest, TypesMakeTheirEntitiesAndOthersNothing) {
  struct SCase {
    int type;
    const Engine::SClassInfo* info;
  } cases[] = {{0, &CSceneEntityLight::s_ClassInfo},
               {1, &Engine::CSceneEntityMesh::s_ClassInfo},
               {2, &CSceneEntityEffect::s_ClassInfo}};
  for (const SCase& item : cases) {
    CSceneEntity* entity = CSceneEntityFactory::CreateEntity(item.type, 7u, nullptr);
    ASSERT_NE(entity, nullptr) << item.type;
    EXPECT_TRUE(Engine::IsKindOf(entity, item.info)) << item.type;
    EXPECT_EQ(entity->GetEntityType(), item.type);
    EXPECT_EQ(entity->GetNameHash(), 7u);
    // Entities from the factory go back through it, and the call below shows that a null pointer
    // is accepted there as well.
    CSceneEntityFactory::DestroyEntity(entity);
  }
  // One past the last type and one below the first: both ends of the range give null instead of an
  // entity.
  EXPECT_EQ(CSceneEntityFactory::CreateEntity(3, 7u, nullptr), nullptr);
  EXPECT_EQ(CSceneEntityFactory::CreateEntity(-1, 7u, nullptr), nullptr);
  CSceneEntityFactory::DestroyEntity(nullptr);
}

TEST_F(SceneEntityTest, VisibleRenderablesEnterTheChainsNewestFirst) {
  CTestRenderable first(HashName("first"), &manager);
  CTestRenderable second(HashName("second"), &manager);
  first.material = skin;
  second.material = skin;
  node.AttachEntity(&first);
  node.AttachEntity(&second);
  Walk();
  uint32_t hash = skin->GetNameHash();
  // The node walks its entities in hash order; the later one heads the chain.
  bool firstLater = HashName("first") > HashName("second");
  CSceneEntityRenderable* later = firstLater ? &first : &second;
  CSceneEntityRenderable* earlier = firstLater ? &second : &first;
  EXPECT_EQ(manager.GetDrawChain(hash), later);
  EXPECT_EQ(later->GetNextInChain(hash), earlier);
  EXPECT_EQ(earlier->GetNextInChain(hash), nullptr);
  EXPECT_EQ(first.updates, 1);
  node.DetachAllEntities();
}

TEST_F(SceneEntityTest, HiddenMaskedOrMateriallessRenderablesStayOut) {
  CTestRenderable entity(HashName("e"), &manager);
  entity.material = skin;
  node.AttachEntity(&entity);

  node.SetVisible(0, 0);
  Walk();
  EXPECT_EQ(entity.updates, 1);  // still updated under a hidden node
  EXPECT_TRUE(manager.GetDrawMap().empty());

  node.SetVisible(1, 0);
  // The masks must share a bit: 0x0F and 0xF0 have none in common, while 0x0F and 0x18 share 0x08,
  // which is enough to be collected.
  manager.SetRenderMask(0x0F);
  entity.SetRenderMask(0xF0);
  Walk();
  EXPECT_TRUE(manager.GetDrawMap().empty());

  entity.SetRenderMask(0x18);
  Walk();
  EXPECT_EQ(manager.GetDrawChain(skin->GetNameHash()), &entity);

  entity.material.Release();
  Walk();
  EXPECT_TRUE(manager.GetDrawMap().empty());
  entity.material = Material("absent.material");
  Walk();
  EXPECT_TRUE(manager.GetDrawMap().empty());

  node.DetachEntity(&entity);
  entity.material = skin;
  // The last walk left the map empty, so this direct call would show at once if an entity without
  // a node were let in.
  entity.Collect(skin);  // no node
  EXPECT_TRUE(manager.GetDrawMap().empty());
}

TEST_F(SceneEntityTest, DrawsOncePerPassAndFrame) {
  CTestRenderable entity(HashName("e"), &manager);
  Engine::CMatPass first;
  Engine::CMatPass second;
  NextFrame();
  entity.DrawOnce(skin, &first);
  // The same pass in the same frame is dropped. Another pass draws, and so does the first pass
  // once the frame has changed, which means the last frame is remembered for each pass separately.
  entity.DrawOnce(skin, &first);
  EXPECT_EQ(entity.draws.size(), 1u);
  entity.DrawOnce(skin, &second);
  EXPECT_EQ(entity.draws.size(), 2u);
  NextFrame();
  entity.DrawOnce(skin, &first);
  EXPECT_EQ(entity.draws.size(), 3u);
  EXPECT_EQ(entity.draws[0], skin.Get());
  EXPECT_EQ(entity.GetLastDrawnFrame(&first), Engine::GetEngine()->GetFrameCount());
}

// Deleting an entity that is still attached and still in a chain leaves no
// pointer to it behind.
TEST_F(SceneEntityTest, DestructionLeavesNodeAndChains) {
  CTestRenderable survivor(HashName("survivor"), &manager);
  survivor.material = skin;
  node.AttachEntity(&survivor);
  auto* doomed = new CTestRenderable(HashName("doomed"), &manager);
  doomed->material = skin;
  node.AttachEntity(doomed);
  Walk();
  uint32_t hash = skin->GetNameHash();
  ASSERT_NE(manager.GetDrawChain(hash), nullptr);
  // Hash order decides which of the two heads the chain, so both places are allowed. The point is
  // that the doomed entity is really linked before it is deleted.
  ASSERT_TRUE(manager.GetDrawChain(hash) == doomed || manager.GetDrawChain(hash)->GetNextInChain(hash) == doomed);

  delete doomed;
  EXPECT_EQ(node.GetEntities().size(), 1u);
  // Holds for both orders: the survivor becomes the head if it was second, and loses its link if
  // it was first.
  EXPECT_EQ(manager.GetDrawChain(hash), &survivor);
  EXPECT_EQ(survivor.GetNextInChain(hash), nullptr);
  node.DetachAllEntities();
}

TEST_F(SceneEntityTest, WorldBoxesFollowTheNode) {
  CTestRenderable entity(HashName("e"), &manager);
  const SBoundingBox* box = entity.GetWorldBounds();  // no node: identity
  EXPECT_FLOAT_EQ(box->m_Min[0], -1.0f);
  EXPECT_FLOAT_EQ(box->m_Max[2], 1.0f);

  node.AttachEntity(&entity);
  const float position[3] = {10.0f, 0.0f, 0.0f};
  const float scale[3] = {1.0f, 3.0f, 1.0f};
  const float quarterTurnZ[4] = {0.0f, 0.0f, std::sqrt(0.5f), std::sqrt(0.5f)};
  node.SetPosition(position, 0);
  node.SetScale(scale, 0);
  node.SetOrientation(quarterTurnZ, 0);
  box = entity.GetWorldBounds();
  // Scaled along y, then turned a quarter about z: y extent becomes x.
  EXPECT_NEAR(box->m_Min[0], 7.0f, 1e-5);
  EXPECT_NEAR(box->m_Max[0], 13.0f, 1e-5);
  EXPECT_NEAR(box->m_Min[1], -1.0f, 1e-5);
  EXPECT_NEAR(box->m_Max[1], 1.0f, 1e-5);
  EXPECT_NEAR(box->m_Center[0], 10.0f, 1e-5);
  // The returned pointer is the entity's own box, so a later call changes what an older pointer
  // shows.
  EXPECT_EQ(&entity.GetWorldBox(), box);
  node.DetachAllEntities();
}

TEST_F(SceneEntityTest, LightsKeepTheirSettingsAndTheirNodesWorldPosition) {
  CSceneEntityLight light(HashName("lamp"), &manager);
  EXPECT_EQ(light.GetSwitchA(), 1);
  EXPECT_FLOAT_EQ(light.GetAmbient()[3], 1.0f);
  EXPECT_FLOAT_EQ(light.GetDiffuse()[0], 1.0f);
  // The largest finite float, so a light reaches everywhere until a range is set.
  EXPECT_FLOAT_EQ(light.GetRange(), 3.4028235e38f);
  EXPECT_FLOAT_EQ(light.GetAttenuation()[0], 1.0f);
  light.SetRange(10.0f);
  EXPECT_FLOAT_EQ(light.GetRange(), 10.0f);
  EXPECT_FLOAT_EQ(light.GetRangeSquared(), 100.0f);
  EXPECT_EQ(light.SetSpecular(0.1f, 0.2f, 0.3f, 0.4f), 1);
  EXPECT_FLOAT_EQ(light.GetSpecular()[2], 0.3f);

  CSceneNode lampNode(HashName("lampNode"));
  const float parentAt[3] = {1.0f, 2.0f, 3.0f};
  const float childAt[3] = {0.0f, 0.0f, 5.0f};
  node.SetPosition(parentAt, 0);
  lampNode.SetPosition(childAt, 0);
  node.AttachChild(&lampNode);
  lampNode.AttachEntity(&light);
  NextFrame();
  manager.GetRootNode()->UpdateEntities(0);
  EXPECT_FLOAT_EQ(light.GetWorldPosition()[0], 1.0f);
  // The parent's z of 3 and the child's 5 add up. The position is read after the walk over the
  // root has updated the light.
  EXPECT_FLOAT_EQ(light.GetWorldPosition()[2], 8.0f);
  lampNode.DetachAllEntities();
  // The holder node outlives this local child, so the link is cut before the child goes.
  node.DetachAllChildren();
}

TEST_F(SceneEntityTest, EffectWindowWithoutEnd) {
  CTestEffect effect(HashName("fx"), &manager);
  // The first value delays the start and a second value of 0 means no end. Entries get the time
  // since the offset: the clock stands at 0.75 after the third update, so they are driven with
  // 0.25.
  effect.Play(0.5f, 0.0f);
  EXPECT_EQ(effect.IsPlaying(), 1);
  effect.Update(0.3f);
  effect.Update(0.2f);  // exactly at the offset: not yet
  EXPECT_TRUE(effect.played.empty());
  effect.Update(0.25f);
  effect.Update(100.0f);
  ASSERT_EQ(effect.played.size(), 2u);
  EXPECT_NEAR(effect.played[0], 0.25f, 1e-5);
  // A looser tolerance than above, because floats near 100 are spaced more coarsely and the sums
  // carry that rounding.
  EXPECT_NEAR(effect.played[1], 100.25f, 1e-3);
}

TEST_F(SceneEntityTest, EffectWindowEndsAndStopFreezesTheClock) {
  CTestEffect effect(HashName("fx"), &manager);
  effect.Play(0.0f, 2.0f);
  EXPECT_EQ(effect.stops, 1);  // Play stops first
  // The clock runs through 0.5, 1.0, 1.5, 2.0 and 2.5. The end is exclusive, so the last two steps
  // drive nothing.
  for (int i = 0; i < 5; ++i) effect.Update(0.5f);
  EXPECT_EQ(effect.played.size(), 3u);  // 0.5, 1.0, 1.5: 2.0 is past the window
  EXPECT_EQ(effect.IsPlaying(), 1);     // leaving the window is not stopping

  // Playing again sets the clock back to 0; otherwise it would stand past 2.5 and the frozen time
  // below could not be 0.75.
  effect.Play(0.0f, 2.0f);
  effect.Update(0.75f);
  effect.Stop();
  EXPECT_EQ(effect.IsPlaying(), 0);
  size_t played = effect.played.size();
  effect.Update(0.5f);
  EXPECT_EQ(effect.played.size(), played);
  EXPECT_FLOAT_EQ(effect.GetPlayTime(), 0.75f);
  // Collection still runs at the frozen time.
  effect.OnFrameUpdate();
  ASSERT_EQ(effect.collected.size(), 1u);
  EXPECT_FLOAT_EQ(effect.collected[0], 0.75f);
}

TEST_F(SceneEntityTest, EffectWithoutAValidEffectDoesNothing) {
  CTestEffect effect(HashName("fx"), &manager);
  effect.ready = 0;
  effect.Play(0.0f, 1.0f);
  effect.Update(0.5f);
  effect.OnFrameUpdate();
  effect.Stop();
  EXPECT_EQ(effect.IsPlaying(), 0);
  // Neither Play nor Stop may reach the entries while there is no usable effect, though Play
  // otherwise stops them first.
  EXPECT_EQ(effect.stops, 0);
  EXPECT_TRUE(effect.played.empty());
  EXPECT_TRUE(effect.collected.empty());
  EXPECT_EQ(effect.GetWorldBounds(), nullptr);

  effect.ready = 1;
  const SBoundingBox* box = effect.GetWorldBounds();
  ASSERT_NE(box, nullptr);
  // Centre minus half the size: 2 - 2 is 0 on y, and 3 + 3 is 6 on z. Without a node the box stays
  // in place.
  EXPECT_FLOAT_EQ(box->m_Min[1], 0.0f);
  EXPECT_FLOAT_EQ(box->m_Max[2], 6.0f);
  EXPECT_FLOAT_EQ(box->m_Center[0], 1.0f);

  // The plain entity: no effect file has that name.
  CSceneEntityEffect plain(HashName("plain"), &manager);
  EXPECT_EQ(plain.SetEffect(HashName("absent.effect")), 0);
  EXPECT_EQ(plain.IsReady(), 0);
}

}  // namespace
