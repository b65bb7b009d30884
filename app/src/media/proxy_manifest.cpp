// The proxy manifest as compact JSON. The reader is strict where a pack could lie (a member given
// twice, a missing member, a number past its width) and keeps 128-bit times whole.
#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <set>

#include "lt/app/media/proxy_pack.hpp"
#include "lt/units/json.hpp"

namespace lt::app::media {
namespace {

// Integers past 64 bits arrive as text behind this mark, so nothing is lost on the way.
constexpr std::string_view kBigNumberMark = "\x01";

// Builds the value like the library's own DOM reader, but refuses a member named twice.
class StrictSax final : public nlohmann::json_sax<Json> {
 public:
  Json root;
  std::string problem;

  bool null() override { return put(Json(nullptr)); }
  bool boolean(bool v) override { return put(Json(v)); }
  bool number_integer(number_integer_t v) override { return put(Json(v)); }
  bool number_unsigned(number_unsigned_t v) override { return put(Json(v)); }
  bool number_float(number_float_t v, const string_t& text) override {
    if (!text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      return put(Json(std::string(kBigNumberMark) + text));
    }
    return put(Json(v));
  }
  bool string(string_t& v) override { return put(Json(v)); }
  bool binary(binary_t&) override { return false; }
  bool start_object(std::size_t) override {
    if (!put(Json::object())) return false;
    keys_.emplace_back();
    return true;
  }
  bool key(string_t& name) override {
    if (!keys_.back().insert(name).second) {
      problem = fmt::format("duplicate field `{}`", name);
      return false;
    }
    pending_key_ = name;
    return true;
  }
  bool end_object() override {
    keys_.pop_back();
    stack_.pop_back();
    return true;
  }
  bool start_array(std::size_t) override { return put(Json::array()); }
  bool end_array() override {
    stack_.pop_back();
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    problem = e.what();
    return false;
  }

 private:
  bool put(Json value) {
    const bool container = value.is_object() || value.is_array();
    Json* slot = nullptr;
    if (stack_.empty()) {
      root = std::move(value);
      slot = &root;
    } else if (stack_.back()->is_array()) {
      stack_.back()->push_back(std::move(value));
      slot = &stack_.back()->back();
    } else {
      slot = &(*stack_.back())[pending_key_];
      *slot = std::move(value);
    }
    if (container) stack_.push_back(slot);
    return true;
  }
  std::vector<Json*> stack_;
  std::vector<std::set<std::string>> keys_;
  std::string pending_key_;
};

// The first refusal wins; later reads of a refused manifest give defaults and change nothing.
struct Refusal {
  std::string text;
  void set(std::string why) {
    if (text.empty()) text = std::move(why);
  }
};

std::string type_name(const Json& v) {
  if (v.is_null()) return "null";
  if (v.is_boolean()) return "boolean";
  if (v.is_number_float()) return "floating point";
  if (v.is_number()) return "integer";
  if (v.is_string()) return "string";
  if (v.is_array()) return "sequence";
  return "map";
}

template <class T>
T unsigned_of(const Json& v, std::string_view what, Refusal& refusal) {
  if (v.is_number_unsigned() && v.get<uint64_t>() <= std::numeric_limits<T>::max()) {
    return static_cast<T>(v.get<uint64_t>());
  }
  if (v.is_number_integer() && v.get<int64_t>() >= 0 &&
      static_cast<uint64_t>(v.get<int64_t>()) <= std::numeric_limits<T>::max()) {
    return static_cast<T>(v.get<int64_t>());
  }
  refusal.set(fmt::format("invalid value: {}, expected {}", v.is_number() ? v.dump() : type_name(v), what));
  return 0;
}

Uint128 uint128_of(const Json& v, Refusal& refusal) {
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    if (s.starts_with(kBigNumberMark) && s.size() > 1) {
      Uint128 value = 0;
      for (char c : s.substr(1)) {
        const Uint128 next = value * 10 + static_cast<unsigned>(c - '0');
        if (next / 10 != value) {
          refusal.set("invalid value: integer, expected u128");
          return 0;
        }
        value = next;
      }
      return value;
    }
  }
  return unsigned_of<uint64_t>(v, "u128", refusal);
}

double double_of(const Json& v, Refusal& refusal) {
  if (v.is_number()) return v.get<double>();
  if (v.is_string() && v.get_ref<const std::string&>().starts_with(kBigNumberMark)) {
    return std::strtod(v.get_ref<const std::string&>().c_str() + 1, nullptr);
  }
  refusal.set(fmt::format("invalid type: {}, expected f64", type_name(v)));
  return 0;
}

std::string string_of(const Json& v, Refusal& refusal) {
  if (v.is_string()) return v.get<std::string>();
  refusal.set(fmt::format("invalid type: {}, expected a string", type_name(v)));
  return {};
}

// Fields of a struct read from an object (by name) or an array (by place).
class Fields {
 public:
  Fields(const Json& v, std::string_view name, std::initializer_list<std::string_view> members, Refusal& refusal)
      : value_(v), members_(members), refusal_(refusal) {
    if (v.is_array()) {
      if (v.size() != members_.size()) {
        refusal.set(
            fmt::format("invalid length {}, expected struct {} with {} elements", v.size(), name, members_.size()));
        usable_ = false;
      }
    } else if (!v.is_object()) {
      refusal.set(fmt::format("invalid type: {}, expected struct {}", type_name(v), name));
      usable_ = false;
    }
  }
  // Null when the member is absent (a refusal unless it is optional).
  const Json& at(size_t index, bool required = true) const {
    static const Json kNull;
    if (!usable_) return kNull;
    if (value_.is_array()) return value_[index];
    const auto it = value_.find(std::string(members_[index]));
    if (it == value_.end()) {
      if (required) refusal_.set(fmt::format("missing field `{}`", members_[index]));
      return kNull;
    }
    return *it;
  }

