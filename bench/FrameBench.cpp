// Cost of the frame spine: a drawn frame whose game tick autoreleases many
// objects, all of which die at the frame's drain.
#include <benchmark/benchmark.h>

#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/scene/CCDisplayLinkDirector.h"
#include "platform/app/CManualClock.h"

using namespace cocos2d;

namespace {

int g_objectsPerFrame = 0;

// Each object's only reference passes to the autorelease pool, so draining the pool destroys it.
void AutoreleaseObjects(float, int) {
  for (int i = 0; i < g_objectsPerFrame; ++i) (new CCObject())->autorelease();
}

void BM_FrameAutoreleasing(benchmark::State& state) {
  g_objectsPerFrame = static_cast<int>(state.range(0));
  platform::CManualClock clock;
  platform::SetClock(&clock);
  CCDisplayLinkDirector* director = new CCDisplayLinkDirector();
  director->init();
  director->setFrameTickHook(AutoreleaseObjects);
  director->startAnimation();
  for (auto _ : state) {
    // Moves time on by one frame at 60 Hz by hand, so the director sees the same step however fast
    // the loop runs.
    clock.AdvanceMicroseconds(16667);
    director->mainLoop();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  director->release();
  // The clock is a local, so the global pointer is dropped before it goes out of scope.
  platform::SetClock(nullptr);
}
BENCHMARK(BM_FrameAutoreleasing)->Arg(10000);

// One object is added over and over: each add retains it and the array's release undoes them all,
// leaving only this function's reference. No object construction is timed.
void BM_ArrayAppendAndClear(benchmark::State& state) {
  CCObject* object = new CCObject();
  for (auto _ : state) {
    CCArray* array = new CCArray();
    for (int i = 0; i < state.range(0); ++i) array->addObject(object);
    array->release();
  }
  object->release();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ArrayAppendAndClear)->Arg(10000);

}  // namespace
