#pragma once
// Plain value types shared by the drawing code.
#include <GLES2/gl2.h>

namespace cocos2d {

struct ccColor3B {
  GLubyte r, g, b;
};
struct ccColor4B {
  GLubyte r, g, b, a;
};
struct ccColor4F {
  GLfloat r, g, b, a;
};
struct ccVertex2F {
  GLfloat x, y;
};
struct ccVertex3F {
  GLfloat x, y, z;
};
struct ccTex2F {
  GLfloat u, v;
};
struct ccBlendFunc {
  GLenum src;
  GLenum dst;
};

inline ccColor3B ccc3(GLubyte r, GLubyte g, GLubyte b) { return ccColor3B{r, g, b}; }
inline ccColor4B ccc4(GLubyte r, GLubyte g, GLubyte b, GLubyte a) { return ccColor4B{r, g, b, a}; }
inline ccColor4F ccc4FFromccc4B(ccColor4B c) {
  return ccColor4F{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}
inline bool ccc3BEqual(ccColor3B a, ccColor3B b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

constexpr ccColor3B ccWHITE = {255, 255, 255};
constexpr ccColor3B ccBLACK = {0, 0, 0};

// Straight alpha; premultiplied textures use (GL_ONE, GL_ONE_MINUS_SRC_ALPHA).
constexpr GLenum CC_BLEND_SRC = GL_ONE;
constexpr GLenum CC_BLEND_DST = GL_ONE_MINUS_SRC_ALPHA;


// One vertex of a textured, coloured quad: 24 bytes, laid out as the GL
// attribute pointers of the texture atlas read it.
struct ccV3F_C4B_T2F {
  ccVertex3F vertices;
  ccColor4B colors;
  ccTex2F texCoords;
};
// Four vertices: top-left, bottom-left, top-right, bottom-right.
struct ccV3F_C4B_T2F_Quad {
  ccV3F_C4B_T2F tl;
  ccV3F_C4B_T2F bl;
  ccV3F_C4B_T2F tr;
  ccV3F_C4B_T2F br;
};
static_assert(sizeof(ccV3F_C4B_T2F) == 24, "vertex layout is shared with GL");
static_assert(sizeof(ccV3F_C4B_T2F_Quad) == 96, "quad layout is shared with GL");

// Text alignment inside a label's box.
enum CCTextAlignment {
  kCCTextAlignmentLeft = 0,
  kCCTextAlignmentCenter = 1,
  kCCTextAlignmentRight = 2,
};
enum CCVerticalTextAlignment {
  kCCVerticalTextAlignmentTop = 0,
  kCCVerticalTextAlignmentCenter = 1,
  kCCVerticalTextAlignmentBottom = 2,
};

}  // namespace cocos2d
