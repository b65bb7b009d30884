// What agents read to choose a tool and shape its arguments. Descriptions are read by models, so each
// says what the tool is for, what it costs and where to look next.
#include "tool_schema_texts.hpp"

namespace lt::app::tool_texts {

const std::string_view kSessionDescription =
    "Explicit safe installed editor open-or-attach. Default attach-only; allow_launch:true only for an authorized "
    "editing request. Never opens/saves/replaces a document. Returns verified build/channel/document/revision "
    "readiness plus the open project's name, dirty flag and, when dirty, a warning that it is unsaved work not to "
    "be replaced without the person; reconnect never replays writes.";

const std::string_view kListDescription =
    "What the open project contains: every object with its id, name, kind, track and timing, plus the comps and "
    "tracks. Start here \xE2\x80\x94 every other tool addresses things by the ids this returns.";

const std::string_view kStateDescription =
    "What is true right now: the open comp, the playhead, the armed tool, what is selected, the view switches and "
    "whether undo is available. The full answer is large; pass `compact` to elide the big sections, or `sections` "
    "to name the top-level keys you want.";

const std::string_view kDescribeDescription =
    "The parameters of the selected object (or of `id`) - every one it has or could have, with its cap, name, "
    "type, default and whether it can be keyed. Compact by default (a few KB); pass `full: true` for labels, "
    "sections, keywords and the whole design-key schema. Use this to learn what `key` to pass to a property or "
    "keyframe command.";

const std::string_view kRunDescription =
    "Run one named command. The full list, with each command's arguments, is the `lumatrope://commands` resource "
    "\xE2\x80\x94 read it before guessing. Pass `id` or `ids` in `args` to aim a command at particular objects; omit "
    "them and it acts on the selection. Wrap several calls in `transaction` to make them a single undo step.";

const std::string_view kAuthoringDescription =
    "Read native authoring bindings/geometry, resolve installed fonts, or run read-only semantic checks for "
    "measured bounds, path-node coincidence, intentional overlaps and exact requested font faces. Read-only: "
    "preserves document, playhead and selection. Listed unbound/unsupported controls must not be guessed. Writable "
    "native controls do not certify Resolve visual parity. mode validate takes checks:[...], each one of: "
    "{type:\"bounds_inside\",id,box:[x,y,w,h],tolerance_px?}; "
    "{type:\"no_overlap\",ids:[2+],allow?:[[a,b]],tolerance_px?}; "
    "{type:\"path_nodes_coincident\",id,pairs:[[i,j]],tolerance_px?}; {type:\"font_exact\",id} (compares the "
    "text's requested family/style with the face actually used).";

const std::string_view kBatchDescription =
    "Apply up to 256 native document commands atomically as one undo step. Native authoring operations: "
    "`authoring.place_bounds` measures final native geometry after the preceding edits and MOVES the object (never "
    "scales it) so that its bounds sit inside a comp-pixel [x,y,w,h] box; it measures at the playhead, or at the "
    "clip's first frame when the clip is not live there, and the step's frame chooses another frame. "
    "`authoring.arrow` creates one editable path whose shaft and head share one computed endpoint. For measured "
    "containment, overlaps, path-node coincidence and exact requested fonts use `lumatrope_authoring` mode validate. "
    "Steps have command, args, an optional frame (comp frames) and an optional as (the alias of one newly created "
    "object or effect). Target an object alias with {\"$ref\":\"name\"} in args.id; effect keys use "
    "{\"$param\":[\"effect_alias\",\"parameter\"]}. A refusal rolls back every document edit. No disk, export, "
    "Resolve, preferences, navigation or history operations are allowed. Existing ids patch only named objects. "
    "Inspect the returned revision and aliases and never replay an unknown outcome. The reply is a SUMMARY by "
    "default (detail:\"summary\": applied, steps_applied, aliases, effects, revision, undo_steps, notes, "
    "observations; a refusal names the step and why); detail:\"full\" gives every step's receipt.";

const std::string_view kLookDescription =
    "LOOK at the comp: a time range rendered exactly as it will be delivered and returned INLINE as one "
    "contact-sheet image, a timecode and frame under each cell, plus the same facts as numbers. Start with "
    "{\"fps\": 4} over the part you changed. `object` crops every cell to one object's travel; `onion` ghosts every "
    "sample into one picture (path and spacing of a move); `compare` sets reference renders beside ours with a "
    "difference pane and a mean/peak difference per frame. Times are frame numbers or \"1.5s\" / \"30f\" / "
    "\"00:00:01:05\".";

const std::string_view kInspectDescription =
    "The NUMBERS under a look, with no image - cheaper than any picture and exact about time, which pictures are "
    "not. mode `timing`: one line per object - when it enters, starts moving, settles and exits, and its keys. "
    "`probe`: the motion table - centre, bounds, rotation, scale, opacity and on-screen per frame, a row only when "
    "something changed. `lint`: mistakes found without looking - off frame, never visible, cropped, keys outside "
    "the clip, speed jumps, jitter, text too small or too brief, overlaps, missing media - each with a fix. "
    "`expect`: your own checks as sentences, pass or fail with the first failing frame; run them again after every "
    "edit. `at`: which objects cover a pixel. `curves`: a keyed property as numbers - samples, peak speed, overshoot "
    "%, settle frame, easings. `qc`: black frames, flashes (photosensitivity, indicative), freezes and the loop "
    "seam. Comp pixels, y down.";

const std::string_view kRenderDescription =
    "Write full-size frames of the comp to PNG files (the deliverable at the comp's resolution) -- for keeping or "
    "for another tool. To LOOK at the work, lumatrope_look is one call and one image.";

// Three runs of 41 spaces stand where the text was once wrapped; agents have seen it this way.
const std::string_view kRunDryRunText =
    "#355: do not do it - answer whether it                                         would work and exactly what it "
    "would                                         change. Nothing is left behind. Ask this                        "
    "                 before a plan you cannot easily undo.";

const std::string_view kRunDetailText =
    "E88: summary (the default) caps an edit's receipt at about 16 KB - the change list keeps its first 20 entries "
    "and a baked animation's ease list its first 6, with the totals - and never touches what a read command "
    "returns; full is the whole receipt";

const std::string_view kBatchDetailText =
    "summary (the default): applied, steps_applied, aliases ($ref results), effects, revision, undo_steps, short "
    "notes, requested observations, and on a refusal the why with steps_completed; full: also every step's whole "
    "receipt (75-365 KB for 256 steps)";

const std::string_view kSessionSchema = R"js({"type":"object","additionalProperties":false,"properties":{
"allow_launch":{"type":"boolean","default":false},
"channel":{"type":"string","enum":["dev","public","work"]}}})js";

