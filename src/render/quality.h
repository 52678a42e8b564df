#pragma once
// Quality levels and the automatic rung: each level gives a preset of four render dials, the
// player's dials cap them, and "auto" walks an eleven-rung ladder instead, down when the GPU (or,
// without GPU timing, the frame clock) shows load and back up slowly, with growing caution, when
// there is headroom.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

// The quality level as a number: 0 auto, 1 battery saver, 2 balanced, 3 high, 4 max. A number past
// the list reads as auto, as a stored level the settings do not know does.
inline constexpr std::uint8_t auto_level = 0;
inline constexpr std::uint8_t max_level = 4;

// The player's four caps on the render's dials, each as its choice's place in the list: frame rate
// (0 30, 1 60, 2 display), most fish (0 auto: no cap, 1 50, 2 100, 3 200, 4 400, 5 800), show size
// (0 off to 3 full) and whether big fish may be drawn in full. The defaults cap nothing.
struct PlayerCaps {
  std::uint8_t frame_rate = 2;
  std::uint8_t most_fish = 0;
  std::uint8_t show_size = 3;
  bool full_detail = true;
  friend bool operator==(const PlayerCaps&, const PlayerCaps&) = default;
};

// The four dials that decide the render's cost: one preset, one ladder rung or one effective
// setting.
struct RenderDials {
  std::uint64_t most_fish = 800;
  std::uint8_t show_size = 3;   // 0 off, 1 small, 2 medium, 3 full
  std::uint8_t frame_rate = 2;  // 0 30 fps, 1 60 fps, 2 the display's rate
  bool full_detail = true;      // big fish drawn in full (else simplified)
  friend bool operator==(const RenderDials&, const RenderDials&) = default;
};

inline constexpr std::uint64_t top_rung = 10;

// The level's preset; for Auto the rung's row (above 10 reads as 10).
RenderDials level_dials(std::uint8_t level, std::uint64_t rung);

// The preset capped by the player's dials.
RenderDials effective_dials(std::uint8_t level, std::uint64_t rung, const PlayerCaps& player);

// Frames per second of a frame-rate value at the display's refresh rate R.
float frames_per_second(std::uint8_t frame_rate, float display_rate);

// The school's show budget for a show size.
float show_budget(std::uint8_t show_size);

// "30 fps, small shows, 100 fish, big fish simplified."
std::string display_rate_text(const RenderDials& dials);

// The level's words as the bench's quality lines name it ("battery saver").
std::string_view level_word(std::uint8_t level);

struct AutoRung {
  std::uint64_t rung = 0;
  float load = 0.0f;      // smoothed; 1.0 is the most the game allows itself
  float over = 0.0f;      // seconds the load has been above 1.0
  float under = 0.0f;     // seconds the projected load has been below its threshold
  float up_wait = 10.0f;  // seconds of headroom needed before a step up
  float since = std::numeric_limits<float>::infinity();  // seconds since the last step up
  float cooldown = 0.0f;  // seconds before another step down is allowed
  friend bool operator==(const AutoRung&, const AutoRung&) = default;
};

// One frame's evidence: a GPU reading with the frame interval, or the interval alone when there is
// no stopwatch.
struct QualitySample {
  std::optional<float> gpu_ms;
  double interval = 0.0;  // seconds
};

AutoRung step_quality(AutoRung state, const QualitySample& sample, const PlayerCaps& player, float display_rate);

// What govern_quality reads and keeps of the window's game.
struct QualityState {
  std::uint8_t level = auto_level;
  PlayerCaps player;
  AutoRung rung;
  float display_rate = 60.0f;                 // R: 60 until the window learns the monitor's rate
  bool watched = true;                        // no screen saver, session not locked, display on
  std::optional<double> since_focus_change;   // seconds; none when the focus never changed
  RenderDials effective = level_dials(auto_level, 0);
};

// What one call changed for its caller.
struct QualityStep {
  std::optional<std::uint64_t> new_rung;  // the rung moved (the caller records a "rung" event), at most 255
  std::uint16_t rung_fps = 0;             // the new rung's frames per second under the player's rate
};

// Once a frame, after the frame is drawn: steps the ladder when the gates allow (a new rung is in the
// step it gives back), then keeps the effective dials in the state. The caller hands them to the
// world: the scene alone writes its show budget and most-fish cap.
QualityStep govern_quality(QualityState& state, const std::optional<QualitySample>& sample, double interval);

// What automatic quality has chosen (the governor's effective dials), in `display_rate_text`'s
// words, while the level is auto; none under a level of the player's own.
std::optional<std::string> auto_quality_note(std::uint8_t level, const RenderDials& effective);

}  // namespace kelvane
