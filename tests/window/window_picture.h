#pragma once
// The game's window read back as RGBA rows, measured as the play-throughs measure it: a box of the
// window's points, how much two pictures differ over it, and how much of it is lit like the
// panel's text. The bodies are compiled once, in the window tests' support library
// (window_picture.cpp).

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "render/png_frame.h"
#include "temp_folder.h"
#include "window/x_display.h"

namespace kelvane::test {

// A rectangle of the window in points (one point a pixel at this scale).
struct Box {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

// The mean difference of two pictures' colour channels over a box (0 for pictures that differ in size).
double box_difference(const Picture& a, const Picture& b, Box box);

// How many pixels of a box are lit like the panel's text (bright on the dark glass).
int box_lit(const Picture& p, Box box);

// The share of a box's pixels lit like the panel's text in one picture and not in the other: what
// the panel says, which neither the fish pictures' swimming nor the blurred fish behind the glass
// move much (0 for pictures that differ in size).
double lit_difference(const Picture& a, const Picture& b, Box box);

// How many pixels of a box lie within `tolerance` (the sum of the channels' distances) of a colour:
// the panel's text colours pick out words where fish of every colour swim.
int pixels_near(const Picture& p, Box box, std::array<int, 3> colour, int tolerance);

// The window as it shows now, read back through `file` as 8-bit RGBA (black when the read tore);
// kept as a PNG under KELVANE_SHOTS (a folder) when that is set and the shot has a name.
Picture window_shot(const XDisplay& display, const std::string& id, const std::filesystem::path& file,
                    std::uint32_t width, std::uint32_t height, const std::string& name);

}  // namespace kelvane::test
