#include "GameSystem/src/config/ConfigDocument.h"

#include <tinyxml.h>

#include <string>

#include "VoEngine/src/core/VoStream.h"
#include "VoEngine/src/core/VoXmlNesting.h"

bool ParseConfigDocument(Engine::CStream* stream, TiXmlDocument* document) {
  if (stream == nullptr || document == nullptr || !stream->IsValid()) return false;
  // TinyXML wants terminated text; the stream's bytes are not.
  const std::string text(reinterpret_cast<const char*>(stream->GetCurrentPointer()),
                         stream->GetSize() - stream->GetPosition());
  if (Engine::XmlNestingDepth(text.c_str()) > Engine::kMaxXmlNesting) return false;
  document->Parse(text.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
  return !document->Error();
}
