#pragma once
// Failures are values: an operation gives its result or one user-facing sentence.
#include <string>
#include <utility>

#include <tl/expected.hpp>

namespace lt {

template <class T>
using Result = tl::expected<T, std::string>;

// The refusal side of a Result: `return lt::failure("open a project first");`
inline tl::unexpected<std::string> failure(std::string why) { return tl::unexpected<std::string>(std::move(why)); }

}  // namespace lt
