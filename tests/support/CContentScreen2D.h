#pragma once
// A game system loaded from the demo content over a headless GL ES 2.0
// surface, with a 2D camera on the whole surface: the bed of pixel tests of
// what the 2D layer draws. Open it with ASSERT_NO_FATAL_FAILURE.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/render/VoRenderSystem.h"
#include "VoEngine/src/scene/VoCamera2D.h"
#include "support/Quietly.h"
#include "support/TempFolder.h"
#include "tests/support/CHeadlessGL.h"

class CContentScreen2D {
 public:
  CContentScreen2D() = default;
  ~CContentScreen2D() {
    Quietly([&] { m_pSystem.reset(); });
    g_GameNeighbours = SGameNeighbours();
  }
  CContentScreen2D(const CContentScreen2D&) = delete;
  CContentScreen2D& operator=(const CContentScreen2D&) = delete;

  void Open(int width, int height) {
    m_pGL = CHeadlessGL::Create(width, height);
    ASSERT_NE(m_pGL, nullptr);
    glViewport(0, 0, width, height);
    g_GameNeighbours = SGameNeighbours();
    g_GameOption = SGameOption();
    m_pSystem = std::make_unique<CGameSystem>();
    int loaded = 0;
    const std::string log = Quietly([&] {
      m_pSystem->Init(Engine::HashName("iPhone4"), 1, -1, 0, 0, width - 1, height - 1, 0, m_Save.path().c_str());
      loaded = m_pSystem->LoadResourceFromPath(ZORVO_CONTENT_DIR);
    });
    ASSERT_EQ(loaded, 1) << log;
    Engine::CRenderSystem* device = Engine::GetEngine()->GetRenderSystem();
    ASSERT_NE(device, nullptr);
    m_Camera.SetViewport(0, 0, width, height);
    device->SetCamera(&m_Camera);
  }

  CHeadlessGL& GL() { return *m_pGL; }

 private:
  std::unique_ptr<CHeadlessGL> m_pGL;
  TempFolder m_Save{"save"};
  std::unique_ptr<CGameSystem> m_pSystem;
  Engine::CCamera2D m_Camera;
};
