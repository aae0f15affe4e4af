#pragma once
// The number formats of the screens' texts, shared by the flight's panels and the menu.
#include <cstdint>
#include <string>

// "#,##0": 1234567 -> "1,234,567".
std::string FormatCount(int64_t value);
// "#,##0.0": 12345.67 -> "12,345.7" (halves round away from zero); a value that is not a
// number shows as "0.0".
std::string FormatTenths(double value);
