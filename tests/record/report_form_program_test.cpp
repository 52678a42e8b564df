// The report form in a recording: --feedback opens the panel on it with the given text, and
// --attach fills its attachment rows.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "program_runner.h"
#include "render/png_frame.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

struct Recorded {
  Picture picture;
  std::string err;
};

Recorded record_frame(const TempFolder& home, const std::string& name, const std::vector<std::string>& args) {
  const fs::path dir = home.path() / name;
  std::vector<std::string> all{"--record", dir.string(), "--dpr", "1", "--frames", "1", "--warmup", "0",
                               "--size", "800x720", "--demo", "0"};
  all.insert(all.end(), args.begin(), args.end());
  const ProgramRun run = run_kelvane(all, home.path());
  EXPECT_EQ(run.exit_code, 0) << run.err;
  std::ifstream in(dir / "frame_00000.png", std::ios::binary);
  const std::string png{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto picture =
      decode_desktop("frame_00000.png", std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()));
  EXPECT_TRUE(picture.has_value());
  return {picture ? std::move(*picture) : Picture{}, run.err};
}

// The columns and rows where two pictures differ by more than a trace.
struct Changed {
  int count = 0;
  int left = 1 << 30;
  int top = 1 << 30;
  int right = -1;
  int bottom = -1;
};

Changed changes(const Picture& a, const Picture& b) {
  Changed c;
  if (a.width != b.width || a.height != b.height) return c;
  for (std::uint32_t y = 0; y < a.height; ++y)
    for (std::uint32_t x = 0; x < a.width; ++x) {
      const std::size_t i = (std::size_t(y) * a.width + x) * 4;
      int d = 0;
      for (int k = 0; k < 3; ++k) d += std::abs(int(a.rgba[i + k]) - int(b.rgba[i + k]));
      if (d <= 16) continue;
      ++c.count;
      c.left = std::min(c.left, int(x));
      c.top = std::min(c.top, int(y));
      c.right = std::max(c.right, int(x));
      c.bottom = std::max(c.bottom, int(y));
    }
  return c;
}

// The form stands in the panel's column (x 424 to 784) from the page's top; the attachment rows
// change only what lies inside it, below the text box.
TEST(ReportFormProgram, FeedbackOpensTheFormAndAttachAddsItsRows) {
  TempFolder home;
  const Recorded closed = record_frame(home, "closed", {});
  const Recorded form = record_frame(home, "form", {"--feedback", "Fish stuck\\nbehind the cog"});
  const Recorded rows =
      record_frame(home, "rows", {"--feedback", "Fish stuck\\nbehind the cog", "--attach", "shot,notes.txt:2048"});
  for (const Recorded* r : {&form, &rows}) EXPECT_EQ(r->err.find("nothing in this build"), std::string::npos) << r->err;

  const Changed opened = changes(form.picture, closed.picture);
  EXPECT_GT(opened.count, 1000);
  EXPECT_LE(opened.top, 104);

  const Changed added = changes(rows.picture, form.picture);
  EXPECT_GT(added.count, 500);
  EXPECT_GE(added.left, 424);
  EXPECT_LE(added.right, 784);
  EXPECT_GT(added.top, 184);  // below the chooser: the rows take text rows from the box
}

// An idea's form is drawn in its own accent: the picture differs from the bug report's.
TEST(ReportFormProgram, TheFeedbackKindPicksTheForm) {
  TempFolder home;
  const Recorded bug = record_frame(home, "bug", {"--feedback", ""});
  const Recorded idea = record_frame(home, "idea", {"--feedback", "", "--feedback-kind", "idea"});
  EXPECT_GT(changes(bug.picture, idea.picture).count, 100);
}

}  // namespace
}  // namespace kelvane
