// Layer-space displacement maps for the After Effects plan: each map's red and green hold the shift in
// layer pixels that the editor's placement of the noise field produces.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "lt/app/images/png.hpp"
#include "lt/app/render/displace.hpp"
#include "lt/app/render/displace_bake.hpp"
#include "lt/app/render/hashing.hpp"

namespace lt::app::render {
namespace {

using bake::number_or;

struct Placement {
  std::array<double, 2> cen{0, 0};
  std::array<double, 4> lin{0, 0, 0, 0};
};

struct PlacementKey {
  int64_t from = 0;
  Placement placement;
};

struct LayerSample {
  Placement placement;
  double size = 120, evolution = 0, seed = 1;
};

template <size_t N>
std::optional<std::array<double, N>> numbers(const Json& object, const char* name) {
  if (!object.is_object()) return std::nullopt;
  auto found = object.find(name);
  if (found == object.end() || !found->is_array() || found->size() != N) return std::nullopt;
  std::array<double, N> out{};
  for (size_t i = 0; i < N; ++i) {
    if (!(*found)[i].is_number()) return std::nullopt;
    out[i] = (*found)[i].get<double>();
  }
  return out;
}

int64_t whole_frame(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<int64_t>(std::clamp(std::trunc(v), -9.2e18, 9.2e18));
}

uint32_t unsigned_or_one(const Json& object, const char* name) {
  auto found = object.find(name);
  if (found == object.end() || !(found->is_number_unsigned() || (found->is_number_integer() && found->get<int64_t>() >= 0))) return 1;
  return static_cast<uint32_t>(std::clamp<uint64_t>(found->get<uint64_t>(), 1, UINT32_MAX));
}

// A shift range of zero or less would divide by zero; such a request shifts by one pixel per channel step.
double positive_maxf(const Json& bake) {
  const double maxf = number_or(bake, "maxf", 1);
  return maxf > 0 ? maxf : 1.0;
}

Placement still_placement(const Json& bake) {
  Placement p;
  if (auto cen = numbers<2>(bake, "cen")) p.cen = *cen;
  if (auto lin = numbers<4>(bake, "lin")) p.lin = *lin;
  return p;
}

// The 16-bit shift encoding of one layer point.
std::array<uint16_t, 3> shift_pixel(double px, double py, const LayerSample& s, uint32_t W, uint32_t H, double maxf, double det) {
  const auto& [a, b, c, d] = s.placement.lin;
  const double rx = px - s.placement.cen[0];
  const double ry = py - s.placement.cen[1];
  const double ux = (d * rx - c * ry) / det + W / 2.0;
  const double uy = (a * ry - b * rx) / det + H / 2.0;
  const double cell = std::max(s.size * W / 1920.0, 0.25);
  const auto q = std::array<float, 3>{static_cast<float>(ux / cell), static_cast<float>(uy / cell), static_cast<float>(s.evolution)};
  const uint32_t seed = noise_seed(s.seed);
  const double nx = dsp_noise(q[0], q[1], q[2], horizontal_salt(seed));
  const double ny = dsp_noise(q[0], q[1], q[2], vertical_salt(seed));
  const double dx = a * nx + c * ny;
  const double dy = b * nx + d * ny;
  return {bake::to_u16(dx / (2 * maxf) + 0.5), bake::to_u16(dy / (2 * maxf) + 0.5), 32768};
}

Result<std::string> write_png16(const std::filesystem::path& path, const std::vector<uint16_t>& rgb, uint32_t w, uint32_t h) {
  auto png = images::encode_png_rgb16(rgb, w, h);
  if (!png) return failure(fmt::format("could not write {}: {}", path.string(), png.error()));
  auto written = images::write_file_atomically(path, *png);
  if (!written) return failure(fmt::format("could not write {}: {}", path.string(), written.error()));
  return bake::json_path(path);
}

Result<std::string> write_layer_atlas(const std::filesystem::path& folder, uint32_t W, uint32_t H,
                                      const std::vector<LayerSample>& samples, const AtlasLayout& layout, double maxf) {
  if (auto made = bake::ensure_folder(folder); !made) return failure(made.error());
  std::string key;
  for (size_t i = 0; i < samples.size(); ++i) {
    const LayerSample& s = samples[i];
    if (i > 0) key += "-";
    key += fmt::format("{:.4f}_{:.4f}_{}_{:.2f}_{:.2f}_{:.4f}_{:.4f}_{:.4f}_{:.4f}", s.size, s.evolution,
                       static_cast<int64_t>(s.seed), s.placement.cen[0], s.placement.cen[1], s.placement.lin[0],
                       s.placement.lin[1], s.placement.lin[2], s.placement.lin[3]);
  }
  SipHasher13 hasher;
  hasher.write(key);
  hasher.write_u8(0xFF);
  hasher.write_u32_le(W);
  hasher.write_u32_le(H);
  hasher.write_u32_le(layout.tw);
  hasher.write(fmt::format("{:.4f}", maxf));
  hasher.write_u8(0xFF);
  const std::filesystem::path path = folder / fmt::format("displace_ae_atlas_{}x{}_{}t_{:016x}.png", W, H, samples.size(), hasher.finish());
  if (std::filesystem::exists(path)) return bake::json_path(path);
  const uint64_t aw = uint64_t{layout.cols} * layout.tw;
  const uint64_t ah = uint64_t{layout.rows} * layout.th;
  if (aw * ah > kMaxMapPixels || aw == 0 || ah == 0) return failure(fmt::format("the map is larger than {} pixels", kMaxMapPixels));
  std::vector<uint16_t> rgb(aw * ah * 3, 0);
  for (size_t k = 0; k < samples.size() && k / layout.cols < layout.rows; ++k) {
    const LayerSample& s = samples[k];
    const auto& [a, b, c, d] = s.placement.lin;
    const double det = a * d - c * b;
    if (std::fabs(det) < 1e-9) continue;
    const uint64_t col = k % layout.cols;
    const uint64_t row = k / layout.cols;
    for (uint32_t ty = 0; ty < layout.th; ++ty) {
      for (uint32_t tx = 0; tx < layout.tw; ++tx) {
        const double px = (tx + 0.5) * W / layout.tw;
        const double py = (ty + 0.5) * H / layout.th;
        const auto pixel = shift_pixel(px, py, s, W, H, maxf, det);
        const size_t i = ((row * layout.th + ty) * aw + col * layout.tw + tx) * 3;
        std::copy(pixel.begin(), pixel.end(), rgb.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
  }
  return write_png16(path, rgb, static_cast<uint32_t>(aw), static_cast<uint32_t>(ah));
}

std::vector<DisplaceTile> atlas_tiles(const Json& atlas) {
  std::vector<DisplaceTile> tiles;
  auto list = atlas.find("tiles");
  if (list == atlas.end() || !list->is_array()) return tiles;
  for (const Json& item : *list) {
    if (!item.is_array() || item.size() < 3 || !item[0].is_number() || !item[1].is_number() || !item[2].is_number()) continue;
    tiles.push_back({item[0].get<double>(), item[1].get<double>(), item[2].get<double>()});
  }
  return tiles;
}

std::vector<AtlasSegment> atlas_segments(const Json& atlas) {
  std::vector<AtlasSegment> segments;
  auto list = atlas.find("segments");
  if (list == atlas.end() || !list->is_array()) return segments;
  for (const Json& item : *list) {
    if (!item.is_object()) continue;
    auto from = item.find("from");
    auto tile = item.find("tile");
    if (from == item.end() || tile == item.end() || !from->is_number() || !(tile->is_number_unsigned() || (tile->is_number_integer() && tile->get<int64_t>() >= 0))) continue;
    segments.push_back({whole_frame(from->get<double>()), tile->get<uint64_t>()});
  }
  return segments;
}

Json segments_json(const std::vector<AtlasSegment>& segments) {
  Json list = Json::array();
  for (const AtlasSegment& s : segments) {
    Json entry = Json::object();
    entry["from"] = s.from;
    entry["tile"] = s.tile;
    list.push_back(std::move(entry));
  }
  return list;
}

void bake_still(Json& map, uint32_t W, uint32_t H, const std::filesystem::path& folder, BakeReport& report) {
  const Json& bake_request = map["bake"];
  const Placement placement = still_placement(bake_request);
  const double maxf = positive_maxf(bake_request);
  auto atlas = map.find("atlas");
  if (atlas != map.end() && atlas->is_object()) {
    std::vector<LayerSample> samples;
    for (const DisplaceTile& t : atlas_tiles(*atlas)) samples.push_back({placement, t.size, t.evolution, t.seed});
    const AtlasLayout layout{unsigned_or_one(*atlas, "cols"), unsigned_or_one(*atlas, "rows"), unsigned_or_one(*atlas, "tw"),
                             unsigned_or_one(*atlas, "th")};
    auto path = write_layer_atlas(folder, W, H, samples, layout, maxf);
    if (!path) {
      report.errors.push_back(path.error());
      return;
    }
    map["path"] = *path;
    report.notes.push_back(std::filesystem::path(*path).filename().string());
    return;
  }
  const LayerSample sample{placement, std::clamp(number_or(map, "size", 120), 4.0, 1000.0), number_or(map, "evolution", 0),
                           bake::rounded_or(map, "seed", 1)};
  if (auto made = bake::ensure_folder(folder); !made) {
    report.errors.push_back(made.error());
    return;
  }
  const auto& [a, b, c, d] = placement.lin;
  // maxf is part of the name: a map baked for another shift range is never reused.
  const std::string name = fmt::format("displace_ae_{}x{}_s{:.3f}_e{:.3f}_d{}_c{:.2f}_{:.2f}_l{:.4f}_{:.4f}_{:.4f}_{:.4f}_m{:.4f}.png", W, H,
                                       sample.size, sample.evolution, static_cast<int64_t>(sample.seed), placement.cen[0],
                                       placement.cen[1], a, b, c, d, maxf);
  const std::filesystem::path path = folder / name;
  if (!std::filesystem::exists(path)) {
    const double det = a * d - c * b;
    if (std::fabs(det) < 1e-9) {
      report.errors.push_back("the shape's scale is zero: no displacement map");
      return;
    }
    if (uint64_t{W} * H > kMaxMapPixels) {
      report.errors.push_back(fmt::format("the map is larger than {} pixels", kMaxMapPixels));
      return;
    }
    std::vector<uint16_t> rgb(size_t{W} * H * 3);
    for (uint32_t py = 0; py < H; ++py) {
      for (uint32_t px = 0; px < W; ++px) {
        const auto pixel = shift_pixel(px + 0.5, py + 0.5, sample, W, H, maxf, det);
        std::copy(pixel.begin(), pixel.end(), rgb.begin() + static_cast<std::ptrdiff_t>((size_t{py} * W + px) * 3));
      }
    }
    auto written = write_png16(path, rgb, W, H);
    if (!written) {
      report.errors.push_back(written.error());
      return;
    }
  }
  map["path"] = bake::json_path(path);
  report.notes.push_back(name);
}

void bake_keyed(Json& map, uint32_t W, uint32_t H, const std::filesystem::path& folder, BakeReport& report) {
  const Json& bake_request = map["bake"];
  std::vector<PlacementKey> keys;
  if (const auto& frames = bake_request["frames"]; frames.is_array()) {
    for (const Json& item : frames) {
      if (!item.is_object() || !item.contains("from") || !item["from"].is_number()) continue;
      auto cen = numbers<2>(item, "cen");
      auto lin = numbers<4>(item, "lin");
      if (!cen || !lin) continue;
      keys.push_back({whole_frame(item["from"].get<double>()), {*cen, *lin}});
    }
  }
  if (keys.empty()) {
    report.errors.push_back("a keyed placement with no frames");
    return;
  }
  const double maxf = positive_maxf(bake_request);
  std::vector<DisplaceTile> tiles;
  std::vector<AtlasSegment> segments;
  auto atlas = map.find("atlas");
  if (atlas != map.end() && atlas->is_object()) {
    tiles = atlas_tiles(*atlas);
    segments = atlas_segments(*atlas);
    if (tiles.empty() || segments.empty()) {
      report.errors.push_back("a keyed placement without its field tiles");
      return;
    }
  } else {
    tiles.push_back({std::clamp(number_or(map, "size", 120), 4.0, 1000.0), number_or(map, "evolution", 0), bake::rounded_or(map, "seed", 1)});
    segments.push_back({0, 0});
  }
  std::vector<int64_t> changes;
  for (const AtlasSegment& s : segments) changes.push_back(s.from);
  for (const PlacementKey& k : keys) changes.push_back(k.from);
  std::sort(changes.begin(), changes.end());
  changes.erase(std::unique(changes.begin(), changes.end()), changes.end());
  std::vector<std::pair<uint64_t, size_t>> runs;
  std::vector<AtlasSegment> out_segments;
  for (int64_t f : changes) {
    size_t seg = 0;
    for (size_t i = 0; i < segments.size(); ++i) {
      if (segments[i].from <= f) seg = i;
    }
    size_t key = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
      if (keys[i].from <= f) key = i;
    }
    const std::pair<uint64_t, size_t> run{segments[seg].tile, key};
    size_t index = std::find(runs.begin(), runs.end(), run) - runs.begin();
    if (index == runs.size()) {
      if (runs.size() >= kMaxBakeTiles) {
        report.errors.push_back(fmt::format("the animated noise needs more than {} tiles", kMaxBakeTiles));
        return;
      }
      runs.push_back(run);
    }
    if (out_segments.empty() || out_segments.back().tile != index) out_segments.push_back({f, index});
  }
  std::vector<LayerSample> samples;
  double smallest = INFINITY;
  for (const auto& [tile, key] : runs) {
    const DisplaceTile& t = tiles[std::min<uint64_t>(tile, tiles.size() - 1)];
    samples.push_back({keys[key].placement, t.size, t.evolution, t.seed});
    smallest = std::min(smallest, t.size);
  }
  const AtlasLayout layout = atlas_layout(W, H, smallest, samples.size());
  auto path = write_layer_atlas(folder, W, H, samples, layout, maxf);
  if (!path) {
    report.errors.push_back(path.error());
    return;
  }
  map["path"] = *path;
  Json atlas_json = Json::object();
  atlas_json["cols"] = layout.cols;
  atlas_json["rows"] = layout.rows;
  atlas_json["tw"] = layout.tw;
  atlas_json["th"] = layout.th;
  atlas_json["segments"] = segments_json(out_segments);
  map["atlas"] = std::move(atlas_json);
  report.notes.push_back(fmt::format("placement atlas of {} tile(s)", samples.size()));
}

void bake_layers(Json& layers, const std::filesystem::path& folder, BakeReport& report) {
  if (!layers.is_array()) return;
  for (Json& layer : layers) {
    if (!layer.is_object() || !layer.contains("effects") || !layer["effects"].is_array()) continue;
    for (Json& effect : layer["effects"]) {
      if (!effect.is_object() || !effect.contains("map")) continue;
      Json& map = effect["map"];
      if (!map.is_object() || !map.contains("bake")) continue;
      const uint32_t W = bake::frame_dimension(map, "width", 1920);
      const uint32_t H = bake::frame_dimension(map, "height", 1080);
      if (map["bake"].is_object() && map["bake"].contains("frames")) {
        bake_keyed(map, W, H, folder, report);
      } else {
        bake_still(map, W, H, folder, report);
      }
    }
  }
}

}  // namespace

BakeReport bake_plan_maps(Json& plan, const std::filesystem::path& maps_folder) {
  BakeReport report;
  if (!plan.is_object()) return report;
  if (plan.contains("layers")) bake_layers(plan["layers"], maps_folder, report);
  if (plan.contains("precomps") && plan["precomps"].is_array()) {
    for (Json& precomp : plan["precomps"]) {
      if (precomp.is_object() && precomp.contains("layers")) bake_layers(precomp["layers"], maps_folder, report);
    }
  }
  return report;
}

}  // namespace lt::app::render
