/*
 * Runs the same push and load on the projection stack in both GL modes, and uses the recorder to
 * see whether the matrix reaches GL. The stacks must be connected before the load and are
 * disconnected at the end of each round.
 */
#include <GLES/gl.h>
#include <gtest/gtest.h>

#include "VoEngine/src/gl/VoGL.h"
#include "VoEngine/src/gl/VoGLMatrixTarget.h"
#include "VoEngine/src/gl/VoGLRecorder.h"
#include "VoEngine/src/gl/VoMatrixStacks.h"

using namespace Engine;

namespace {

// Connected, the stacks load their tops into GL in fixed-function mode only.
TEST(VoGLMatrixTargetTest, StacksReachGLOnlyInFixedFunctionMode) {
  const float translate[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
  for (int programmable : {0, 1}) {
    CGLRecorder recorder;
    GLConnectMatrixStacks(true);
    GLInitState(programmable);
    // GLInitState makes GL calls of its own, so they are dropped before counting.
    recorder.ClearCalls();
    GLMatrixMode(kMatrixModeProjection);
    GLPushMatrix();
    GLLoadMatrix(translate);
    if (programmable) {
      EXPECT_EQ(recorder.Count("glLoadMatrixf"), 0);
    } else {
      EXPECT_GE(recorder.Count("glMatrixMode", GL_PROJECTION), 1);
      const SGLCall* load = recorder.FindLast("glLoadMatrixf");
      ASSERT_NE(load, nullptr);
      ASSERT_EQ(load->m_floats.size(), 16u);
      // Element 12 is the x translation, which shows that the loaded matrix arrived and not an
      // identity.
      EXPECT_EQ(load->m_floats[12], 5.0f);
    }
    GLPopMatrix();
    // The connection is global and would outlast this round's recorder.
    GLConnectMatrixStacks(false);
  }
}

}  // namespace
