#include "lt/app/modes/mcp_mode.hpp"

#include <ostream>

#include "lt/app/host/resource_files.hpp"
#include "lt/app/host/test_font.hpp"
#include "lt/app/media/media_reader.hpp"
#include "lt/app/ui_app/app_construction.hpp"
#include "lt/app/ui_app/app_status.hpp"
#include "lt/app/ui_app/project_opening.hpp"
#include "lt/app/ui_mcp/server/stdio_loops.hpp"

namespace lt::app {
Result<App> build_headless_app(std::string font, std::span<const std::string> args) {
  for (std::size_t k = 1; k < args.size(); ++k) {
    const std::string& argument = args[k];
    if (argument.size() < 2 || !argument.starts_with("--")) return open_project_file(std::move(font), argument);
  }
  App app = build_app_state(std::move(font), 0);
  start_clean_project(app);
  app.video_decoders = {media::has_mf_video_decoder(media::fourcc_code('H', '2', '6', '4')),
                        media::has_mf_video_decoder(media::fourcc_code('H', 'E', 'V', 'C'))};
  return app;
}

int run_mcp_mode(const ModeContext& context) {
  settle_status_line_stream(context.args);
  if (has_option(context.args, "--connect") || has_option(context.args, "--ui")) {
    agent_stdio_connect_loop(context.in, context.out);
    return kExitDone;
  }
  std::string font;
  if (auto bytes = read_resource_file("assets/fonts/Inter-Regular.ttf")) {
    font = std::move(*bytes);
  } else if (auto test_font = load_test_font(context.err)) {
    font = std::move(test_font->data);
  }
  auto app = build_headless_app(std::move(font), context.args);
  if (!app) {
    context.err << "could not open: " << app.error() << "\n";
    return kExitUsage;
  }
  headless_mcp_loop(*app, context.in, context.out, context.err);
  return kExitDone;
}

}  // namespace lt::app
