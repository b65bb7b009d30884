#include "lt/app/ui_workspace/dock_state.hpp"

#include "lt/app/records/record_reading.hpp"
#include "lt/app/records/record_writing.hpp"
#include "lt/app/records/tagged_reading.hpp"

namespace lt::app::dock {

using namespace records;

Split::Split() = default;
Split::Split(Split&&) noexcept = default;
Split& Split::operator=(Split&&) noexcept = default;
Split::~Split() = default;

Split::Split(const Split& other)
    : id(other.id),
      axis(other.axis),
      ratio(other.ratio),
      a(other.a ? std::make_unique<Node>(*other.a) : nullptr),
      b(other.b ? std::make_unique<Node>(*other.b) : nullptr) {}

Split& Split::operator=(const Split& other) {
  if (this != &other) *this = Split(other);
  return *this;
}

bool operator==(const Split& x, const Split& y) {
  auto same_half = [](const std::unique_ptr<Node>& p, const std::unique_ptr<Node>& q) {
    return p && q ? *p == *q : p == q;
  };
  return x.id == y.id && x.axis == y.axis && x.ratio == y.ratio && same_half(x.a, y.a) && same_half(x.b, y.b);
}

namespace {

constexpr std::array<std::string_view, 2> kNodeKinds{"group", "split"};

Result<Node> read_node(const Json& value, TagForm form);

Result<std::unique_ptr<Node>> read_half(const Json& value) {
  auto node = read_node(value, TagForm::name_or_index);
  if (!node) return failure(std::move(node.error()));
  return std::make_unique<Node>(std::move(*node));
}

const std::array<Field<Group>, 3> kGroupFields{
    field<&Group::id, &read_u64>("id"),
    field<&Group::tabs, &read_list<&read_panel_id>>("tabs"),
    field<&Group::active, &read_panel_id>("active"),
};

const std::array<Field<Split>, 5> kSplitFields{
    field<&Split::id, &read_u64>("id"),       field<&Split::axis, &read_split_axis>("axis"),
    field<&Split::ratio, &read_f32>("ratio"), field<&Split::a, &read_half>("a"),
    field<&Split::b, &read_half>("b"),
};

Result<Node> read_node(const Json& value, TagForm form) {
  auto body = read_tagged_members(value, "kind", "internally tagged enum Node", kNodeKinds, form);
  if (!body) return failure(std::move(body.error()));
  if (body->variant == 0) {
    auto group = read_tagged_body(*body, kGroupFields, "struct variant Node::Group with 3 elements");
    if (!group) return failure(std::move(group.error()));
    return Node{std::move(*group)};
  }
  auto split = read_tagged_body(*body, kSplitFields, "struct variant Node::Split with 5 elements");
  if (!split) return failure(std::move(split.error()));
  return Node{std::move(*split)};
}

}  // namespace

Result<std::map<PanelId, Restore>> read_hidden_panels(const Json& value) {
  if (!value.is_object()) return failure(invalid_type(value, "a map"));
  std::map<PanelId, Restore> hidden;
  for (const auto& [name, member] : value.items()) {
    auto panel = read_panel_id(Json(name));
    if (!panel) return failure(std::move(panel.error()));
    auto restore = read_restore(member);
    if (!restore) return failure(std::move(restore.error()));
    hidden.insert_or_assign(*panel, std::move(*restore));
  }
  return hidden;
}

namespace {

const std::array<Field<Restore>, 5> kRestoreFields{
    field<&Restore::zone, &read_usize>("zone"),
    field<&Restore::group, &read_u64>("group"),
    field<&Restore::mate, &read_optional<&read_panel_id>>("mate", Absent::default_if_named),
    field<&Restore::edge, &read_dock_edge>("edge"),
    field<&Restore::ratio, &read_f32>("ratio"),
};

const std::array<Field<State>, 9> kStateFields{
    field<&State::version, &read_u32>("version"),
    field<&State::revision, &read_u64>("revision"),
    field<&State::roots, &read_fixed_array<3, &read_optional<&read_dock_node>>>("roots"),
    field<&State::hidden, &read_hidden_panels>("hidden"),
    field<&State::folded, &read_set<&read_panel_id>>("folded", Absent::default_always),
    field<&State::next_id, &read_u64>("next_id"),
    field<&State::collapsed, &read_fixed_array<3, &read_bool>>("collapsed", Absent::default_always),
    field<&State::fit, &read_set<&read_panel_id>>("fit", Absent::default_always),
    field<&State::fit_version, &read_u8>("fit_version", Absent::default_always),
};

Json panel_json(PanelId panel) { return Json(kPanelIdNames[static_cast<std::size_t>(panel)]); }

Json panel_set_json(const std::set<PanelId>& panels) {
  Json list = Json::array();
  for (PanelId panel : panels) list.push_back(panel_json(panel));
  return list;
}

Result<Json> write_restore(const Restore& restore) {
  return RecordWriter("a hidden panel's restore place")
      .add("zone", Json(restore.zone))
      .add("group", Json(restore.group))
      .add("mate", restore.mate ? panel_json(*restore.mate) : Json(nullptr))
      .add("edge", Json(kEdgeNames[static_cast<std::size_t>(restore.edge)]))
      .add_f32("ratio", restore.ratio)
      .finish();
}

Result<Json> write_half(const std::unique_ptr<Node>& half) {
  if (!half) return failure("cannot write a dock split: it lacks one of its halves");
  return write_dock_node(*half);
}

}  // namespace

Result<PanelId> read_panel_id(const Json& value) {
  return read_unit_enum<PanelId>(value, kPanelIdNames, UnitValue::null_or_empty_object);
}

Result<SplitAxis> read_split_axis(const Json& value) {
  return read_unit_enum<SplitAxis>(value, kSplitAxisNames, UnitValue::null_or_empty_object);
}

Result<Edge> read_dock_edge(const Json& value) {
  return read_unit_enum<Edge>(value, kEdgeNames, UnitValue::null_or_empty_object);
}

Result<Node> read_dock_node(const Json& value) { return read_node(value, TagForm::name_only); }

Result<Restore> read_restore(const Json& value) { return read_record(value, "Restore", kRestoreFields); }

Result<State> read_state(const Json& value) { return read_record(value, "State", kStateFields); }

Result<Json> write_dock_node(const Node& node) {
  if (const auto* group = std::get_if<Group>(&node.value)) {
    Json tabs = Json::array();
    for (PanelId tab : group->tabs) tabs.push_back(panel_json(tab));
    return RecordWriter("a dock group")
        .add("kind", Json("group"))
        .add("id", Json(group->id))
        .add("tabs", std::move(tabs))
        .add("active", panel_json(group->active))
        .finish();
  }
  const auto& split = std::get<Split>(node.value);
  return RecordWriter("a dock split")
      .add("kind", Json("split"))
      .add("id", Json(split.id))
      .add("axis", Json(kSplitAxisNames[static_cast<std::size_t>(split.axis)]))
      .add_f32("ratio", split.ratio)
      .add("a", write_half(split.a))
      .add("b", write_half(split.b))
      .finish();
}

Result<Json> write_workspace_state(const State& state) {
  Json roots = Json::array();
  for (const auto& root : state.roots) {
    if (!root) {
      roots.push_back(nullptr);
      continue;
    }
    auto node = write_dock_node(*root);
    if (!node) return node;
    roots.push_back(std::move(*node));
  }
  Json hidden = Json::object();
  for (const auto& [panel, restore] : state.hidden) {
    auto place = write_restore(restore);
    if (!place) return place;
    hidden[std::string(kPanelIdNames[static_cast<std::size_t>(panel)])] = std::move(*place);
  }
  return RecordWriter("the dock layout")
      .add("version", Json(state.version))
      .add("revision", Json(state.revision))
      .add("roots", std::move(roots))
      .add("hidden", std::move(hidden))
      .add("folded", panel_set_json(state.folded))
      .add("next_id", Json(state.next_id))
      .add("collapsed", Json(state.collapsed))
      .add("fit", panel_set_json(state.fit))
      .add("fit_version", Json(state.fit_version))
      .finish();
}

}  // namespace lt::app::dock
