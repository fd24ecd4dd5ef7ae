#pragma once
// One GLSL stage (vertex or fragment) stored as a ".shader" XML file with the
// default values of its uniforms and attributes. The render device compiles
// it; the file's bytes stay in the stream so the shader can be rebuilt after
// a GL context loss.
#include <GLES2/gl2.h>

#include <string>

#include "VoEngine/src/resource/VoResource.h"
#include "VoEngine/src/material/VoShaderParameter.h"

namespace Engine {

class CShader : public CResource {
  VO_DECLARE_CLASS()

  explicit CShader(CResourceManager* manager);
  // Releases the device's shader object first.
  ~CShader() override;

  // Bytes held in the stream.
  int IsValid() const override;
  // Forgets everything built; the stream is left alone.
  void Reset() override;
  // Deletes the device's shader object, then Reset; the stream keeps its bytes.
  void Unload() override;
  uint32_t GetType() const override { return kResourceShader; }
  // Reads the XML and has the engine's render device compile the source.
  int LoadFromStream() override;
  // The shader file as text; 0 for a null file or a write error.
  int Save(FILE* file) override;

  GLuint GetHandle() const { return m_uHandle; }
  int IsBuilt() const { return m_bBuilt; }
  // For the device when its GL objects are gone and must be built again.
  void ClearBuilt() { m_bBuilt = 0; }
  const CShaderParameter& GetParameters() const { return m_Parameters; }
  // GL_VERTEX_SHADER, GL_FRAGMENT_SHADER, or 0 when not loaded.
  GLenum GetShaderType() const { return m_eShaderType; }
  // Null when the file had no Source element.
  const char* GetSource() const { return m_bHasSource ? m_strSource.c_str() : nullptr; }

 private:
  std::string m_strSource;
  int m_bHasSource = 0;
  CShaderParameter m_Parameters;
  GLenum m_eShaderType = 0;
  GLuint m_uHandle = 0;
  int m_bBuilt = 0;
};

}  // namespace Engine
