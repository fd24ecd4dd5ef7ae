/*
 * Turns one stage element of a render solution into plain fields that the solution's walk reads
 * later. LoadRenderStage resets the fields, insists on a known type, then goes through the child
 * elements, using ReadFlag and ReadId for values and storing names as hashes. Failures are logged
 * and end the load at once, leaving the fields read so far in place.
 */
#include "VoEngine/src/render/VoRenderStage.h"

#include <tinyxml.h>

#include <cstdio>

#include "VoEngine/src/gl/VoGLEnumTable.h"
#include "VoEngine/src/core/VoLog.h"
#include "VoEngine/src/core/VoPlatform.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CRenderStage, CBase)

namespace {

const char kSourceFile[] = "VoRenderStage.cpp";

// A missing value or a name the enum table lacks gives all bits set, which
// counts as set.
int ReadFlag(const TiXmlElement* element) {
  const char* value = element->Attribute("value");
  // All bits set becomes -1 as an int, so users of the flag must compare with 0 for inequality and
  // not test for a positive value.
  return static_cast<int>(value != nullptr ? GetGLEnumValue(value) : 0xFFFFFFFFu);
}

// A missing or non-numeric id leaves the field as it is.
void ReadId(const TiXmlElement* element, int* field) {
  const char* text = element->Attribute("id");
  int value = 0;
  // Parsing stops at the first character that is no digit, so "12abc" stores 12 while "abc"
  // changes nothing.
  if (text != nullptr && sscanf(text, "%d", &value) == 1) *field = value;
}

}  // namespace

#define VO_STAGE_FAIL(message)                                                                    \
  do {                                                                                            \
    LogMessage("CRenderStage::LoadRenderStage Error: %s %s %d\n", message, kSourceFile, __LINE__); \
    return 0;                                                                                     \
  } while (0)

CRenderStage::~CRenderStage() = default;

int CRenderStage::LoadRenderStage(const TiXmlElement* element) {
  // The reset comes before the first check, so even a null element leaves a stage with default
  // values. Callbacks are not touched and survive a reload of the same stage.
  m_nEnabled = 1;
  m_nType = kTypeScene;
  m_nClearFrameBuffer = 0;
  m_nClearDepthBuffer = 0;
  m_nBeginRenderID = 0;
  m_nEndRenderID = 0;
  m_uSolution = kNoName;
  m_uPassGroup = kNoName;
  if (element == nullptr) VO_STAGE_FAIL("Error render stage type.");

  const char* type = element->Attribute("type");
  if (type == nullptr) VO_STAGE_FAIL("Error render stage type.");
  if (StrCaseCmp(type, "SCENE") == 0) {
    m_nType = kTypeScene;
  } else if (StrCaseCmp(type, "UI") == 0) {
    m_nType = kTypeUI;
  } else {
    VO_STAGE_FAIL("Invalid render stage.");
  }

  // Children may come in any order. Unknown elements are ignored, and a repeated one overrides the
  // value read before it.
  for (const TiXmlElement* child = element->FirstChildElement(); child != nullptr;
       child = child->NextSiblingElement()) {
    const char* kind = child->Value();
    if (StrCaseCmp(kind, "ClearFrameBuffer") == 0) {
      m_nClearFrameBuffer = ReadFlag(child);
    } else if (StrCaseCmp(kind, "ClearDepthBuffer") == 0) {
      m_nClearDepthBuffer = ReadFlag(child);
    } else if (StrCaseCmp(kind, "BeginRenderID") == 0) {
      ReadId(child, &m_nBeginRenderID);
    } else if (StrCaseCmp(kind, "EndRenderID") == 0) {
      ReadId(child, &m_nEndRenderID);
    } else if (StrCaseCmp(kind, "Solution") == 0) {
      const char* name = child->Attribute("name");
      // Leaving the element out keeps kNoName, but giving it without a name fails the stage, and
      // with it the load of the whole solution.
      if (name == nullptr) VO_STAGE_FAIL("Error material soulution.");
      m_uSolution = HashName(name);
    } else if (StrCaseCmp(kind, "PassGroup") == 0) {
      const char* name = child->Attribute("name");
      if (name == nullptr) VO_STAGE_FAIL("Error material pass group.");
      m_uPassGroup = HashName(name);
    }
  }
  return 1;
}

}  // namespace Engine
