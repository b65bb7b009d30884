#pragma once
// Running every edit on documents of the wrong shape, and on documents that look right but hold a
// trap (a property stored as a number, a track that is not an object, an instance without
// overrides). No edit may throw, and an edit that answers "refused" leaves the document exactly as
// it was, compared kind for kind (1 and 1.0 differ).
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "document_edits/edit_test_support.hpp"
#include "lt/engine/document_edits/edit_outcome.hpp"
#include "lt/engine/document_edits/grouping_and_parenting.hpp"
#include "lt/engine/document_edits/keyframes.hpp"
#include "lt/engine/document_edits/reading/clip_location.hpp"
#include "lt/engine/document_edits/reading/document_access.hpp"
#include "lt/units/json.hpp"

namespace lt::engine::testing {

inline const std::vector<const char*> kBadDocuments = {
    "[]",
    "7",
    "null",
    R"({"tracks": 3, "audioTracks": "x", "ppf": "fast", "bins": 4, "timelines": {}, "media": [1, {"bins": 3}],
        "toolDefaults": 2})",
    R"({"tracks": [1, {"clips": 5}, {"id": "t", "clips": [1, "x", {"id": "c", "duration": "long", "left": [],
        "properties": [], "containers": [], "textProps": 3, "tracks": {}, "raisedUp": {}, "paramLinks": 2,
        "objectType": "text", "nestedTimelineId": "n", "faceOverrides": 1, "maskTargets": 3, "keyGroups": "k",
        "avLinks": 4, "faceLabels": [], "faceOrder": {}}]}]})",
    R"({"ppf": 1, "tracks": [{"id": "t", "clips": [{"id": "c", "objectType": "group", "duration": 5,
        "properties": {"center": 3, "tr.p.position": {"keyframes": 4, "static": "x"}, "size": {"static": 2}},
        "containers": {"transform": {"entries": [{"id": "p", "cap": 3}, 4]}, "effects": {"entries": {}},
                       "source": 5},
        "tracks": [{"id": "in", "clips": [{"id": "m", "left": "x", "properties": {"center": []}}]}, 3],
        "textProps": null, "parentId": 4}]}], "audioTracks": [{"id": "a", "clips": [{"id": "s"}]}]})",
    // Right-looking scene: split centre whose y keys are not a list, properties stored as numbers, an
    // instance without overrides, a group whose scope holds a number where a track should be.
    R"({"ppf": 1, "clipCounter": 3, "tracks": [
        {"id": "t", "clips": [
          {"id": "c", "objectType": "text", "left": 0, "duration": 30, "nestedTimelineId": "tl_2",
           "containers": {"transform": {"entries": [{"id": "p", "cap": "transform.placement", "on": true}],
                                        "promoted": []},
                          "source": {"entries": [{"id": "lay", "cap": "text.layout"}], "promoted": []},
                          "effects": {"entries": [{"id": "e", "cap": "stagger", "on": true}], "promoted": []}},
           "properties": {"tr.p.positionX": {"keyframes": [], "static": 0.5},
                          "tr.p.positionY": {"keyframes": "x", "static": 0.5},
                          "tr.p.rotation": 5, "tr.p.position": 7, "tr.p.scale": [1, 1], "k": 1}},
          {"id": "g", "left": 40, "duration": 20, "tracks": [
            {"id": "in", "clips": [{"id": "m", "left": 0, "duration": 5}]},
            {"id": "in2", "clips": [{"id": "m2", "left": 0, "duration": 5}]}]}]},
        5,
        {"id": "t2", "clips": [{"id": "c_b", "left": 0, "duration": 10}]}],
      "audioTracks": [{"id": "a", "clips": [{"id": "s", "left": 0, "duration": 10}]}]})",
    // Keys, groups and lists whose elements are of the wrong kind.
    R"({"ppf": 2, "tracks": [{"id": "t", "locked": "yes", "clips": [null,
          {"id": "c", "left": 5, "duration": 40, "nestedTimelineId": "tl_2", "avLinks": ["s", 3, "c"],
           "containers": {"transform": {"entries": [{"id": "p", "cap": "transform.placement"}], "promoted": [3]},
                          "effects": {"entries": [{"id": "e", "cap": "stagger", "connected": 4}, "x"]}},
           "properties": {"tr.p.position": {"keyframes": [1, "x", {"frame": "a"}, {"frame": 0, "value": [0.1]},
                                                          {"frame": 10, "value": "v", "customEase": [1]}],
                                            "static": [0.5]},
                          "center": {"keyframes": [{"frame": 0, "value": 1}, {"frame": 10}], "static": null}},
           "keyGroups": [3, {"id": "k", "spans": [4, {"property": "center", "start": "a", "end": 10}]}],
           "faceOverrides": {"k": {"keyframes": [null, {"frame": 0}]}}, "faceLabels": {"k": 3}, "faceOrder": [1],
           "laneMerges": [[1], "x"], "maskTargets": [{"trackId": 3, "ranges": [[1]]}], "paramLinks": [1, {}]}]},
        {"id": "t2", "clips": [{"id": "s", "duration": 5, "avLinks": "c"}]}],
      "audioTracks": [{"id": "a", "locked": true, "clips": []}], "timelines": [1, {"id": 2}], "bins": [{"id": 3}]})",
    // Right-looking project: compositions placed inside a group and on an audio track.
    R"({"timelines": [
        {"id": "tl_1", "name": "A", "scene": {"ppf": 1, "tracks": [{"id": "t", "clips": [
          {"id": "g", "left": 0, "duration": 5, "tracks": [{"id": "in", "clips": [
            {"id": "c", "left": 0, "duration": 5, "nestedTimelineId": "tl_2"}]}]}]}]}},
        {"id": "tl_2", "name": "B", "scene": {"tracks": [], "audioTracks": [{"id": "a", "clips": [
          {"id": "s", "left": 0, "duration": 5, "nestedTimelineId": "tl_3"}]}]}},
        {"id": "tl_3", "name": "C", "scene": {"tracks": []}}],
      "bins": [{"id": "b", "name": "Bin", "parent": null}, {"id": "b2", "name": "Inner", "parent": "b"}],
      "media": [{"id": "media_1", "path": "a.png", "bins": ["b"]}], "toolDefaults": {"k": 1}})",
};

