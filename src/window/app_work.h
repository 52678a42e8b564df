#pragma once
// Work the frame must not wait for: a typed passcode's hash, the remembered unlock sealed and saved
// or forgotten, and the agent link's file written and its link closed. An ordered worker,
// "kelvane-worker", runs each job in the order it was handed over, so two jobs on one file never
// overtake each other (a link turned off and on again leaves the new link's file). What a job finds
// comes back as a step the UI thread takes before the loop waits. Ending the worker runs what waits.

#include <functional>
#include <mutex>
#include <vector>

#include "platform/ordered_worker.h"

namespace kelvane {

struct App;

class AppWorker {
 public:
  // What a job hands back for the UI thread, with the App.
  using Answer = std::function<void(App&)>;
  using Job = std::function<Answer()>;

  // `wake` runs on the worker's thread after a job has answered, so the loop comes to take it.
  explicit AppWorker(std::function<void()> wake);
  ~AppWorker() = default;  // runs what waits, then ends the thread; answers not taken are dropped
  AppWorker(const AppWorker&) = delete;
  AppWorker& operator=(const AppWorker&) = delete;

  // Hands a job over; never waits on one under way.
  void run(Job job);
  // Returns once every job handed over before the call has run.
  void drain() { worker_.drain(); }
  // The answers since the last take, oldest first.
  std::vector<Answer> take_answers();

 private:
  std::function<void()> wake_;
  std::mutex answers_lock_;
  std::vector<Answer> answers_;
  OrderedWorker worker_;  // last: it ends, running what waits, before the state above goes
};

// Hands the job to the App's worker; without one (an App being built) it runs here.
void run_off_frame(App& app, AppWorker::Job job);

// The answers of finished jobs taken on the UI thread, and a submitted passcode handed to its check.
void take_worker_answers(App& app);

// Waits for every job handed over and takes their answers, until they hand over no more: at the
// end of the run.
void settle_worker(App& app);

}  // namespace kelvane