const std::string_view kListSchema = R"js({"type":"object","properties":{}})js";

const std::string_view kStateSchema = R"js({"type":"object","properties":{
"compact":{"type":"boolean","description":"elide every top-level section over ~2 KB, leaving its size and name"},
"sections":{"type":"array","items":{"type":"string"},
 "description":"return only these top-level keys (the revision is always included)"}}})js";

const std::string_view kDescribeSchema = R"js({"type":"object","properties":{
"id":{"type":"string","description":"describe this object (an id, a scene id or a selector) instead of the selection"},
"full":{"type":"boolean",
 "description":"everything: labels, sections, keywords and the design-key schema (tens of KB on a text)"}}})js";

// The two long descriptions are set in after parsing (kRunDryRunText, kRunDetailText).
const std::string_view kRunSchema = R"js({"type":"object","properties":{
"command":{"type":"string","description":"a command id, e.g. `object.new`, `property.set`, `key.set`"},
"args":{"type":"object","description":"that command's arguments"},
"dry_run":{"type":"boolean","description":""},
"transaction":{"type":"string","enum":["begin","commit","abort"],
 "description":"optional: run this command and also begin, commit or abort the surrounding plan"},
"expected_revision":{"type":"string",
 "description":"optional optimistic lock from lumatrope_state.revision; a mismatch refuses before mutation"},