// What an edit answered: changed or refused, or nothing to judge (a query, a writer without an answer).
using Verdict = std::optional<bool>;
inline Verdict verdict(const EditOutcome& outcome) { return outcome.changed; }

inline Verdict verdict(const SimplifyOutcome& outcome) { return outcome.outcome.changed; }
inline Verdict verdict(bool changed) { return changed; }
inline Verdict verdict(std::size_t count) { return count != 0; }
inline Verdict verdict(double moved) { return moved != 0; }
template <class T>
Verdict verdict(const std::optional<T>& made) {
  return made.has_value();
}

struct SweepOp {
  const char* name;
  std::function<Verdict(Json&)> run;
};

// Queries and writers without an answer: run for their safety only.
template <class F>
SweepOp unjudged(const char* name, F run) {
  return {name, [run](Json& document) -> Verdict {
            run(document);
            return std::nullopt;
          }};
}

// The clip "c" of a document, for the writers that take a clip; the document itself when absent.
inline Json& clip_or_document(Json& document) {
  Json* clip = find_clip_mut(document, "c");
  return clip != nullptr ? *clip : document;
}

// Each op runs on its own copy of each document.
inline void sweep(const std::vector<SweepOp>& ops) {
  for (const char* text : kBadDocuments) {
    const Json original = doc(text);
    for (const SweepOp& op : ops) {
      SCOPED_TRACE(std::string(op.name) + " on " + text);
      Json work = original;
      Verdict changed;
      EXPECT_NO_THROW(changed = op.run(work));
      if (changed && !*changed) {
        EXPECT_TRUE(strict_equal(work, original)) << compact_json_text(work);
      }
    }
  }
}

}  // namespace lt::engine::testing
