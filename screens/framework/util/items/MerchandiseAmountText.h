#pragma once
// A merchandise row with an amount as the reward screens name it: "name xN",
// or the language's days format when the row is lent by days (time kind 2).
// The name is data: joined, or put in by the checked formatter, never used
// as a format.
#include <cstdint>
#include <string>

struct SMerchandiseDesc;

std::string MerchandiseAmountText(const SMerchandiseDesc& row, int32_t units);
// The row's units for a count of it (unit amount x count), held to 32 bits.
int32_t MerchandiseUnits(const SMerchandiseDesc& row, int64_t count);
