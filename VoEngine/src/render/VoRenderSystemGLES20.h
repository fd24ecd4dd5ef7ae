#pragma once
// The programmable render device over OpenGL ES 2.0. It keeps the GL ES 1.1
// device's cameras, matrices, buffers, textures and draws, but runs the GL
// call layer in programmable mode (fixed-function state is only kept) and
// draws with shader programs: one program per vertex and fragment shader
// pair, named vertex attributes, built-in uniforms fed from the kept state,
// and the shader parameters of materials with device-wide global values.
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "VoEngine/src/render/VoRenderSystemGLES10.h"

namespace Engine {

class CShader;
class CShaderParameter;

class CRenderSystemGLES20 : public CRenderSystemGLES10 {
  VO_DECLARE_CLASS()

  CRenderSystemGLES20();
  // Deletes every registered program.
  ~CRenderSystemGLES20() override;

  int GetType() const override;
  int Init() override;
  // Both forget every program, location and global value without touching
  // GL: after a context loss those objects no longer exist.
  void Shutdown() override;
  void Reload() override;

  GLuint CreateProgram() override;
  void DeleteProgram(GLuint* handle) override;
  int CompileShader(GLenum shaderType, const char* source, GLuint* handle) override;
  void DeleteShader(GLuint* handle) override;
  void SetGlobalParameter(const char* name, int x) override;
  void SetGlobalParameter(const char* name, int x, int y) override;
  void SetGlobalParameter(const char* name, int x, int y, int z) override;
  void SetGlobalParameter(const char* name, int x, int y, int z, int w) override;
  void SetGlobalParameter(const char* name, float x) override;
  void SetGlobalParameter(const char* name, float x, float y) override;
  void SetGlobalParameter(const char* name, float x, float y, float z) override;
  void SetGlobalParameter(const char* name, float x, float y, float z, float w) override;
  void SetGlobalMatrix2(const char* name, const float* values) override;
  void SetGlobalMatrix3(const char* name, const float* values) override;
  void SetGlobalMatrix4(const char* name, const float* values) override;

  int ApplyPass(CMatPass* pass) override;
  void EnableLightmap(int enabled) override;
  void SetLightmap(CTexture* texture, int linearFilter) override;
  void EnableLighting(int enabled) override;
  void SetLight(int index, const float* position, const float* ambient, const float* diffuse, const float* specular,
                float constantAttenuation, float linearAttenuation, float quadraticAttenuation) override;
  void DisableLights() override;

  void UseProgram(GLuint program) override;
  void RegisterProgram(GLuint program, GLuint vertexShader, GLuint fragmentShader) override;
  GLuint FindProgram(GLuint vertexShader, GLuint fragmentShader) override;
  // By GL names only: the shaders' parameter names are not located.
  void LinkProgram(GLuint* program, GLuint vertexShader, GLuint fragmentShader) override;
  // Attaches both shaders, links, and locates the attributes, the built-in
  // uniforms and every uniform name of both shaders' parameter sets.
  void LinkProgram(GLuint* program, CShader* vertexShader, CShader* fragmentShader);
  void ReplaceShader(GLuint* program, GLuint* attachedShader, GLuint shader) override;
  // Swaps in a rebuilt shader resource and relinks; clears its built flag.
  void ReplaceShader(GLuint* program, GLuint* attachedShader, CShader* shader);
  void ApplyBuiltinUniforms() override;

  void SetVertexArrays(uint32_t flags, const SRenderVertex* vertices) override;

  GLuint GetCurrentProgram() const { return m_uCurrentProgram; }
  // Location of a name in a program's maps; -1 when the program or name is not known.
  GLint GetAttribLocation(GLuint program, const char* name) const;
  GLint GetUniformLocation(GLuint program, const char* name) const;
  int GetProgramCount() const { return int(m_Programs.size()); }

 private:
  typedef std::map<uint32_t, GLint> LocationMap;

  // Program key of a shader pair: both full names, so no pair shares a key.
  static uint64_t ProgramKey(GLuint vertexShader, GLuint fragmentShader);
  // A shader a pass may draw with: held, counted, read and compiled.
  static bool IsUsable(const CShader* shader, const int* count);
  void Forget();
  // Compiles a shader whose compile waited for its link (a source the
  // program cache knows compiles); 0, logged, when it does not compile.
  int CompileIfWaiting(GLuint shader);
  // Compiles the shader's source and logs a failure; 1 when compiled.
  int Compile(GLuint shader);
  // Links and logs a failure; 1 when linked.
  int Link(GLuint program);
  // Link, then every location of the program (parameter sets may be null);
  // 1 when linked.
  int LinkAndLocate(GLuint program, const CShaderParameter* vertexParameters,
                    const CShaderParameter* fragmentParameters);
  // Every location of a linked program.
  void Locate(GLuint program, const CShaderParameter* vertexParameters, const CShaderParameter* fragmentParameters);
  void LocateParameters(GLuint program, const CShaderParameter& parameters);
  GLint Uniform(uint32_t nameHash) const;
  void ApplyParameters(const CShaderParameter& parameters);
  // One uniform of a parameter kind from ints or floats.
  static void SendUniform(int kind, GLint location, const int32_t* ints, const float* floats);

  GLuint m_uCurrentProgram = 0;
  // Shaders made with their source but not compiled yet, with their stage
  // and source: the program cache usually makes the compile needless.
  std::map<GLuint, std::pair<GLenum, std::string>> m_WaitingCompiles;
  std::map<uint64_t, GLuint> m_Programs;
  // Every program this device created and has not deleted.
  std::set<GLuint> m_OwnPrograms;
  std::map<GLuint, LocationMap> m_AttribLocations;
  std::map<GLuint, LocationMap> m_UniformLocations;
  std::map<uint32_t, std::array<int32_t, 4>> m_GlobalInts[4];
  std::map<uint32_t, std::array<float, 4>> m_GlobalFloats[4];
  std::map<uint32_t, std::array<float, 16>> m_GlobalMatrices[3];
  // Read once at start-up; it does not change while the context lives.
  int m_nMaxVertexAttribs = 0;
};

}  // namespace Engine
