#include "lt/app/host/build_identity.hpp"

#include <fmt/format.h>

#include "lt/platform/environment.hpp"
#include "lt_build_commit.hpp"  // written by the build from git

namespace lt::app {
namespace {

constexpr bool kOptimized =
#ifdef __OPTIMIZE__
    true;
#else
    false;
#endif

constexpr BuildConstants kThisBuild{
    .product = "Lumatrope",
    .version = "0.2.1",
    .stage = "Alpha",
    .revision = 1157,
    .commit = LT_BUILD_COMMIT,
    .os = "linux",
    .architecture = "x86_64",
    .source_dirty = LT_BUILD_SOURCE_DIRTY,
    .optimized = kOptimized,
    .verification = false,
};
static_assert(std::string_view(LT_BUILD_COMMIT).size() == 40, "the build commit is 40 hexadecimal digits");

std::optional<std::string> review_tag() {
  const auto channel = platform::get_env("LUMATROPE_CHANNEL");
  return review_tag_of(channel ? std::optional<std::string_view>(*channel) : std::nullopt);
}

std::string upper_ascii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

}  // namespace

const BuildConstants& build_constants() { return kThisBuild; }

std::string display_version_of(std::string_view version) {
  const size_t dev = version.find("-dev.");
  if (dev == std::string_view::npos) return std::string(version);
  return std::string(version.substr(0, dev)) + "." + std::string(version.substr(dev + 5));
}

std::string release_base_of(std::string_view version) { return std::string(version.substr(0, version.find('-'))); }

std::optional<std::string> review_tag_of(std::optional<std::string_view> channel) {
  if (!channel || channel->size() < 7 || !channel->starts_with("review:")) return std::nullopt;
  return std::string(channel->substr(7));
}

Json app_version_info_of(const BuildConstants& build) {
  const std::string base = release_base_of(build.version);
  Json info = Json::object();
  info["version"] = build.version;
  info["displayVersion"] = display_version_of(build.version);
  info["releaseBase"] = base;
  info["stage"] = build.stage;
  info["packageRevision"] = build.revision;
  info["macBundleVersion"] = std::to_string(build.revision);
  info["macShortVersion"] = base;
  info["windowsPackageVersion"] = base + "." + std::to_string(build.revision);
  info["commit"] = build.commit;
  info["sourceDirty"] = build.source_dirty;
  info["optimized"] = build.optimized;
  info["verification"] = build.verification;
  return info;
}

std::string build_info_text_of(const BuildConstants& build) {
  const std::string shown = display_version_of(build.version);
  std::string text = std::string(build.product) + "\nVersion: " + shown;
  if (shown != build.version) text += fmt::format(" (package {})", build.version);
  text += fmt::format("\nStage: {}\nRevision: {}\nCommit: {}\nOS: {}\nArchitecture: {}\n", build.stage, build.revision,
                      build.commit.substr(0, 12), build.os, build.architecture);
  return text;
}

std::string window_title_text_of(const BuildConstants& build, const std::optional<std::string>& review) {
  std::string title = fmt::format("{} {} {}", build.product, display_version_of(build.version), build.stage);
  if (review) title += " \u00b7 Review " + *review;
  return title + " \u00b7 " + std::string(build.commit.substr(0, 7));
}

std::string version_badge_text_of(const BuildConstants& build, const std::optional<std::string>& review) {
  std::string badge = fmt::format("{} {}", display_version_of(build.version), build.stage);
  if (review) badge += " \u00b7 REVIEW " + upper_ascii(*review);
  return badge;
}

Json app_version_info() { return app_version_info_of(kThisBuild); }
std::string display_version() { return display_version_of(kThisBuild.version); }
std::string build_info_text() { return build_info_text_of(kThisBuild); }
std::string window_title_text() { return window_title_text_of(kThisBuild, review_tag()); }
std::string version_badge_text() { return version_badge_text_of(kThisBuild, review_tag()); }

}  // namespace lt::app
