#pragma once
// The report form's requests carried out by the window: the frame taken as the report's picture
// (and its thumbnail kept in the form), the open-file dialog run off the UI thread with its files
// added when it closes, and the draft sent.

#include "menu/form/attachment.h"

namespace kelvane {

struct App;
struct ReportFlow;

// The next frame is taken as the report's picture.
void ask_report_screenshot(ReportFlow& report);

// The picture lives only as long as the report form that asked for it: gone once the form is shut
// and no picture is on its way.
void drop_report_screenshot(ReportFlow& report, bool form_open);

// The frame just drawn taken as the report's picture, when one was asked for: its copy started on
// the GPU, the frame going on without waiting for it.
void capture_report_screenshot(App& app);

// The rest of the picture's copy, when some is left: before anything draws into the frame or makes
// it anew, so the picture is one frame's.
void copy_rest_of_report_screenshot(App& app);

// Between frames: the next band of the picture's copy started (a turn each), or a picture whose
// copy is done packed (and laid over the water) on the worker, which then hands it to the report
// with its thumbnail for the form (none after a failed capture).
void take_report_screenshot(App& app);

// The copier of pictures made on the App's GPU, and dropped with it (and the pictures on their way).
void prepare_report_screenshots(App& app);
void drop_report_screenshots(App& app);

// A buffer the frame's size made ahead for the next picture, when a window's frame outgrows the one
// kept: a software rasteriser clears a new buffer on the thread that makes it, some milliseconds for
// a large frame, which the frame that takes the picture must not pay. The window's start and its
// resizes, which make a frame's texture of that size anyway, make it.
void ready_report_screenshot(App& app);

// Opens the dialog on a thread of its own (one at a time; none without a window): the window keeps
// drawing, and the chosen files join the form through the loop once it closes.
void pick_report_files(App& app);

// The draft handed to the report saver with the system, the settings and the picture taken, and the
// thanks caption. A run without a report folder or a window drops it, saying so.
void send_feedback(App& app, Draft draft);

}  // namespace kelvane
