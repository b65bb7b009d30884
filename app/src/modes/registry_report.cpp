#include <ostream>

#include <fmt/format.h>

#include "lt/app/modes/headless_modes.hpp"
#include "lt/engine/params/param_catalogue.hpp"
#include "mode_io.hpp"

namespace lt::app {
namespace {

constexpr const char* kRowTemplate = "{:<18} {:<8} {:<16} {:<20} {:<8} {:<18} {:<6}\n";

const char* kind_text(engine::ParamKind kind) {
  switch (kind) {
    case engine::ParamKind::Cap: return "cap";
    case engine::ParamKind::Recipe: return "recipe";
    case engine::ParamKind::Native: return "native";
  }
  return "cap";
}

const char* destination_text(const engine::ParamSpec& row) {
  switch (row.destination) {
    case engine::ParamDestination::PanelOrBasement: return row.factory_promote ? "PANEL" : "BASEMENT";
    case engine::ParamDestination::Effect: return "EFFECT";
    case engine::ParamDestination::Blocked: return "BLOCKED";
  }
  return "BLOCKED";
}

}  // namespace

int run_registry_report(const ModeContext& context) {
  const auto object_type = context.argument(2);
  const std::string path = context.argument(3).value_or("schema/registry.json");
  const auto text = read_mode_file(context, path);
  if (!text) return kExitUsage;
  auto document = parse_json(*text);
  if (!document) {
    // Names the file that was read, which need not be the default one.
    context.err << path << " does not parse: " << document.error() << "\n";
    return kExitRefused;
  }
  const engine::ParamCatalogue rows = engine::read_param_catalogue(*document);
  if (rows.empty()) {
    context.err << path << " loaded but has no params -- run `node tools/extract_registry` first\n";
    return kExitRefused;
  }
  std::vector<const engine::ParamSpec*> shown;
  if (object_type) {
    shown = engine::params_for_object_kind(rows, *object_type);
  } else {
    for (const auto& row : rows) shown.push_back(&row);
  }
  const std::string suffix = object_type ? fmt::format(" (object type \"{}\")", *object_type) : "";
  context.out << fmt::format("registry   : {} param(s) total, {} shown{}\n", rows.size(), shown.size(), suffix);
  context.out << fmt::format(kRowTemplate, "id", "kind", "section", "param/label", "type", "destination", "rung1");
  for (const engine::ParamSpec* row : shown) {
    context.out << fmt::format(kRowTemplate, row->id, kind_text(row->kind), row->section,
                               row->param + "/" + row->label, row->type, destination_text(*row),
                               row->factory_promote ? "true" : "false");
  }
  return kExitDone;
}

}  // namespace lt::app
