// The headless battle view: a whole surface captures what was drawn; a
// one-pixel one is laid out as its size all the same and captures nothing.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <memory>
#include <vector>

#include "ios/headless/CHeadlessView.h"

TEST(HeadlessViewTest, AOnePixelViewKeepsItsLayoutSizeAndCapturesNothingWhereAWholeOneCapturesTheFrame) {
  for (bool onePixel : {false, true}) {
    SCOPED_TRACE(onePixel ? "one pixel" : "whole");
    std::unique_ptr<CHeadlessView> view(CHeadlessView::Create(96, 64, onePixel));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getFrameSize().width, 96.0f);
    EXPECT_EQ(view->getFrameSize().height, 64.0f);
    EXPECT_EQ(view->Window().GetDrawableWidth(), onePixel ? 1 : 96);
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    std::vector<uint8_t> frame{1, 2, 3};
    view->CaptureNextFrame(&frame);
    view->swapBuffers();
    if (onePixel) {
      EXPECT_TRUE(frame.empty());
    } else {
      ASSERT_EQ(frame.size(), 96u * 64u * 4u);
      EXPECT_EQ(frame[(63 * 96 + 95) * 4 + 1], 255);  // the top right corner is green
    }
  }
}
