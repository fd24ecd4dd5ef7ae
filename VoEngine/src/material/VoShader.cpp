/*
 * Turns a shader file into a compiled GL shader and can write it back as XML. Loading runs in a
 * fixed order: release the old shader, parse the text, fix the type, collect parameters and
 * source, then compile through the render system. The GL handle belongs to this object, and Unload
 * is the place where it is deleted.
 */
#include "VoEngine/src/material/VoShader.h"

#include <strings.h>
#include <tinyxml.h>

#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoLog.h"
#include "VoEngine/src/core/VoXmlText.h"
#include "VoEngine/src/render/VoRenderSystem.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CShader, CResource)

namespace {

const char kSourceFile[] = "VoShader.cpp";

// The writer puts a line break after "<![CDATA["; dropping one here makes a
// saved file load back to the same source, so saving again gives the same text.
std::string SourceText(const TiXmlElement* element) {
  const char* text = element->GetText();
  if (text == nullptr) return std::string();
  // The two-character break is tested first: "\r\nvoid" gives "void". Only one break is dropped,
  // so blank lines that belong to the source stay.
  if (text[0] == '\r' && text[1] == '\n') return std::string(text + 2);
  if (text[0] == '\n') return std::string(text + 1);
  return std::string(text);
}

}  // namespace

CShader::CShader(CResourceManager* manager) : CResource(manager) {}

CShader::~CShader() { CShader::Unload(); }

int CShader::IsValid() const { return m_Stream.IsValid(); }

// Forgets the handle without deleting the GL object, so a caller that still owns one has to go
// through Unload.
void CShader::Reset() {
  m_bBuilt = 0;
  m_Parameters.Clear();
  m_strSource.clear();
  m_bHasSource = 0;
  m_eShaderType = 0;
  m_uHandle = 0;
}

void CShader::Unload() {
  // Without a device (after engine shutdown) the GL object went with the context.
  CRenderSystem* device = GetEngine()->GetRenderSystem();
  // Must run before Reset, which sets the handle to 0 and would leave nothing to delete by.
  if (device != nullptr && m_uHandle != 0) device->DeleteShader(&m_uHandle);
  CShader::Reset();
}

#define VO_SHADER_FAIL(message)                                                              \
  do {                                                                                       \
    LogMessage("CShader::LoadFromStream Error: %s %s %d\n", message, kSourceFile, __LINE__); \
    return 0;                                                                                \
  } while (0)

int CShader::LoadFromStream() {
  if (!m_Stream.IsValid()) return 0;
  CShader::Unload();
  m_Stream.Seek(0, 0);
  TiXmlDocument document;
  ParseXmlText(&document, m_Stream.GetCurrentPointer(), m_Stream.GetSize());
  if (document.Error()) VO_SHADER_FAIL("Shader file format.");
  const TiXmlElement* root = document.FirstChildElement("Shader");
  if (root == nullptr) VO_SHADER_FAIL("It is not shader program.");
  const char* type = root->Attribute("type");
  if (type == nullptr) VO_SHADER_FAIL("Invalid shader type.");
  // The type is settled before any child is read, because the compile call needs it; case does not
  // matter, so "Vertex" works too.
  if (strcasecmp(type, "vertex") == 0) {
    m_eShaderType = GL_VERTEX_SHADER;
  } else if (strcasecmp(type, "fragment") == 0) {
    m_eShaderType = GL_FRAGMENT_SHADER;
  } else {
    VO_SHADER_FAIL("Invalid shader type.");
  }

  for (const TiXmlElement* child = root->FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
    if (strcasecmp(child->Value(), "Parameters") == 0) {
      // The parameter reader has logged why; a shader with lost values is no shader.
      if (!m_Parameters.LoadFromStream(child)) return 0;
    } else if (strcasecmp(child->Value(), "Source") == 0) {
      // A later Source element replaces an earlier one.
      m_strSource = SourceText(child);
      m_bHasSource = 1;
    }
  }

  // Compiling waits until all children are read, so Parameters and Source may come in either
  // order. On failure m_bBuilt stays 0, while the type, parameters and source already read are
  // kept.
  CRenderSystem* device = GetEngine()->GetRenderSystem();
  if (device == nullptr || !device->CompileShader(m_eShaderType, GetSource(), &m_uHandle)) {
    VO_SHADER_FAIL("Build shader fail.");
  }
  m_bBuilt = 1;
  return 1;
}

int CShader::Save(FILE* file) {
  if (file == nullptr) return 0;
  if (m_eShaderType == GL_FRAGMENT_SHADER) std::fputs("<Shader type=\"fragment\">\n", file);
  if (m_eShaderType == GL_VERTEX_SHADER) std::fputs("<Shader type=\"vertex\">\n", file);
  std::fputs("<Parameters>\n", file);
  m_Parameters.Save(file, "\t");
  std::fputs("</Parameters>\n", file);
  // CDATA lets the source hold characters such as < and & unescaped. The break after the opening
  // mark is the one SourceText removes on loading.
  std::fputs("<Source>\n<![CDATA[\n", file);
  std::fwrite(m_strSource.data(), 1, m_strSource.size(), file);
  std::fputs("]]>\n</Source>\n</Shader>", file);
  return std::ferror(file) ? 0 : 1;
}

}  // namespace Engine
