/*
 * Builds a complete WAV in memory, header first and then the computed samples, and keeps it for
 * the rest of the run. The header's sizes come from the same constants as the sample loop, so a
 * new length must be a whole change: sample_count and the 0.4 in the loop go together.
 */
#include "window/chime.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "base/numeric.h"

namespace kelvane {

namespace {

constexpr std::uint32_t sample_rate = 22050;
constexpr std::uint32_t sample_count = 8820;  // 0.4 s
constexpr std::uint32_t data_bytes = sample_count * 2;
constexpr std::uint32_t header_bytes = 44;

void put_text(std::vector<std::uint8_t>& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

// Low byte first, as WAV needs on every machine: 22050 (0x5622) is written as 0x22, 0x56.
void put_u16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  put_u16(out, static_cast<std::uint16_t>(value));
  put_u16(out, static_cast<std::uint16_t>(value >> 16));
}

// A tone rising from 180 Hz toward 320 Hz, fastest at first, with a 10 ms attack and a decay that
// reaches silence at the end. Single precision throughout, so the bytes never change.
std::vector<std::uint8_t> make_chime() {
  std::vector<std::uint8_t> out;
  out.reserve(header_bytes + data_bytes);
  put_text(out, "RIFF");
  // The RIFF size leaves out its own first eight bytes: 44 - 8 + 17640 = 17676.
  put_u32(out, header_bytes - 8 + data_bytes);
  put_text(out, "WAVE");
  put_text(out, "fmt ");
  put_u32(out, 16);
  put_u16(out, 1);  // PCM
  put_u16(out, 1);  // one channel
  put_u32(out, sample_rate);
  put_u32(out, sample_rate * 2);
  put_u16(out, 2);
  put_u16(out, 16);
  put_text(out, "data");
  put_u32(out, data_bytes);

  const float rate = static_cast<float>(sample_rate);
  float phase = 0.0f;
  for (std::uint32_t n = 0; n < sample_count; ++n) {
    const float t = static_cast<float>(n) / rate;
    const float p = t / 0.4f;
    // A quarter of the way through, p is 0.25, its root 0.5 and the pitch 250 Hz.
    const float frequency = 180.0f + 140.0f * std::sqrt(p);
    // The phase is summed step by step, so the changing pitch never makes the wave jump.
    phase += (6.2831855f * frequency) / rate;
    const float attack = std::min(t / 0.01f, 1.0f);
    const float envelope = (1.0f - p) * std::exp(-5.0f * p) * attack;
    const float value = std::sin(phase) * envelope * 0.16f * 32767.0f;
    const auto sample = saturate_cast<std::int16_t>(clamp_num(value, -32768.0f, 32767.0f));
    put_u16(out, static_cast<std::uint16_t>(sample));
  }
  return out;
}

}  // namespace

const std::vector<std::uint8_t>& chime_wav() {
  static const std::vector<std::uint8_t> bytes = make_chime();
  return bytes;
}

}  // namespace kelvane
