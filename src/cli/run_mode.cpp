/*
 * Turns the parsed options into one mode through a chain of tests whose order is the priority:
 * with both credits and record set, the result is Credits.
 */
#include "cli/run_mode.h"

namespace kelvane {

RunMode run_mode(const Options& o) {
  if (o.credits) return RunMode::Credits;
  if (o.itemdefs) return RunMode::Itemdefs;
  if (o.odds) return RunMode::Odds;
  if (o.tune_mcp) return RunMode::TuneMcp;
  if (o.mcp) return RunMode::Mcp;
  if (o.claude_school) return RunMode::ClaudeSchool;
  if (o.log_schema) return RunMode::LogSchema;
  if (o.check_log) return RunMode::CheckLog;
  if (o.check_perf) return RunMode::CheckPerf;
  if (o.check_species) return RunMode::CheckSpecies;
  if (o.record) return RunMode::Record;
  return RunMode::Game;
}

}  // namespace kelvane
