// The helper catalogue as data: one row per helper, then the rows of their arguments.
#include <algorithm>
#include <array>
#include <vector>

#include "lt/app/ui_command/helper_catalogue.hpp"
#include "ui_command/vocabulary/arg_rows.hpp"

namespace lt::app {
namespace {

using T = ArgType;

struct HelperRow {
  std::string_view id;
  bool edits_scene;
  std::string_view help;
};

// clang-format off
constexpr std::array<HelperRow, kHelperCommandCount> kHelpers{{
    {"scene.get", false, R"lt(read the open comp as ONE scene document in design units: {schema, comp, children[{id, type, name, tags, text, style, keyframes, stagger, start, duration, children}]}; the same document scene.apply takes, so a round trip is exact)lt"},
    {"scene.apply", true, R"lt(write ONE scene document (the form scene.get reads) into the open comp: objects are made, changed or removed to match it, as one undo step)lt"},
    {"select.query", false, R"lt(list the objects a selector matches (type, name, tag or id) without selecting them)lt"},
    {"select.match", false, R"lt(select the objects a selector matches, replacing the selection)lt"},
    {"layout.align", true, R"lt(align the selected objects by their boxes: left, right, top, bottom, centerX, centerY or center - to each other, or `to` the frame or the safe area)lt"},
    {"layout.distribute", true, R"lt(space the selected objects evenly along x or y)lt"},
    {"layout.stack", true, R"lt(stack the selected objects one after another along x or y, with an optional gap)lt"},
    {"layout.grid", true, R"lt(arrange the selected objects in a grid of `cols` columns, with an optional cell size and gap)lt"},
    {"layout.fit", true, R"lt(scale and place the selected objects to fit `into` the safe area (the default) or the frame)lt"},
    {"layout.safe", false, R"lt(read the comp's action-safe and title-safe boxes in comp pixels)lt"},
    {"measure.boxes", false, R"lt(the design boxes of the selected or named objects at the playhead, in comp pixels)lt"},
    {"measure.overlaps", false, R"lt(which objects overlap one another, and which stand outside the frame, at the playhead)lt"},
    {"measure.distance", false, R"lt(the gaps and the centre distance between two objects `a` and `b`, in comp pixels)lt"},
    {"measure.contrast", false, R"lt(the contrast ratio of a foreground colour `fg` over a background `bg`, with the WCAG levels it passes)lt"},
    {"text.fit", true, R"lt(choose the font size that fills the selected text's box; `min` and `max` bound it, between 1% and 100% of the frame width)lt"},
    {"text.balance", true, R"lt(even out the selected text's line breaks so its lines are of similar length)lt"},
    {"motion.list", false, R"lt(list the motion presets motion.expand and motion.apply understand, and how they write their keys)lt"},
    {"motion.expand", false, R"lt(print the keys a motion `preset` would write on the selected object, without writing them)lt"},
    {"motion.points", false, R"lt(list the points of the selected object's motion path, with their frames)lt"},
    {"motion.move_key", true, R"lt(move one point of the selected object's motion path to a new place)lt"},
    {"motion.insert", true, R"lt(insert a point into the selected object's motion path at a frame)lt"},
    {"motion.curve", true, R"lt(set the curve of segment `n` of the selected object's motion path)lt"},
    {"view.graph", false, R"lt(read the value graph of the selected object's keyed parameters)lt"},
    {"view.property", false, R"lt(show one parameter's value graph (`key`) in the curve editor)lt"},
    {"select.all", false, R"lt(select every object in the open comp)lt"},
    {"clip.link", true, R"lt(link the selected clips so they move and trim together)lt"},
    {"clip.unlink", true, R"lt(unlink the selected clips)lt"},
    {"link.bake", true, R"lt(bake the wire feeding a parameter (`to`) into plain keys, then cut the wire)lt"},
    {"paint.swap", true, R"lt(swap the fill and stroke paint of the selected objects)lt"},
    {"transport.loop", false, R"lt(loop playback over the work range, or stop looping)lt"},
    {"view.curves", false, R"lt(open or close every curve of the selected object in the timeline: `open` true or false)lt"},
    {"library.favourite", false, R"lt(mark a library item (`name`) as a favourite, or unmark it)lt"},
    {"motion.apply", true, R"lt(animate the selected object with a motion `preset`, from where it already is)lt"},
    {"kelve.preflight", false, R"lt(before a send: how exactly each object and effect of the comp kelves on a `host` (resolve or aftereffects))lt"},
    {"perf.frame", false, R"lt(the timing of the last frames: where the milliseconds went and the frame rate)lt"},
    {"canvas.settled", false, R"lt(whether the canvas shows the current document, with no render pending)lt"},
    {"key.select", false, R"lt(select keyframes by parameter and time: `key`, at / atComp, a from-to span, or all)lt"},
    {"key.selection", false, R"lt(list the selected keyframes: parameter, frame and value)lt"},
    {"key.move", true, R"lt(move the chosen keyframes by `frames`, keeping their values)lt"},
    {"key.nudge", true, R"lt(nudge the chosen keyframes by one frame, or by `frames`)lt"},
    {"key.scale", true, R"lt(stretch the chosen keyframes in time by `factor`)lt"},
    {"key.ease", true, R"lt(set the easing of the chosen keyframes)lt"},
    {"key.hold", true, R"lt(make the chosen keyframes hold their value until the next key)lt"},
    {"key.simplify", true, R"lt(remove the chosen keyframes the curve can do without, keeping its shape)lt"},
    {"key.group", true, R"lt(group the chosen keyframes so they move together)lt"},
    {"key.ungroup", true, R"lt(ungroup the chosen keyframes)lt"},
    {"key.group_move", true, R"lt(move a keyframe group by `frames`)lt"},
    {"anim.shift", true, R"lt(shift every key of the selected objects by `frames`)lt"},
    {"anim.stretch", true, R"lt(stretch every key of the selected objects in time by `factor`)lt"},
    {"anim.clear", true, R"lt(take every key off the selected objects, keeping the values at the playhead)lt"},
    {"transition.add", true, R"lt(add a transition of a `type` (dissolve, wipe, push, slide, iris, zoom or morph) between clips)lt"},
    {"transition.set", true, R"lt(change a transition, named by its `id`)lt"},
    {"transition.remove", true, R"lt(remove a transition, named by its `id`)lt"},
    {"transition.list", false, R"lt(list the open comp's transitions with their ids, clips and durations)lt"},
    {"key.delete", true, R"lt(delete the chosen keyframes)lt"},
    {"key.copy", false, R"lt(copy the chosen keyframes)lt"},
    {"key.paste", true, R"lt(paste copied keyframes at the playhead (or at / atComp))lt"},
    {"key.next", false, R"lt(move the playhead to the selected object's next keyframe)lt"},
    {"key.prev", false, R"lt(move the playhead to the selected object's previous keyframe)lt"},
    {"api.info", false, R"lt(the API version, the units, the scene schema and the deprecation policy)lt"},
}};

// The keyframe helpers share one optional selector group; it follows each one's own arguments.
constexpr std::array kKeySelectorUsers = std::to_array<std::string_view>({
    "key.select", "key.move", "key.nudge", "key.scale", "key.ease", "key.hold", "key.simplify",
    "key.group", "key.ungroup", "key.group_move", "key.delete", "key.copy"});

constexpr std::array kKeySelector = std::to_array<ArgRow>({
    {"", "key", T::text, false, "", R"lt(the parameter, as param.list prints it)lt"},
    {"", "at", T::json, false, "", R"lt(a key's time from the object's start: frames, "1.5s" or "500ms")lt"},
    {"", "atComp", T::json, false, "", R"lt(a key's time on the comp's clock)lt"},
    {"", "from", T::number, false, "", R"lt(the span's first frame, from the object's start)lt"},
    {"", "to", T::number, false, "", R"lt(the span's last frame, from the object's start)lt"},
    {"", "fromComp", T::number, false, "", R"lt(the span's first frame on the comp's clock)lt"},
    {"", "toComp", T::number, false, "", R"lt(the span's last frame on the comp's clock)lt"},
    {"", "all", T::boolean, false, "", R"lt(every key of the parameter, or of the object)lt"},
});

constexpr std::array kOwnRows = std::to_array<ArgRow>({
    {"scene.apply", "scene", T::json, true, "", R"lt(the scene document, as scene.get writes it)lt"},
    {"select.query", "selector", T::text, true, "", ""},
    {"select.match", "selector", T::text, true, "", ""},
    {"layout.align", "mode", T::text, true, "left right top bottom centerX centerY center", ""},
    {"layout.align", "to", T::text, false, "", R"lt(what to align to; omitted, the selection's own box)lt"},
    {"layout.distribute", "axis", T::text, true, "x y", ""},
    {"layout.stack", "axis", T::text, true, "x y", ""},
    {"layout.stack", "gap", T::json, false, "", ""},
    {"layout.grid", "cols", T::whole, true, "", ""},
    {"layout.grid", "cell", T::json, false, "", R"lt({width, height} of one cell)lt"},
    {"layout.grid", "gap", T::json, false, "", ""},
    {"layout.fit", "into", T::text, false, "", "", std::nullopt, "safe"},
    {"measure.distance", "a", T::text, true, "", ""},
    {"measure.distance", "b", T::text, true, "", ""},
    {"measure.contrast", "fg", T::json, true, "", R"lt(the foreground colour)lt"},
    {"measure.contrast", "bg", T::json, true, "", R"lt(the background colour)lt"},
    {"text.fit", "min", T::json, false, "", ""},
    {"text.fit", "max", T::json, false, "", ""},
    {"motion.expand", "preset", T::text, true, "", R"lt(a preset's name, as motion.list prints it)lt"},
    {"motion.curve", "n", T::whole, true, "", ""},
    {"view.property", "key", T::text, true, "", ""},
    {"link.bake", "to", T::text, true, "", R"lt(the wired parameter)lt"},
    {"view.curves", "open", T::boolean, true, "", ""},
    {"library.favourite", "name", T::text, true, "", R"lt(the item's name, as `library.list` prints it)lt"},
    {"motion.apply", "preset", T::text, true, "", R"lt(a preset's name, as motion.list prints it)lt"},
    {"kelve.preflight", "host", T::text, true, "resolve aftereffects", ""},
    {"key.move", "frames", T::json, false, "", R"lt(how far: frames, "1.5s" or "500ms")lt"},
    {"key.nudge", "frames", T::json, false, "", R"lt(how far: frames, "1.5s" or "500ms")lt"},
    {"key.scale", "factor", T::number, true, "", ""},
    {"key.group_move", "frames", T::json, true, "", R"lt(how far: frames, "1.5s" or "500ms")lt"},
    {"anim.shift", "frames", T::json, true, "", R"lt(how far: frames, "1.5s" or "500ms")lt"},
    {"anim.stretch", "factor", T::number, true, "", ""},
    {"transition.add", "type", T::text, true, "dissolve wipe push slide iris zoom morph", ""},
    {"transition.set", "id", T::text, true, "", ""},
    {"transition.remove", "id", T::text, true, "", ""},
    {"key.paste", "at", T::json, false, "", R"lt(where, from the object's start: frames, "1.5s" or "500ms")lt"},
    {"key.paste", "atComp", T::json, false, "", R"lt(where, on the comp's clock)lt"},
});
// clang-format on

struct Catalogue {
  std::array<std::vector<ArgDescriptor>, kHelperCommandCount> args;
  std::array<HelperCommand, kHelperCommandCount> entries;
};

Catalogue build_catalogue() {
  Catalogue catalogue;
  for (std::size_t i = 0; i < kHelpers.size(); ++i) {
    const HelperRow& helper = kHelpers[i];
    auto& args = catalogue.args[i];
    for (const ArgRow& row : kOwnRows) {
      if (row.command == helper.id) args.push_back(descriptor_from_row(row));
    }
    if (std::find(kKeySelectorUsers.begin(), kKeySelectorUsers.end(), helper.id) != kKeySelectorUsers.end()) {
      for (const ArgRow& row : kKeySelector) args.push_back(descriptor_from_row(row));
    }
    catalogue.entries[i] = HelperCommand{helper.id, helper.help, args, helper.edits_scene};
  }
  return catalogue;
}

const Catalogue& catalogue() {
  static const Catalogue built = build_catalogue();
  return built;
}

}  // namespace

std::span<const HelperCommand, kHelperCommandCount> helper_catalogue() { return catalogue().entries; }

const HelperCommand* find_helper_command(std::string_view name) {
  for (const HelperCommand& entry : catalogue().entries) {
    if (entry.id == name) return &entry;
  }
  return nullptr;
}

}  // namespace lt::app