"detail":{"type":"string","enum":["summary","full"],"default":"summary","description":""}},
"required":["command"]})js";

const std::string_view kAuthoringSchema = R"js({"type":"object","additionalProperties":false,"properties":{
"mode":{"type":"string","enum":["controls","geometry","fonts","validate"]},
"id":{"type":"string"},
"frame":{"type":"number","minimum":0},
"detail":{"type":"string","enum":["full","bounds"],
 "description":"geometry: `bounds` leaves out stored_nodes/stored_path (a logo can be hundreds of nodes)"},
"query":{"type":"string"},
"family":{"type":"string"},
"style":{"type":"string"},
"sample":{"type":"string"},
"checks":{"type":"array","minItems":1,"maxItems":64,"items":{
 "type":"object","required":["type"],"additionalProperties":false,"properties":{
  "type":{"type":"string","enum":["path_nodes_coincident","bounds_inside","no_overlap","font_exact"]},
  "id":{"type":"string"},
  "pairs":{"type":"array"},
  "ids":{"type":"array","items":{"type":"string"}},
  "allow":{"type":"array"},
  "box":{"type":"array","minItems":4,"maxItems":4,"items":{"type":"number"}},
  "tolerance_px":{"type":"number","minimum":0},
  "frame":{"type":"number","minimum":0}},
 "oneOf":[
  {"properties":{"type":{"const":"path_nodes_coincident"},"id":{"type":"string"},
    "pairs":{"type":"array","minItems":1,"maxItems":64,
     "items":{"type":"array","minItems":2,"maxItems":2,"items":{"type":"integer","minimum":0}}},
    "tolerance_px":{"type":"number","minimum":0}},
   "required":["type","id","pairs"]},
  {"properties":{"type":{"const":"bounds_inside"},"id":{"type":"string"},
    "box":{"type":"array","minItems":4,"maxItems":4,"items":{"type":"number"}},
    "tolerance_px":{"type":"number","minimum":0}},
   "required":["type","id","box"]},
  {"properties":{"type":{"const":"no_overlap"},
    "ids":{"type":"array","minItems":2,"maxItems":64,"items":{"type":"string"}},
    "allow":{"type":"array","items":{"type":"array","minItems":2,"maxItems":2,"items":{"type":"string"}}},
    "tolerance_px":{"type":"number","minimum":0}},
   "required":["type","ids"]},
  {"properties":{"type":{"const":"font_exact"},"id":{"type":"string"}},
   "required":["type","id"]}]}}}})js";

// The "detail" description is set in after parsing (kBatchDetailText).
const std::string_view kBatchSchema = R"js({"type":"object","additionalProperties":false,"properties":{
"steps":{"type":"array","minItems":1,"maxItems":256,"items":{
 "type":"object","additionalProperties":false,"properties":{
  "command":{"type":"string","description":"Reversible native command or authoring.place_bounds / authoring.arrow"},
  "args":{"type":"object"},
  "frame":{"type":"number"},
  "as":{"type":"string"}},
 "required":["command"]}},
"expected_revision":{"type":"string"},
"expected_document":{"type":"object"},
"dry_run":{"type":"boolean"},
"detail":{"enum":["summary","full"],"default":"summary","description":""},
"observe":{"type":"array","maxItems":16,"items":{
 "type":"object","properties":{
  "mode":{"enum":["controls","geometry"]},
  "id":{},
  "frame":{"type":"number"},
  "query":{"type":"string"}},
 "required":["mode","id"],"additionalProperties":false}}},
"required":["steps"]})js";

