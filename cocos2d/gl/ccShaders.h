#pragma once
// GLSL ES 1.00 sources of the built-in programs. Attribute names are
// a_position, a_color and a_texCoord; every vertex stage transforms the
// position by u_MVPMatrix.

namespace cocos2d {

// Vertex stages.
extern const char* const ccPositionTextureColor_vert;  // passes colour and texture coordinates
extern const char* const ccPositionColor_vert;         // passes colour
extern const char* const ccPositionTexture_vert;       // passes texture coordinates
extern const char* const ccPosition_uColor_vert;       // colour from u_color, point size from u_pointSize

// Fragment stages of the general programs.
extern const char* const ccPositionTextureColor_frag;
extern const char* const ccPositionTextureColorAlphaTest_frag;
extern const char* const ccPositionColor_frag;
extern const char* const ccPositionTexture_frag;
extern const char* const ccPositionTexture_uColor_frag;
extern const char* const ccPositionTextureA8Color_frag;
extern const char* const ccPosition_uColor_frag;

// Fragment stages of the full-screen post-processing passes.
extern const char* const ccPostProcessingBlackWhite_frag;
extern const char* const ccPostProcessingBlurH_frag;
extern const char* const ccPostProcessingBlurV_frag;
extern const char* const ccPostProcessingBlend_frag;
extern const char* const ccPostProcessingColor_frag;

}  // namespace cocos2d
