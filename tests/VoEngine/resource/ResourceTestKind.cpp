/*
 * Defines the class records and zeroed counters of the test resource kind.
 */
#include "VoEngine/resource/ResourceTestKind.h"

VO_IMPLEMENT_CLASS(CTestResource, Engine::CResource)
VO_IMPLEMENT_CLASS(CTestManager, Engine::CResourceManager)

int CTestResource::s_nLive = 0;
int CTestResource::s_nBuilds = 0;
