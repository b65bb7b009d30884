#pragma once
// A short text that changes whenever a JSON value changes, stable across runs and builds: receipts,
// sidecars and records store it and compare it later.
#include <string>

#include "lt/units/json.hpp"

namespace lt {

// 16 lowercase hex digits: FNV-1a (64 bits) of the value's compact JSON text, members in their order.
[[nodiscard]] std::string json_fingerprint(const Json& value);

}  // namespace lt
