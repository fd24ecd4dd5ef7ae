/*
 * Holds the defaults for graphics without settings: loading reads nothing and succeeds, saving
 * writes nothing and only checks that file and indent are given.
 */
#include "VoEngine/src/effect/VoGfxBase.h"

#include "VoEngine/src/effect/VoGfxBaseProperty.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CGfxBase, CBase)

CGfxBase::~CGfxBase() = default;

CGfxBaseProperty* CGfxBase::GetProperty() const { return CGfxBaseProperty::GetInstance(); }

int CGfxBase::LoadFromXml(const TiXmlElement*) { return 1; }

int CGfxBase::Save(FILE* file, const char* indent) const { return file != nullptr && indent != nullptr ? 1 : 0; }

}  // namespace Engine
