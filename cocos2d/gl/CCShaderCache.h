#pragma once
// The built-in programs, kept by key. Nodes hold the programs they draw
// with; after the GL context is recreated every built-in program is rebuilt
// in place, so those pointers stay valid.
#include "cocos2d/core/CCObject.h"

namespace cocos2d {

class CCDictionary;
class CCGLProgram;

// Built-in program types, in load order.
enum {
  kCCShaderType_PositionTextureColor = 0,
  kCCShaderType_PositionTextureColorAlphaTest = 1,
  kCCShaderType_PositionColor = 2,
  kCCShaderType_PositionTexture = 3,
  kCCShaderType_PositionTexture_uColor = 4,
  kCCShaderType_PositionTextureA8Color = 5,
  kCCShaderType_Position_uColor = 6,
  kCCShaderType_PostProcessingBlackWhite = 7,
  kCCShaderType_PostProcessingBlurH = 8,
  kCCShaderType_PostProcessingBlurV = 9,
  kCCShaderType_PostProcessingBlend = 10,
  kCCShaderType_PostProcessingColor = 11,
  kCCShaderType_MAX = 12,
};

#define kCCShader_PositionTextureColor "ShaderPositionTextureColor"
#define kCCShader_PositionTextureColorAlphaTest "ShaderPositionTextureColorAlphaTest"
#define kCCShader_PositionColor "ShaderPositionColor"
#define kCCShader_PositionTexture "ShaderPositionTexture"
#define kCCShader_PositionTexture_uColor "ShaderPositionTexture_uColor"
#define kCCShader_PositionTextureA8Color "ShaderPositionTextureA8Color"
#define kCCShader_Position_uColor "ShaderPosition_uColor"
#define kCCShader_PostProcessingBlackWhite "ShaderPostProcessing_BlackWhite"
#define kCCShader_PostProcessingBlurH "ShaderPostProcessing_BlurH"
#define kCCShader_PostProcessingBlurV "ShaderPostProcessing_BlurV"
#define kCCShader_PostProcessingBlend "ShaderPostProcessing_Blend"
#define kCCShader_PostProcessingColor "ShaderPostProcessing_Color"

class CCShaderCache : public CCObject {
 public:
  // Created on first use; each built-in program is built the first time it
  // is asked for (a start-up draws with few of them). Needs a current GL
  // context.
  static CCShaderCache* sharedShaderCache();
  static void purgeSharedShaderCache();

  CCShaderCache();
  ~CCShaderCache() override;

  // A new set of built-in programs, each built on its first request; a
  // program that fails to build is logged and left out.
  bool init();
  bool loadDefaultShaders();
  // After the GL context was recreated: resets and rebuilds every built-in
  // program built so far in place. False when one failed to build (logged).
  bool reloadDefaultShaders();
  // Compiles, binds the type's attributes, links and looks up the uniforms.
  // False for an unknown type or a program that did not build.
  bool loadDefaultShader(CCGLProgram* program, int type);

  // Null when nothing is stored under the key; a built-in program not yet
  // asked for is built first.
  CCGLProgram* programForKey(const char* key);
  // Retains the program under the key. A program that is not linked is
  // refused (logged): nobody may draw with it.
  bool addProgram(CCGLProgram* program, const char* key);

  // The key of a built-in type, or null.
  static const char* keyForType(int type);
  // Changes whenever the built-in programs are built or rebuilt: those who
  // keep a program's uniform locations look them up again after a change.
  static unsigned int getProgramsGeneration();

 private:
  CCDictionary* m_pPrograms = nullptr;
  // The type of a built-in program's key, or -1.
  static int builtInType(const char* key);

  // Built-in programs not yet asked for, by type.
  bool m_bWaiting[kCCShaderType_MAX] = {};
  // The built-in programs the dictionary holds, by type.
  CCGLProgram* m_pBuiltIn[kCCShaderType_MAX] = {};
};

}  // namespace cocos2d
