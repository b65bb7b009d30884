#include "lt/app/ui_mcp/resources/agent_resources.hpp"

#include <fmt/format.h>

#include <array>

#include "lt/app/host/resource_files.hpp"
#include "lt/platform/file_io.hpp"

namespace lt::app {
namespace {

constexpr std::string_view kMimeType = "application/json";

struct ResourceRow {
  std::string_view uri;
  std::string_view file;  // under schema/agent; empty for a built document
  std::string_view name;
  std::string_view description;  // empty: the descriptor has none
};

// The eleven file-backed resources, then the six built documents, in the order resources/list gives.
constexpr std::size_t kFileRows = 11;
constexpr std::array<ResourceRow, 17> kAgentResources = {{
    {"lumatrope://authoring", "authoring.json", "Native creative authoring",
     "Bounded atomic plans, aliases, pixel-unit conversion, revision-safe patches and the existing native review "
     "loop."},
    {"lumatrope://index", "index.json", "Read this first",
     "What every other resource is, and the order that makes them useful."},
    {"lumatrope://session", "session.json", "Visible-session liveness and recovery",
     "The bounded reconnect contract, including the rule that a timed-out mutation is sent once and never replayed "
     "automatically."},
    {"lumatrope://review", "review.json", "How to see your work, fast",
     "C248: the cheapest path from a change to knowing it is right -- timing, \n      lint and your own checks as "
     "text, then one contact-sheet look -- with what \n      each step costs in tokens. Read before you judge "
     "anything you built."},
    {"lumatrope://conventions", "conventions.json", "The rules a type cannot carry",
     "That a shape's height is a fraction of the frame's WIDTH, that colour is linear light, that a path's y runs "
     "down while a clip's centre runs up, that Gaussian blur is previewed and uses size in Fusion size units "
     "(default 10). Read before you write anything."},
    {"lumatrope://workflows", "workflows.json", "How to actually do things",
     "Named goals, the command sequence that reaches each, and how to check it worked. Every sequence was run "
     "headless before it was written down."},
    {"lumatrope://errors", "errors.json", "The refusal vocabulary",
     "What each kind of no means and what to do about it. A refusal is a normal answer here, not a crash."},
    {"lumatrope://objects", "objects.json", "What each KIND of object can carry",
     "The question `lumatrope_describe` cannot answer, because that one describes the object you have already "
     "selected."},
    {"lumatrope://schema/commands", "json-schema/commands.schema.json", "JSON Schema: every command",
     "E61: JSON Schema 2020-12 for the argument of lumatrope_run, one shape per command, with typed arguments; "
     "property.set and key.set choose the value's schema by key. Generated from the app."},
    {"lumatrope://schema/design", "json-schema/design.schema.json", "JSON Schema: every design key",
     "E61: every design key with its unit, accepted forms, default, range, animatable flag, kelve status and "
     "examples. What `style`, a keyframe's `props` and property.set's `value` take. Generated from the app."},
    {"lumatrope://schema/scene", "json-schema/scene.schema.json", "JSON Schema: the scene document",
     "E61: the document scene.apply takes and scene.get returns (objects with style, keyframes, stagger, "
     "children)."},
    {"lumatrope://start", "", "Start ordinary installed editing", ""},
    {"lumatrope://capabilities", "", "Actual backend capabilities", ""},
    {"lumatrope://commands", "", "Every command, with its arguments",
     "The command registry - ids, summaries and typed arguments. What `lumatrope_run` accepts."},
    {"lumatrope://document-schema", "", "The project file's shape",
     "How a .kelverproj is laid out, observed from the projects this repo ships, plus the rules a shape cannot show "
     "\xE2\x80\x94 the property key form, which side a relationship is stored on, and that ids survive a save."},
    {"lumatrope://parameters", "", "Every parameter the app knows",
     "The generated registry: 195 parameters with types, ranges, defaults and keywords, keyed `<cap>.<param>`."},
    {"lumatrope://catalog", "", "Bounded agent-resource catalog",
     "Small ids-only catalog for the per-entry command, workflow and object resource templates."},
}};

constexpr std::string_view kCommandPrefix = "lumatrope://command/";
constexpr std::string_view kWorkflowPrefix = "lumatrope://workflow/";
constexpr std::string_view kObjectPrefix = "lumatrope://objects/";

Json template_entry(std::string_view uri, std::string_view name, std::string_view description) {
  Json entry = Json::object();
  entry["uriTemplate"] = std::string(uri);
  entry["name"] = std::string(name);
  entry["description"] = std::string(description);
  entry["mimeType"] = std::string(kMimeType);
  return entry;
}

// What follows the prefix, the prefix being removed as often as it repeats at the front.
std::string_view strip_repeated(std::string_view uri, std::string_view prefix) {
  while (uri.starts_with(prefix)) uri.remove_prefix(prefix.size());
  return uri;
}

Result<std::string> read_text_under(const std::optional<std::filesystem::path>& folder, std::string_view subfolder,
                                    std::string_view file, std::string_view shown) {
  if (!folder) return failure(fmt::format("{}{} not found", shown, file));
  std::filesystem::path path = *folder;
  if (!subfolder.empty()) path /= std::string(subfolder);
  path /= std::string(file);
  auto text = platform::read_utf8_file(path);
  if (!text) {
    // read_utf8_file's sentence already names the path; keep "{path}: {cause}".
    if (text.error().starts_with(path.string())) return failure(text.error());
    return failure(fmt::format("{}: {}", path.string(), text.error()));
  }
  return std::move(*text);
}

Result<Json> find_agent_entry(std::string_view file, std::string_view container, std::string_view id_member,
                              std::string_view id, std::string_view label) {
  auto document = read_agent_json(file);
  if (!document) return failure(document.error());
  const Json* holder = find_member(*document, container);
  if (!id_member.empty()) {
    if (holder && holder->is_array()) {
      for (const Json& element : *holder) {
        const Json* value = find_member(element, id_member);
        if (value && value->is_string() && value->get_ref<const std::string&>() == id) return element;
      }
    }
  } else if (holder && holder->is_object()) {
    if (const Json* entry = find_member(*holder, id)) return *entry;
  }
  return failure(fmt::format("no such {} resource: {}", label, id));
}

Result<Json> catalogue_document() {
  const Json registry = command_registry_schema_text();
  auto workflows = read_agent_json("workflows.json");
  if (!workflows) return failure(workflows.error());
  auto objects = read_agent_json("objects.json");
  if (!objects) return failure(objects.error());
  const auto ids_of = [](const Json* list) {
    Json ids = Json::array();
    if (!list || !list->is_array()) return ids;
    for (const Json& element : *list) {
      const Json* id = find_member(element, "id");
      if (id && id->is_string()) ids.push_back(*id);
    }
    return ids;
  };
  const Json* kinds = find_member(*objects, "kinds");
  Json templates = Json::object();
  templates["command"] = "lumatrope://command/{id}";
  templates["workflow"] = "lumatrope://workflow/{id}";
  templates["objectKind"] = "lumatrope://objects/{kind}";
  Json catalogue = Json::object();
  catalogue["complete"] = true;
  catalogue["commands"] = ids_of(find_member(registry, "commands"));
  catalogue["workflows"] = ids_of(find_member(*workflows, "workflows"));
  catalogue["objectKinds"] = kinds && kinds->is_object() ? member_names(*kinds) : Json::array();
  catalogue["templates"] = std::move(templates);
  return catalogue;
}

Result<std::string> resource_text(std::string_view uri) {
  if (uri == "lumatrope://start") return compact_json_text(start_guide_resource());
  if (uri == "lumatrope://capabilities") return compact_json_text(capabilities_resource_json());
  if (uri == "lumatrope://catalog") {
    auto catalogue = catalogue_document();
    if (!catalogue) return failure(catalogue.error());
    return compact_json_text(*catalogue);
  }
  if (uri == "lumatrope://commands") return compact_json_text(command_registry_schema_text());
  if (uri == "lumatrope://parameters") return read_schema_file("registry.json");
  if (uri == "lumatrope://document-schema") return read_schema_file("document.json");
  for (std::size_t k = 0; k < kFileRows; ++k) {
    if (uri == kAgentResources[k].uri) return read_agent_file(kAgentResources[k].file);
  }
  if (uri.starts_with(kCommandPrefix)) {
    const std::string_view id = strip_repeated(uri, kCommandPrefix);
    const Json registry = command_registry_schema_text();
    if (const Json* commands = find_member(registry, "commands"); commands && commands->is_array()) {
      for (const Json& entry : *commands) {
        const Json* value = find_member(entry, "id");
        if (value && value->is_string() && value->get_ref<const std::string&>() == id) {
          return compact_json_text(entry);
        }
      }
    }
    return failure(fmt::format("no such command resource: {}", id));
  }
  if (uri.starts_with(kWorkflowPrefix)) {
    auto entry =
        find_agent_entry("workflows.json", "workflows", "id", strip_repeated(uri, kWorkflowPrefix), "workflow");
    if (!entry) return failure(entry.error());
    return compact_json_text(*entry);
  }
  if (uri.starts_with(kObjectPrefix)) {
    auto entry = find_agent_entry("objects.json", "kinds", "", strip_repeated(uri, kObjectPrefix), "object kind");
    if (!entry) return failure(entry.error());
    return compact_json_text(*entry);
  }
  return failure(fmt::format("no such resource: {}", uri));
}

}  // namespace

Json agent_resource_list() {
  Json list = Json::array();
  for (const ResourceRow& row : kAgentResources) {
    Json entry = Json::object();
    entry["uri"] = std::string(row.uri);
    entry["name"] = std::string(row.name);
    if (!row.description.empty()) entry["description"] = std::string(row.description);
    entry["mimeType"] = std::string(kMimeType);
    list.push_back(std::move(entry));
  }
  return list;
}

Json resource_template_list() {
  return Json::array({
      template_entry("lumatrope://command/{id}", "One command",
                     "One exact command schema selected by id; use lumatrope://catalog to discover ids."),
      template_entry("lumatrope://workflow/{id}", "One workflow",
                     "One exact workflow selected by id; use lumatrope://catalog to discover ids."),
      template_entry("lumatrope://objects/{kind}", "One object-kind schema",
                     "The capabilities for one object category; use lumatrope://catalog to discover kinds."),
  });
}

Result<std::string> read_agent_file(std::string_view file) {
  return read_text_under(find_resource_dir("schema"), "agent", file, "schema/agent/");
}

Result<std::string> read_schema_file(std::string_view file) {
  return read_text_under(find_resource_dir("schema"), "", file, "schema/");
}

Result<Json> read_agent_json(std::string_view file) {
  auto text = read_agent_file(file);
  if (!text) return failure(text.error());
  auto parsed = parse_json(*text);
  if (!parsed) return failure(fmt::format("schema/agent/{} is not valid JSON: {}", file, parsed.error()));
  return std::move(*parsed);
}

Result<Json> list_resources_or_read(const Json* params) {
  std::string uri;
  if (params) {
    const Json* member = find_member(*params, "uri");
    if (member && member->is_string()) uri = member->get<std::string>();
  }
  auto text = resource_text(uri);
  if (!text) return failure(text.error());
  Json content = Json::object();
  content["uri"] = uri;
  content["mimeType"] = std::string(kMimeType);
  content["text"] = std::move(*text);
  Json result = Json::object();
  result["contents"] = Json::array({std::move(content)});
  return result;
}

}  // namespace lt::app
