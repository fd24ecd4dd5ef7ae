/*
 * Rejects null arguments and an invalid stream before touching its pointer, then hands the unread
 * bytes to Engine::ParseXmlText.
 */
#include "GameSystem/src/config/ConfigDocument.h"

#include <tinyxml.h>

#include "VoEngine/src/core/VoStream.h"
#include "VoEngine/src/core/VoXmlText.h"

bool ParseConfigDocument(Engine::CStream* stream, TiXmlDocument* document) {
  if (stream == nullptr || document == nullptr || !stream->IsValid()) return false;
  return Engine::ParseXmlText(document, stream->GetCurrentPointer(), stream->GetSize() - stream->GetPosition());
}
