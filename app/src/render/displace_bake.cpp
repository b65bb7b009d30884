#include "lt/app/render/displace_bake.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "lt/app/images/exr_atlas.hpp"
#include "lt/app/images/png.hpp"
#include "lt/app/render/displace.hpp"
#include "lt/app/render/hashing.hpp"

namespace lt::app::render {

namespace bake {

double number_or(const Json& object, const char* name, double fallback) {
  if (!object.is_object()) return fallback;
  auto found = object.find(name);
  return found != object.end() && found->is_number() ? found->get<double>() : fallback;
}

double rounded_or(const Json& object, const char* name, double fallback) {
  if (!object.is_object()) return fallback;
  auto found = object.find(name);
  if (found == object.end() || !found->is_number()) return fallback;
  return found->is_number_float() ? std::round(found->get<double>()) : found->get<double>();
}

uint32_t frame_dimension(const Json& object, const char* name, uint32_t fallback) {
  const double v = rounded_or(object, name, fallback);
  return static_cast<uint32_t>(std::clamp(std::isnan(v) ? 1.0 : v, 1.0, 4294967295.0));
}

std::string json_path(const std::filesystem::path& path) {
  std::string text = path.string();
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

Result<void> ensure_folder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return failure(fmt::format("could not create {}: {}", folder.string(), error.message()));
  return {};
}

float noise_cell(double size, uint32_t width) {
  return static_cast<float>(std::max(size * static_cast<double>(width) / 1920.0, 0.25));
}

uint16_t to_u16(double unit) {
  if (std::isnan(unit)) return 0;
  return static_cast<uint16_t>(std::round(std::clamp(unit, 0.0, 1.0) * 65535.0));
}

}  // namespace bake

namespace {

using bake::number_or;

struct FieldPixel {
  uint16_t r16, g16;
  float rf, gf;
};

FieldPixel field_pixel(float x, float y, float z, uint32_t salt_x, uint32_t salt_y) {
  const double vx = std::clamp((static_cast<double>(dsp_noise(x, y, z, salt_x)) + 1.0) / 2.0, 0.0, 1.0);
  const double vy = std::clamp((static_cast<double>(dsp_noise(x, y, z, salt_y)) + 1.0) / 2.0, 0.0, 1.0);
  return {bake::to_u16(vx), bake::to_u16(vy), static_cast<float>(enc709(vx)), static_cast<float>(enc709(vy))};
}

constexpr uint16_t kHalfBlue16 = 32768;
const float kHalfBlueFloat = static_cast<float>(enc709(0.5));

Result<void> write_png16(const std::filesystem::path& path, const std::vector<uint16_t>& rgb, uint32_t w, uint32_t h) {
  auto png = images::encode_png_rgb16(rgb, w, h);
  if (!png) return failure(fmt::format("could not write {}: {}", path.string(), png.error()));
  auto written = images::write_file_atomically(path, *png);
  if (!written) return failure(fmt::format("could not write {}: {}", path.string(), written.error()));
  return {};
}

bool is_animated(const Json& node) {
  auto keys = node.find("paramKeyframes");
  if (keys == node.end() || !keys->is_object()) return false;
  for (const char* name : {"size", "evolution", "seed"}) {
    auto member = keys->find(name);
    if (member == keys->end() || member->is_null()) continue;
    if (member->is_array() && member->empty()) continue;
    return true;
  }
  return false;
}

void set_member(Json& object, const char* name, Json value) { object[name] = std::move(value); }

void bake_static_node(Json& node, uint32_t W, uint32_t H, const std::filesystem::path& folder, BakeReport& report) {
  const Json& params = node["params"];
  const double size = std::clamp(number_or(params, "size", 120), 4.0, 1000.0);
  const double evolution = number_or(params, "evolution", 0);
  const double seed = std::clamp(bake::rounded_or(params, "seed", 1), 0.0, 999.0);
  auto map = write_static_map(folder, W, H, size, evolution, seed);
  if (!map) {
    report.errors.push_back(map.error());
    return;
  }
  if (params.is_object()) {
    Json entry = Json::object();
    entry["png"] = map->png;
    entry["exr"] = map->exr;
    entry["width"] = W;
    entry["height"] = H;
    set_member(node["params"], "map", std::move(entry));
  }
  report.notes.push_back(std::filesystem::path(map->png).stem().string());
}

void bake_animated_node(Json& node, uint32_t W, uint32_t H, const std::filesystem::path& folder, BakeReport& report) {
  const auto size_track = read_key_track(node, "size");
  const auto evolution_track = read_key_track(node, "evolution");
  const auto seed_track = read_key_track(node, "seed");
  if (!size_track && !evolution_track && !seed_track) return;
  double first = INFINITY;
  double last = -INFINITY;
  for (const auto* track : {&size_track, &evolution_track, &seed_track}) {
    if (!*track) continue;
    first = std::min(first, (*track)->front().frame);
    last = std::max(last, (*track)->back().frame);
  }
  // The span is measured in doubles: far keys (±1e300) overflow any integer difference.
  const double first_frame = std::floor(first);
  const double last_frame = std::ceil(last);
  if (!(last_frame - first_frame < static_cast<double>(kMaxBakeFrames))) {
    report.errors.push_back(fmt::format("the animated noise spans more than {} frames", kMaxBakeFrames));
    return;
  }
  const auto far_out = static_cast<double>(kMaxBakeFrameNumber);
  if (!(std::fabs(first_frame) <= far_out && std::fabs(last_frame) <= far_out)) {
    report.errors.push_back(fmt::format("the animated noise has a key beyond frame {}", kMaxBakeFrameNumber));
    return;
  }
  const auto from = static_cast<int64_t>(first_frame);
  const auto to = static_cast<int64_t>(last_frame);
  const Json& params = node["params"];
  std::vector<DisplaceTile> tiles;
  std::vector<AtlasSegment> segments;
  for (int64_t f = from; f <= to; ++f) {
    const auto frame = static_cast<double>(f);
    const double size = std::clamp(sample_key_track(size_track, number_or(params, "size", 120), frame), 4.0, 1000.0);
    const double evolution = sample_key_track(evolution_track, number_or(params, "evolution", 0), frame);
    const double seed =
        std::clamp(std::round(sample_key_track(seed_track, number_or(params, "seed", 1), frame)), 0.0, 999.0);
    size_t index = 0;
    while (index < tiles.size() &&
           !(std::fabs(tiles[index].size - size) < 1e-9 && std::fabs(tiles[index].evolution - evolution) < 1e-9 &&
             std::fabs(tiles[index].seed - seed) < 1e-9)) {
      ++index;
    }
    if (index == tiles.size()) {
      if (tiles.size() >= kMaxBakeTiles) {
        report.errors.push_back(fmt::format("the animated noise needs more than {} tiles", kMaxBakeTiles));
        return;
      }
      tiles.push_back({size, evolution, seed});
    }
    if (segments.empty() || segments.back().tile != index) segments.push_back({f, index});
  }
  auto atlas = write_field_atlas(folder, W, H, tiles, segments);
  if (!atlas) {
    report.errors.push_back(atlas.error());
    return;
  }
  if (params.is_object()) {
    Json tile_list = Json::array();
    for (const DisplaceTile& t : tiles) tile_list.push_back(Json::array({t.size, t.evolution, t.seed}));
    Json segment_list = Json::array();
    for (const AtlasSegment& s : atlas->segments) {
      Json segment = Json::object();
      segment["from"] = s.from;
      segment["tile"] = s.tile;
      segment_list.push_back(std::move(segment));
    }
    Json atlas_json = Json::object();
    atlas_json["cols"] = atlas->layout.cols;
    atlas_json["rows"] = atlas->layout.rows;
    atlas_json["tw"] = atlas->layout.tw;
    atlas_json["th"] = atlas->layout.th;
    atlas_json["tiles"] = std::move(tile_list);
    atlas_json["segments"] = std::move(segment_list);
    Json entry = Json::object();
    entry["png"] = atlas->png;
    entry["exr"] = atlas->exr;
    entry["width"] = W;
    entry["height"] = H;
    entry["atlas"] = std::move(atlas_json);
    set_member(node["params"], "map", std::move(entry));
  }
  report.notes.push_back(fmt::format("atlas of {} tile(s)", tiles.size()));
}

void walk(Json& value, uint32_t W, uint32_t H, const std::filesystem::path& folder, BakeReport& report, int depth) {
  if (depth > 256) return;
  if (value.is_array()) {
    for (Json& item : value) walk(item, W, H, folder, report, depth + 1);
    return;
  }
  if (!value.is_object()) return;
  auto type = value.find("type");
  if (type != value.end() && type->is_string() && *type == "displace" && value.contains("params")) {
    if (is_animated(value)) {
      bake_animated_node(value, W, H, folder, report);
    } else {
      bake_static_node(value, W, H, folder, report);
    }
  }
  for (auto& [key, member] : value.items()) walk(member, W, H, folder, report, depth + 1);
}

}  // namespace

std::optional<KeyTrack> read_key_track(const Json& node, const char* name) {
  auto keys = node.find("paramKeyframes");
  if (keys == node.end() || !keys->is_object()) return std::nullopt;
  auto list = keys->find(name);
  if (list == keys->end() || !list->is_array()) return std::nullopt;
  KeyTrack track;
  for (const Json& item : *list) {
    if (!item.is_object()) continue;
    auto frame = item.find("frame");
    auto value = item.find("value");
    if (frame == item.end() || value == item.end() || !frame->is_number() || !value->is_number()) continue;
    ParamKey key;
    key.frame = frame->get<double>();
    key.value = value->get<double>();
    auto handles = item.find("ease_handles");
    if (handles != item.end() && handles->is_array() && handles->size() == 4) {
      const std::array<double, 4> fallback{0, 0, 1, 1};
      std::array<double, 4> h{};
      for (size_t i = 0; i < 4; ++i) h[i] = (*handles)[i].is_number() ? (*handles)[i].get<double>() : fallback[i];
      key.x1 = h[0];
      key.y1 = h[1];
      key.x2 = h[2];
      key.y2 = h[3];
    }
    auto easing = item.find("easing");
    key.hold = easing != item.end() && easing->is_string() && *easing == "Hold";
    track.push_back(key);
  }
  if (track.empty()) return std::nullopt;
  std::stable_sort(track.begin(), track.end(), [](const ParamKey& a, const ParamKey& b) { return a.frame < b.frame; });
  return track;
}

double sample_key_track(const std::optional<KeyTrack>& track, double fallback, double t) {
  if (!track || track->empty()) return fallback;
  const KeyTrack& keys = *track;
  if (t <= keys.front().frame) return keys.front().value;
  if (t >= keys.back().frame || keys.size() == 1) return keys.back().value;
  for (size_t k = 0; k + 1 < keys.size(); ++k) {
    const ParamKey& a = keys[k];
    const ParamKey& b = keys[k + 1];
    if (!(a.frame <= t && t <= b.frame)) continue;
    if (b.hold) return t < b.frame ? a.value : b.value;
    const double u = b.frame == a.frame ? 0.0 : (t - a.frame) / (b.frame - a.frame);
    double lo = 0;
    double hi = 1;
    for (int step = 0; step < 50; ++step) {
      const double m = (lo + hi) / 2;
      const double x = m * m * m + 3 * (1 - m) * m * m * b.x2 + 3 * (1 - m) * (1 - m) * m * b.x1;
      if (u > x) {
        lo = m;
      } else {
        hi = m;
      }
    }
    const double s = (lo + hi) / 2;
    const double y = s * s * s + 3 * (1 - s) * s * s * b.y2 + 3 * (1 - s) * (1 - s) * s * b.y1;
    return a.value + (b.value - a.value) * y;
  }
  return keys.back().value;
}

AtlasLayout atlas_layout(uint32_t W, uint32_t H, double smallest, size_t n) {
  const double g = std::round(12.0 * W / std::max(smallest * W / 1920.0, 1.0));
  uint64_t t = g <= 0 || std::isnan(g) ? 0 : (g >= 4294967295.0 ? 4294967295u : static_cast<uint64_t>(g));
  t = std::clamp<uint64_t>(t, 192, std::max<uint64_t>(W, 192));
  t = std::min<uint64_t>(W, t);
  AtlasLayout layout;
  layout.tw = static_cast<uint32_t>(t + (t % 2));
  layout.th = static_cast<uint32_t>(std::max(std::round(static_cast<double>(H) * layout.tw / W), 1.0));
  const auto root = static_cast<uint32_t>(std::max(std::ceil(std::sqrt(static_cast<double>(n))), 1.0));
  layout.cols = std::min(root, std::max(8192u / layout.tw, 1u));
  layout.rows = static_cast<uint32_t>((n + layout.cols - 1) / layout.cols);
  return layout;
}

Result<StaticMap> write_static_map(const std::filesystem::path& folder, uint32_t W, uint32_t H, double size,
                                   double evolution, double seed) {
  if (auto made = bake::ensure_folder(folder); !made) return failure(made.error());
  const std::string stem =
      fmt::format("displace_{}x{}_s{:.3f}_e{:.3f}_d{}", W, H, size, evolution, static_cast<int64_t>(seed));
  const std::filesystem::path png = folder / (stem + ".png");
  const std::filesystem::path exr = folder / (stem + ".exr");
  StaticMap result{bake::json_path(png), bake::json_path(exr)};
  if (std::filesystem::exists(png) && std::filesystem::exists(exr)) return result;
  if (uint64_t{W} * H > kMaxMapPixels) return failure(fmt::format("the map is larger than {} pixels", kMaxMapPixels));
  const float cell = bake::noise_cell(size, W);
  const uint32_t s = noise_seed(seed);
  const uint32_t sx = horizontal_salt(s);
  const uint32_t sy = vertical_salt(s);
  const auto z = static_cast<float>(evolution);
  std::vector<uint16_t> rgb16(size_t{W} * H * 3);
  std::vector<float> rgbf(size_t{W} * H * 3);
  for (uint32_t py = 0; py < H; ++py) {
    for (uint32_t px = 0; px < W; ++px) {
      const FieldPixel p =
          field_pixel((static_cast<float>(px) + 0.5f) / cell, (static_cast<float>(py) + 0.5f) / cell, z, sx, sy);
      const size_t i = (size_t{py} * W + px) * 3;
      rgb16[i] = p.r16;
      rgb16[i + 1] = p.g16;
      rgb16[i + 2] = kHalfBlue16;
      rgbf[i] = p.rf;
      rgbf[i + 1] = p.gf;
      rgbf[i + 2] = kHalfBlueFloat;
    }
  }
  if (auto written = write_png16(png, rgb16, W, H); !written) return failure(written.error());
  if (auto written = images::write_exr_atlas(exr, W, H, rgbf); !written) return failure(written.error());
  return result;
}

Result<FieldAtlas> write_field_atlas(const std::filesystem::path& folder, uint32_t W, uint32_t H,
                                     const std::vector<DisplaceTile>& tiles,
                                     const std::vector<AtlasSegment>& segments) {
  if (auto made = bake::ensure_folder(folder); !made) return failure(made.error());
  double smallest = INFINITY;
  for (const DisplaceTile& t : tiles) smallest = std::min(smallest, t.size);
  const AtlasLayout layout = atlas_layout(W, H, tiles.empty() ? 120.0 : smallest, tiles.size());
  std::string key;
  for (size_t i = 0; i < tiles.size(); ++i) {
    if (i > 0) key += "-";
    key += fmt::format("{:.4f}_{:.4f}_{}", tiles[i].size, tiles[i].evolution, static_cast<int64_t>(tiles[i].seed));
  }
  SipHasher13 hasher;
  hasher.write(key);
  hasher.write_u8(0xFF);
  hasher.write_u32_le(W);
  hasher.write_u32_le(H);
  hasher.write_u32_le(layout.tw);
  const std::string stem = fmt::format("displace_atlas_{}x{}_{}t_{:016x}", W, H, tiles.size(), hasher.finish());
  const std::filesystem::path png = folder / (stem + ".png");
  const std::filesystem::path exr = folder / (stem + ".exr");
  FieldAtlas atlas{bake::json_path(png), bake::json_path(exr), segments, layout};
  if (std::filesystem::exists(png) && std::filesystem::exists(exr)) return atlas;
  const uint64_t aw = uint64_t{layout.cols} * layout.tw;
  const uint64_t ah = uint64_t{layout.rows} * layout.th;
  if (aw * ah > kMaxMapPixels || aw > UINT32_MAX || ah > UINT32_MAX) {
    return failure(fmt::format("the map is larger than {} pixels", kMaxMapPixels));
  }
  std::vector<uint16_t> rgb16(aw * ah * 3, 0);
  std::vector<float> rgbf(aw * ah * 3, 0.0f);
  for (size_t k = 0; k < tiles.size(); ++k) {
    const uint64_t col = k % layout.cols;
    const uint64_t row = k / layout.cols;
    const float cell = bake::noise_cell(tiles[k].size, W);
    const uint32_t s = noise_seed(tiles[k].seed);
    const uint32_t sx = horizontal_salt(s);
    const uint32_t sy = vertical_salt(s);
    const auto z = static_cast<float>(tiles[k].evolution);
    for (uint32_t ty = 0; ty < layout.th; ++ty) {
      for (uint32_t tx = 0; tx < layout.tw; ++tx) {
        const float x = (static_cast<float>(tx) + 0.5f) * static_cast<float>(W) / static_cast<float>(layout.tw) / cell;
        const float y = (static_cast<float>(ty) + 0.5f) * static_cast<float>(H) / static_cast<float>(layout.th) / cell;
        const FieldPixel p = field_pixel(x, y, z, sx, sy);
        const size_t i = ((row * layout.th + ty) * aw + col * layout.tw + tx) * 3;
        rgb16[i] = p.r16;
        rgb16[i + 1] = p.g16;
        rgb16[i + 2] = kHalfBlue16;
        rgbf[i] = p.rf;
        rgbf[i + 1] = p.gf;
        rgbf[i + 2] = kHalfBlueFloat;
      }
    }
  }
  if (auto written = write_png16(png, rgb16, static_cast<uint32_t>(aw), static_cast<uint32_t>(ah)); !written) {
    return failure(written.error());
  }
  if (auto written = images::write_exr_atlas(exr, static_cast<uint32_t>(aw), static_cast<uint32_t>(ah), rgbf);
      !written) {
    return failure(written.error());
  }
  return atlas;
}

BakeReport bake_payload_maps(Json& payload, const std::filesystem::path& maps_folder) {
  BakeReport report;
  const uint32_t W = bake::frame_dimension(payload, "frame_width", 1920);
  const uint32_t H = bake::frame_dimension(payload, "frame_height", 1080);
  if (payload.is_object() && payload.contains("objects")) walk(payload["objects"], W, H, maps_folder, report, 0);
  auto last = std::unique(report.errors.begin(), report.errors.end());
  report.errors.erase(last, report.errors.end());
  return report;
}

}  // namespace lt::app::render
