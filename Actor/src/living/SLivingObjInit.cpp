/*
 * The call order is the stream layout, so moving a line changes reading and writing alike.
 */
#include "Actor/src/living/SLivingObjInit.h"

#include "net/CSerializer.h"

void SLivingObjInit::Serialize(CSerializer& serializer) {
  serializer.F32(m_fHP);
  serializer.F32(m_fMaxHP);
  serializer.I32(m_nValue);
  for (float& coordinate : m_vStartPoint) serializer.F32(coordinate);
  serializer.I32(m_nStartPointW);
}
