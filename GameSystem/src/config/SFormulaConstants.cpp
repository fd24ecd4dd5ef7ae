/*
 * Defines the one g_FormulaConstants object, which starts with its header's defaults.
 */
#include "GameSystem/src/config/SFormulaConstants.h"

SFormulaConstants g_FormulaConstants;
