// A battle-HUD layout as the HUD meets it: written to a file, read by an
// element of the HUD registry over the demo content (so its sprites and
// fonts resolve into the 2D layer's entities), every control shown in its
// first status, placed right- and left-handed, stepped and drawn into a
// real headless GL context. The scene is "FireUI", which the content's
// layouts and the seeds carry.
#include <GLES2/gl2.h>

#include <memory>
#include <string>

#include "FuzzTarget.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "UI/src/hud/CBaseUI.h"
#include "UI/src/hud/CUIManagerSystem.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/render/VoRenderSystem.h"
#include "VoEngine/src/scene/VoCamera2D.h"
#include "tests/support/CHeadlessGL.h"
#include "tools/lib/CResourceScrambler.h"

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 320;

std::string g_LayoutFile;

class CFuzzedElement : public CBaseUI {
 public:
  const char* GetName() const override { return "FireUI"; }
  void BuildKeys() override {
    for (const auto& control : GetControls()) {
      if (control.second->m_Statuses.empty()) continue;
      SetControlStatus(control.first, control.second->m_Statuses.begin()->first);
      SetControlActive(control.first, 1);
      SetControlShown(control.first, 1);
    }
  }
  int LoadLayout(int left, int applyCustom) override {
    SLayoutSource source;
    source.m_sFile = g_LayoutFile;
    source.m_nScreenWidth = kWidth;
    source.m_nScreenHeight = kHeight;
    return LoadLayoutFrom(source, left, applyCustom);
  }
};

CBaseUI* MakeFuzzed() { return new CFuzzedElement(); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static std::unique_ptr<CHeadlessGL> gl = CHeadlessGL::Create(kWidth, kHeight);
  fuzz::FuzzCheck(gl != nullptr, "no headless GL context");
  glViewport(0, 0, kWidth, kHeight);
  g_GameNeighbours = SGameNeighbours();
  g_GameOption = SGameOption();
  // Never destroyed: the process ends with the run, and the services the
  // game system calls on its way down are gone by then.
  static CGameSystem* system = new CGameSystem();
  system->Init(Engine::HashName("iPhone4"), 1, -1, 0, 0, kWidth - 1, kHeight - 1, 0, fuzz::ScratchFolder().c_str());
  fuzz::FuzzCheck(system->LoadResourceFromPath(fuzz::ContentFolder()) == 1, "the demo content does not load");
  static Engine::CCamera2D camera;
  camera.SetViewport(0, 0, kWidth, kHeight);
  Engine::CRenderSystem* device = Engine::GetEngine()->GetRenderSystem();
  fuzz::FuzzCheck(device != nullptr, "no render device");
  device->SetCamera(&camera);
  g_LayoutFile = fuzz::ScratchFolder() + "/hud_layout.xml";
  CUIManagerSystem::SetConstructor("FireUI", MakeFuzzed);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The game's files are scrambled on disk; the input is the plain layout.
  if (!tools::CResourceScrambler::WriteScrambledFile(g_LayoutFile, data, size)) return 0;
  for (int left : {0, 1}) {
    g_GameOption.m_bLeftHanded = left;
    CUIManagerSystem registry;
    if (!registry.CreateUI("FireUI")) return 0;
    // One engine frame: the layer's entities offer themselves once a frame.
    Engine::GetEngine()->Update(-1, -1, 0.016f);
    registry.Update(0.016f);
    registry.Draw(Engine::HashName("Low"), 0.0f);
  }
  glFinish();
  return 0;
}
