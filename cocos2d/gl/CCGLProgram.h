#pragma once
// One GLSL program: compiles its two stages, binds attributes, links, and
// sends uniforms through a per-program cache of the last value sent to each
// location, so unchanged colours and matrices cost no GL call.
#include <GLES2/gl2.h>

#include <cstddef>
#include <string>

#include "VoEngine/src/render/VoProgramBinaryCache.h"
#include "cocos2d/core/CCObject.h"
#include "cocos2d/gl/ccGLStateCache.h"

namespace cocos2d {

// The two uniforms every program looks up.
enum {
  kCCUniformMVPMatrix = 0,
  kCCUniformSampler = 1,
  kCCUniform_MAX = 2,
};

#define kCCUniformMVPMatrix_s "u_MVPMatrix"
#define kCCUniformSampler_s "u_texture"
#define kCCUniformAlphaTestValue "u_alpha_value"
#define kCCUniformColor_s "u_color"
#define kCCUniformPointSize_s "u_pointSize"

#define kCCAttributeNamePosition "a_position"
#define kCCAttributeNameColor "a_color"
#define kCCAttributeNameTexCoord "a_texCoord"

struct tHashUniformEntry;

class CCGLProgram : public CCObject {
 public:
  CCGLProgram();
  ~CCGLProgram() override;

  // Creates the GL program and compiles and attaches each stage whose source
  // is not null. A stage that does not compile is logged with its info log
  // and makes this return false. When the program cache keeps the program of
  // both sources, the compile waits for link, which reads it back instead.
  bool initWithVertexShaderByteArray(const GLchar* vShaderByteArray, const GLchar* fShaderByteArray);
  // Before link.
  void addAttribute(const char* attributeName, GLuint index);
  // Links and deletes both stages. A failed link is logged with the
  // program's info log and returns false. A linked program is kept in the
  // program cache.
  bool link();
  // Looks up the MVP and sampler locations, makes the program current and
  // points the sampler at texture unit 0.
  void updateUniforms();
  void use();

  // The program must be current. Each sends the value only when it differs
  // from the last one sent to that location by this program.
  void setUniformLocationWith1i(GLint location, GLint i1);
  void setUniformLocationWith1f(GLint location, GLfloat f1);
  void setUniformLocationWith3f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3);
  void setUniformLocationWith4fv(GLint location, const GLfloat* floats, unsigned int numberOfArrays);
  void setUniformLocationWithMatrix4fv(GLint location, const GLfloat* matrixArray, unsigned int numberOfMatrices);
  // Projection x model-view from the matrix stacks into u_MVPMatrix.
  void setUniformForModelViewProjectionMatrix();

  // Forgets every GL name and cached value without deleting anything: the
  // context that owned them is gone. Used before loading the program again.
  void reset();

  GLuint getProgram() const { return m_uProgram; }
  // kCCUniformMVPMatrix or kCCUniformSampler; -1 where the source lacks it.
  GLint getUniformLocation(unsigned int index) const { return index < kCCUniform_MAX ? m_uUniforms[index] : -1; }
  GLint getUniformLocationForName(const char* name) const;
  // Whether the program exists in GL and its last link succeeded.
  bool isLinked() const;
  // How many uniform values this program has actually sent to GL.
  unsigned int getUniformUploadCount() const { return m_uUniformUploads; }

  // False for a null source or a stage that does not compile (logged).
  bool compileShader(GLuint* shader, GLenum type, const GLchar* source);
  // True when the bytes differ from the cached copy for the location (which
  // is then updated) or the location has none yet.
  bool updateUniformLocation(GLint location, const void* data, size_t bytes);

 private:
  void deleteShaders();
  void freeUniformCache();
  // Compiles and attaches both stages of the sources kept for a waiting
  // compile; false (logged) when one does not compile.
  bool compileWaitingStages();

  GLuint m_uProgram = 0;
  GLuint m_uVertShader = 0;
  GLuint m_uFragShader = 0;
  GLint m_uUniforms[kCCUniform_MAX] = {0, 0};
  tHashUniformEntry* m_pHashForUniforms = nullptr;
  unsigned int m_uUniformUploads = 0;
  // The sources and attribute bindings, for the program cache; the compile
  // waits for link while m_bCompileWaiting.
  std::string m_strVertexSource;
  std::string m_strFragmentSource;
  bool m_bHasVertexSource = false;
  bool m_bHasFragmentSource = false;
  bool m_bCompileWaiting = false;
  Engine::CProgramBinaryCache::Attributes m_Attributes;
};

}  // namespace cocos2d
