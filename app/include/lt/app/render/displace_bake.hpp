#pragma once
// Baking the displace effect's noise field into image files a host can load: one map for a still
// field, or an atlas of small tiles plus a segment table when the noise parameters are animated.
// Files are named from every input that changes their pixels and reused when they exist.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "lt/units/json.hpp"
#include "lt/units/result.hpp"

namespace lt::app::render {

struct BakeReport {
  std::vector<std::string> notes;
  std::vector<std::string> errors;
};

struct DisplaceTile {
  double size = 120;
  double evolution = 0;
  double seed = 1;
};

struct AtlasSegment {
  int64_t from = 0;
  uint64_t tile = 0;
};

struct AtlasLayout {
  uint32_t cols = 1, rows = 1, tw = 1, th = 1;
};

struct FieldAtlas {
  std::string png;
  std::string exr;
  std::vector<AtlasSegment> segments;
  AtlasLayout layout;
};

struct StaticMap {
  std::string png;
  std::string exr;
};

struct ParamKey {
  double x1 = 1.0 / 3, y1 = 1.0 / 3, x2 = 2.0 / 3, y2 = 2.0 / 3;
  double frame = 0;
  double value = 0;
  bool hold = false;
};
using KeyTrack = std::vector<ParamKey>;

// Limits that keep a bake within memory: frames of an animated node, distinct tiles, map pixels.
inline constexpr int64_t kMaxBakeFrames = 1000000;
// Keys further out than this (whole frames, exact in a double) are refused.
inline constexpr int64_t kMaxBakeFrameNumber = 1000000000000000;
inline constexpr size_t kMaxBakeTiles = 1024;
inline constexpr uint64_t kMaxMapPixels = 40000000;

[[nodiscard]] BakeReport bake_payload_maps(Json& payload, const std::filesystem::path& maps_folder);
[[nodiscard]] Result<StaticMap> write_static_map(const std::filesystem::path& folder, uint32_t width, uint32_t height,
                                                 double size, double evolution, double seed);
[[nodiscard]] Result<FieldAtlas> write_field_atlas(const std::filesystem::path& folder, uint32_t width, uint32_t height,
                                                   const std::vector<DisplaceTile>& tiles,
                                                   const std::vector<AtlasSegment>& segments);
[[nodiscard]] AtlasLayout atlas_layout(uint32_t width, uint32_t height, double smallest_size, size_t tile_count);
[[nodiscard]] std::optional<KeyTrack> read_key_track(const Json& node, const char* name);
[[nodiscard]] double sample_key_track(const std::optional<KeyTrack>& track, double fallback, double frame);

// The After Effects plan's layer-space maps: red and green already hold the shift in layer pixels.
[[nodiscard]] BakeReport bake_plan_maps(Json& plan, const std::filesystem::path& maps_folder);

// Shared helpers of the two bakes.
namespace bake {
[[nodiscard]] double number_or(const Json& object, const char* name, double fallback);
[[nodiscard]] double rounded_or(const Json& object, const char* name, double fallback);
[[nodiscard]] uint32_t frame_dimension(const Json& object, const char* name, uint32_t fallback);
[[nodiscard]] std::string json_path(const std::filesystem::path& path);
[[nodiscard]] Result<void> ensure_folder(const std::filesystem::path& folder);
[[nodiscard]] float noise_cell(double size, uint32_t width);
[[nodiscard]] uint16_t to_u16(double unit);
}  // namespace bake

}  // namespace lt::app::render