 private:
  const Json& value_;
  std::vector<std::string_view> members_;
  Refusal& refusal_;
  bool usable_ = true;
};

Manifest manifest_of(const Json& v, Refusal& r) {
  const Fields f(v, "Manifest",
                 {"version", "source", "source_width", "source_height", "width", "height", "fps", "frames", "colour",
                  "offsets", "lengths", "pcm"},
                 r);
  Manifest m;
  m.version = unsigned_of<uint32_t>(f.at(0), "u32", r);
  const Fields s(f.at(1), "SourceIdentity", {"path", "bytes", "modified_ns"}, r);
  m.source.path = string_of(s.at(0), r);
  m.source.bytes = unsigned_of<uint64_t>(s.at(1), "u64", r);
  m.source.modified_ns = uint128_of(s.at(2), r);
  m.source_width = unsigned_of<uint32_t>(f.at(2), "u32", r);
  m.source_height = unsigned_of<uint32_t>(f.at(3), "u32", r);
  m.width = unsigned_of<uint32_t>(f.at(4), "u32", r);
  m.height = unsigned_of<uint32_t>(f.at(5), "u32", r);
  m.fps = double_of(f.at(6), r);
  m.frames = unsigned_of<uint64_t>(f.at(7), "u64", r);
  m.colour = string_of(f.at(8), r);
  const Json& offsets = f.at(9);
  const Json& lengths = f.at(10);
  if (!offsets.is_array() || !lengths.is_array()) {
    r.set(fmt::format("invalid type: {}, expected a sequence", type_name(offsets.is_array() ? lengths : offsets)));
  } else {
    for (const Json& item : offsets) m.offsets.push_back(unsigned_of<uint64_t>(item, "u64", r));
    for (const Json& item : lengths) m.lengths.push_back(unsigned_of<uint32_t>(item, "u32", r));
  }
  const Json& pcm = f.at(11, false);
  if (!pcm.is_null()) {
    const Fields p(pcm, "PcmIndex", {"offset", "bytes", "rate", "channels"}, r);
    m.pcm = PcmIndex{unsigned_of<uint64_t>(p.at(0), "u64", r), unsigned_of<uint64_t>(p.at(1), "u64", r),
                     unsigned_of<uint32_t>(p.at(2), "u32", r), unsigned_of<uint16_t>(p.at(3), "u16", r)};
  }
  return m;
}

// Line and column of the text's end, where a whole-value refusal is reported.
std::string end_position(std::string_view text) {
  size_t line = 1;
  size_t column = 0;
  for (char c : text) {
    if (c == '\n') {
      ++line;
      column = 0;
    } else {
      ++column;
    }
  }
  return fmt::format(" at line {} column {}", line, column);
}

}  // namespace

std::string uint128_text(Uint128 value) {
  if (value == 0) return "0";
  std::string digits;
  while (value != 0) {
    digits.push_back(static_cast<char>('0' + static_cast<int>(value % 10)));
    value /= 10;
  }
  std::reverse(digits.begin(), digits.end());
  return digits;
}

std::string manifest_json_text(const Manifest& m) {
  std::string text = fmt::format(
      "{{\"version\":{},\"source\":{{\"path\":{},\"bytes\":{},\"modified_ns\":{}}},\"source_width\":{},"
      "\"source_height\":{},\"width\":{},\"height\":{},\"fps\":{},\"frames\":{},\"colour\":{},\"offsets\":[",
      m.version, Json(m.source.path).dump(), m.source.bytes, uint128_text(m.source.modified_ns), m.source_width,
      m.source_height, m.width, m.height, Json(m.fps).dump(), m.frames, Json(m.colour).dump());
  text += fmt::format("{}", fmt::join(m.offsets, ","));
  text += "],\"lengths\":[";
  text += fmt::format("{}", fmt::join(m.lengths, ","));
  text += "],\"pcm\":";
  text += m.pcm ? fmt::format("{{\"offset\":{},\"bytes\":{},\"rate\":{},\"channels\":{}}}", m.pcm->offset, m.pcm->bytes,
                              m.pcm->rate, m.pcm->channels)
                : "null";
  text += "}";
  return text;
}

Result<Manifest> read_manifest(std::string_view text) {
  StrictSax sax;
  const bool parsed = Json::sax_parse(text.begin(), text.end(), &sax, nlohmann::detail::input_format_t::json, true);
  if (!parsed) {
    if (sax.problem.starts_with("duplicate")) return failure(sax.problem + end_position(text));
    return failure(sax.problem.empty() ? "the manifest is not JSON" : sax.problem);
  }
  Refusal refusal;
  Manifest manifest = manifest_of(sax.root, refusal);
  if (!refusal.text.empty()) return failure(refusal.text + end_position(text));
  return manifest;
}

}  // namespace lt::app::media
