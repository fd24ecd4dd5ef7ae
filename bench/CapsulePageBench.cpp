// Cost of one page of the capsule machine's carousel at 960 x 640: the
// shell launched over the built content, a player logged in, the capsule
// dialog (`CGameUI_Dialog_Gashapon`) made with a machine of 16 prizes of
// the game (guns and props with icons); its first page built once, so the
// texture cache is warm and the captions hold their texts. One step is
// `createAllGiftSprite(0)`: the page's 8 pictures removed, made again from
// the cache, fitted, placed with their captions and sent flying.
// Against, in alternating blocks of the same run, 8 plain sprites made from
// the same cached files and swapped into a layer the same way ("x_plain",
// target at most 3; "page_ms" target below 2). Wall time: the GL driver's
// threads count.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/AlternatingBlocks.h"
#include "bench/MenuShellParts.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/scene/CCLayer.h"
#include "cocos2d/sprites/CCSprite.h"
#include "ios/EAGLView.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/rewards/capsule/CGameUI_Dialog_Gashapon.h"
#include "screens/rewards/capsule/GashaponPrizes.h"

namespace {

constexpr int kCapsuleBenchBlock = 16;
constexpr int64_t kCapsuleBenchPlayerUid = 7006;
constexpr int kCapsulePlainTag = 3000;
// The game's guns and props with pictures of their own.
constexpr int32_t kCapsuleBenchPrizes[16] = {100700, 100701, 100702, 100703, 100704, 100705, 100200, 100201,
                                             100202, 100203, 100204, 100205, 100206, 100207, 100208, 100500};

class CCapsulePageBench : private SMenuShellParts {
 public:
  static CCapsulePageBench* Get() {
    CCapsulePageBench* bench = MadeOncePerProcess<CCapsulePageBench>([] { return new CCapsulePageBench(); });
    return bench->m_bReady ? bench : nullptr;
  }
  ~CCapsulePageBench() {
    if (m_pDialog != nullptr) m_pDialog->release();
    if (m_pPlain != nullptr) m_pPlain->release();
  }

  void PageStep() {
    m_pDialog->GetCarouselPictures()->removeAllObjects();
    m_pDialog->createAllGiftSprite(0);
  }
  void PlainStep() {
    for (int i = 0; i < Dialog::kPageSize; ++i) m_pPlain->removeChildByTag(kCapsulePlainTag + i, true);
    for (int i = 0; i < Dialog::kPageSize; ++i) {
      cocos2d::CCSprite* sprite = cocos2d::CCSprite::create(m_vecFiles[i].c_str());
      if (sprite == nullptr) continue;
      sprite->setScale(0.5f);
      m_pPlain->addChild(sprite, 5, kCapsulePlainTag + i);
    }
  }

 private:
  using Dialog = CGameUI_Dialog_Gashapon;

  CCapsulePageBench() {
    if (!m_bLaunched || LogInPlayer(kCapsuleBenchPlayerUid) == nullptr) return;
    m_pDialog = Dialog::create();
    m_pPlain = cocos2d::CCLayer::create();
    if (m_pDialog == nullptr || m_pPlain == nullptr) return;
    m_pDialog->retain();
    m_pPlain->retain();
    std::vector<SGashaponGift> gifts;
    for (int32_t prize : kCapsuleBenchPrizes) gifts.push_back({prize, 1});
    Silently([&] { m_pDialog->RefreshTopGifts(gifts); });
    for (int i = 0; i < Dialog::kPageSize; ++i) {
      const SGashaponPicture picture = GashaponPrizePicture(kCapsuleBenchPrizes[i]);
      m_vecFiles.push_back(picture.file);
    }
    PlainStep();
    int placed = 0;
    for (int i = 0; i < Dialog::kPageSize; ++i) {
      placed += m_pDialog->GetContentLayer()->getChildByTag(Dialog::kCarouselTagBase + i) != nullptr ? 1 : 0;
    }
    m_bReady = EAGLView::sharedEGLView() != nullptr && placed == Dialog::kPageSize &&
               m_pPlain->getChildrenCount() == static_cast<unsigned int>(Dialog::kPageSize);
  }

  Dialog* m_pDialog = nullptr;
  cocos2d::CCLayer* m_pPlain = nullptr;
  std::vector<std::string> m_vecFiles;
  bool m_bReady = false;
};

void BM_CapsulePageVsPlainSprites(benchmark::State& state) {
  CCapsulePageBench* bench = CCapsulePageBench::Get();
  if (bench == nullptr) {
    state.SkipWithError("the shell or the capsule dialog with a page of 8 prizes could not be made");
    return;
  }
  CAlternatingBlocks blocks(kCapsuleBenchBlock);
  Silently([&] {
    blocks.Run(
        state, [&] { bench->PageStep(); }, [&] { bench->PageStep(); }, [&] { bench->PlainStep(); });
  });
  blocks.Report(state, "x_plain", "page_ms", "plain_ms");
}

}  // namespace

BENCHMARK(BM_CapsulePageVsPlainSprites)->Unit(benchmark::kMicrosecond)->UseRealTime();

ZORVO_BENCH_MAIN_WITH_TEARDOWN();
