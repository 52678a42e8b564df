/*
 * Turns the event into its JSON value and dumps that unindented.
 */
#include "event_value_text.h"

#include "session/event_value.h"

namespace kelvane::test {

std::string event_value_text(const QueuedEvent& line, SpeciesSlugs slugs) { return event_value(line, slugs).dump(); }

}  // namespace kelvane::test
