// The depot battle's HUD through the battle driver at the window sizes the
// game runs in, read back from what it places on the screen: the layout's
// elements, the battle scene's widgets that follow them or stand in the
// corners (the portrait, the coin plate, the weapon panel with its ammo
// text and pips) and the hint frames. No two of them overlap, all lie
// inside the window, each hint frame outlines its element from inside, and
// the look area's ring is drawn under the thumb.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameSystem/src/config/CUICfgSystem.h"
#include "GameSystem/src/system/hooks/IHudInput.h"
#include "GameSystem/src/system/hooks/IHudElement.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "UI/src/hud/CBaseUI.h"
#include "UI/src/hud/CUIManagerSystem.h"
#include "UI/src/scene/FightWidgetSlots.h"
#include "UI/src/scene/GameUI_fightScene.h"
#include "VoEngine/src/core/VoHashName.h"
#include "ai/rules/CCompetitionRulesBase.h"
#include "ai/rules/CompetitionTypes.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "ios/headless/CHeadlessBattle.h"
#include "ios_gl/DepotBattleStart.h"
#include "support/TempFolder.h"

namespace {

using cocos2d::CCNode;
using cocos2d::CCPoint;

struct SSize {
  int width;
  int height;
};

// Window points, origin top left.
struct SBox {
  std::string name;
  float left = 0, top = 0, right = 0, bottom = 0;
  // A default box is empty, and so is one with no width or no height; Grow relies on this to tell
  // whether anything has been gathered yet.
  bool Empty() const { return right <= left || bottom <= top; }
};

std::ostream& operator<<(std::ostream& out, const SBox& b) {
  return out << b.name << " (" << b.left << ", " << b.top << ")-(" << b.right << ", " << b.bottom << ")";
}

// The comparisons are strict, so boxes that only share an edge stand apart: one ending at x = 100
// does not overlap one starting there.
bool Overlap(const SBox& a, const SBox& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Widens the box to take in the part. An empty part is skipped, so a node without size cannot
// stretch the union towards its position.
void Grow(SBox* box, const SBox& part) {
  if (part.Empty()) return;
  if (box->Empty()) {
    // The first real part replaces the box outright, because a minimum against the initial zeros
    // would pin the left and top edges to the window's corner. The name is carried over since
    // boxes from NodeBox have none.
    const std::string name = box->name;
    *box = part;
    box->name = name;
    return;
  }
  box->left = std::min(box->left, part.left);
  box->top = std::min(box->top, part.top);
  box->right = std::max(box->right, part.right);
  box->bottom = std::max(box->bottom, part.bottom);
}

// The node's own rectangle on the window.
SBox NodeBox(CCNode* node, float windowHeight) {
  SBox box;
  const cocos2d::CCSize size = node->getContentSize();
  // Two opposite corners describe the rectangle as long as the node is not turned by an odd angle;
  // taking the minimum and maximum also covers a mirrored node.
  const CCPoint a = node->convertToWorldSpace(CCPoint(0, 0));
  const CCPoint b = node->convertToWorldSpace(CCPoint(size.width, size.height));
  box.left = std::min(a.x, b.x);
  box.right = std::max(a.x, b.x);
  // World y runs up from the bottom while boxes run down from the top, so the higher edge becomes
  // the top. In a 640-point window, corners at y = 600 and 640 give top 0 and bottom 40.
  box.top = windowHeight - std::max(a.y, b.y);
  box.bottom = windowHeight - std::min(a.y, b.y);
  return box;
}

// What the node draws: the union of its shown leaves.
void DrawnBox(CCNode* node, float windowHeight, SBox* box) {
  // A hidden node hides its whole subtree, so nothing below it is visited. If nothing is shown the
  // box stays empty, which the callers check for.
  if (node == nullptr || !node->isVisible()) return;
  cocos2d::CCArray* children = node->getChildren();
  // Only leaves count. A node with children adds what they cover and not its own content size,
  // which may be larger than the visible picture.
  if (children == nullptr || children->count() == 0) {
    Grow(box, NodeBox(node, windowHeight));
    return;
  }
  for (unsigned i = 0; i < children->count(); ++i) {
    DrawnBox(static_cast<CCNode*>(children->objectAtIndex(i)), windowHeight, box);
  }
}

class HudOverlapTest : public ::testing::TestWithParam<SSize> {};

TEST_P(HudOverlapTest, TheHudsPartsStandApartInsideTheWindow) {
  const SSize size = GetParam();
  TempFolder save{"save"};
  CHeadlessBattle battle(DepotOptions(save, size.width, size.height));
  const std::string failed = StartUntilPlaying(&battle);
  ASSERT_TRUE(failed.empty()) << failed;
  // The condition never holds, so the run lasts for its full limit of 120 and the HUD is measured
  // after that, not at the first playing moment.
  battle.RunUntil([] { return false; }, 120);

  cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
  ASSERT_NE(running, nullptr);
  ASSERT_GT(running->getChildrenCount(), 0u);
  // The battle scene is expected as the running scene's first child; the dynamic cast yields null
  // if another kind of node stands there, and the test stops.
  auto* scene = dynamic_cast<GameUI_fightScene*>(static_cast<CCNode*>(running->getChildren()->objectAtIndex(0)));
  ASSERT_NE(scene, nullptr);
  const float h = static_cast<float>(size.height);
  IHudInput* hud = g_GameNeighbours.hud;
  ASSERT_NE(hud, nullptr);

  auto element = [&](const char* name) {
    SBox box;
    box.name = name;
    IHudElement* e = hud->FindHudElement(name);
    float x = 0, y = 0, w = 0, hh = 0;
    if (e == nullptr || !e->GetScreenSize(&w, &hh)) {
      // A fatal assertion cannot be used in a lambda that returns a value, so a missing element is
      // recorded as a failure and an empty box is returned. The remaining parts are still checked.
      ADD_FAILURE() << "no " << name;
      return box;
    }
    e->GetScreenPosition(&x, &y);
    box.left = x;
    box.top = y;
    box.right = x + w;
    box.bottom = y + hh;
    return box;
  };
  auto widget = [&](EFightWidget slot, const char* name) {
    SBox box;
    box.name = name;
    // Widgets are measured by their shown leaves, unlike the layout's elements, which report their
    // own position and size.
    DrawnBox(scene->GetWidget(slot), h, &box);
    EXPECT_FALSE(box.Empty()) << name << " draws nothing";
    return box;
  };

  std::vector<SBox> parts;
  for (const char* name : {"RadMapUI", "GamePauseUI", "ItemUI", "RageUI", "MilitarySupportUI", "KnifeUI", "AimUI",
                           "FireUI", "SprintUI", "SoldierStanceUI", "LevelConditionUI"}) {
    parts.push_back(element(name));
  }
  SBox portrait;
  portrait.name = "portrait";
  // The portrait is made of several nodes, so one box gathers them all and they are not tested
  // against each other.
  for (CCNode* node : scene->GetPortraitNodes()) DrawnBox(node, h, &portrait);
  EXPECT_FALSE(portrait.Empty());
  parts.push_back(portrait);
  parts.push_back(widget(EFightWidget::VXCoinInfo, "coin plate"));
  parts.push_back(widget(EFightWidget::WeaponInfo, "weapon panel"));
  for (const SBox& part : parts) {
    EXPECT_GE(part.left, 0.0f) << part;
    EXPECT_GE(part.top, 0.0f) << part;
    EXPECT_LE(part.right, size.width) << part;
    EXPECT_LE(part.bottom, size.height) << part;
  }
  for (size_t i = 0; i < parts.size(); ++i) {
    // Starting at i + 1 compares each pair once and no part with itself: 14 parts make 91 pairs.
    for (size_t j = i + 1; j < parts.size(); ++j) {
      EXPECT_FALSE(Overlap(parts[i], parts[j])) << parts[i] << " overlaps " << parts[j];
    }
  }

  // The hint frames of the radar and of bullet time, shown where the
  // elements anchor them, outline their elements from inside.
  const struct {
    int kind;
    const char* element;
  } frames[] = {{1, "RadMapUI"}, {2, "RageUI"}};
  for (const auto& f : frames) {
    // The frame is shown before it is measured and hidden again at the end of the pass, so one
    // hint is raised at a time.
    scene->UpdateBattleHint(true, false, f.kind);
    ASSERT_NE(scene->GetHintFrame(f.kind), nullptr);
    SBox frame = NodeBox(scene->GetHintFrame(f.kind), h);
    frame.name = std::string("hint frame of ") + f.element;
    const SBox around = element(f.element);
    EXPECT_GE(frame.left, around.left) << frame << " / " << around;
    EXPECT_GE(frame.top, around.top) << frame << " / " << around;
    EXPECT_LE(frame.right, around.right) << frame << " / " << around;
    EXPECT_LE(frame.bottom, around.bottom) << frame << " / " << around;
    // The first four checks keep the frame inside its element; the next four stop it from being
    // much smaller. Each gap may be at most a tenth of the shorter side, so an element of 120 x 80
    // allows 8 points.
    const float margin = 0.1f * std::min(around.right - around.left, around.bottom - around.top);
    EXPECT_LE(frame.left - around.left, margin) << frame << " / " << around;
    EXPECT_LE(frame.top - around.top, margin) << frame << " / " << around;
    EXPECT_LE(around.right - frame.right, margin) << frame << " / " << around;
    EXPECT_LE(around.bottom - frame.bottom, margin) << frame << " / " << around;
    scene->UpdateBattleHint(false, false, f.kind);
  }

  // The look area's ring stands under the thumb, wherever it lands.
  CUIManagerSystem* registry = CUIManagerSystem::GetSingleton();
  const CUICfgSystem* config = CUICfgSystem::GetSingleton();
  ASSERT_NE(registry, nullptr);
  ASSERT_NE(config, nullptr);
  CBaseUI* look = registry->FindUI("RotateControlUI");
  ASSERT_NE(look, nullptr);
  // This lies in the right half of the window, for example at (768, 448) in 960 x 640.
  const float thumb[2] = {size.width * 0.8f, size.height * 0.7f};
  battle.TouchDown(kLookFinger, thumb[0], thumb[1]);
  battle.Step();
  battle.Step();
  int32_t x = 0, y = 0;
  look->GetControlPosition(Engine::HashName("RotateControlUI_BigCircle_pic"), &x, &y);
  float lx = 0, ly = 0;
  look->GetScreenPosition(&lx, &ly);
  const float radius = static_cast<float>(static_cast<int>(config->m_Operation.f_RotateUI_BigRadius));
  // The control's position is the ring's top left corner within the element, so adding the
  // element's origin and the radius gives the ring's centre. With a radius of 60 and the thumb at
  // x = 768, the corner belongs near 708. The slack covers the fractions lost because position and
  // radius are whole numbers.
  EXPECT_NEAR(lx + x + radius, thumb[0], 1.5f);
  EXPECT_NEAR(ly + y + radius, thumb[1], 1.5f);
  battle.TouchUp(kLookFinger, thumb[0], thumb[1]);
  battle.Step();
}

// The two sizes differ in shape as well as scale, 3:2 and 4:3, so parts anchored to opposite edges
// come closer together in the second.
INSTANTIATE_TEST_SUITE_P(Windows, HudOverlapTest, ::testing::Values(SSize{960, 640}, SSize{640, 480}));

}  // namespace
