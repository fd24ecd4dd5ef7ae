/*
 * Extends the physics record's stream with two fields, keeping its order.
 */
#include "Actor/src/world/SDynamicObjInit.h"

#include "net/CSerializer.h"

void SDynamicObjInit::Serialize(CSerializer& serializer) {
  SPhysObjInit::Serialize(serializer);
  serializer.Byte(m_nCamp);
  serializer.F32(m_fLifeTime);
}
