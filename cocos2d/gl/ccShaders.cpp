/*
 * Holds the GLSL sources of the built-in programs as string literals, joined at compile time from
 * shared macro pieces and the text of each stage. A vertex stage transforms a_position by
 * u_MVPMatrix and passes colour or texture coordinates on as varyings, which the fragment stage
 * paired with it reads. Several fragment stages share one vertex stage, so changing a vertex
 * source affects every program built on it. Attribute and uniform names must match the strings
 * that the program code binds and looks up, because nothing checks them at compile time.
 */
#include "cocos2d/gl/ccShaders.h"

// Shared pieces. Colours travel at low precision, texture coordinates at
// medium: low precision cannot address texels on larger textures.
#define CC_VARYING_COLOR   \
  "#ifdef GL_ES\n"         \
  "varying lowp vec4 v_color;\n" \
  "#else\n"                \
  "varying vec4 v_color;\n" \
  "#endif\n"
// Pasting the same block into both stages keeps the varying's name and type equal, which linking
// requires. Each piece ends in a newline because a preprocessor directive needs a line of its own.
#define CC_VARYING_TEXCOORD \
  "#ifdef GL_ES\n"          \
  "varying mediump vec2 v_texCoord;\n" \
  "#else\n"                 \
  "varying vec2 v_texCoord;\n" \
  "#endif\n"
// GLSL ES gives fragment stages no default float precision, so this must come before the first
// float declared without a qualifier. Low precision is enough for colours, which lie between 0 and
// 1; values that need finer steps carry their own qualifier.
#define CC_FRAGMENT_LOWP \
  "#ifdef GL_ES\n"       \
  "precision lowp float;\n" \
  "#endif\n"

