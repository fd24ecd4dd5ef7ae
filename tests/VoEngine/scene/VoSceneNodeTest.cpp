/*
 * Checks how a scene node stores and converts its placement, and how parent and child links and
 * visibility behave. The last argument of the placement calls picks the space, 0 relative to the
 * parent and 1 for the world. World values depend on the parents, so several tests read them once,
 * change a parent or a link, and read again to catch stale results. The tree fixture supplies one
 * parent with one child attached.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "VoEngine/src/scene/VoSceneNode.h"

namespace {

using Engine::CSceneNode;

TEST(VoSceneNodeTest, SetDirectionTurnsZOntoTheDirection) {
  // Quaternions are in the order x, y, z, w. The turn from +Z to +X is 90 degrees, so y and w are
  // the sine and cosine of 45 degrees, 0.7071. The turn to (0, 2, 2) is 45 degrees, which gives
  // 0.3827 and 0.9239.
  struct {
    float direction[3];
    float q[4];
  } const cases[] = {
      {{0, 0, -1}, {0, 1, 0, 0}},  // half turn about +Y
      {{0, 0, 1}, {0, 0, 0, 1}},
      {{1, 0, 0}, {0, 0.70710677f, 0, 0.70710677f}},
      {{0, 0, -5}, {0, 1, 0, 0}},                         // length does not matter
      {{0, 2, 2}, {-0.38268343f, 0, 0, 0.92387953f}},  // an eighth turn about -X
  };
  for (const auto& c : cases) {
    CSceneNode node(1);
    ASSERT_EQ(node.SetDirection(c.direction, 0), 1);
    float q[4];
    node.GetOrientation(q, 0);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(q[i], c.q[i], 1e-6) << c.direction[2] << " " << i;
    float d[3];
    node.GetDirection(d, 1);
    // The direction reads back with length 1, so (0, 0, -5) is compared as (0, 0, -1).
    float length = std::sqrt(c.direction[0] * c.direction[0] + c.direction[1] * c.direction[1] +
                             c.direction[2] * c.direction[2]);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(d[i], c.direction[i] / length, 1e-5);
  }
}

TEST(VoSceneNodeTest, ZeroDirectionIsRefused) {
  CSceneNode node(1);
  const float zero[3] = {0, 0, 0};
  const float up[3] = {0, 1, 0};
  const float alongUp[3] = {0, 2, 0};
  EXPECT_EQ(node.SetDirection(zero, 0), 0);
  EXPECT_EQ(node.SetDirection(zero, up, 0), 0);
  // A direction along up leaves the sideways axis undefined, so it is refused like a zero vector.
  EXPECT_EQ(node.SetDirection(alongUp, up, 0), 0);
  float q[4];
  node.GetOrientation(q, 1);
  // After three refusals the node still has the identity orientation it started with.
  EXPECT_FLOAT_EQ(q[3], 1.0f);
}

TEST(VoSceneNodeTest, LookAtDirectionKeepsUp) {
  CSceneNode node(1);
  const float direction[3] = {1, 0, 0};
  const float up[3] = {0, 1, 0};
  ASSERT_EQ(node.SetDirection(direction, up, 0), 1);
  float m[16];
  node.GetMatrix(m, 1);
  // Elements 8 to 10 hold the Z axis and 4 to 6 the Y axis; the translation sits in 12 to 14.
  EXPECT_NEAR(m[8], 1.0f, 1e-5);  // +Z along the direction
  EXPECT_NEAR(m[5], 1.0f, 1e-5);  // +Y stays up
}

TEST(VoSceneNodeTest, QuaternionFromHalfTurnAboutZ) {
  // For a half turn w is 0, so a conversion that divides by w would fail here and must start from
  // the largest component, z.
  float m[16] = {-1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  float q[4];
  Engine::QuaternionFromMatrix(q, m);
  // A quaternion and its negative are the same rotation, so the sign is left open.
  EXPECT_NEAR(std::fabs(q[2]), 1.0f, 1e-6);
  EXPECT_NEAR(q[0], 0.0f, 1e-6);
  EXPECT_NEAR(q[3], 0.0f, 1e-6);
  // No rotation fits a zero matrix; the result only has to be free of NaN and infinity.
  const float zero[16] = {};
  Engine::QuaternionFromMatrix(q, zero);
  for (float c : q) EXPECT_TRUE(std::isfinite(c));
}

struct VoSceneNodeTreeTest : ::testing::Test {
  // The parent is declared first, so the child is destroyed first and unlinks itself from a parent
  // that still exists.
  CSceneNode parent{1};
  CSceneNode child{2};
  void SetUp() override { ASSERT_EQ(parent.AttachChild(&child), 1); }
};

TEST_F(VoSceneNodeTreeTest, AttachRefusesSecondParentAndTakenName) {
  CSceneNode other(3);
  CSceneNode sameName(2);
  EXPECT_EQ(other.AttachChild(&child), 0);
  EXPECT_EQ(parent.AttachChild(&sameName), 0);
  EXPECT_EQ(parent.AttachChild(nullptr), 0);
  // The name matches the attached child but the node is another one, so detaching must compare the
  // node itself and leave the child alone.
  EXPECT_EQ(parent.DetachChild(&sameName), 0);
  EXPECT_EQ(child.GetParent(), &parent);
  EXPECT_EQ(parent.DetachChild(&child), 1);
  EXPECT_EQ(child.GetParent(), nullptr);
  EXPECT_TRUE(parent.GetChildren().empty());
}

TEST_F(VoSceneNodeTreeTest, WorldPlacementUnderRotatedScaledParent) {
  const float scale[3] = {2, 2, 2};
  const float at[3] = {10, 0, 0};
  const float back[3] = {0, 0, -1};
  parent.SetScale(scale, 0);
  parent.SetPosition(at, 0);
  parent.SetDirection(back, 0);
  const float target[3] = {11, 0, 0};
  // Stores 11 - 10 = 1 and leaves the parent's turn and scale in force, so a world position set
  // here does not read back: 11 goes in and 8 comes out.
  ASSERT_EQ(child.SetPosition(target, 1), 1);
  float local[3];
  child.GetPosition(local, 0);
  EXPECT_FLOAT_EQ(local[0], 1.0f);  // only the parent's world position is taken off
  float world[3];
  child.GetPosition(world, 1);
  EXPECT_NEAR(world[0], 8.0f, 1e-5);  // 10 + (1 turned half about Y, doubled)
  float worldScale[3];
  child.GetScale(worldScale, 1);
  EXPECT_NEAR(worldScale[0], 2.0f, 1e-5);
  const float one[3] = {1, 1, 1};
  // Scale, unlike position, is fully converted: 1 divided by the parent's 2 is stored as 0.5 and
  // reads back as 1.
  child.SetScale(one, 1);
  child.GetScale(worldScale, 1);
  EXPECT_NEAR(worldScale[1], 1.0f, 1e-5);
  // Spaces other than 0 and 1 are refused, by 0 from the setter and null from the getter.
  EXPECT_EQ(child.SetPosition(target, 2), 0);
  EXPECT_EQ(child.GetPosition(world, 5), nullptr);
}

TEST_F(VoSceneNodeTreeTest, WorldOrientationUndoesParent) {
  const float back[3] = {0, 0, -1};
  parent.SetDirection(back, 0);
  const float identity[4] = {0, 0, 0, 1};
  child.SetOrientation(identity, 1);
  float q[4];
  child.GetOrientation(q, 1);
  EXPECT_NEAR(std::fabs(q[3]), 1.0f, 1e-5);
  child.GetOrientation(q, 0);
  // To face nowhere special in the world, the child must hold the inverse of its parent's half
  // turn, which is again a half turn about Y.
  EXPECT_NEAR(std::fabs(q[1]), 1.0f, 1e-5);
}

TEST_F(VoSceneNodeTreeTest, MovingTheParentMovesEveryChildAskedLater) {
  CSceneNode sibling(3);
  CSceneNode grandchild(4);
  ASSERT_EQ(parent.AttachChild(&sibling), 1);
  ASSERT_EQ(sibling.AttachChild(&grandchild), 1);
  float p[3];
  // These reads bring each node up to date, so the later ones can only be right if the move
  // reaches them.
  child.GetPosition(p, 1);
  sibling.GetPosition(p, 1);
  grandchild.GetPosition(p, 1);

  const float moved[3] = {5, 6, 7};
  parent.SetPosition(moved, 0);
  child.GetPosition(p, 1);  // rebuilds the parent on the way
  // The read above has already rebuilt the parent. The other nodes must still notice the move,
  // though the parent no longer looks changed.
  for (CSceneNode* node : {&sibling, &grandchild}) {
    node->GetPosition(p, 1);
    EXPECT_FLOAT_EQ(p[0], 5.0f) << node->GetNameHash();
    EXPECT_FLOAT_EQ(p[2], 7.0f) << node->GetNameHash();
  }
  // Answers 0 because the read in the loop left nothing to rebuild.
  EXPECT_EQ(grandchild.UpdateTransform(), 0);
}

TEST_F(VoSceneNodeTreeTest, MovedToAnotherParentTakesItsPlace) {
  const float here[3] = {1, 0, 0};
  const float there[3] = {0, 0, 9};
  CSceneNode other(3);
  parent.SetPosition(here, 0);
  other.SetPosition(there, 0);
  float p[3];
  child.GetPosition(p, 1);
  // Brings the new parent up to date first, so attaching alone must make the child rebuild.
  other.GetPosition(p, 1);
  ASSERT_EQ(parent.DetachChild(&child), 1);
  child.GetPosition(p, 1);
  // Without a parent the world position is the local one, so the old parent's 1 must be gone.
  EXPECT_FLOAT_EQ(p[0], 0.0f);
  ASSERT_EQ(other.AttachChild(&child), 1);
  child.GetPosition(p, 1);
  EXPECT_FLOAT_EQ(p[2], 9.0f);
}

TEST_F(VoSceneNodeTreeTest, AttachRefusesLoops) {
  CSceneNode grandchild(3);
  ASSERT_EQ(child.AttachChild(&grandchild), 1);
  // The parent has no parent of its own, so only a walk up the ancestors can find that this would
  // close a loop.
  EXPECT_EQ(grandchild.AttachChild(&parent), 0);  // the root of the tree
  EXPECT_EQ(parent.AttachChild(&parent), 0);
  EXPECT_EQ(parent.GetParent(), nullptr);
  EXPECT_TRUE(grandchild.GetChildren().empty());
}

TEST_F(VoSceneNodeTreeTest, LocalMatrixFollowsTheLastSet) {
  const float at[3] = {3, 4, 5};
  child.SetPosition(at, 0);
  float m[16];
  ASSERT_EQ(child.GetMatrix(m, 0), m);
  EXPECT_FLOAT_EQ(m[12], 3.0f);
  EXPECT_FLOAT_EQ(m[14], 5.0f);
}

TEST_F(VoSceneNodeTreeTest, WorldScaleUnderAFlatParentStaysFinite) {
  const float flat[3] = {2, 0, 2};
  const float wanted[3] = {4, 4, 4};
  parent.SetScale(flat, 0);
  ASSERT_EQ(child.SetScale(wanted, 1), 1);
  float s[3];
  child.GetScale(s, 0);
  // The wanted 4 divided by the parent's 2. On y the divisor would be 0, so the local scale
  // becomes 1 there.
  EXPECT_FLOAT_EQ(s[0], 2.0f);
  EXPECT_FLOAT_EQ(s[1], 1.0f);  // nothing to undo on a flattened axis
  float m[16];
  child.GetMatrix(m, 1);
  for (float v : m) EXPECT_TRUE(std::isfinite(v));
}

TEST_F(VoSceneNodeTreeTest, InvisibleParentHidesChildren) {
  parent.UpdateVisibility();
  EXPECT_EQ(child.IsVisible(), 1);
  parent.SetVisible(0, 0);
  // SetVisible changes the node's own setting; this pass carries the result down to the children.
  parent.UpdateVisibility();
  EXPECT_EQ(child.IsVisible(), 0);
  parent.SetVisible(1, 1);
  child.SetVisible(0, 0);
  parent.UpdateVisibility();
  EXPECT_EQ(parent.IsVisible(), 1);
  // A child needs both its own setting and a visible parent, so showing the parent does not bring
  // it back.
  EXPECT_EQ(child.IsVisible(), 0);
}

}  // namespace

namespace {

TEST(VoSceneNodeLifetimeTest, AChildDestroyedFirstLeavesItsParent) {
  Engine::CSceneNode parent(1);
  {
    Engine::CSceneNode child(2);
    ASSERT_EQ(parent.AttachChild(&child), 1);
  }
  // The child's destructor must unlink it, or the parent would keep a pointer to a dead node.
  EXPECT_TRUE(parent.GetChildren().empty());
}

}  // namespace
