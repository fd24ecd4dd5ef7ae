// Cost of the support-unit shop's steady frame at 960 x 640: the shell
// launched over the built content, a logged-in record seeded in this
// process (no server) whose shown kind has a licence upgrade and a unit
// build running, the price lists of both classes cached, the shop scene
// (`CGameUI_Scene_Item_UAV`) entered. One frame is the director's: the
// scheduler, the frame tick, the scene's draw with the shop's per-frame
// countdown and production step, the present.
// Against, in alternating blocks of the same run, the frame of the
// menu-scene base alone: a bare `GameUI_normalScene` with the same frame
// in the same scene, shown in the shop's place ("x_base", target at most
// 1.2). "label_renders_per_s" counts the labels' text renders
// (`CCLabelTTF::getRenderCount`) per second of the shop's frames: only the
// countdown's tips and its finish-now price change, each at most once a
// second. Times are wall time: the GL driver's threads count.
#include <benchmark/benchmark.h>

#include <vector>

#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/SMSvrInfo.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "bench/AlternatingBlocks.h"
#include "bench/MenuShellParts.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/CMSvrInfoMng.h"
#include "screens/framework/base/IMenuNeighbours.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/lobby/menu/CLobbyMenuNeighbours.h"
#include "screens/stores/CGameUI_Scene_Item_UAV.h"

namespace {

constexpr int kWarmUpFrames = 90;
constexpr int kBlock = 8;
constexpr int64_t kPlayerUid = 7003;
constexpr int kShownKind = 3;

// Every licence and unit of the four kinds at its list price.
void CachePrices() {
  for (int32_t merchClass : {CGameUI_Scene_Item_UAV::kLicenceClass, CGameUI_Scene_Item_UAV::kUnitClass}) {
    std::vector<SMSvrInfo> entries;
    for (int kind = 0; kind < CGameUI_Scene_Item_UAV::kKinds; ++kind) {
      for (int level = 1; level <= CGameUI_Scene_Item_UAV::kMaxLevel; ++level) {
        SMSvrInfo entry;
        entry.m_nMerchandiseId = entry.m_nServerId = merchClass == CGameUI_Scene_Item_UAV::kLicenceClass
                                                         ? GetUAVLicenceMerchId(kind, level)
                                                         : GetSupportLevelValue(kind, level);
        entry.m_nClass = merchClass;
        entry.m_nPointPrice = 10 * level;
        entry.m_nGoldPrice = 20 * level;
        entry.m_nPopPrice = 2 * level;
        entry.m_nDeliverTime = 1800;
        entries.push_back(entry);
      }
    }
    CMSvrInfoMng::GetSharedInstance()->SetClass(merchClass, entries, 1);
  }
}

class CUAVShopFrame : private SMenuShellParts {
 public:
  static CUAVShopFrame* Get() {
    CUAVShopFrame* frame = MadeOncePerProcess<CUAVShopFrame>([] { return new CUAVShopFrame(); });
    return frame->m_bReady ? frame : nullptr;
  }
  ~CUAVShopFrame() {
    cocos2d::CCDirector::sharedDirector()->replaceScene(cocos2d::CCScene::create());
    Frame();
    CMSvrInfoMng::GetSharedInstance()->Clear();
    SetMenuNeighbours(nullptr);
    GameUI_normalScene::SetNetworkStatusSource(nullptr);
    GameUI_freshGuide::GetSharedInstance()->ResetStep();
  }

  void ShopFrame() { Show(m_pShop, m_pBase); }
  void BaseFrame() { Show(m_pBase, m_pShop); }

 private:
  CUAVShopFrame() {
    if (!m_bLaunched) return;
    CLobbyMenuNeighbours::Install();
    g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_ItemUAV] = 1;
    SWebSavePlayerData* mine = LogInPlayer(kPlayerUid);
    if (mine == nullptr) return;
    CachePrices();
    // The shown kind: level 2 upgrading for a day, five units under way.
    const int64_t now = RecordServerTime();
    mine->AddLicence(GetUAVLicenceMerchId(kShownKind, 1), 801, 0, 1);
    mine->AddLicence(GetUAVLicenceMerchId(kShownKind, 2), 802, ClampToInt32(now + 86400), 0);
    mine->StartBuilding(GetSupportLevelValue(kShownKind, 1), 5, ClampToInt32(now));
    mine->ApplyLicenceToUnits(GetUAVLicenceMerchId(kShownKind, 1));
    cocos2d::CCScene* scene = CGameUI_Scene_Item_UAV::scene(-1, kShownKind);
    if (scene == nullptr) return;
    m_pShop = dynamic_cast<CGameUI_Scene_Item_UAV*>(scene->getChildByTag(CGameUI_Scene_Item_UAV::kNodeTag));
    auto* base = new GameUI_normalScene();
    if (m_pShop == nullptr || !base->init() || !base->BuildScene(GameUI_normalScene::kFullFrame, false, false)) {
      delete base;
      return;
    }
    base->autorelease();
    base->setVisible(false);
    scene->addChild(base, 0);
    m_pBase = base;
    cocos2d::CCDirector::sharedDirector()->replaceScene(scene);
    Silently([&] {
      for (int i = 0; i < kWarmUpFrames; ++i) Frame();
    });
    m_bReady = m_pShop->IsPageReady() && m_pShop->GetFinishNowButton() != nullptr &&
               m_pShop->GetFinishNowButton()->isVisible() && m_pShop->GetQueueLabel() != nullptr &&
               m_pShop->GetQueueLabel()->isVisible();
  }

  void Show(cocos2d::CCNode* shown, cocos2d::CCNode* hidden) {
    hidden->setVisible(false);
    shown->setVisible(true);
    Frame();
  }

  CGameUI_Scene_Item_UAV* m_pShop = nullptr;
  cocos2d::CCNode* m_pBase = nullptr;
  bool m_bReady = false;
};

void BM_UAVShopFrameVsMenuBase(benchmark::State& state) {
  CUAVShopFrame* frame = CUAVShopFrame::Get();
  if (frame == nullptr) {
    state.SkipWithError("the shell or the shop with an upgrade and a build running could not be made");
    return;
  }
  CAlternatingBlocks blocks(kBlock);
  unsigned long renders = 0;
  double shopSeconds = 0.0;
  Silently([&] {
    blocks.Run(
        state, [&] { frame->ShopFrame(); },
        [&] {
          const unsigned long before = cocos2d::CCLabelTTF::getRenderCount();
          const double start = CAlternatingBlocks::WallSeconds();
          frame->ShopFrame();
          shopSeconds += CAlternatingBlocks::WallSeconds() - start;
          renders += cocos2d::CCLabelTTF::getRenderCount() - before;
        },
        [&] { frame->BaseFrame(); });
    frame->ShopFrame();
  });
  // The countdown follows the server's clock, which runs with the wall's.
  const double wall =
      blocks.FrameSeconds() > 0.0 ? shopSeconds + blocks.OtherFrameSeconds() * state.iterations() : shopSeconds;
  state.counters["label_renders_per_s"] = wall > 0.0 ? static_cast<double>(renders) / wall : 0.0;
  blocks.Report(state, "x_base", "shop_ms", "base_ms");
}

}  // namespace

BENCHMARK(BM_UAVShopFrameVsMenuBase)->Unit(benchmark::kMillisecond)->UseRealTime();

ZORVO_BENCH_MAIN_WITH_TEARDOWN();
