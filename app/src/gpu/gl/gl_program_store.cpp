#include "gpu/gl/gl_program_store.hpp"

#include <fmt/format.h>

#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "lt/platform/file_io.hpp"
#include "lt/platform/state_folders.hpp"

namespace lt::app::gpu::gl {
namespace {

// A kept binary: its format word, then the driver's bytes.
struct KeptBinary {
  GLenum format = 0;
  std::string bytes;
};

constexpr size_t kMaxBinaryBytes = 64u << 20;

struct ProgramStore {
  std::mutex mutex;
  std::unordered_map<uint64_t, KeptBinary> binaries;
};

ProgramStore& store() {
  static ProgramStore kept;
  return kept;
}

std::optional<std::filesystem::path> binary_file(uint64_t key) {
  auto cache = platform::xdg_cache_home();
  if (!cache) return std::nullopt;
  return *cache / "lumatrope" / "gl-programs" / fmt::format("{:016x}.bin", key);
}

std::optional<KeptBinary> read_binary_file(uint64_t key) {
  const auto path = binary_file(key);
  std::error_code error;
  if (!path || !std::filesystem::is_regular_file(*path, error)) return std::nullopt;
  auto bytes = platform::read_file_bytes(*path);
  if (!bytes || bytes->size() <= sizeof(uint32_t) || bytes->size() > kMaxBinaryBytes) return std::nullopt;
  uint32_t format = 0;
  std::memcpy(&format, bytes->data(), sizeof format);
  return KeptBinary{format, bytes->substr(sizeof format)};
}

void write_binary_file(uint64_t key, const KeptBinary& binary) {
  const auto path = binary_file(key);
  if (!path) return;
  std::error_code error;
  std::filesystem::create_directories(path->parent_path(), error);
  if (error) return;
  std::string bytes(sizeof(uint32_t), '\0');
  const auto format = static_cast<uint32_t>(binary.format);
  std::memcpy(bytes.data(), &format, sizeof format);
  bytes += binary.bytes;
  // A cache: a file that cannot be written is compiled again next time.
  (void)platform::replace_file_contents(*path, bytes, 0600);
}

}  // namespace

uint64_t program_key(std::string_view driver, std::string_view vertex, std::string_view fragment) {
  // 64-bit FNV-1a over the three texts, each closed by a zero byte.
  uint64_t hash = 0xcbf29ce484222325ull;
  for (std::string_view text : {driver, vertex, fragment}) {
    for (char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    hash *= 0x100000001b3ull;
  }
  return hash;
}

GLuint load_kept_program(uint64_t key) {
  std::optional<KeptBinary> binary;
  {
    std::lock_guard lock(store().mutex);
    auto found = store().binaries.find(key);
    if (found != store().binaries.end()) binary = found->second;
  }
  const bool from_file = !binary;
  if (from_file) binary = read_binary_file(key);
  if (!binary) return 0;
  const GLuint program = glCreateProgram();
  glProgramBinary(program, binary->format, binary->bytes.data(), static_cast<GLsizei>(binary->bytes.size()));
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    glDeleteProgram(program);
    glGetError();
    return 0;
  }
  if (from_file) {
    std::lock_guard lock(store().mutex);
    store().binaries.emplace(key, std::move(*binary));
  }
  return program;
}

void keep_program(uint64_t key, GLuint program) {
  GLint formats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  GLint length = 0;
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
  if (formats < 1 || length <= 0 || static_cast<size_t>(length) > kMaxBinaryBytes) return;
  KeptBinary binary;
  binary.bytes.resize(static_cast<size_t>(length));
  GLsizei written = 0;
  glGetProgramBinary(program, length, &written, &binary.format, binary.bytes.data());
  if (glGetError() != GL_NO_ERROR || written <= 0) return;
  binary.bytes.resize(static_cast<size_t>(written));
  write_binary_file(key, binary);
  std::lock_guard lock(store().mutex);
  store().binaries.emplace(key, std::move(binary));
}

}  // namespace lt::app::gpu::gl
