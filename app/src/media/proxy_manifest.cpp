// The proxy manifest as compact JSON. The reader is strict where a pack could lie (a member given
// twice, a missing member, a number past its width) and keeps 128-bit times whole; the members are
// read by the editor's record readers, so the refusals are in their words.
#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <set>

#include "lt/app/media/proxy_pack.hpp"
#include "lt/app/records/record_reading.hpp"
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

// A whole number too long for 64 bits, as the strict reader marked it; none for any other value.
std::optional<std::string_view> big_number_digits(const Json& value) {
  if (!value.is_string()) return std::nullopt;
  const std::string& text = value.get_ref<const std::string&>();
  if (!text.starts_with(kBigNumberMark) || text.size() <= kBigNumberMark.size()) return std::nullopt;
  return std::string_view(text).substr(kBigNumberMark.size());
}

// An unsigned member: a marked number is past every width below 128 bits.
template <auto Reader>
Result<records::read_type<Reader>> unsigned_member(const Json& value, std::string_view kind) {
  if (auto digits = big_number_digits(value)) {
    return failure(fmt::format("invalid value: integer `{}`, expected {}", *digits, kind));
  }
  return Reader(value);
}

Result<std::uint16_t> read_u16_member(const Json& value) { return unsigned_member<&records::read_u16>(value, "u16"); }
Result<std::uint32_t> read_u32_member(const Json& value) { return unsigned_member<&records::read_u32>(value, "u32"); }
Result<std::uint64_t> read_u64_member(const Json& value) { return unsigned_member<&records::read_u64>(value, "u64"); }

Result<Uint128> read_u128_member(const Json& value) {
  auto digits = big_number_digits(value);
  if (!digits) {
    if (value.is_number_unsigned()) return Uint128{value.get<std::uint64_t>()};
    if (value.is_number_integer()) {
      return failure(fmt::format("invalid value: integer `{}`, expected u128", value.get<std::int64_t>()));
    }
    return failure(records::invalid_type(value, "u128"));
  }
  Uint128 number = 0;
  for (char c : *digits) {
    const Uint128 next = number * 10 + static_cast<unsigned>(c - '0');
    if (next / 10 != number) return failure(fmt::format("invalid value: integer `{}`, expected u128", *digits));
    number = next;
  }
  return number;
}

Result<double> read_f64_member(const Json& value) {
  if (auto digits = big_number_digits(value)) return std::strtod(std::string(*digits).c_str(), nullptr);
  return records::read_f64(value);
}

Result<std::vector<std::uint64_t>> read_offsets(const Json& value) {
  return records::read_list<&read_u64_member>(value);
}
Result<std::vector<std::uint32_t>> read_lengths(const Json& value) {
  return records::read_list<&read_u32_member>(value);
}

using records::field;

// The array form must hold every member: a pack whose array is short or long is refused by length
// before any element is looked at.
template <class Record, std::size_t N>
Result<Record> read_whole_record(const Json& value, std::string_view name, const std::array<records::Field<Record>, N>& fields) {
  if (value.is_array() && value.size() != N) {
    return failure(fmt::format("invalid length {}, expected struct {} with {} elements", value.size(), name, N));
  }
  return records::read_record(value, name, fields);
}

const std::array<records::Field<SourceIdentity>, 3> kSourceFields{
    field<&SourceIdentity::path, &records::read_string>("path"),
    field<&SourceIdentity::bytes, &read_u64_member>("bytes"),
    field<&SourceIdentity::modified_ns, &read_u128_member>("modified_ns"),
};

const std::array<records::Field<PcmIndex>, 4> kPcmFields{
    field<&PcmIndex::offset, &read_u64_member>("offset"),
    field<&PcmIndex::bytes, &read_u64_member>("bytes"),
    field<&PcmIndex::rate, &read_u32_member>("rate"),
    field<&PcmIndex::channels, &read_u16_member>("channels"),
};

Result<SourceIdentity> read_source(const Json& value) { return read_whole_record(value, "SourceIdentity", kSourceFields); }
Result<PcmIndex> read_pcm(const Json& value) { return read_whole_record(value, "PcmIndex", kPcmFields); }

const std::array<records::Field<Manifest>, 12> kManifestFields{
    field<&Manifest::version, &read_u32_member>("version"),
    field<&Manifest::source, &read_source>("source"),
    field<&Manifest::source_width, &read_u32_member>("source_width"),
    field<&Manifest::source_height, &read_u32_member>("source_height"),
    field<&Manifest::width, &read_u32_member>("width"),
    field<&Manifest::height, &read_u32_member>("height"),
    field<&Manifest::fps, &read_f64_member>("fps"),
    field<&Manifest::frames, &read_u64_member>("frames"),
    field<&Manifest::colour, &records::read_string>("colour"),
    field<&Manifest::offsets, &read_offsets>("offsets"),
    field<&Manifest::lengths, &read_lengths>("lengths"),
    field<&Manifest::pcm, &records::read_optional<&read_pcm>>("pcm", records::Absent::default_if_named),
};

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
  auto manifest = read_whole_record(sax.root, "Manifest", kManifestFields);
  if (!manifest) return failure(manifest.error() + end_position(text));
  return manifest;
}

}  // namespace lt::app::media
