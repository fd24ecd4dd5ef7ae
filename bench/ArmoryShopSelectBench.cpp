// Cost of one key-repeat selection step in the armory shop at 960 x 640:
// the shell launched over the built content, a logged-in record seeded in
// this process (no server) with a rifle in the current bag's master slot,
// the gun and armour price lists in the cache, the shop entered on its
// primary gun tab. One step is the pad's down (or up, at the list's end)
// key: the selected gun's information panel, the two gun summaries of the
// comparison (the selection and the bag's gun, at 30 shots for spread and
// recoil) with their rows and bars, and the action area's offers.
// Against, in alternating blocks of the same run, the two bare summaries of
// the same pair ("x_bare", target at most 3). "label_renders" counts the
// text textures a step renders: the figures that change are drawn again
// by the font renderer and uploaded. Times are wall time.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/SMSvrInfo.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/weapons/EquipAttributes.h"
#include "GameSystem/src/weapons/SGunAttribute.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "bench/AlternatingBlocks.h"
#include "bench/MenuShellParts.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "ios/EAGLView.h"
#include "net/http/CMSvrInfoMng.h"
#include "screens/armory/CGameUI_Scene_Armory_Shop.h"
#include "screens/framework/base/GameUI_normalScene.h"
#include "screens/framework/base/IMenuNeighbours.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "screens/lobby/menu/CLobbyMenuNeighbours.h"

namespace {

using Shop = CGameUI_Scene_Armory_Shop;

constexpr int kWarmUpFrames = 90;
constexpr int kBlock = 16;
constexpr int kShots = 30;
constexpr int64_t kPlayerUid = 7003;
constexpr int32_t kWornGun = 601;
constexpr int32_t kWornRow = 100002;
// Gun and armour rows of the built content, in the order the server lists them.
constexpr int32_t kGunRows[] = {100001, 100002, 100200, 100201, 100202, 100203, 100204, 100205};
constexpr int32_t kArmorRows[] = {100906, 100907, 100206, 100207, 100208};

std::vector<SMSvrInfo> PriceList(int32_t merchClass, const int32_t* rows, size_t count) {
  std::vector<SMSvrInfo> entries;
  for (size_t i = 0; i < count; ++i) {
    SMSvrInfo entry;
    entry.m_nMerchandiseId = entry.m_nServerId = rows[i];
    entry.m_nClass = merchClass;
    entry.m_nGoldPrice = 500 + static_cast<int32_t>(i) * 50;
    entry.m_nDiscount = i % 3 == 0 ? 80 : 100;
    entries.push_back(entry);
  }
  return entries;
}

class CArmorySelection : private SMenuShellParts {
 public:
  static CArmorySelection* Get() {
    CArmorySelection* shop = MadeOncePerProcess<CArmorySelection>([] { return new CArmorySelection(); });
    return shop->m_bReady ? shop : nullptr;
  }
  ~CArmorySelection() {
    g_FormulaConstants.GunScore_nShotsFired = m_nKeptShots;
    cocos2d::CCDirector::sharedDirector()->replaceScene(cocos2d::CCScene::create());
    Frame();
    CMSvrInfoMng::GetSharedInstance()->Clear();
    SetMenuNeighbours(nullptr);
    GameUI_normalScene::SetNetworkStatusSource(nullptr);
    GameUI_freshGuide::GetSharedInstance()->ResetStep();
  }

  // The pad's key one row on, turning back at either end of the list.
  void Step() {
    const int count = static_cast<int>(m_pShop->GetItems().size());
    const int next = m_pShop->GetSelection(0) + m_nDirection;
    if (next < 0 || next >= count) m_nDirection = -m_nDirection;
    CUIKeyEvent key(m_nDirection > 0 ? 9006 : 9002);
    m_pShop->OnKeyDown(&key);
  }
  // The comparison's two summaries alone, for the selection the step just made.
  void BareSummaries() {
    const int32_t selected = m_pShop->GetSelectedMerchandise();
    BuildGunAttribute(&m_Selected, selected, 1, -1, -1, -1, -1, -1, -1, -1, -1);
    BuildGunAttribute(&m_Worn, kWornRow, 1, -1, -1, -1, -1, -1, -1, -1, -1);
    benchmark::DoNotOptimize(m_Selected);
    benchmark::DoNotOptimize(m_Worn);
  }