namespace cocos2d {

// ---- vertex stages -------------------------------------------------------

const char* const ccPositionTextureColor_vert =
    "attribute vec4 a_position;\n"
    "attribute vec4 a_color;\n"
    "attribute vec2 a_texCoord;\n"
    "uniform mat4 u_MVPMatrix;\n"
    CC_VARYING_COLOR
    CC_VARYING_TEXCOORD
    "void main() {\n"
    "  gl_Position = u_MVPMatrix * a_position;\n"
    "  v_color = a_color;\n"
    "  v_texCoord = a_texCoord;\n"
    "}\n";

// For untextured shapes: it has no texture coordinate, so a fragment stage that reads v_texCoord
// would not link with it.
const char* const ccPositionColor_vert =
    "attribute vec4 a_position;\n"
    "attribute vec4 a_color;\n"
    "uniform mat4 u_MVPMatrix;\n"
    CC_VARYING_COLOR
    "void main() {\n"
    "  gl_Position = u_MVPMatrix * a_position;\n"
    "  v_color = a_color;\n"
    "}\n";

// Passes no colour on. Fragment stages paired with it take their colour from the texture and from
// uniforms, so vertex colours have no effect.
const char* const ccPositionTexture_vert =
    "attribute vec4 a_position;\n"
    "attribute vec2 a_texCoord;\n"
    "uniform mat4 u_MVPMatrix;\n"
    CC_VARYING_TEXCOORD
    "void main() {\n"
    "  gl_Position = u_MVPMatrix * a_position;\n"
    "  v_texCoord = a_texCoord;\n"
    "}\n";

// One colour for the whole draw, handed over as a varying although every vertex writes the same
// value. Uniforms are zero after a link, so the output is transparent black until u_color is set.
// The point size matters only when points are drawn.
const char* const ccPosition_uColor_vert =
    "attribute vec4 a_position;\n"
    "uniform mat4 u_MVPMatrix;\n"
    "uniform vec4 u_color;\n"
    "uniform float u_pointSize;\n"
    CC_VARYING_COLOR
    "void main() {\n"
    "  gl_Position = u_MVPMatrix * a_position;\n"
    "  gl_PointSize = u_pointSize;\n"
    "  v_color = u_color;\n"
    "}\n";

// ---- fragment stages of the general programs -----------------------------

const char* const ccPositionTextureColor_frag =
    CC_FRAGMENT_LOWP
    CC_VARYING_COLOR
    CC_VARYING_TEXCOORD
    "uniform sampler2D u_texture;\n"
    "void main() {\n"
    "  gl_FragColor = v_color * texture2D(u_texture, v_texCoord);\n"
    "}\n";

// u_alpha_value stays 0 unless someone sets it, so only fully transparent
// texels are dropped.
const char* const ccPositionTextureColorAlphaTest_frag =
    CC_FRAGMENT_LOWP
    CC_VARYING_COLOR
    CC_VARYING_TEXCOORD
    "uniform sampler2D u_texture;\n"
    "uniform float u_alpha_value;\n"
    "void main() {\n"
    "  vec4 texel = texture2D(u_texture, v_texCoord);\n"
    "  if (texel.a <= u_alpha_value) discard;\n"
    "  gl_FragColor = texel * v_color;\n"
    "}\n";

// Interpolates between the vertex colours, so a quad with different corner colours shows a
// gradient.
const char* const ccPositionColor_frag =
    CC_FRAGMENT_LOWP
    CC_VARYING_COLOR
    "void main() {\n"
    "  gl_FragColor = v_color;\n"
    "}\n";

// Writes the texel unchanged; fading or tinting needs one of the stages that multiply by a colour.
const char* const ccPositionTexture_frag =
    CC_FRAGMENT_LOWP
    CC_VARYING_TEXCOORD
    "uniform sampler2D u_texture;\n"
    "void main() {\n"
    "  gl_FragColor = texture2D(u_texture, v_texCoord);\n"
    "}\n";

// Multiplies all four channels: a texel of (0.5, 0.5, 0.5, 1) with u_color (1, 0, 0, 0.5) gives
// (0.5, 0, 0, 0.5). An unset u_color is zero and hides the texture.
const char* const ccPositionTexture_uColor_frag =
    CC_FRAGMENT_LOWP
    CC_VARYING_TEXCOORD
    "uniform sampler2D u_texture;\n"
    "uniform vec4 u_color;\n"
    "void main() {\n"
    "  gl_FragColor = texture2D(u_texture, v_texCoord) * u_color;\n"
    "}\n";

// Alpha-only textures (glyphs): the colour comes from the vertices, the
// coverage from the texture.
const char* const ccPositionTextureA8Color_frag =
    CC_FRAGMENT_LOWP
    CC_VARYING_COLOR
    CC_VARYING_TEXCOORD
    "uniform sampler2D u_texture;\n"
    "void main() {\n"
    "  gl_FragColor = vec4(v_color.rgb, v_color.a * texture2D(u_texture, v_texCoord).a);\n"
    "}\n";

// The varying is constant here because its vertex stage copies u_color into it at each vertex.
const char* const ccPosition_uColor_frag =
    CC_FRAGMENT_LOWP
    CC_VARYING_COLOR
    "void main() {\n"
    "  gl_FragColor = v_color;\n"
    "}\n";

// ---- fragment stages of the post-processing passes -----------------------

// Bright pass: scales the scene to middle grey, pushes bright values up and
// keeps only what is left above the threshold. Needs the wide range of high
// precision; falls back to medium where fragments have no high precision.
const char* const ccPostProcessingBlackWhite_frag =
    "#ifdef GL_ES\n"
    "#ifdef GL_FRAGMENT_PRECISION_HIGH\n"
    "precision highp float;\n"
    "#else\n"
    "precision mediump float;\n"
    "#endif\n"
    "#endif\n"
    "varying vec2 v_texCoord;\n"
    "uniform sampler2D u_texture;\n"
    "uniform float luminance;\n"
    "const float fMiddleGray = 0.18;\n"
    "const float fWhiteCutoff = 0.8;\n"
    "void main() {\n"
    "  vec3 c = texture2D(u_texture, v_texCoord).rgb;\n"
    "  c *= fMiddleGray / luminance;\n"
    "  c *= 1.0 + c / (fWhiteCutoff * fWhiteCutoff);\n"
    "  c -= 5.0;\n"
    "  c = max(c, 0.0);\n"
    "  c /= 10.0 + c;\n"
    "  gl_FragColor = vec4(c, 1.0);\n"
    "}\n";

// 11-tap Gaussian along one axis; `tap` is one tap in texture coordinates.
#define CC_BLUR_FRAG(TAP)                                                  \
  CC_FRAGMENT_LOWP                                                          \
  CC_VARYING_TEXCOORD                                                       \
  "uniform sampler2D u_texture;\n"                                          \
  "#ifdef GL_ES\n"                                                          \
  "const mediump float blurrange = 0.0025;\n"                               \
  "#else\n"                                                                 \
  "const float blurrange = 0.0025;\n"                                       \
  "#endif\n"                                                                \
  "void main() {\n"                                                         \
  "  " TAP "\n"                                                            \
  "  vec4 sum = texture2D(u_texture, v_texCoord - 5.0 * tap) * 0.01222447;\n" \
  "  sum += texture2D(u_texture, v_texCoord - 4.0 * tap) * 0.02783468;\n"  \
  "  sum += texture2D(u_texture, v_texCoord - 3.0 * tap) * 0.06559061;\n"  \
  "  sum += texture2D(u_texture, v_texCoord - 2.0 * tap) * 0.12097757;\n"  \
  "  sum += texture2D(u_texture, v_texCoord - tap) * 0.17466632;\n"        \
  "  sum += texture2D(u_texture, v_texCoord) * 0.19741265;\n"               \
  "  sum += texture2D(u_texture, v_texCoord + tap) * 0.17466632;\n"        \
  "  sum += texture2D(u_texture, v_texCoord + 2.0 * tap) * 0.12097757;\n"  \
  "  sum += texture2D(u_texture, v_texCoord + 3.0 * tap) * 0.06559061;\n"  \
  "  sum += texture2D(u_texture, v_texCoord + 4.0 * tap) * 0.02783468;\n"  \
  "  sum += texture2D(u_texture, v_texCoord + 5.0 * tap) * 0.01222447;\n"  \
  "  gl_FragColor = sum;\n"                                                 \
  "}\n"

// Declares the step between two taps, with X and Y as GLSL expressions. It is medium precision
// because low precision may resolve only steps of 1/256, about 0.0039, which is coarser than the
// 0.0025 used here. The leading newline moves the directive off the line that CC_BLUR_FRAG has
// already begun with two spaces.
#define CC_BLUR_TAP_DECL(X, Y)                        \
  "\n#ifdef GL_ES\n"                                   \
  "  mediump vec2 tap = vec2(" X ", " Y ");\n"        \
  "#else\n"                                            \
  "  vec2 tap = vec2(" X ", " Y ");\n"                \
  "#endif\n"

// Steps along x only. The eleven weights add up to 1 within rounding, so a flat area keeps its
// brightness. The outermost taps lie 5 x 0.0025 = 0.0125 of the width away: on a texture 800
// texels wide, taps are 2 texels apart and reach 10 texels to each side.
const char* const ccPostProcessingBlurH_frag = CC_BLUR_FRAG(CC_BLUR_TAP_DECL("blurrange", "0.0"));
// Steps along y only. Run on the output of the horizontal pass, it completes a two-dimensional
// blur with 11 + 11 = 22 reads per pixel instead of 11 x 11 = 121. The step is a fraction of the
// height, so on an 800 x 400 texture it covers 1 texel here against 2 horizontally.
const char* const ccPostProcessingBlurV_frag = CC_BLUR_FRAG(CC_BLUR_TAP_DECL("0.0", "blurrange"));

// Source plus blurred bloom, all four channels.
const char* const ccPostProcessingBlend_frag =
    CC_FRAGMENT_LOWP
    CC_VARYING_TEXCOORD
    "uniform sampler2D u_texture0;\n"
    "uniform sampler2D u_texture1;\n"
    "void main() {\n"
    "  gl_FragColor = texture2D(u_texture0, v_texCoord) + texture2D(u_texture1, v_texCoord);\n"
    "}\n";

// Colour grading: contrast stretch, overlay blend chosen by the texel's grey
// level, an added tint and desaturation towards that grey level. The texel's
// alpha is passed through so the output is fully defined.
const char* const ccPostProcessingColor_frag =
    CC_FRAGMENT_LOWP
    CC_VARYING_TEXCOORD
    "uniform sampler2D u_texture;\n"
    "uniform float expand;\n"
    "uniform float expandScale;\n"
    "uniform vec3 overlayColor;\n"
    "uniform vec3 addColor;\n"
    "uniform float addColorAlpha;\n"
    "uniform float grayAlpha;\n"
    "void main() {\n"
    "  vec4 texel = texture2D(u_texture, v_texCoord);\n"
    "  float gray = (texel.r + texel.g + texel.b) / 3.0;\n"
    "  vec3 c = (texel.rgb - expand) * expandScale;\n"
    "  if (gray < 0.5) {\n"
    "    c = 2.0 * c * overlayColor;\n"
    "  } else {\n"
    "    c = 1.0 - 2.0 * (1.0 - c) * (1.0 - overlayColor);\n"
    "  }\n"
    "  c += addColor * addColorAlpha;\n"
    "  c = c * (1.0 - grayAlpha) + gray * grayAlpha;\n"
    "  gl_FragColor = vec4(c, texel.a);\n"
    "}\n";

}  // namespace cocos2d