const std::string_view kLookSchema = R"js({"type":"object","properties":{
"from":{"description":"start: frame number, \"1.5s\", \"30f\" or \"00:00:01:05\" (default 0)"},
"to":{"description":"end, inclusive (default the comp's last frame)"},
"fps":{"type":"number","description":"samples per second of comp time"},
"every":{"description":"or the gap between samples, as a time"},
"count":{"type":"integer","description":"or how many samples (default 16)"},
"object":{"type":"string","description":"crop to one object: id or name"},
"onion":{"type":"boolean","description":"all samples ghosted in one image"},
"compare":{"type":"string","description":"folder of f00030.png references, or a pattern with {frame}"},
"compare_space":{"type":"string","enum":["comp","view"],
 "description":"comp (default): crop full-frame references to matching comp view; view: reference is already cropped"},
"max_edge":{"type":"integer","description":"long edge in px (default 1568); tokens are about w*h/750"},
"cols":{"type":"integer"},
"ground":{"type":"string","enum":["black","checker","white"]},
"format":{"type":"string","enum":["png","jpeg"]},
"sample":{"type":"string","enum":["uniform","keys","auto"],
 "description":"keys: every keyframe, entry, settle and exit; auto: motion only, still stretches skipped and named"},
"region":{"type":"array","items":{"type":"number"},"description":"zoom: [x, y, w, h] comp pixels, y down"},
"isolate":{"description":"solo these objects (names or ids)"},
"hide":{"description":"leave these objects out"},
"overlay":{"type":"array","items":{"type":"string","enum":["ids","bounds","safe","grid","path"]},
 "description":"ids = numbered marks with a legend in the answer"},
"diff":{"type":"boolean","description":"mark cells changed since the previous look of the same frames"},
"baseline":{"type":"string",
 "description":"remember the first look under this name; later calls with the same name compare against that fixed look"},
"detail":{"type":"string","enum":["thumb","full"]},
"force":{"type":"boolean","description":"resend an image identical to an earlier look"},
"overview":{"type":"boolean","description":"the whole project: a row per comp (first, middle, last frame)"},
"looks":{"type":"array","items":{"type":"object"},"description":"up to 8 looks in one call"}}})js";

const std::string_view kRenderSchema = R"js({"type":"object","properties":{
"dir":{"type":"string","description":"where to write (an existing folder; required)"},
"at":{"type":"number","description":"one frame (the same as from = to = at)"},
"from":{"type":"number"},
"to":{"type":"number"},
"step":{"type":"number"}},
"required":["dir"]})js";

// Every key the inspect tool knows; each mode's branch copies the keys it accepts from here.
const std::string_view kInspectProperties = R"js({
"mode":{"type":"string","enum":["timing","probe","lint","expect","at","curves","qc","composite"]},
"objects":{"description":"A name, id, or list; default every object."},
"object":{"description":"Alias of objects."},
"params":{"description":"curves: a keyed property name or list; default all."},
"at":{"description":"probe: one frame or time (the same as from = to = at)."},
"from":{"description":"probe/qc: range start (frame, 1.5s, or 30f)."},
"to":{"description":"probe/qc: range end, inclusive."},
"fps":{"type":"number","description":"probe: samples per second; default every frame."},
"every":{"description":"probe: sample interval in frames or time; used when fps is absent."},
"detail":{"type":"string","enum":["concise","detailed"]},
"checks":{"description":"expect: a sentence, newline-separated sentences, or a list. Full vocabulary in lumatrope://review."},
"check":{"description":"Alias of checks."},
"frame":{"description":"at: frame or time."},
"x":{"type":"number","description":"at: comp pixel x."},
"y":{"type":"number","description":"at: comp pixel y, downwards."},
"min_text_px":{"type":"number","default":18,"description":"lint: minimum text size in pixels."},
"reading_cps":{"type":"number","default":17,"description":"lint: reading speed in characters per second."},
"contrast":{"type":"boolean","default":false,"description":"lint: opt into rendered contrast measurement."},
"samples":{"type":"integer","default":12,"description":"curves: sample count, clamped to 3..60."},
"width":{"type":"integer","default":96,"description":"qc: rendered analysis width, clamped to 32..480."}})js";

}  // namespace lt::app::tool_texts
