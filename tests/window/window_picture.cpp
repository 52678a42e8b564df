/*
 * Captures the window with ImageMagick's import and measures boxes of the result. A Picture is
 * rows of four bytes a pixel, so each measure finds pixel (x, y) at (y * width + x) * 4 and reads
 * red, green and blue but not alpha. window_shot makes the buffer fit the size asked for, so two
 * shots of one size can be compared.
 */
#include "window/window_picture.h"

namespace kelvane::test {

double box_difference(const Picture& a, const Picture& b, Box box) {
  if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size() ||
      std::size_t(box.y + box.h) * a.width * 4 > a.rgba.size())
    return 0.0;
  double total = 0.0;
  std::size_t n = 0;
  for (int y = box.y; y < box.y + box.h; ++y)
    for (int x = box.x; x < box.x + box.w; ++x) {
      const std::size_t i = (std::size_t(y) * a.width + std::size_t(x)) * 4;
      for (int c = 0; c < 3; ++c) total += std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c]));
      // Channels are counted, not pixels: a one-pixel box whose red alone moves by 30 gives 30 / 3
      // = 10.
      n += 3;
    }
  return n ? total / double(n) : 0.0;
}

int box_lit(const Picture& p, Box box) {
  int n = 0;
  for (int y = box.y; y < box.y + box.h; ++y)
    for (int x = box.x; x < box.x + box.w; ++x) {
      const std::size_t i = (std::size_t(y) * p.width + std::size_t(x)) * 4;
      // Grey 150 sums to exactly 450 and is not lit; grey 151 sums to 453 and is.
      if (i + 2 < p.rgba.size() && p.rgba[i] + p.rgba[i + 1] + p.rgba[i + 2] > 450) ++n;
    }
  return n;
}

double lit_difference(const Picture& a, const Picture& b, Box box) {
  if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size() ||
      std::size_t(box.y + box.h) * a.width * 4 > a.rgba.size() || box.w <= 0 || box.h <= 0)
    return 0.0;
  const auto lit = [](const Picture& p, std::size_t i) { return p.rgba[i] + p.rgba[i + 1] + p.rgba[i + 2] > 450; };
  std::size_t changed = 0;
  for (int y = box.y; y < box.y + box.h; ++y)
    for (int x = box.x; x < box.x + box.w; ++x) {
      const std::size_t i = (std::size_t(y) * a.width + std::size_t(x)) * 4;
      // Only crossing the threshold counts: grey 200 turning white changes nothing here.
      if (lit(a, i) != lit(b, i)) ++changed;
    }
  return double(changed) / (double(box.w) * box.h);
}

int pixels_near(const Picture& p, Box box, std::array<int, 3> colour, int tolerance) {
  int n = 0;
  for (int y = box.y; y < box.y + box.h; ++y)
    for (int x = box.x; x < box.x + box.w; ++x) {
      const std::size_t i = (std::size_t(y) * p.width + std::size_t(x)) * 4;
      if (i + 2 >= p.rgba.size()) continue;
      int d = 0;
      for (int c = 0; c < 3; ++c) d += std::abs(int(p.rgba[i + c]) - colour[c]);
      // The bound is strict: a distance equal to the tolerance is left out, so a tolerance of 0
      // matches nothing.
      if (d < tolerance) ++n;
    }
  return n;
}

Picture window_shot(const XDisplay& display, const std::string& id, const std::filesystem::path& file,
                    std::uint32_t width, std::uint32_t height, const std::string& name) {
  display.tool({"import", "-window", id, "-depth", "8", "RGBA:" + file.string()});
  // The kept PNG is a second capture, so it may show a later moment than the measured one.
  if (const char* keep = std::getenv("KELVANE_SHOTS"); keep && !name.empty())
    display.tool({"import", "-window", id, (std::filesystem::path(keep) / (name + ".png")).string()});
  const std::string bytes = file_bytes(file);
  Picture picture{width, height, std::vector<std::uint8_t>(bytes.begin(), bytes.end())};
  if (picture.rgba.size() != std::size_t(width) * height * 4) picture.rgba.assign(std::size_t(width) * height * 4, 0);
  return picture;
}

}  // namespace kelvane::test
