#include "lt/app/modes/kelve_modes.hpp"

#include <filesystem>
#include <ostream>

#include "lt/ae/plan_entry.hpp"
#include "lt/app/compile/kelve/kelve_compiler.hpp"
#include "lt/app/fonts/font_lookup.hpp"
#include "lt/app/modes/scene_pointers.hpp"
#include "lt/app/render/displace_bake.hpp"
#include "lt/app/text/text_direction.hpp"
#include "lt/fusion/compile_fusion.hpp"
#include "lt/fusion/compile_settings.hpp"
#include "lt/units/stored/stored_document.hpp"
#include "mode_io.hpp"

namespace lt::app {
namespace {

namespace fs = std::filesystem;

struct ChosenComp {
  std::string pointer;
  std::string name;
};

// "--comp n" names a timeline by index; without it the project's current composition is taken.
std::optional<ChosenComp> choose_comp(const ModeContext& context, const Json& document, std::optional<uint64_t> index) {
  if (!index) {
    auto comp = read_project_comps(document);
    if (!comp) {
      context.err << comp.error() << "\n";
      return std::nullopt;
    }
    return ChosenComp{comp->pointer, comp->name};
  }
  const uint64_t n = *index;
  if (!document.is_object() || !document.contains("timelines") || !document["timelines"].is_array()) {
    context.err << "--comp " << n << ": this file is a single scene, not a project\n";
    return std::nullopt;
  }
  const Json& timelines = document["timelines"];
  if (n >= timelines.size()) {
    context.err << "--comp " << n << ": this project has " << timelines.size() << " comp(s)\n";
    return std::nullopt;
  }
  const Json& entry = timelines[n];
  if (!entry.is_object() || !entry.contains("scene") || !entry["scene"].is_object() ||
      !entry["scene"].contains("tracks")) {
    context.err << "comp " << n << " has no scene\n";
    return std::nullopt;
  }
  const Json name = entry.value("name", Json());
  return ChosenComp{"/timelines/" + std::to_string(n) + "/scene",
                    name.is_string() ? name.get<std::string>() : "timeline"};
}

fs::path maps_folder_for(const fs::path& output) {
  const std::string stem = output.stem().empty() ? "payload" : output.stem().string();
  const fs::path folder = output.has_parent_path() ? output.parent_path() : fs::path(".");
  return folder / (stem + "_maps");
}

void print_bake(const ModeContext& context, const render::BakeReport& report) {
  for (const std::string& note : report.notes) context.out << "  baked    : " << note << "\n";
  for (const std::string& error : report.errors) context.out << "  NOT BAKED: " << error << "\n";
}

bool write_pretty(const ModeContext& context, const fs::path& path, const Json& value) {
  auto written = platform::replace_file_contents(path, pretty_json_text(value, 2));
  if (!written) {
    context.err << "could not write " << path.string() << ": " << written.error() << "\n";
    return false;
  }
  return true;
}

// The installed faces as the plan compiler asks for them; each answer is kept for the build.
class CatalogueFontResolver final : public ae::AeFontResolver {
 public:
  explicit CatalogueFontResolver(const FontFamilies& families) : families_(families) {}

  [[nodiscard]] std::optional<ae::AeFontFace> resolve_ae_font(std::string_view family,
                                                              std::string_view style) const override {
    const auto key = std::pair{std::string(family), std::string(style)};
    if (const auto it = answers_.find(key); it != answers_.end()) return it->second;
    std::optional<ae::AeFontFace> answer;
    if (const auto loaded = load_font_face(families_, family, style); loaded && loaded->data) {
      std::vector<ae::VariationSetting> settings;
      for (const auto& [tag, value] : loaded->face.axis_values) settings.push_back({tag, value});
      const auto* bytes = reinterpret_cast<const std::uint8_t*>(loaded->data->data());
      answer = ae::describe_font_face({bytes, loaded->data->size()}, loaded->face.face_index,
                                      loaded->face.path.string(), settings);
    }
    answers_.emplace(key, answer);
    return answer;
  }

