#pragma once
// An event as a JSON value, for the record's checker: apart from session_event.h so that only the
// files that use nlohmann's header include it.

#include <nlohmann/json.hpp>

#include "session/session_event.h"

namespace kelvane {

// The object write_event writes as a JSON value, with the same keys, words and numbers.
nlohmann::json event_value(const QueuedEvent& line, SpeciesSlugs slugs = {});

}  // namespace kelvane
