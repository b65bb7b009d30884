#include "lt/app/path_tools/path_nodes.hpp"

#include "lt/app/records/record_reading.hpp"
#include "lt/app/records/record_writing.hpp"

namespace lt::app::path_tools {

using namespace records;

namespace {

const std::array<Field<Pt>, 7> kPtFields{
    field<&Pt::x, &read_f64>("x"),
    field<&Pt::y, &read_f64>("y"),
    field<&Pt::in_x, &read_f64>("in_x"),
    field<&Pt::in_y, &read_f64>("in_y"),
    field<&Pt::out_x, &read_f64>("out_x"),
    field<&Pt::out_y, &read_f64>("out_y"),
    field<&Pt::corner, &read_bool>("corner"),
};

const std::array<Field<PathNodeKey>, 2> kKeyFields{
    field<&PathNodeKey::clip, &read_string>("clip"),
    field<&PathNodeKey::index, &read_usize>("index"),
};

Result<std::pair<std::size_t, Pt>> read_indexed_pt(const Json& value) {
  auto pair = read_tuple<&read_usize, &read_pt>(value);
  if (!pair) return failure(std::move(pair.error()));
  return std::pair<std::size_t, Pt>{std::get<0>(*pair), std::get<1>(*pair)};
}

const std::array<Field<PathNodeFragment>, 2> kFragmentFields{
    field<&PathNodeFragment::source, &read_string>("source"),
    field<&PathNodeFragment::nodes, &read_list<&read_indexed_pt>>("nodes"),
};

}  // namespace

Result<Pt> read_pt(const Json& value) { return read_record(value, "Pt", kPtFields); }
Result<PathNodeKey> read_path_node_key(const Json& value) { return read_record(value, "PathNodeKey", kKeyFields); }
Result<PathNodeFragment> read_path_node_fragment(const Json& value) {
  return read_record(value, "PathNodeFragment", kFragmentFields);
}

Result<Json> write_pt(const Pt& pt) {
  return RecordWriter("a path point")
      .add_f64("x", pt.x)
      .add_f64("y", pt.y)
      .add_f64("in_x", pt.in_x)
      .add_f64("in_y", pt.in_y)
      .add_f64("out_x", pt.out_x)
      .add_f64("out_y", pt.out_y)
      .add("corner", Json(pt.corner))
      .finish();
}

Json write_path_node_key(const PathNodeKey& key) { return Json{{"clip", key.clip}, {"index", key.index}}; }

Result<Json> write_path_node_fragment(const PathNodeFragment& fragment) {
  Json nodes = Json::array();
  for (const auto& [index, pt] : fragment.nodes) {
    auto point = write_pt(pt);
    if (!point) return point;
    nodes.push_back(Json::array({index, std::move(*point)}));
  }
  return RecordWriter("a copied run of path nodes")
      .add("source", Json(fragment.source))
      .add("nodes", std::move(nodes))
      .finish();
}

}  // namespace lt::app::path_tools
