// Cost of a scrolling frame of the munition shop at 960 x 640: the shell
// launched over the built content, a logged-in record seeded in this
// process (no server), 500 class-5 price entries in the cache, the shop
// scene (`CGameUI_Scene_Item_Munition`) entered. One frame moves the list a
// quarter of a cell on (back to the top at the end), then the director runs
// its frame (scheduler, frame tick, the scene's draw, the present).
// Against, in alternating blocks of the same run, the same frame with a
// picker of the same size and 500 empty cells in the list's place
// ("x_empty", target at most 1.5). "cell_builds" counts the munition cells
// built per frame; the second bench ("x_list_only") times the two
// lists' own scroll and draw alone, without the screen around them. Times are wall time: the GL driver's threads count.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/SMSvrInfo.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "bench/AlternatingBlocks.h"
#include "bench/MenuShellParts.h"
#include "bench/RecordingDeviceBench.h"
#include "bench/ShellBench.h"
#include "cocos2d/extensions/CCTableView.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "ios/AppController.h"
#include "ios/CGameSystemEntry.h"
#include "ios/EAGLView.h"
#include "ios/GameEntryGlue.h"
#include "net/http/CMSvrInfoMng.h"
#include "platform/app/CManualClock.h"
#include "screens/framework/base/GameUI_normalScene.h"
#include "screens/framework/base/IMenuNeighbours.h"
#include "screens/framework/util/kit/CUIKit.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/lobby/menu/CLobbyMenuNeighbours.h"
#include "screens/stores/CGameUI_Scene_Item_Munition.h"

namespace {

constexpr int kWarmUpFrames = 90;
constexpr int kBlock = 8;
constexpr int kEntries = 500;
constexpr int64_t kPlayerUid = 7002;
// Class-5 rows of the built content, repeated down the list.
constexpr int32_t kRows[] = {100021, 100902, 21001, 21002, 21003, 21005};

// A list scrolled a quarter cell each step, wrapping to the top.
void ScrollOn(GameUI_picker* picker) {
  cocos2d::extension::CCTableView* table = picker->GetTableView();
  cocos2d::CCPoint at = table->getContentOffset();
  at.y += picker->GetFittedCellSize().height / 4;
  if (at.y > table->maxContainerOffset().y) at.y = table->minContainerOffset().y;
  table->setContentOffset(at, false);
}

class CMunitionList : private SMenuShellParts {
 public:
  using SMenuShellParts::Frame;
  static CMunitionList* Get() {
    CMunitionList* list = MadeOncePerProcess<CMunitionList>([] { return new CMunitionList(); });
    return list->m_bReady ? list : nullptr;
  }
  ~CMunitionList() {
    if (m_pEmpty != nullptr) m_pEmpty->release();
    cocos2d::CCDirector::sharedDirector()->replaceScene(cocos2d::CCScene::create());
    Frame();
    CMSvrInfoMng::GetSharedInstance()->Clear();
    SetMenuNeighbours(nullptr);
    GameUI_normalScene::SetNetworkStatusSource(nullptr);
    GameUI_freshGuide::GetSharedInstance()->ResetStep();
  }

  // A scrolling frame of the screen with its own list, or with the empty one in its place.
  void ShopFrame() { ListFrame(m_pList, m_pEmpty); }
  void EmptyFrame() { ListFrame(m_pEmpty, m_pList); }
  // The list's scroll and draw alone, presented.
  static void ListOnly(GameUI_picker* picker) {
    const bool shown = picker->isVisible();
    picker->setVisible(true);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ScrollOn(picker);
    picker->visit();
    EAGLView::sharedEGLView()->swapBuffers();
    picker->setVisible(shown);
  }
  GameUI_picker* List() { return m_pList; }
  GameUI_picker* EmptyList() { return m_pEmpty; }

