#include "cocos2d/gl/CCShaderCache.h"

#include <cstring>

#include "cocos2d/core/CCCommon.h"
#include "cocos2d/core/CCDictionary.h"
#include "cocos2d/core/ccMacros.h"
#include "cocos2d/gl/CCGLProgram.h"
#include "cocos2d/gl/ccShaders.h"

namespace cocos2d {

namespace {

CCShaderCache* g_sharedShaderCache = nullptr;
unsigned int g_programsGeneration = 0;

struct SBuiltInProgram {
  const char* key;
  const char* vertex;
  const char* fragment;
  bool color;      // binds a_color
  bool texCoords;  // binds a_texCoord
};

// Indexed by type.
const SBuiltInProgram kBuiltInPrograms[kCCShaderType_MAX] = {
    {kCCShader_PositionTextureColor, ccPositionTextureColor_vert, ccPositionTextureColor_frag, true, true},
    {kCCShader_PositionTextureColorAlphaTest, ccPositionTextureColor_vert, ccPositionTextureColorAlphaTest_frag,
     true, true},
    {kCCShader_PositionColor, ccPositionColor_vert, ccPositionColor_frag, true, false},
    {kCCShader_PositionTexture, ccPositionTexture_vert, ccPositionTexture_frag, false, true},
    {kCCShader_PositionTexture_uColor, ccPositionTexture_vert, ccPositionTexture_uColor_frag, false, true},
    {kCCShader_PositionTextureA8Color, ccPositionTextureColor_vert, ccPositionTextureA8Color_frag, true, true},
    {kCCShader_Position_uColor, ccPosition_uColor_vert, ccPosition_uColor_frag, false, false},
    {kCCShader_PostProcessingBlackWhite, ccPositionTexture_vert, ccPostProcessingBlackWhite_frag, false, true},
    {kCCShader_PostProcessingBlurH, ccPositionTexture_vert, ccPostProcessingBlurH_frag, false, true},
    {kCCShader_PostProcessingBlurV, ccPositionTexture_vert, ccPostProcessingBlurV_frag, false, true},
    {kCCShader_PostProcessingBlend, ccPositionTexture_vert, ccPostProcessingBlend_frag, false, true},
    {kCCShader_PostProcessingColor, ccPositionTexture_vert, ccPostProcessingColor_frag, false, true},
};

}  // namespace

CCShaderCache* CCShaderCache::sharedShaderCache() {
  if (g_sharedShaderCache == nullptr) {
    g_sharedShaderCache = new CCShaderCache();
    // A program that failed is logged and left out; the others stay usable.
    g_sharedShaderCache->init();
  }
  return g_sharedShaderCache;
}

void CCShaderCache::purgeSharedShaderCache() {
  CC_SAFE_RELEASE_NULL(g_sharedShaderCache);
}

CCShaderCache::CCShaderCache() = default;

CCShaderCache::~CCShaderCache() { CC_SAFE_RELEASE(m_pPrograms); }

bool CCShaderCache::init() {
  CC_SAFE_RELEASE(m_pPrograms);
  for (CCGLProgram*& program : m_pBuiltIn) program = nullptr;
  m_pPrograms = new CCDictionary();
  return loadDefaultShaders();
}

const char* CCShaderCache::keyForType(int type) {
  if (type < 0 || type >= kCCShaderType_MAX) return nullptr;
  return kBuiltInPrograms[type].key;
}

unsigned int CCShaderCache::getProgramsGeneration() { return g_programsGeneration; }

bool CCShaderCache::loadDefaultShaders() {
  ++g_programsGeneration;
  // Compiling costs the start-up most: each is built when first asked for.
  for (bool& waiting : m_bWaiting) waiting = true;
  return true;
}

bool CCShaderCache::reloadDefaultShaders() {
  ++g_programsGeneration;
  bool all = true;
  for (int type = 0; type < kCCShaderType_MAX; ++type) {
    if (m_bWaiting[type]) continue;  // built in the new context when asked for
    const char* key = kBuiltInPrograms[type].key;
    CCGLProgram* program = programForKey(key);
    if (program == nullptr) {
      // It failed to build last time: try once more as a new program.
      program = new CCGLProgram();
      if (!loadDefaultShader(program, type) || !addProgram(program, key)) all = false;
      program->release();
      continue;
    }
    // Rebuilt in place for the nodes that hold it. Should that fail, it stays
    // registered so a later reload can repair it.
    program->reset();
    if (!loadDefaultShader(program, type)) all = false;
  }
  return all;
}

bool CCShaderCache::loadDefaultShader(CCGLProgram* program, int type) {
  if (program == nullptr || type < 0 || type >= kCCShaderType_MAX) return false;
  const SBuiltInProgram& builtIn = kBuiltInPrograms[type];
  if (!program->initWithVertexShaderByteArray(builtIn.vertex, builtIn.fragment)) {
    CCLOG("CCShaderCache: \"%s\" did not compile", builtIn.key);
    return false;
  }
  program->addAttribute(kCCAttributeNamePosition, kCCVertexAttrib_Position);
  if (builtIn.color) program->addAttribute(kCCAttributeNameColor, kCCVertexAttrib_Color);
  if (builtIn.texCoords) program->addAttribute(kCCAttributeNameTexCoord, kCCVertexAttrib_TexCoords);
  if (!program->link()) {
    CCLOG("CCShaderCache: \"%s\" did not link", builtIn.key);
    return false;
  }
  program->updateUniforms();
  return true;
}

int CCShaderCache::builtInType(const char* key) {
  for (int type = 0; type < kCCShaderType_MAX; ++type) {
    if (std::strcmp(kBuiltInPrograms[type].key, key) == 0) return type;
  }
  return -1;
}

CCGLProgram* CCShaderCache::programForKey(const char* key) {
  if (key == nullptr || m_pPrograms == nullptr) return nullptr;
  // Every sprite asks each frame: a built-in program is found without
  // making a string of its key.
  const int type = builtInType(key);
  if (type < 0) return static_cast<CCGLProgram*>(m_pPrograms->objectForKey(key));
  if (m_pBuiltIn[type] != nullptr || !m_bWaiting[type]) return m_pBuiltIn[type];
  // Built once: a program that fails is left out, as a reload would leave it.
  m_bWaiting[type] = false;
  CCGLProgram* program = new CCGLProgram();
  const bool built = loadDefaultShader(program, type) && addProgram(program, key);
  program->release();
  return built ? program : nullptr;
}

bool CCShaderCache::addProgram(CCGLProgram* program, const char* key) {
  if (program == nullptr || key == nullptr) return false;
  if (!program->isLinked()) {
    CCLOG("CCShaderCache: program for \"%s\" is not linked and is not registered", key);
    return false;
  }
  if (m_pPrograms == nullptr) m_pPrograms = new CCDictionary();
  m_pPrograms->setObject(program, key);
  const int type = builtInType(key);
  if (type >= 0) m_pBuiltIn[type] = program;  // the dictionary holds it
  return true;
}

}  // namespace cocos2d
