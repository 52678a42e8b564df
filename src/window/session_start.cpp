/*
 * Fills the header of a new session record from the window's inputs and the species table, starts
 * the record, and adds the launch event only when the start gave a path.
 */
#include "window/session_start.h"

#include <array>

#include "session/session_record.h"
#include "session/session_recorder.h"
#include "species/species_table.h"

namespace kelvane {

GameRecordStart start_game_record(SessionRecorder& recorder, const std::filesystem::path& data_folder,
                                  const GameRecordInputs& inputs) {
  // Indexed by the catch level's number, so the order here must follow that enum's values; `at`
  // throws for a level past the third instead of reading beyond the array.
  constexpr std::array<std::string_view, 3> catch_names = {"Easy", "Normal", "Hard"};
  GameRecordStart start;
  start.crashed_last_time = last_run_crashed(data_folder);
  SessionHeader header;
  header.os = inputs.os;
  header.gpu = inputs.gpu;
  header.quality = quality_word(static_cast<QualityByte>(inputs.quality));
  header.catch_level = snake_word(catch_names.at(static_cast<std::size_t>(inputs.catch_level)));
  header.width = inputs.width;
  header.height = inputs.height;
  header.seed = inputs.seed;
  header.scale = inputs.scale;
  header.demo = true;  // the windowed game sets the source flag, as the check run does
  header.reduce_motion = inputs.reduce_motion;
  for (const Species& species : species_table()) header.species.emplace_back(species.slug);
  start.path = start_session_record(recorder, data_folder, header);
  if (start.path) recorder.record(inputs.launch);
  return start;
}

}  // namespace kelvane