 private:
  CMunitionList() {
    if (!m_bLaunched) return;
    CLobbyMenuNeighbours::Install();
    g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_ItemSupplies] = 1;
    if (LogInPlayer(kPlayerUid) == nullptr) return;
    std::vector<SMSvrInfo> entries;
    for (int i = 0; i < kEntries; ++i) {
      SMSvrInfo entry;
      entry.m_nMerchandiseId = entry.m_nServerId = kRows[i % (sizeof kRows / sizeof kRows[0])];
      entry.m_nClass = CGameUI_Scene_Item_Munition::kMerchClass;
      entry.m_nGoldPrice = 100 + i;
      entry.m_nUnits = 1 + i % 5;
      entry.m_nDiscount = i % 3 == 0 ? 80 : 100;
      entry.m_bNew = i % 2 == 0;
      entry.m_bHot = i % 4 == 0;
      entries.push_back(entry);
    }
    CMSvrInfoMng::GetSharedInstance()->SetClass(CGameUI_Scene_Item_Munition::kMerchClass, entries, 1);
    cocos2d::CCScene* scene = CGameUI_Scene_Item_Munition::scene(-1, -1);
    if (scene == nullptr) return;
    cocos2d::CCDirector::sharedDirector()->replaceScene(scene);
    Silently([&] {
      for (int i = 0; i < kWarmUpFrames; ++i) Frame();
    });
    auto* shop = dynamic_cast<CGameUI_Scene_Item_Munition*>(
        scene->getChildByTag(CGameUI_Scene_Item_Munition::kNodeTag));
    if (shop == nullptr || shop->GetList() == nullptr || shop->GetRows().size() != kEntries) return;
    m_pList = shop->GetList();
    // The same picker beside it, its cells left empty, shown in its place by turns.
    const cocos2d::CCSize view = m_pList->GetTableView()->getViewSize();
    m_pEmpty = GameUI_picker::create(false, view, m_pList->GetFittedCellSize(), 1, kEntries, 0, 0, false, GameUI_picker::kMenuListPriority,
                                     GameUI_picker::SCallbacks());
    if (m_pEmpty == nullptr) return;
    m_pEmpty->retain();
    m_pEmpty->setAnchorPoint(m_pList->getAnchorPoint());
    m_pEmpty->setPosition(m_pList->getPosition());
    m_pEmpty->setVisible(false);
    m_pList->getParent()->addChild(m_pEmpty, m_pList->getZOrder());
    m_bReady = EAGLView::sharedEGLView() != nullptr;
  }

  void ListFrame(GameUI_picker* shown, GameUI_picker* hidden) {
    hidden->setVisible(false);
    shown->setVisible(true);
    ScrollOn(shown);
    Frame();
  }

  GameUI_picker* m_pList = nullptr;
  GameUI_picker* m_pEmpty = nullptr;
  bool m_bReady = false;
};

// The shop's frames against `other`'s in alternating blocks; "ratio" names the multiple.
template <class Shop, class Other>
void RunAgainst(benchmark::State& state, const char* ratio, Shop shop, Other other) {
  CMunitionList* list = CMunitionList::Get();
  if (list == nullptr) {
    state.SkipWithError("the shell or the munition shop with 500 entries could not be made");
    return;
  }
  CAlternatingBlocks blocks(kBlock);
  int64_t builds = 0;
  int64_t frames = 0;
  Silently([&] {
    blocks.Run(
        state, [&] { shop(list); },
        [&] {
          const int64_t before = CGameUI_Scene_Item_Munition::GetCellBuildCount();
          shop(list);
          builds += CGameUI_Scene_Item_Munition::GetCellBuildCount() - before;
          ++frames;
        },
        [&] { other(list); });
    list->ShopFrame();
  });
  state.counters["cell_builds"] = frames > 0 ? static_cast<double>(builds) / static_cast<double>(frames) : 0.0;
  blocks.Report(state, ratio, "shop_ms", "other_ms");
}

void BM_MunitionScrollFrameVsEmptyPicker(benchmark::State& state) {
  RunAgainst(
      state, "x_empty", [](CMunitionList* list) { list->ShopFrame(); },
      [](CMunitionList* list) { list->EmptyFrame(); });
}

void BM_MunitionListAloneVsEmptyPicker(benchmark::State& state) {
  RunAgainst(
      state, "x_list_only", [](CMunitionList* list) { CMunitionList::ListOnly(list->List()); },
      [](CMunitionList* list) { CMunitionList::ListOnly(list->EmptyList()); });
}

}  // namespace

BENCHMARK(BM_MunitionScrollFrameVsEmptyPicker)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MunitionListAloneVsEmptyPicker)->Unit(benchmark::kMillisecond)->UseRealTime();

ZORVO_BENCH_MAIN_WITH_TEARDOWN();
