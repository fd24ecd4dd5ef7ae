// The game reaches the HUD's own button classes through the elements'
// typed answers: each answers for its own class only.
#include <gtest/gtest.h>

#include "UI/src/input/CAimUI.h"
#include "UI/src/input/CItemUI.h"
#include "UI/src/input/CKnifeUI.h"
#include "UI/src/input/CMilitarySupportUI.h"
#include "UI/src/input/CPickWeaponUI.h"
#include "UI/src/input/CSoldierStanceUI.h"
#include "UI/src/input/CSprintUI.h"
#include "UI/src/input/CWeaponInfoUI.h"

namespace {

TEST(TypedLookupTest, EachButtonElementAnswersForItsOwnClassOnly) {
  CAimUI aim;
  CItemUI item;
  CKnifeUI knife;
  CSprintUI sprint;
  CWeaponInfoUI weapon;
  CSoldierStanceUI stance;
  CMilitarySupportUI support;
  CPickWeaponUI pick;
  IHudElement* all[] = {&aim, &item, &knife, &sprint, &weapon, &stance, &support, &pick};
  for (IHudElement* element : all) {
    EXPECT_EQ(element->AsAimUI() != nullptr, element == &aim);
    EXPECT_EQ(element->AsItemUI() != nullptr, element == &item);
    EXPECT_EQ(element->AsKnifeUI() != nullptr, element == &knife);
    EXPECT_EQ(element->AsSprintUI() != nullptr, element == &sprint);
    EXPECT_EQ(element->AsWeaponInfoUI() != nullptr, element == &weapon);
    EXPECT_EQ(element->AsSoldierStanceUI() != nullptr, element == &stance);
    EXPECT_EQ(element->AsMilitarySupportUI() != nullptr, element == &support);
    EXPECT_EQ(element->AsPickWeaponUI() != nullptr, element == &pick);
    EXPECT_EQ(element->AsFireUI(), nullptr);
  }
  // A granted support shows the button's pointer hint.
  static_cast<IHudElement&>(support).OnSupportGranted();
  EXPECT_GT(support.GetHintTimer(), 0.0f);
}

}  // namespace
