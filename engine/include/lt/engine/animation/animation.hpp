#pragma once
// Everything the engine offers for animated values: one include for callers.
#include "lt/engine/animation/document_readers.hpp"
#include "lt/engine/animation/easing.hpp"
#include "lt/engine/animation/host_motion.hpp"
#include "lt/engine/animation/key_groups.hpp"
#include "lt/engine/animation/keyframe.hpp"
#include "lt/engine/animation/path_fitting.hpp"
#include "lt/engine/animation/presets.hpp"
#include "lt/engine/animation/sampling.hpp"
#include "lt/engine/animation/simplify.hpp"
#include "lt/engine/animation/spatial.hpp"
#include "lt/engine/animation/spatial_edits.hpp"
#include "lt/engine/animation/value_blend.hpp"
