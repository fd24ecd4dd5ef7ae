/*
 * Runs a small scene tree through the frame passes and checks boxes, culling, entity updates and
 * links. The fixture hangs an entity on each of two nested nodes, and a test owner answers culling
 * questions from a real camera. The entities count how often they are asked for bounds or updated
 * and the owner lists the nodes it was asked about, so a test can tell skipped work from repeated
 * work with the same result. The later tests break links by refusal, detachment and destruction in
 * mid-tree.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "VoEngine/src/scene/VoCamera3D.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/scene/VoSceneEntity.h"
#include "VoEngine/src/scene/VoSceneNode.h"
#include "VoEngine/src/scene/VoSceneNodeFactory.h"
#include "VoEngine/src/scene/VoSceneOwner.h"

namespace {

using Engine::CSceneEntity;
using Engine::CSceneNode;
using Engine::SBoundingBox;

// An entity whose box sits around its node's world position.
class CTestEntity : public CSceneEntity {
 public:
  CTestEntity(uint32_t nameHash, int type, Engine::ISceneOwner* owner = nullptr)
      : CSceneEntity(nameHash, owner), m_nType(type) {}

  int GetEntityType() const override { return m_nType; }
  void OnFrameUpdate() override { ++m_nUpdates; }
  int IsReady() const override { return m_nReady; }
  const SBoundingBox* GetWorldBounds() override {
    // Counted before the early return, so a request that gets no box still shows up in the count.
    ++m_nBoundsAsked;
    if (!m_bHasBox) return nullptr;
    float at[3] = {0, 0, 0};
    // The world position is read on each call, so the box follows the node; an entity without a
    // node sits at the origin.
    if (GetNode() != nullptr) GetNode()->GetPosition(at, 1);
    for (int i = 0; i < 3; ++i) {
      m_World.m_Min[i] = at[i] - m_Half[i];
      m_World.m_Max[i] = at[i] + m_Half[i];
      m_World.m_Center[i] = at[i];
    }
    // The box is a member that the next call overwrites, so the pointer gives the latest box and
    // not a snapshot.
    return &m_World;
  }

  void SetHalfSize(float x, float y, float z) {
    m_Half[0] = x;
    m_Half[1] = y;
    m_Half[2] = z;
  }

  int m_nType;
  int m_nReady = 1;
  bool m_bHasBox = true;
  float m_Half[3] = {1, 1, 1};
  int m_nUpdates = 0;
  int m_nBoundsAsked = 0;
  SBoundingBox m_World = {};
};

// Culls nodes against a camera at (0, 0, 1) looking down -Z, as a manager
// with level data would, and notes every node it was asked about.
class CTestSceneOwner : public Engine::ISceneOwner {
 public:
  CTestSceneOwner() { m_Camera.Update(); }
  int IsNodeVisible(CSceneNode* node) override {
    // Noted before the camera decides, so refused nodes are in the list too and the order is the
    // order of the calls.
    m_Asked.push_back(node->GetNameHash());
    return m_Camera.IsBoxVisible(node->GetBoundingBox());
  }

  Engine::CCamera3D m_Camera;
  std::vector<uint32_t> m_Asked;
};

// The centre is expected halfway between the corners, so lo 3 and hi 5 need 4. The failing axis is
// printed as 0, 1 or 2.
void ExpectBox(const SBoundingBox& box, const float (&lo)[3], const float (&hi)[3]) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(box.m_Min[i], lo[i]) << i;
    EXPECT_FLOAT_EQ(box.m_Max[i], hi[i]) << i;
    EXPECT_FLOAT_EQ(box.m_Center[i], (lo[i] + hi[i]) / 2) << i;
  }
}

void ExpectZeroBox(const SBoundingBox& box) {
  const float zero[3] = {0, 0, 0};
  ExpectBox(box, zero, zero);
}

// root -> a -> b, each made by the factory; entities hang on a and b.
struct VoSceneNodeFrameTest : ::testing::Test {
  // Declared first and so destroyed last: the root, the nodes and the entities all hold a pointer
  // to it.
  CTestSceneOwner owner;
  CSceneNode root{Engine::HashName("SceneRoot"), &owner};
  CSceneNode* a = Engine::CSceneNodeFactory::CreateNode(10, &owner);
  CSceneNode* b = Engine::CSceneNodeFactory::CreateNode(20, &owner);
  CTestEntity onA{1, 1, &owner};
  CTestEntity onB{2, 1, &owner};

  void SetUp() override {
    ASSERT_EQ(root.AttachChild(a), 1);
    ASSERT_EQ(a->AttachChild(b), 1);
    ASSERT_EQ(a->AttachEntity(&onA), 1);
    ASSERT_EQ(b->AttachEntity(&onB), 1);
    Place(a, 0, 0, -10);
    Place(b, 4, 0, 0);  // relative to a
  }
  // Runs before the members are destroyed, so a and b let go of onA and onB while those still
  // exist. Nodes from the factory have to go back through it; the root is a plain member.
  void TearDown() override {
    Engine::CSceneNodeFactory::DestroyNode(b);
    Engine::CSceneNodeFactory::DestroyNode(a);
  }

  static void Place(CSceneNode* node, float x, float y, float z) {
    const float at[3] = {x, y, z};
    // Space 0 is relative to the parent: b at (4, 0, 0) under a at (0, 0, -10) stands at (4, 0,
    // -10) in the world.
    node->SetPosition(at, 0);
  }
  // The scene manager's order of the frame.
  void Frame() {
    // Visibility comes first because the bounds pass skips hidden nodes, and culling comes last
    // because the owner tests the boxes that the bounds pass has just built.
    root.UpdateVisibility();
    root.UpdateBounds(0);
    root.Cull();
  }
};

TEST_F(VoSceneNodeFrameTest, BoxesGatherUpTheTree) {
  Frame();
  // The centre (4, 0, -10) with half size 1 gives x from 3 to 5. The box of a joins its own -1 to
  // 1 with that and so reaches from -1 to 5.
  ExpectBox(b->GetBoundingBox(), {3, -1, -11}, {5, 1, -9});
  ExpectBox(a->GetBoundingBox(), {-1, -1, -11}, {5, 1, -9});
  ExpectBox(root.GetBoundingBox(), {-1, -1, -11}, {5, 1, -9});
  EXPECT_EQ(root.IsDirty(), 0);
  EXPECT_EQ(b->IsDirty(), 0);
}

TEST_F(VoSceneNodeFrameTest, OnlyChangedBranchesRebuildTheirBoxes) {
  Frame();
  // Nothing moved since the first frame, so both counts must stay at 1.
  Frame();
  EXPECT_EQ(onA.m_nBoundsAsked, 1);
  EXPECT_EQ(onB.m_nBoundsAsked, 1);

  Place(a, 0, 0, -20);  // b moves with it
  Frame();
  EXPECT_EQ(onB.m_nBoundsAsked, 2);
  ExpectBox(root.GetBoundingBox(), {-1, -1, -21}, {5, 1, -19});

  Place(b, -4, 0, 0);
  Frame();
  // The second request came from the move of a. Moving b adds none, although the box of a changes:
  // it joins the kept box of onA with the new one of b, from x -5 to -3.
  EXPECT_EQ(onA.m_nBoundsAsked, 2);
  EXPECT_EQ(onB.m_nBoundsAsked, 3);
  ExpectBox(a->GetBoundingBox(), {-5, -1, -21}, {1, 1, -19});
}

TEST_F(VoSceneNodeFrameTest, EntityBoxesThatDoNotCount) {
  struct {
    int ready;
    bool hasBox;
    float half[3];
    int answer;  // of b, which has no children
  } const cases[] = {
      {0, true, {1, 1, 1}, 0},                    // not ready: no box at all
      {1, false, {1, 1, 1}, 1},                   // ready without bounds
      {1, true, {0.0004f, 0.0004f, 0.0004f}, 1},  // too small on every axis
  };
  for (const auto& c : cases) {
    onB.m_nReady = c.ready;
    onB.m_bHasBox = c.hasBox;
    onB.SetHalfSize(c.half[0], c.half[1], c.half[2]);
    Place(b, 4, 0, 0);
    root.UpdateVisibility();
    // b is asked directly, before the root pass, so its own answer can be seen.
    EXPECT_EQ(b->UpdateBounds(1), c.answer) << c.ready << c.hasBox;
    if (c.answer == 0) ExpectZeroBox(b->GetBoundingBox());
    root.UpdateBounds(1);
    // An empty box must be left out and not merged as a point at the origin, which would stretch z
    // from -9 up to 0.
    ExpectBox(a->GetBoundingBox(), {-1, -1, -11}, {1, 1, -9});  // b adds nothing
  }
}

TEST_F(VoSceneNodeFrameTest, AFlatBoxStillCounts) {
  // Only y has no extent. A box is dropped when it is too small on all three axes, so this one
  // stays with y from 0 to 0.
  onB.SetHalfSize(1, 0, 1);
  Frame();
  ExpectBox(b->GetBoundingBox(), {3, 0, -11}, {5, 0, -9});
}

TEST_F(VoSceneNodeFrameTest, NodeWithoutBoxesAnswersZero) {
  a->DetachAllEntities();
  b->DetachAllEntities();
  EXPECT_EQ(onA.GetNode(), nullptr);
  // The zero has to come up from b through a to the root, as no node has an entity left.
  EXPECT_EQ(root.UpdateBounds(0), 0);
  ExpectZeroBox(root.GetBoundingBox());
  ExpectZeroBox(b->GetBoundingBox());
}

TEST_F(VoSceneNodeFrameTest, EntityGettingReadyLaterGivesItsBox) {
  onB.m_nReady = 0;
  Frame();
  ExpectBox(a->GetBoundingBox(), {-1, -1, -11}, {1, 1, -9});
  // The flag is set without telling the node, so b must go on asking an entity that was not ready
  // the last time.
  onB.m_nReady = 1;  // its resource finished loading; nothing moved
  Frame();
  ExpectBox(a->GetBoundingBox(), {-1, -1, -11}, {5, 1, -9});
}

TEST_F(VoSceneNodeFrameTest, HiddenBranchIsSkippedAndCatchesUpWhenShown) {
  Frame();
  b->SetVisible(0, 0);
  // b misses this move while hidden. Once shown, its box must lie around z -20 and not around the
  // old -10.
  Place(a, 0, 0, -20);
  Frame();
  EXPECT_EQ(b->IsVisible(), 0);
  ExpectZeroBox(b->GetBoundingBox());
  ExpectBox(a->GetBoundingBox(), {-1, -1, -21}, {1, 1, -19});
  int asked = onB.m_nBoundsAsked;

  Frame();  // b unchanged but still hidden: not visited
  EXPECT_EQ(onB.m_nBoundsAsked, asked);

  b->SetVisible(1, 0);
  Frame();
  ExpectBox(b->GetBoundingBox(), {3, -1, -21}, {5, 1, -19});
}

TEST_F(VoSceneNodeFrameTest, CullingAsksTheManagerTopDown) {
  CTestEntity around(5, 1);  // keeps the root in view
  // Reaches from z -30 to 30 and so past the camera at z 1, which keeps the root visible even when
  // a is behind the camera.
  around.SetHalfSize(1, 1, 30);
  ASSERT_EQ(root.AttachEntity(&around), 1);
  Frame();
  EXPECT_EQ(owner.m_Asked, (std::vector<uint32_t>{root.GetNameHash(), 10, 20}));
  EXPECT_EQ(b->IsVisible(), 1);

  Place(a, 0, 0, 10);  // behind the camera
  owner.m_Asked.clear();
  Frame();
  // The refusal of a settles the whole branch: b is never asked, yet b and its entity become
  // invisible as well.
  EXPECT_EQ(owner.m_Asked, (std::vector<uint32_t>{root.GetNameHash(), 10}));
  EXPECT_EQ(a->IsVisible(), 0);
  EXPECT_EQ(b->IsVisible(), 0);
  EXPECT_EQ(onB.IsVisible(), 0);
  EXPECT_EQ(root.IsVisible(), 1);

  a->SetVisible(0, 0);  // hidden nodes are not asked
  owner.m_Asked.clear();
  Frame();
  EXPECT_EQ(owner.m_Asked, (std::vector<uint32_t>{root.GetNameHash()}));
}

TEST(VoSceneNodeCullTest, WithoutAManagerNothingIsCulled) {
  CSceneNode node(1);
  node.UpdateVisibility();
  node.Cull();
  EXPECT_EQ(node.IsVisible(), 1);
}

TEST_F(VoSceneNodeFrameTest, EntitiesUpdateOncePerFrameByType) {
  CTestEntity light(3, 0);
  ASSERT_EQ(b->AttachEntity(&light), 1);
  a->SetVisible(0, 0);  // hidden entities still update
  // Starts a new engine frame. Entities remember the frame of their last update, so the second of
  // two equal passes does nothing.
  Engine::GetEngine()->Update(-1, -1, 0.0f);
  root.UpdateEntities(1);
  root.UpdateEntities(1);
  EXPECT_EQ(onA.m_nUpdates, 1);
  EXPECT_EQ(onB.m_nUpdates, 1);
  // A pass updates only entities of the type it is given; light has type 0 and waits for its own
  // pass.
  EXPECT_EQ(light.m_nUpdates, 0);
  root.UpdateEntities(0);
  EXPECT_EQ(light.m_nUpdates, 1);
  EXPECT_EQ(light.GetLastUpdateFrame(), Engine::GetEngine()->GetFrameCount());

  Engine::GetEngine()->Update(-1, -1, 0.0f);
  root.UpdateEntities(1);
  EXPECT_EQ(onB.m_nUpdates, 2);
}

TEST_F(VoSceneNodeFrameTest, AttachEntityRefusals) {
  CTestEntity sameName(2, 1);
  // Clears the dirty marks, so a refused call that wrongly set one would show below.
  Frame();
  EXPECT_EQ(a->AttachEntity(&onB), 0);  // attached elsewhere
  EXPECT_EQ(b->AttachEntity(&sameName), 0);
  EXPECT_EQ(b->AttachEntity(nullptr), 0);
  EXPECT_EQ(b->DetachEntity(&sameName), 0);
  EXPECT_EQ(a->DetachEntity(&onB), 0);
  EXPECT_EQ(b->IsDirty(), 0);  // refusals change nothing

  EXPECT_EQ(b->DetachEntity(&onB), 1);
  EXPECT_EQ(onB.GetNode(), nullptr);
  EXPECT_EQ(b->IsDirty(), 1);
  // Names are unique within a node; with onB gone, name 2 is free again.
  EXPECT_EQ(b->AttachEntity(&sameName), 1);
  EXPECT_EQ(b->GetEntities().at(2), &sameName);
}

TEST_F(VoSceneNodeFrameTest, DestroyedEntityLeavesItsNode) {
  {
    // The inner scope destroys the entity while it is still attached, so its destructor has to
    // take it out of the node.
    CTestEntity shortLived(7, 2);
    ASSERT_EQ(b->AttachEntity(&shortLived), 1);
  }
  EXPECT_EQ(b->GetEntities().count(7), 0u);
  Frame();  // would reach the dead entity otherwise
  root.UpdateEntities(2);
}

TEST_F(VoSceneNodeFrameTest, DestroyedNodeLetsGoOfEverything) {
  CSceneNode* c = Engine::CSceneNodeFactory::CreateNode(30, &owner);
  ASSERT_EQ(b->AttachChild(c), 1);
  // Cuts the links in all directions: entity, child and parent. The child is released and not
  // destroyed, so the test has to destroy c itself.
  Engine::CSceneNodeFactory::DestroyNode(b);
  EXPECT_EQ(onB.GetNode(), nullptr);
  EXPECT_EQ(c->GetParent(), nullptr);
  EXPECT_TRUE(a->GetChildren().empty());
  // TearDown destroys b, so the pointer needs a live node again.
  b = Engine::CSceneNodeFactory::CreateNode(20, &owner);
  Engine::CSceneNodeFactory::DestroyNode(c);
  Engine::CSceneNodeFactory::DestroyNode(nullptr);
}

TEST(VoSceneNodeFactoryTest, MakesNodesOfTheManager) {
  CTestSceneOwner owner;
  // The factory's own destroy function is the deleter, and the owner above outlives the node.
  std::unique_ptr<CSceneNode, void (*)(CSceneNode*)> node(Engine::CSceneNodeFactory::CreateNode(42, &owner),
                                                          &Engine::CSceneNodeFactory::DestroyNode);
  EXPECT_EQ(node->GetNameHash(), 42u);
  EXPECT_EQ(node->GetSceneManager(), &owner);
  EXPECT_EQ(node->GetParent(), nullptr);
  // A new node starts dirty, so its first bounds pass does not skip it.
  EXPECT_EQ(node->IsDirty(), 1);
  EXPECT_EQ(node->GetClassInfo()->m_uNameHash, Engine::HashName("CSceneNode"));
  EXPECT_EQ(Engine::CSceneNodeFactory::s_ClassInfo.m_uNameHash, Engine::HashName("CSceneNodeFactory"));
  CTestEntity entity(1, 0, &owner);
  EXPECT_TRUE(Engine::IsKindOf(&entity, &CSceneEntity::s_ClassInfo));
  EXPECT_EQ(CSceneEntity::s_ClassInfo.m_uNameHash, Engine::HashName("CSceneEntity"));
  EXPECT_EQ(entity.GetSceneManager(), &owner);
}

}  // namespace