 private:
  const FontFamilies& families_;
  mutable std::map<std::pair<std::string, std::string>, std::optional<ae::AeFontFace>> answers_;
};

}  // namespace

int run_kelve_compile(const ModeContext& context) {
  const CompileArguments arguments = read_compile_arguments(context.args);
  const std::string output = arguments.output.value_or("payload.json");
  auto text = read_mode_file(context, arguments.input);
  if (!text) return kExitUsage;
  auto value = parse_json(*text);
  if (!value) {
    context.err << "not JSON: " << value.error() << "\n";
    return kExitUsage;
  }
  auto document = units::open_document_value(std::move(*value));
  if (!document) {
    context.err << document.error() << "\n";
    return kExitUsage;
  }
  const auto comp = choose_comp(context, *document, arguments.comp);
  if (!comp) return kExitUsage;
  const Json* scene_value = json_at_pointer(*document, comp->pointer);
  auto scene = engine::parse_scene_json(scene_value ? compact_json_text(*scene_value) : std::string());
  if (!scene) {
    context.err << "not a scene: " << engine::scene_error_text(scene.error()) << "\n";
    return kExitUsage;
  }
  engine::attach_nested_timelines(*scene, *document);

  FontCatalogue fonts;
  fonts.start_font_discovery();
  fonts.ensure_font_catalogue();
  // Relative media paths are the project's, whatever folder the program runs in.
  const fs::path project_folder = fs::absolute(fs::path(arguments.input)).parent_path();
  const kelve::KelveResult result = kelve::kelve_comp(*scene, fonts, project_folder);
  Json payload = kelve::build_kelve_payload(*scene, result);

  print_bake(context, render::bake_payload_maps(payload, maps_folder_for(output)));
  if (!write_pretty(context, output, payload)) return kExitUsage;
  context.out << "compiled   : " << result.objects.size() << " object(s) from " << arguments.input
              << (comp->name.empty() ? "" : " - " + comp->name) << "\n";
  for (const std::string& sentence : result.unsupported) context.out << "  NOT SENT : " << sentence << "\n";
  for (const std::string& warning : result.warnings) context.out << "  WARNING  : " << warning << "\n";
  context.out << "wrote      : " << output << "\n";
  return kExitDone;
}

int run_fusion_compile(const ModeContext& context) {
  const auto input = context.argument(2);
  const auto output = context.argument(3);
  if (!input || !output) {
    context.err << "usage: lumatrope-host --fusion <payload.json> <out.setting>\n";
    return kExitUsage;
  }
  auto text = read_mode_file(context, *input);
  if (!text) return kExitUsage;
  auto payload = parse_json(*text);
  if (!payload) {
    context.err << "not JSON: " << payload.error() << "\n";
    return kExitUsage;
  }
  auto compiled = fusion::compile_fusion_payload(*payload);
  if (!compiled) {
    context.err << "could not compile for Fusion: " << compiled.error() << "\n";
    return kExitUsage;
  }
  if (auto written = fusion::write_fusion_file(*output, compiled->text); !written) {
    context.err << "could not write " << *output << ": " << written.error() << "\n";
    return kExitUsage;
  }
  for (const std::string& warning : compiled->warnings) context.out << "  WARNING  : " << warning << "\n";
  context.out << "output     : " << compiled->output_node << "\nwrote      : " << *output << "\n";
  return kExitDone;
}

int run_ae_bake(const ModeContext& context) {
  const std::string path = context.argument(2).value_or("");
  auto text = platform::read_utf8_file(path);
  auto plan = text ? parse_json(*text) : Result<Json>(failure(text.error()));
  if (!plan) {
    context.err << "could not read the plan " << path << "\n";
    return kExitUsage;
  }
  print_bake(context, render::bake_plan_maps(*plan, platform::folder_of(path) / "maps"));
  return write_pretty(context, path, *plan) ? kExitDone : kExitUsage;
}

int run_ae_plan(const ModeContext& context) {
  const std::string input = context.argument(2).value_or("");
  const std::string output = context.argument(3).value_or("lumatrope_ae_plan.json");
  auto text = read_mode_file(context, input);
  if (!text) return kExitUsage;
  auto payload = parse_json(*text);
  if (!payload) {
    context.err << "not JSON: " << payload.error() << "\n";
    return kExitUsage;
  }
  FontCatalogue fonts;
  fonts.start_font_discovery();
  fonts.ensure_font_catalogue();
  const CatalogueFontResolver resolver(fonts.families());
  const std::string comp_name = fs::path(input).stem().string();
  const Json plan = ae::build_ae_plan(*payload, comp_name.empty() ? "Lumatrope" : comp_name, resolver);
  auto written = platform::replace_file_contents(output, ae::ae_plan_text(plan));
  if (!written) {
    context.err << "could not write " << output << ": " << written.error() << "\n";
    return kExitUsage;
  }
  const Json& layers = plan["layers"];
  const Json& report = plan["report"];
  context.out << "planned    : " << layers.size() << " layer(s), " << plan["precomps"].size() << " precomp(s) from "
              << input << "\n";
  for (const Json& note : report) context.out << "  NOTE     : " << note.get<std::string>() << "\n";
  context.out << "wrote      : " << output << "\n";
  return kExitDone;
}

}  // namespace lt::app
