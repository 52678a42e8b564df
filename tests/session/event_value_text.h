#pragma once
// An event's value twin written as compact JSON text (keys in byte order), compiled once in
// event_value_text.cpp so that a test unit needs no nlohmann header of its own.

#include <string>

#include "session/session_event.h"

namespace kelvane::test {

std::string event_value_text(const QueuedEvent& line, SpeciesSlugs slugs = {});

}  // namespace kelvane::test
