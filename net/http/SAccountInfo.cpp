#include "net/http/SAccountInfo.h"

#include "cocos2d/core/CCArray.h"

SAccountInfo g_AccountInfo;
uint8_t g_bServerEntered = 0;

SAccountInfo::SAccountInfo() : m_pZoneList(new cocos2d::CCArray()) {}

SAccountInfo::~SAccountInfo() {
  if (m_pZoneList) m_pZoneList->release();
}
