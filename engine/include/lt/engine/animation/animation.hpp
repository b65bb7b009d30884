#pragma once
// Everything the engine offers for animated values: one include for callers.
#include "lt/engine/animation/easing.hpp"
#include "lt/engine/animation/keyframe.hpp"
#include "lt/engine/animation/sampling.hpp"
#include "lt/engine/animation/spatial.hpp"
#include "lt/engine/animation/value_blend.hpp"
