#pragma once
// Parses the bytes of a configuration stream, from its position to its end,
// as one XML document. Refuses an empty stream, a text nested deeper than
// any configuration file (the parser recurses per level) and a text that
// does not parse.
class TiXmlDocument;

namespace Engine {
class CStream;
}

bool ParseConfigDocument(Engine::CStream* stream, TiXmlDocument* document);
