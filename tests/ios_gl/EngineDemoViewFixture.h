#pragma once
// A headless GL ES 2.0 context sized for the engine viewer, with the steps
// and pixel checks its tests share.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "ios/demo/CEngineDemoView.h"
#include "tests/support/CHeadlessGL.h"
#include "tests/support/SPixel.h"

class EngineDemoViewFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 96;
  static constexpr int kHeight = 64;

  void SetUp() override {
    m_gl = CHeadlessGL::Create(kWidth, kHeight);
    ASSERT_NE(m_gl, nullptr);
    glViewport(0, 0, kWidth, kHeight);
  }

  // The engine's start-up report goes to stdout; kept out of the test log.
  void Start(CEngineDemoView* view) {
    testing::internal::CaptureStdout();
    view->Init(0, 1, 0, 0, 0, kWidth - 1, kHeight - 1, 0, "");
    testing::internal::GetCapturedStdout();
  }

  void Frame(CEngineDemoView* view, float frameTime) {
    view->Update(frameTime, -1);
    view->Render3D(frameTime, -1);
    glFinish();
  }

  static SPixel ClearPixel() {
    auto channel = [](float value) { return static_cast<uint8_t>(value * 255.0f + 0.5f); };
    return SPixel{channel(CEngineDemoView::kClearRed), channel(CEngineDemoView::kClearGreen),
                  channel(CEngineDemoView::kClearBlue), 255};
  }
  static bool NearRgb(const SPixel& a, const SPixel& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
  }

  std::unique_ptr<CHeadlessGL> m_gl;
};