 private:
  CArmorySelection() {
    if (!m_bLaunched || g_GameNeighbours.gunMeasures == nullptr) return;
    m_nKeptShots = g_FormulaConstants.GunScore_nShotsFired;
    g_FormulaConstants.GunScore_nShotsFired = kShots;
    CLobbyMenuNeighbours::Install();
    g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_WeaponBuy] = 1;
    SWebSavePlayerData* mine = LogInPlayer(kPlayerUid);
    if (mine == nullptr) return;
    SWebSaveGunInfo rifle;
    rifle.m_nUserItemId = kWornGun;
    rifle.InitFromMerchandise(kWornRow);
    mine->m_Guns.push_back(rifle);
    mine->SetBag(0, 1, -1, 1, kWornGun, 0, 0, 0, 0);
    mine->m_nCurrentBagKey = 1;
    CMSvrInfoMng* prices = CMSvrInfoMng::GetSharedInstance();
    prices->SetClass(Shop::kGunClass, PriceList(Shop::kGunClass, kGunRows, std::size(kGunRows)), 1);
    prices->SetClass(Shop::kArmorClass, PriceList(Shop::kArmorClass, kArmorRows, std::size(kArmorRows)), 1);
    cocos2d::CCScene* scene = Shop::scene(-1, 0);
    if (scene == nullptr) return;
    cocos2d::CCDirector::sharedDirector()->replaceScene(scene);
    Silently([&] {
      for (int i = 0; i < kWarmUpFrames; ++i) Frame();
    });
    m_pShop = dynamic_cast<Shop*>(scene->getChildByTag(Shop::kNodeTag));
    m_bReady = m_pShop != nullptr && m_pShop->GetShopTab() == 0 && m_pShop->GetItems().size() >= 2 &&
               m_pShop->GetEquippedGun() != nullptr && EAGLView::sharedEGLView() != nullptr;
  }

  Shop* m_pShop = nullptr;
  SGunAttribute m_Selected;
  SGunAttribute m_Worn;
  int m_nDirection = 1;
  int32_t m_nKeptShots = 0;
  bool m_bReady = false;
};

void BM_ArmorySelectionStepVsBareSummaries(benchmark::State& state) {
  CArmorySelection* shop = CArmorySelection::Get();
  if (shop == nullptr) {
    state.SkipWithError("the shell, the gun measures or the armory shop with a bag gun could not be made");
    return;
  }
  CAlternatingBlocks blocks(kBlock);
  int64_t renders = 0;
  int64_t steps = 0;
  Silently([&] {
    for (int i = 0; i < kBlock; ++i) {
      shop->Step();
      shop->BareSummaries();
    }
    blocks.Start();
    for (auto _ : state) {
      const unsigned long before = cocos2d::CCLabelTTF::getRenderCount();
      shop->Step();
      renders += static_cast<int64_t>(cocos2d::CCLabelTTF::getRenderCount() - before);
      ++steps;
      blocks.AfterFrame(state, [&] { shop->BareSummaries(); });
    }
  });
  state.counters["label_renders"] = steps > 0 ? static_cast<double>(renders) / static_cast<double>(steps) : 0.0;
  if (blocks.Ratio() > 0.0) {
    state.counters["x_bare"] = blocks.Ratio();
    state.counters["step_us"] = 1e6 * blocks.FrameSeconds();
    state.counters["bare_us"] = 1e6 * blocks.OtherFrameSeconds();
  }
}

}  // namespace

BENCHMARK(BM_ArmorySelectionStepVsBareSummaries)->Unit(benchmark::kMicrosecond)->UseRealTime();

ZORVO_BENCH_MAIN_WITH_TEARDOWN();
