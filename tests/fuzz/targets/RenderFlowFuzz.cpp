// Render flows ("RenderFlow.xml"): solutions, stages and their clears.
#include "CFuzzEngine.h"
#include "FuzzTarget.h"
#include "VoEngine/src/core/VoStream.h"
#include "VoEngine/src/render/VoRenderFlow.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CFuzzEngine::Begin();
  Engine::CStream stream;
  if (!fuzz::CFuzzEngine::Fill(&stream, data, size)) return 0;
  Engine::CRenderFlow flow;
  if (flow.LoadFromStream(&stream)) {
    // Every stage clears and hands over to managers that do not exist.
    for (const auto& solution : flow.GetSolutions()) flow.Render(-1, -1, solution.first, 0);
  }
  flow.Clear();
  return 0;
}
