#pragma once
// The App's report flow: the screenshot the report form asked of a frame, the picture it holds,
// where reports go and the form's open-file dialog.

#include <memory>
#include <optional>

#include "feedback/report_shot.h"

namespace kelvane {

struct FeedbackState;
class AttachmentPicker;

struct ReportFlow {
  bool screenshot_asked = false;       // one-shot: the report's screenshot of this frame
  std::optional<ReportShot> shot;      // the report form's picture, the newest taken
  FeedbackState* feedback = nullptr;   // where reports go; none: this run sends none
  std::shared_ptr<AttachmentPicker> picker;  // the report form's open-file dialog, once opened
};

}  // namespace kelvane
