/*
 * Gives this shared number its single definition, zero at program start.
 */
#include "screens/social/MyBrokeragePrice.h"

int32_t g_nMyBrokeragePrice = 0;
