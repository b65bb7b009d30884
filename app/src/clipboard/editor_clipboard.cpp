#include "lt/app/clipboard/editor_clipboard.hpp"

#include "lt/app/records/record_reading.hpp"
#include "lt/app/records/record_writing.hpp"

namespace lt::app::clipboard {

using namespace records;

namespace {

constexpr std::array<std::string_view, 7> kClipboardNames{"Empty", "Clips", "Nodes",  "Value",
                                                          "Comps", "Keys",  "Project"};
constexpr std::array<VariantData, 7> kClipboardData{VariantData::none,   VariantData::one,     VariantData::one,
                                                    VariantData::one,    VariantData::members, VariantData::one,
                                                    VariantData::members};

const std::array<Field<KeyClip>, 4> kKeyClipFields{
    field<&KeyClip::clip, &read_string>("clip"),
    field<&KeyClip::prop, &read_string>("prop"),
    field<&KeyClip::frame, &read_f64>("frame"),
    field<&KeyClip::kf, &read_json_value>("kf"),
};

const std::array<Field<CopiedComps>, 3> kCompsFields{
    field<&CopiedComps::ids, &read_list<&read_string>>("ids"),
    field<&CopiedComps::cut, &read_bool>("cut"),
    field<&CopiedComps::project, &read_u64>("project"),
};

const std::array<Field<CopiedProjectItems>, 3> kProjectFields{
    field<&CopiedProjectItems::items, &read_list<&browser::read_browser_key>>("items"),
    field<&CopiedProjectItems::cut, &read_bool>("cut"),
    field<&CopiedProjectItems::project, &read_u64>("project"),
};

template <class Copied, auto Reader>
Result<Clipboard> read_newtype(const Json& data) {
  auto payload = Reader(data);
  if (!payload) return failure(std::move(payload.error()));
  return Clipboard{Copied{std::move(*payload)}};
}

template <class Copied, std::size_t N>
Result<Clipboard> read_members(const Json& data, const std::array<Field<Copied>, N>& fields) {
  auto payload = read_record(data, "struct variant", fields);
  if (!payload) return failure(std::move(payload.error()));
  return Clipboard{std::move(*payload)};
}

}  // namespace

Result<KeyClip> read_key_clip(const Json& value) { return read_record(value, "KeyClip", kKeyClipFields); }

Result<Json> write_key_clip(const KeyClip& key) {
  return RecordWriter("a copied keyframe")
      .add("clip", Json(key.clip))
      .add("prop", Json(key.prop))
      .add_f64("frame", key.frame)
      .add("kf", key.kf)
      .finish();
}

Result<Clipboard> read_clipboard(const Json& value) {
  auto variant = read_variant(value, kClipboardNames, kClipboardData);
  if (!variant) return failure(std::move(variant.error()));
  const Json* data = variant->data;
  switch (variant->index) {
    case 1:
      return read_newtype<CopiedClips, &read_list<&read_json_value>>(*data);
    case 2:
      return read_newtype<CopiedNodes, &read_list<&path_tools::read_path_node_fragment>>(*data);
    case 3:
      return read_newtype<CopiedValue, &read_string>(*data);
    case 4:
      return read_members(*data, kCompsFields);
    case 5:
      return read_newtype<CopiedKeys, &read_list<&read_key_clip>>(*data);
    case 6:
      return read_members(*data, kProjectFields);
    default:
      return Clipboard{ClipboardEmpty{}};
  }
}

Result<Json> write_clipboard(const Clipboard& clipboard) {
  const std::string_view name = kClipboardNames[clipboard.index()];
  auto tagged = [&](Result<Json> data) -> Result<Json> {
    if (!data) return data;
    return variant_json(name, std::move(*data));
  };
  return std::visit(
      [&](const auto& copied) -> Result<Json> {
        using T = std::decay_t<decltype(copied)>;
        if constexpr (std::is_same_v<T, ClipboardEmpty>) {
          return Json(name);
        } else if constexpr (std::is_same_v<T, CopiedClips>) {
          return tagged(Json(copied.clips));
        } else if constexpr (std::is_same_v<T, CopiedNodes>) {
          return tagged(write_each(copied.fragments, path_tools::write_path_node_fragment));
        } else if constexpr (std::is_same_v<T, CopiedValue>) {
          return tagged(Json(copied.text));
        } else if constexpr (std::is_same_v<T, CopiedComps>) {
          return tagged(Json{{"ids", copied.ids}, {"cut", copied.cut}, {"project", copied.project}});
        } else if constexpr (std::is_same_v<T, CopiedKeys>) {
          return tagged(write_each(copied.keys, write_key_clip));
        } else {
          Json items = Json::array();
          for (const browser::Key& key : copied.items) items.push_back(browser::write_browser_key(key));
          return tagged(Json{{"items", std::move(items)}, {"cut", copied.cut}, {"project", copied.project}});
        }
      },
      clipboard);
}

}  // namespace lt::app::clipboard
