/*
 * Checks the free functions through which the game reaches its HUD: look-ups by name, actions on
 * the elements found, layout editing, number and size helpers, and the kill hint. The fixture
 * registers double elements under the HUD's names, and most actions are judged by the call list
 * those doubles share. The kill hint tests also load the demo content, since their sentences come
 * from its label table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Actor/support/LivingTestObjects.h"
#include "GameSystem/src/system/functions/HudElements.h"
#include "GameSystem/src/system/functions/HudFunctions.h"
#include "cocos2d/extensions/CCNotificationCenter.h"

namespace {

// Double elements: each notes what it is told in the shared call list.
template <class Element>
class CNotingElement : public Element {
 public:
  // The name is kept as a pointer and not copied, so it has to outlive the element; the fixture
  // passes literals.
  CNotingElement(const char* name, CallList* calls) : m_szName(name), m_pCalls(calls) {}
  void SetButtonsVisible(bool visible) override {
    m_pCalls->push_back(std::string(m_szName) + " buttons " + (visible ? "shown" : "hidden"));
  }
  void GetScreenPosition(float* x, float* y) override {
    *x = 10.0f;
    *y = 20.0f;
  }

 protected:
  const char* m_szName;
  CallList* m_pCalls;
};

class CTestRadar : public CNotingElement<IHudElement>, public IRadarMap {
 public:
  using CNotingElement::CNotingElement;
  // Gives the radar side of the element, the pointer that GetRadarMap is compared with.
  IRadarMap* AsRadarMap() override { return this; }
  bool MarkEntryRemoved(uint32_t id) override {
    // The id is written in decimal, so 0x1000010 appears in the list as 16777232.
    m_pCalls->push_back("radar mark " + std::to_string(id));
    return true;
  }
  void OnBeAttacked(uint32_t) override {}
};


// Collects the named notifications posted.
class CNotificationLog : public cocos2d::CCObject {
 public:
  // One handler serves all the names, so the count is a total and does not tell which notification
  // came.
  void Heard(cocos2d::CCObject*) { ++m_nHeard; }
  int m_nHeard = 0;
};

class HudFunctionsTest : public LivingTest {
 protected:
  void SetUp() override {
    LivingTest::SetUp();
    InstallAll();
    m_hud.m_bRegistry = true;
    // The names are the keys the look-ups use. The fire element is entered a second time under
    // ComboHintUI to give that look-up an element it must refuse.
    m_hud.m_Elements = {{"FireUI", &m_fire},
                        {"RadMapUI", &m_radar},
                        {"WeaponInfoUI", &m_weapon},
                        {"MilitarySupportUI", &m_support},
                        {"ComboHintUI", &m_fire}};
  }

  // The fire button is the HUD's own class: a plain element stands in here.
  CNotingElement<IHudElement> m_fire{"fire", &m_calls};
  CTestRadar m_radar{"radar", &m_calls};
  // The weapon and support elements are the HUD's own classes too: plain
  // elements stand in, reached by name.
  CNotingElement<IHudElement> m_weapon{"weapon", &m_calls};
  CNotingElement<IHudElement> m_support{"support", &m_calls};
};

// A look-up gives null for an element of another class, for a name not entered, without a registry
// and without a HUD. The actions rely on that and do nothing, which the empty call list shows.
TEST_F(HudFunctionsTest, LookupsGiveOnlyElementsOfTheirClass) {
  EXPECT_EQ(GetRadarMap(), &m_radar);
  EXPECT_EQ(GetWeaponInfoUI(), nullptr);
  EXPECT_EQ(GetFireUI(), nullptr);
  // "ComboHintUI" holds an element of another class.
  EXPECT_EQ(GetComboHintUI(), nullptr);
  EXPECT_EQ(GetAimUI(), nullptr);
  m_hud.m_bRegistry = false;
  EXPECT_EQ(GetRadarMap(), nullptr);
  g_GameNeighbours.hud = nullptr;
  EXPECT_EQ(GetRadarMap(), nullptr);
  HideFireButtons();
  MarkRadarEntry(3);
  EXPECT_TRUE(m_calls.empty());
}

TEST_F(HudFunctionsTest, HudActionsReachTheirElements) {
  HideFireButtons();
  MarkRadarEntry(0x1000010);
  EXPECT_EQ(m_calls, (CallList{"fire buttons hidden", "radar mark 16777232"}));
}

TEST_F(HudFunctionsTest, AScopedSniperClosesTheItemListsAndHidesTheWeaponButtons) {
  m_battle.m_bPlayerManager = true;
  CTestLiving* local = Make(GAMEOBJ_TYPE_PLAYER);
  m_battle.m_pLocalPlayer = local;
  m_battle.m_WeaponTypes = {{local, 53}};
  auto* center = cocos2d::extension::CCNotificationCenter::sharedNotificationCenter();
  CNotificationLog log;
  const char* names[] = {"GAME_EVENT_UI_FIGHT_ITEM_CLOSE", "GAME_EVENT_UI_FIGHT_ITEM_LIST_CLOSE",
                         "GAME_EVENT_UI_FIGHT_ITEM_OPEN"};
  for (const char* name : names) {
    center->addObserver(&log, callfuncO_selector(CNotificationLog::Heard), name, nullptr);
  }
  OnScopeChanged(local, true);
  OnScopeChanged(local, false);
  // With weapon type 50 the same scope change must post nothing and leave the buttons alone: the
  // total stays at three notifications and four button calls.
  m_battle.m_WeaponTypes = {{local, 50}};
  OnScopeChanged(local, true);
  // The centre is shared and outlives this test, while the log is a local object, so it is removed
  // before it goes out of scope.
  for (const char* name : names) center->removeObserver(&log, name);
  EXPECT_EQ(log.m_nHeard, 3);
  EXPECT_EQ(m_calls, (CallList{"weapon buttons hidden", "support buttons hidden", "weapon buttons shown",
                               "support buttons shown"}));
}

// Editing marks the HUD as customising in both modes, but only the campaign is paused; a versus
// match has to run on.
TEST_F(HudFunctionsTest, LayoutEditingPausesOutsideRealTimeModes) {
  StartRunning();
  m_system->SetGameMode(CGameSystem::kModeMultiPlayerVS);
  EnterHUDLayoutEditing();
  EXPECT_EQ(m_hud.m_bCustomising, 1);
  EXPECT_TRUE(m_system->IsNotPaused());
  m_system->SetGameMode(CGameSystem::kModeCampaign);
  Quietly([] { EnterHUDLayoutEditing(); });
  EXPECT_FALSE(m_system->IsNotPaused());
}

TEST_F(HudFunctionsTest, DigitsScalesAndSilhouettes) {
  int d[5];
  // 3725 s are 62 minutes and 5 seconds, split into hundreds, tens and units of minutes, then tens
  // and units of seconds. The first place is not held to one digit: 600059 s are 10000 minutes and
  // 59 seconds, and it takes 100.
  SplitTimeDigits(3725, d);
  EXPECT_EQ(std::vector<int>(d, d + 5), (std::vector<int>{0, 6, 2, 0, 5}));
  SplitTimeDigits(600059, d);
  EXPECT_EQ(std::vector<int>(d, d + 5), (std::vector<int>{100, 0, 0, 5, 9}));
  // A -1 marks a leading place that has no digit. The zero inside 305 is a real digit, and 0
  // itself still fills the units.
  const struct { int n, h, t, u; } numbers[] = {{7, -1, -1, 7}, {42, -1, 4, 2}, {305, 3, 0, 5}, {0, -1, -1, 0}};
  for (const auto& row : numbers) {
    int h, t, u;
    SplitNumberDigits(row.n, &h, &t, &u);
    EXPECT_EQ(h, row.h) << row.n;
    EXPECT_EQ(t, row.t) << row.n;
    EXPECT_EQ(u, row.u) << row.n;
  }
  // The results fit the smaller of width / 800 and height / 480, with 1 as the lower limit: 960 /
  // 800 is 1.2 although 640 / 480 is larger, and 479.5 / 480 falls just short of 1.
  EXPECT_FLOAT_EQ(GetUIScaleFactor(960, 640), 1.2f);
  EXPECT_FLOAT_EQ(GetUIScaleFactor(1024, 768), 1.28f);
  EXPECT_FLOAT_EQ(GetUIScaleFactor(480, 480), 1.0f);
  EXPECT_FLOAT_EQ(GetUIScaleFactor(2000, 479.5f), 1.0f);
  float a, b, c, e;
  GetBattleHUDMetrics(&a, &b, &c, &e);
  EXPECT_FLOAT_EQ(a, 68.0f * 1.2f);
  EXPECT_FLOAT_EQ(e, 38.0f * 1.2f);
  // An id without a silhouette gives -1. The flag takes part in the choice, so the same id need
  // not give the same picture for both of its values.
  EXPECT_EQ(GetKillSilhouetteID(45000, false), -1);
  EXPECT_EQ(GetKillSilhouetteID(501, false), 130006);
  EXPECT_EQ(GetKillSilhouetteID(2, true), 130002);
  EXPECT_EQ(GetKillSilhouetteID(4, true), -1);
  EXPECT_EQ(GetKillSilhouetteID(5000, false), -1);
}

// The label texts of the demo content.
class KillHintTest : public HudFunctionsTest {
 protected:
  // The base set-up comes first because it prepares the game system that the content is loaded
  // into.
  void SetUp() override {
    HudFunctionsTest::SetUp();
    int loaded = 0;
    Quietly([&] { loaded = m_system->LoadResourceFromPath(ZORVO_CONTENT_DIR); });
    ASSERT_EQ(loaded, 1);
  }
};

TEST_F(KillHintTest, TheKillHintFormatsNamesAndShowsHostileOnesAsWritten) {
  ShowKillHint("Ada", "Bob");
  EXPECT_EQ(CallsStartingWith("hud ShowKillHint"), CallList{});  // no battle scene
  m_hud.m_bBattleScene = true;
  ShowKillHint("Ada", "Bob");
  // An empty killer's name selects another sentence, the one that names only the victim.
  ShowKillHint("", "Bob");
  // The percent signs in the names have to come out as typed: names are values for the format and
  // must not be read as one.
  ShowKillHint("%n%s%s", "%x");
  EXPECT_EQ(CallsStartingWith("hud ShowKillHint"),
            (CallList{"hud ShowKillHint Ada killed Bob", "hud ShowKillHint Bob was killed",
                      "hud ShowKillHint %n%s%s killed %x"}));
  const std::string longName(3000, 'n');
  ShowKillHint(longName.c_str(), "Bob");
  // The finished sentence is cut, not the name alone: 1023 characters follow the prefix, and
  // nothing of the killed part is left.
  EXPECT_EQ(m_calls.back().size(), std::string("hud ShowKillHint ").size() + 1023);
}

}  // namespace
