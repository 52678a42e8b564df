/*
 * Starts the courier with report_record_check as its record check, passing on the run's own event
 * sink.
 */
#include "app/feedback_start.h"

#include "record/session_check.h"

namespace kelvane {

std::unique_ptr<FeedbackRun> start_feedback(const std::filesystem::path& data_folder, const Endpoint& endpoint,
                                            EventSink& record) {
  return start_courier(data_folder, endpoint, report_record_check, record);
}

}  // namespace kelvane
