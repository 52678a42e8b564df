#pragma once
// The window run's reports: the courier that posts them, and the session record they carry.

#include <filesystem>
#include <memory>

#include "feedback/courier.h"

namespace kelvane {

// The courier for the data folder's outbox; reports sent in the run carry the session record (`record`,
// the run's own) cut to the lines its reader accepts.
std::unique_ptr<FeedbackRun> start_feedback(const std::filesystem::path& data_folder, const Endpoint& endpoint,
                                            EventSink& record);

}  // namespace kelvane
