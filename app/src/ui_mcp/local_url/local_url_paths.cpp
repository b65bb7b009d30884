#include <algorithm>
#include <cctype>

#include "lt/app/ui_mcp/local_url/local_url_limits.hpp"
#include "lt/platform/environment.hpp"

namespace lt::app {
namespace fs = std::filesystem;
namespace {

std::string_view trimmed(std::string_view text) {
  const auto is_space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  return text;
}

bool starts_with_file_scheme(std::string_view text) {
  if (text.size() < 5) return false;
  std::string head(text.substr(0, 5));
  std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
  return head == "file:";
}

bool has_dot_dot_part(std::string_view text) {
  size_t start = 0;
  for (size_t at = 0; at <= text.size(); ++at) {
    if (at == text.size() || text[at] == '/' || text[at] == '\\') {
      if (text.substr(start, at - start) == "..") return true;
      start = at + 1;
    }
  }
  return false;
}

bool is_prefix_by_component(const fs::path& root, const fs::path& path) {
  auto r = root.begin();
  auto p = path.begin();
  for (; r != root.end(); ++r, ++p) {
    if (r->empty()) continue;  // a trailing separator
    if (p == path.end() || *r != *p) return false;
  }
  return true;
}

void collect_texts(const Json& value, std::vector<std::string>& texts) {
  if (value.is_string()) {
    texts.push_back(value.get<std::string>());
  } else if (value.is_array() || value.is_object()) {
    for (const auto& item : value) collect_texts(item, texts);
  }
}

std::optional<fs::path> canonical_folder(const fs::path& folder) {
  std::error_code error;
  fs::path canonical = fs::canonical(folder, error);
  if (error) return std::nullopt;
  return canonical;
}

}  // namespace

std::string clean_client_text(std::string_view text, size_t limit) {
  std::string spaced;
  for (size_t at = 0; at < text.size(); ++at) {
    const auto c = static_cast<unsigned char>(text[at]);
    if (c <= 0x1F || c == 0x7F) {
      spaced += ' ';
    } else if (c == 0xC2 && at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) >= 0x80 &&
               static_cast<unsigned char>(text[at + 1]) <= 0x9F) {
      spaced += ' ';
      ++at;
    } else {
      spaced += static_cast<char>(c);
    }
  }
  const std::string_view kept = trimmed(spaced);
  std::string out;
  size_t count = 0;
  for (size_t at = 0; at < kept.size(); ++at) {
    const auto c = static_cast<unsigned char>(kept[at]);
    if ((c & 0xC0) != 0x80 && count++ == limit) break;
    out += static_cast<char>(c);
  }
  return out;
}

LocalUrlRoots local_url_roots(const std::optional<fs::path>& project_file,
                              const std::optional<fs::path>& builtin_library) {
  LocalUrlRoots roots;
  if (project_file) {
    if (auto folder = canonical_folder(project_file->parent_path())) {
      roots.roots.push_back(*folder);
      roots.project_folder = *folder;
    }
  }
  if (auto data = platform::get_env("LUMATROPE_DATA_DIR"); data && !data->empty()) {
    if (auto library = canonical_folder(fs::path(*data) / "library")) roots.roots.push_back(*library);
  }
  if (builtin_library) {
    if (auto library = canonical_folder(*builtin_library)) roots.roots.push_back(*library);
  }
  return roots;
}

std::optional<fs::path> canonical_for_check(const fs::path& path) {
  if (!path.is_absolute()) return std::nullopt;
  for (const auto& part : path) {
    if (part == "..") return std::nullopt;
  }
  std::vector<fs::path> set_aside;
  fs::path existing = path;
  for (;;) {
    std::error_code error;
    fs::path canonical = fs::canonical(existing, error);
    if (!error) {
      for (auto part = set_aside.rbegin(); part != set_aside.rend(); ++part) canonical /= *part;
      return canonical;
    }
    if (!existing.has_relative_path()) return std::nullopt;
    set_aside.push_back(existing.filename());
    existing = existing.parent_path();
  }
}

bool looks_like_path(std::string_view text) {
  text = trimmed(text);
  if (text.empty()) return false;
  if (text.front() == '/' || text.front() == '\\' || text.front() == '~') return true;
  if (text.size() > 4 && starts_with_file_scheme(text)) return true;
  if (text.size() > 2 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':' &&
      (text[2] == '/' || text[2] == '\\')) {
    return true;
  }
  return has_dot_dot_part(text);
}

bool path_is_allowed(const LocalUrlRoots& roots, std::string_view text) {
  text = trimmed(text);
  if ((!text.empty() && text.front() == '~') || starts_with_file_scheme(text)) return false;
  fs::path path(text);
  if (!path.is_absolute()) {
    if (!roots.project_folder) return false;
    path = *roots.project_folder / path;
  }
  const auto canonical = canonical_for_check(path);
  if (!canonical) return false;
  return std::any_of(roots.roots.begin(), roots.roots.end(),
                     [&](const fs::path& root) { return is_prefix_by_component(root, *canonical); });
}

std::optional<std::string> check_local_url_paths(const LocalUrlRoots& roots, const Json& arguments,
                                                 const std::vector<std::string_view>& path_keys,
                                                 std::string_view name) {
  const auto refusal = [&](const std::string& text) {
    return std::string(name) + ": a path outside the project or library is not allowed (" +
           clean_client_text(text, 60) + ")";
  };
  std::vector<std::string> texts;
  collect_texts(arguments, texts);
  for (const auto& text : texts) {
    if (looks_like_path(text) && !path_is_allowed(roots, text)) return refusal(text);
  }
  for (const auto key : path_keys) {
    if (!arguments.is_object() || !arguments.contains(key)) continue;
    std::vector<std::string> keyed;
    collect_texts(arguments[std::string(key)], keyed);
    for (const auto& text : keyed) {
      if (!path_is_allowed(roots, text)) return refusal(text);
    }
  }
  return std::nullopt;
}

std::vector<std::string_view> command_path_keys(std::string_view command_id) {
  if (command_id == "media.import") return {"paths", "path"};
  for (const std::string_view with_path :
       {"slot.fill", "path.trace", "proxy.build", "proxy.status", "proxy.remove", "proxy.rebuild"}) {
    if (command_id == with_path) return {"path"};
  }
  return {};
}

std::optional<std::string> check_local_url_command(const LocalUrlRoots& roots, std::string_view command_id,
                                                   const Json& arguments) {
  if (!local_url_allows_command(command_id)) {
    return std::string(command_id) + " is not available over the local URL";
  }
  return check_local_url_paths(roots, arguments, command_path_keys(command_id), command_id);
}

}  // namespace lt::app
