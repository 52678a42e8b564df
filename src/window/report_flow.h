#pragma once
// The App's report flow: the screenshot the report form asked of a frame, on its way and once it has
// come, where reports go and the form's open-file dialog.

#include <cstdint>
#include <memory>
#include <optional>

#include "feedback/report_shot.h"
#include "window/report_screenshot.h"

namespace kelvane {

struct FeedbackState;
class AttachmentPicker;

// A copied picture's buffer, mapped while the worker packs its rows: it goes when that answers.
struct ShotPacking {
  GpuBuffer buffer;
  std::uint64_t shot = 0;  // which picture
};

struct ReportFlow {
  bool screenshot_asked = false;        // one-shot: the report's screenshot of this frame
  std::optional<GpuReader> reader;      // copies the frame on the GPU; none: no pictures this run
  std::optional<ShotReading> reading;   // the newest picture, copied on the GPU
  std::optional<ShotPacking> packing;   // a picture read, its rows being packed off the frame
  std::optional<GpuBuffer> spare;       // the next picture's buffer, made before it is asked for
  std::uint64_t shots = 0;              // pictures started: only the newest is kept
  std::optional<ReportShot> shot;       // the report form's picture, the newest taken
  FeedbackState* feedback = nullptr;    // where reports go; none: this run sends none
  std::shared_ptr<AttachmentPicker> picker;  // the report form's open-file dialog, once opened
};

}  // namespace kelvane
