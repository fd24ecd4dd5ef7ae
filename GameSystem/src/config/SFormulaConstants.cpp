#include "GameSystem/src/SFormulaConstants.h"

SFormulaConstants g_FormulaConstants;
