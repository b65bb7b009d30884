// The command list order and the time table as data.
#include "lt/app/ui_command/command_list.hpp"

#include <array>

#include "lt/units/text_helpers.hpp"

namespace lt::app {
namespace {

// clang-format off
constexpr std::array<std::string_view, kCommandListSize> kListOrder{
    "point.corner", "point.smooth", "point.break", "path.break", "point.join", "point.remove",
    "path.part.list", "path.part.select", "path.part.set", "path.part.action", "path.boolean.list",
    "path.boolean.set", "path.boolean.action", "slot.new", "slot.list", "slot.describe", "slot.set",
    "slot.fill", "slot.clear", "layer.expand", "layer.select", "layer.tree", "layer.toggle", "layer.view",
    "layer.drop", "layer.solo", "resolve.send", "resolve.method", "resolve.receiver", "resolve.copy-fusion",
    "resolve.export-audio", "aftereffects.status", "aftereffects.send", "aftereffects.save", "resolve.clip",
    "comp.duration", "comp.format", "comp.work", "comp.mark.in", "comp.mark.out", "comp.mark.clear",
    "comp.trim", "comp.start", "resolve.refresh", "resolve.media.inspect", "resolve.media.status",
    "resolve.media.relink", "resolve.media.manage", "resolve.target", "effect.add", "effect.up",
    "effect.down", "effect.enable", "effect.remove", "effect.addable", "ai.clients", "ai.connect",
    "ai.disconnect", "ai.test", "ai.enable", "ai.disable", "prompt.save", "prompt.ask", "stagger.connect",
    "stagger.disconnect", "stagger.set", "stagger.cut", "stagger.slot.add", "stagger.list", "stagger.new",
    "stagger.connectable", "mask.make", "mask.clear", "object.apply_scale", "template.apply", "parent.assign",
    "parent.clear", "path.finish", "path.back", "path.close", "path.join", "path.combine",
    "path.release_compound", "view.pasteboard", "view.checkerboard", "view.path", "view.zoom", "view.seek",
    "view.fit", "transport.play", "edit.undo", "edit.redo", "edit.delete", "edit.group", "edit.ungroup",
    "edit.save", "edit.new", "project.recovery", "edit.open", "app.quit", "clip.blade", "track.add",
    "track.remove_empty", "track.delete", "track.enable", "track.lock", "track.mode", "track.height",
    "comp.settings", "props.tab", "object.new", "library.list", "library.reload", "library.folder",
    "library.read", "library.view", "project.browser", "library.place", "preset.apply", "lane.list",
    "lane.merge", "lane.unmerge", "comp.exit", "comp.switch", "comp.new", "comp.place", "comp.duplicate",
    "comp.rename", "comp.delete", "param.revert", "basement.open", "object.enter", "object.exit", "edit.copy",
    "edit.paste", "edit.duplicate", "edit.cut", "edit.nudge", "clip.move", "clip.enable", "clip.trim",
    "clip.rename", "param.chain", "param.split", "view.vsync", "view.keybox", "param.unlink", "param.link",
    "key.corner", "key.handle", "key.box", "view.pixels", "text.edit", "text.area", "pool.list", "pool.place",
    "view.pool", "system.codecs", "transfer.open", "transfer.sample", "export.open", "export.set",
    "export.plan", "export.run", "export.status", "export.stop", "export.resume", "transfer.render",
    "transfer.scope", "transfer.mode", "deliver.open", "deliver.panel", "deliver.set", "deliver.plan",
    "deliver.run", "deliver.export-files", "deliver.send-resolve", "deliver.save-fusion", "deliver.status",
    "deliver.cancel", "workspace.region", "workspace.navigator", "bin.new", "bin.rename", "bin.move",
    "bin.delete", "bin.list", "comp.move_to_bin", "comp.copy", "comp.cut", "comp.paste", "app.update",
    "help.open", "help.copy_info", "launcher.open", "launcher.close", "launcher.status", "launcher.slide",
    "launcher.size", "launcher.create", "launcher.open_recent", "appearance.text-size", "appearance.shape",
    "appearance.motion", "agent.activity", "sound.output", "align.apply", "align.to", "view.rulers",
    "view.canvasbar", "guide.add", "guide.move", "guide.remove", "guide.clear", "guide.lock", "guide.visible",
    "guide.snap", "popup.control", "workspace.focus", "workspace.reset", "workspace.present",
    "workspace.column", "workspace.stack", "workspace.panel", "workspace.dock", "workspace.split",
    "workspace.panel.move", "basement.stage", "basement.section", "basement.param", "basement.close",
    "basement.view", "param.raise", "face.rename", "face.order", "view.scroll", "view.pan", "view.look",
    "view.inspect", "param.reset", "link.new", "link.cut", "link.set", "link.send", "link.unsend",
    "link.relink", "link.list", "path.trace", "path.simplify", "text.outline", "text.restore", "clip.stack",
    "clip.level", "resolve.addtrack", "select.clip", "select.add", "select.none", "select.point",
    "point.move", "point.handle.set", "property.set", "property.get", "object.path", "media.import",
    "proxy.build", "proxy.rebuild", "proxy.status", "proxy.remove", "key.set", "key.remove", "key.list",
    "anim.set", "anim.get", "scene.get", "scene.apply", "select.query", "select.match", "layout.align",
    "layout.distribute", "layout.stack", "layout.grid", "layout.fit", "layout.safe", "measure.boxes",
    "measure.overlaps", "measure.distance", "measure.contrast", "text.fit", "text.balance", "motion.list",
    "motion.expand", "motion.apply", "motion.points", "motion.move_key", "motion.insert", "motion.curve",
    "view.graph", "view.property", "kelve.preflight", "key.select", "key.selection", "key.move", "key.nudge",
    "key.scale", "key.delete", "key.ease", "key.hold", "key.simplify", "key.group", "key.ungroup",
    "key.group_move", "anim.shift", "anim.stretch", "anim.clear", "transition.add", "transition.set",
    "transition.remove", "transition.list", "select.all", "clip.link", "clip.unlink", "link.bake",
    "paint.swap", "transport.loop", "view.curves", "library.favourite", "key.copy", "key.paste", "key.next",
    "key.prev", "api.info", "perf.frame", "canvas.settled", "param.list", "param.promote", "tool.mode",
    "tool.options", "tool.arm", "tool.pivot", "tool.marquee", "tool.default", "tool.state",
};

constexpr std::string_view kKeySpan = "at atComp from to fromComp toComp";
constexpr std::string_view kKeySpanFrames = "at atComp from to fromComp toComp frames";

constexpr std::array kTimeArgs = std::to_array<TimeArgRow>({
    {"object.new", "frame duration"}, {"slot.new", "frame duration"}, {"clip.trim", "frame duration"},
    {"object.path", "duration frame"},
    {"clip.move", "frame"}, {"clip.blade", "frame"}, {"view.seek", "frame"}, {"library.place", "frame"},
    {"comp.mark.in", "frame"}, {"comp.mark.out", "frame"}, {"comp.start", "frame"}, {"media.import", "frame"},
    {"text.outline", "frame"},
    {"comp.place", "at"},
    {"comp.work", "start"},
    {"key.corner", "frame at atComp"}, {"key.handle", "frame at atComp"},
    {"key.set", "at atComp"}, {"key.paste", "at atComp"},
    {"key.select", kKeySpan}, {"key.scale", kKeySpan}, {"key.ease", kKeySpan}, {"key.hold", kKeySpan},
    {"key.simplify", kKeySpan}, {"key.group", kKeySpan}, {"key.ungroup", kKeySpan}, {"key.delete", kKeySpan},
    {"key.copy", kKeySpan},
    {"key.move", kKeySpanFrames}, {"key.nudge", kKeySpanFrames}, {"key.group_move", kKeySpanFrames},
    {"anim.shift", "frames"},
    {"anim.set", "at atComp duration delay"},
});
// clang-format on

static_assert(kTimeArgs.size() == 33);

}  // namespace

std::span<const std::string_view, kCommandListSize> command_list_ids() { return kListOrder; }

std::vector<CommandIdentity> command_list_identities() {
  std::vector<CommandIdentity> list;
  list.reserve(kListOrder.size());
  for (const std::string_view id : kListOrder) {
    const auto fixed = find_command_kind(id);
    list.push_back(fixed ? command_identity(*fixed) : helper_identity(id));
  }
  return list;
}

std::span<const TimeArgRow> time_arg_table() { return kTimeArgs; }

std::vector<std::string_view> time_arg_members(std::string_view id) {
  for (const TimeArgRow& row : kTimeArgs) {
    if (row.command == id) return units::split_white_space(row.members);
  }
  return {};
}

}  // namespace lt::app
