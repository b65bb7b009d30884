#pragma once
// What the agent tools read of the editor state: the document revision, the UI state, the project listing,
// the working context of the session probe, and object lookup by id or selector. All on the App's thread.
#include <string>
#include <string_view>
#include <vector>

#include "lt/app/ui_app/app.hpp"
#include "lt/units/design/design_refusal.hpp"
#include "lt/units/json.hpp"

namespace lt::app {

inline constexpr std::string_view kNoDocumentRevision = "no-document";

// The revision of the open document: 64-bit FNV-1a over its compact text, 16 lower-case hex digits;
// "no-document" when none is open. Equal documents give equal revisions in every process.
[[nodiscard]] std::string document_json_text(const App& app);
// The UI state agents read: the console's state with "revision" first.
[[nodiscard]] Json ui_state_json(const App& app);
// {"objects":[{id,name,kind,track,start,length}],"comps":[...],"tracks":[...]}.
[[nodiscard]] Json project_listing_json(const App& app);
// {document, revision, dirty, activeDraft, selection, history, project[, warning]}.
[[nodiscard]] Json agent_context_json(const App& app);

// The ids of the objects of the open comp that an id, a scene id or a selector names, in match order.
[[nodiscard]] units::DesignResult<std::vector<std::string>> resolve_object_selector(const App& app,
                                                                                    std::string_view text);

}  // namespace lt::app
