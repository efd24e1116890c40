/*
 * Defines the limits in force, first set to the standard values.
 */
#include "loconet/lngrenzen.h"

LnGrenzwerte LnGrenzen = LnStandardGrenzwerte;
