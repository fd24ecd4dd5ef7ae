#include "screens/social/friends/MyBrokeragePrice.h"

int32_t g_nMyBrokeragePrice = 0;
