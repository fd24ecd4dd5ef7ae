// Cost of a bitmap-font label's setString: a 200-character text wrapped at a
// width (laid out, laid out again, wrapped and laid out a third time, with
// sprites reused), against one glyph-layout pass of the same text in the
// same run. Target: at most four times the single pass (the "ratio" counter
// of BM_SetStringOverOneLayout): wrapping itself adds no more than a pass.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/platform/CCEGLViewProtocol.h"
#include "cocos2d/platform/CCFileUtils.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/text/CCBMFontConfiguration.h"
#include "cocos2d/text/CCLabelBMFont.h"
#include "platform/app/CSdlWindow.h"
#include "tools/lib/CBitmapFontWriter.h"
#include "tools/lib/CCharacterMapWriter.h"

using namespace cocos2d;

namespace {

constexpr float kWrapWidth = 300;

class QuietView : public CCEGLViewProtocol {
 public:
  QuietView() { setFrameSize(64, 64); }
  void end() override {}
  bool isOpenGLReady() override { return true; }
  void swapBuffers() override {}
  void setIMEKeyboardState(bool) override {}
};

// 200 characters of words and spaces.
std::string Text(char first) {
  std::string text;
  while (text.size() < 200) {
    const size_t word = 3 + text.size() % 7;
    for (size_t i = 0; i < word && text.size() < 199; ++i) text += static_cast<char>(first + (text.size() + i) % 26);
    text += ' ';
  }
  return text.substr(0, 200);
}

// A GL window, the director and a DejaVu Sans font of printable ASCII in a
// folder of its own.
class CLabelRig {
 public:
  CLabelRig() {
    char pattern[] = "/tmp/zorvo-labelbench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return;
    m_sFolder = pattern;
    m_window = platform::CSdlWindow::Create(64, 64, "LabelBMFontBench");
    if (m_window == nullptr) return;
    // The director's statistics map too, so that it has nothing to report.
    tools::CBitmapFontWriter writer;
    tools::CCharacterMapWriter statistics;
    std::istringstream map("size 36\ncell 24 64\nfirst 46\nlast 57\n");
    writer.SetFace("", 20);
    std::string error;
    if (!writer.Build(&error) || !writer.Write(m_sFolder + "/bench.fnt", m_sFolder + "/bench.png", false, &error) ||
        !statistics.Read(map, &error) || !statistics.Build(&error) ||
        !statistics.WritePng(m_sFolder + "/fps_images.png", &error)) {
      std::fprintf(stderr, "LabelBMFontBench: %s\n", error.c_str());
      return;
    }
    CCFileUtils::sharedFileUtils()->setResourceRoot(m_sFolder.c_str());
    CCDirector::sharedDirector()->setOpenGLView(new QuietView());
    m_pLabel = CCLabelBMFont::create(Text('a').c_str(), "bench.fnt", kWrapWidth, kCCBMTextAlignmentCenter, CCPoint());
    if (m_pLabel != nullptr) m_pLabel->retain();
  }
  ~CLabelRig() {
    if (m_pLabel != nullptr) m_pLabel->release();
    if (auto* pool = CCPoolManager::sharedPoolManager()->getCurReleasePool()) pool->clear();
    FNTConfigRemoveCache();
    CCDirector::sharedDirector()->setOpenGLView(nullptr);
    CCFileUtils::sharedFileUtils()->setResourceRoot(nullptr);
    std::error_code ignored;
    if (!m_sFolder.empty()) std::filesystem::remove_all(m_sFolder, ignored);
  }
  CCLabelBMFont* Label() { return m_pLabel; }

 private:
  std::string m_sFolder;
  std::unique_ptr<platform::CSdlWindow> m_window;
  CCLabelBMFont* m_pLabel = nullptr;
};

void BM_SetStringWrapped(benchmark::State& state) {
  CLabelRig rig;
  if (rig.Label() == nullptr) {
    state.SkipWithError("no GL window or no font");
    return;
  }
  const std::string texts[2] = {Text('a'), Text('k')};
  int turn = 0;
  for (auto _ : state) rig.Label()->setString(texts[turn ^= 1].c_str());
}
BENCHMARK(BM_SetStringWrapped)->Unit(benchmark::kMicrosecond);

// setString and a single layout pass alternately, so that both see the same
// machine.
void BM_SetStringOverOneLayout(benchmark::State& state) {
  CLabelRig rig;
  if (rig.Label() == nullptr) {
    state.SkipWithError("no GL window or no font");
    return;
  }
  using Clock = std::chrono::steady_clock;
  const std::string texts[2] = {Text('a'), Text('k')};
  double setString = 0;
  double layout = 0;
  int turn = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    rig.Label()->setString(texts[turn ^= 1].c_str());
    const Clock::time_point middle = Clock::now();
    rig.Label()->createFontChars();
    const Clock::time_point end = Clock::now();
    setString += std::chrono::duration<double>(middle - start).count();
    layout += std::chrono::duration<double>(end - middle).count();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["setString_us"] = setString * 1e6 / runs;
  state.counters["layout_us"] = layout * 1e6 / runs;
  state.counters["ratio"] = layout > 0 ? setString / layout : 0.0;
}
BENCHMARK(BM_SetStringOverOneLayout)->Unit(benchmark::kMicrosecond);

}  // namespace
