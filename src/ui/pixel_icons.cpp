/*
 * Holds the icon bitmaps and turns icons into borderless, square-cornered rectangles in a draw
 * list. There are two forms: character rows, scanned for runs of lit cells at a scale the caller
 * picks, and ready-made rectangle lists at a fixed scale of 2. The public icons are spans over the
 * row tables here, so drawing one copies no bitmap.
 */
#include "ui/pixel_icons.h"

#include <array>

namespace kelvane {

// A rectangle {1, 5, 1, 1} drawn from (10, 20) lands at (12, 30), 2 points square.
void draw_pixel_icon(PanelFrame& frame, const RectIcon& icon, float left, float top, const Vec4f& colour) {
  for (const IconRect& r : icon)
    frame.draw.push_back(cmd::GlassRect{{left + 2.0f * r.x, top + 2.0f * r.y, 2.0f * r.w, 2.0f * r.h}, colour, {}, 0.0f, 0.0f});
}

void draw_icon(std::vector<DrawCommand>& draw, const PixelIcon& icon, std::size_t rows, float left, float top,
               float scale, const Vec4f& colour) {
  // A count beyond the bitmap draws the whole icon; a smaller one cuts it off from below, and 0
  // draws nothing.
  rows = std::min(rows, icon.rows.size());
  for (std::size_t r = 0; r < rows; ++r) {
    const std::string_view row = icon.rows[r];
    const float y = top + static_cast<float>(r) * scale;
    // The loop header has no step: a clear cell moves `c` on by one and a run moves it to the
    // run's end.
    for (std::size_t c = 0; c < row.size();) {
      if (row[c] != '#') {
        ++c;
        continue;
      }
      std::size_t end = c;
      while (end < row.size() && row[end] == '#') ++end;
      // `end` is one past the last lit cell. At scale 2 the row ".##.###.##." gives runs at 2, 8
      // and 16 points from the left, 4, 6 and 4 wide.
      const PanelRect run{left + static_cast<float>(c) * scale, y, static_cast<float>(end - c) * scale, scale};
      draw.push_back(cmd::GlassRect{run, colour, {}, 0.0f, 0.0f});
      c = end;
    }
  }
}

namespace icon {
namespace {

// The tables need static storage, since the icons only point at them. An array size must match its
// rows: one too small does not compile, while one too large leaves empty rows that draw nothing
// but still count in the height.
constexpr std::array<std::string_view, 6> aquarium_rows{
    ".....####...", "#..########.", "##.#####.###", "############", "##.########.", "#...######.."};
// Runs are not joined from row to row, so these nine 2 by 2 blocks take 18 rectangles: six lit
// rows of three.
constexpr std::array<std::string_view, 8> collection_rows{
    "##.##.##", "##.##.##", "........", "##.##.##", "##.##.##", "........", "##.##.##", "##.##.##"};
constexpr std::array<std::string_view, 7> items_rows{".####.", "#....#", "######", "#.##.#", "#.##.#", "######", ".####."};
constexpr std::array<std::string_view, 7> agents_rows{".###.", "#...#", "#...#", ".###.", ".....", "#####", "#...#"};
// The middle three rows leave a 3 by 3 hole at the centre.
constexpr std::array<std::string_view, 11> settings_rows{
    "....###....", ".##.###.##.", ".#########.", "..#######..", "####...####", "####...####",
    "####...####", "..#######..", ".#########.", ".##.###.##.", "....###...."};
constexpr std::array<std::string_view, 7> lab_rows{".####.", "#....#", "....#.", "...#..", "...#..", "......", "...#.."};
// Shared by `close` and `caption_close`; an edit here changes both.
constexpr std::array<std::string_view, 7> close_rows{"#.....#", ".#...#.", "..#.#..", "...#...",
                                                     "..#.#..", ".#...#.", "#.....#"};
// Only the third row crosses the middle column; elsewhere it stays clear and splits the shape in
// two.
constexpr std::array<std::string_view, 10> report_bug_rows{
    "..#...#..", "...#.#...", "..#####..", "#.##.##.#", ".###.###.",
    "..##.##..", "#.##.##.#", ".###.###.", "..##.##..", "...#.#..."};
constexpr std::array<std::string_view, 10> send_feedback_rows{
    ".#########.", "#.........#", "#.#######.#", "#.........#", "#.#####...#",
    "#.........#", ".##.######.", "..#.#......", "..##.......", "..#........"};
constexpr std::array<std::string_view, 7> back_rows{"...#.....", "..#......", ".#.......", "#########",
                                                    ".#.......", "..#......", "...#....."};
constexpr std::array<std::string_view, 11> quit_rows{
    ".....#.....", "..##.#.##..", ".#...#...#.", "#....#....#", "#....#....#", "#....#....#",
    "#.........#", "#.........#", ".#.......#.", "..##...##..", "....###...."};
// The ring is open on the right, where runs of four, two and one cells form a downward arrowhead.
constexpr std::array<std::string_view, 11> restart_rows{
    "....###....", "..##...##..", ".#.......#.", "#......####", "#.......##.", "#........#.",
    "#..........", "#.........#", ".#.......#.", "..##...##..", "....###...."};
constexpr std::array<std::string_view, 11> auto_resize_rows{
    "###.....###", "#.........#", "#.........#", "...#####...", "...#...#...", "...#...#...",
    "...#...#...", "...#####...", "#.........#", "#.........#", "###.....###"};
// The clear rows draw nothing but keep the icon 7 by 7 like `maximise` and `restore`, so centring
// by row count puts the bar in the middle.
constexpr std::array<std::string_view, 7> minimise_rows{".......", ".......", ".......", "#######",
                                                        ".......", ".......", "......."};
constexpr std::array<std::string_view, 7> maximise_rows{"#######", "#.....#", "#.....#", "#.....#",
                                                        "#.....#", "#.....#", "#######"};
// Two 5 by 5 outlines, the lower left one in front and hiding the other's corner.
constexpr std::array<std::string_view, 7> restore_rows{"..#####", "..#...#", "#####.#", "#...#.#",
                                                       "#...###", "#...#..", "#####.."};
constexpr std::array<std::string_view, 8> clock_rows{"..#####..", ".#.....#.", "#...#...#", "#...#...#",
                                                     "#...###.#", "#.......#", ".#.....#.", "..#####.."};

}  // namespace

// Constant-initialised, so other tables built at start may point at them.
constinit const PixelIcon aquarium{aquarium_rows};
// A namespace-level const is private to its source file by default; the header's extern
// declarations are what let other files link to these.
constinit const PixelIcon collection{collection_rows};
constinit const PixelIcon items{items_rows};
constinit const PixelIcon agents{agents_rows};
constinit const PixelIcon settings{settings_rows};
constinit const PixelIcon lab{lab_rows};
constinit const PixelIcon close{close_rows};
constinit const PixelIcon report_bug{report_bug_rows};
constinit const PixelIcon send_feedback{send_feedback_rows};
constinit const PixelIcon back{back_rows};
constinit const PixelIcon quit{quit_rows};
constinit const PixelIcon restart{restart_rows};
constinit const PixelIcon auto_resize{auto_resize_rows};
constinit const PixelIcon minimise{minimise_rows};
constinit const PixelIcon maximise{maximise_rows};
constinit const PixelIcon restore{restore_rows};
constinit const PixelIcon caption_close{close_rows};
constinit const PixelIcon clock{clock_rows};

}  // namespace icon

}  // namespace kelvane
