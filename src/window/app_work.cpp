#include "window/app_work.h"

#include <utility>

#include "platform/process.h"
#include "scene/scene.h"
#include "scene/scene_menu.h"
#include "settings/admin.h"
#include "window/app.h"
#include "window/app_commands.h"

namespace kelvane {

AppWorker::AppWorker(std::function<void()> wake)
    : wake_(std::move(wake)), thread_([this](std::stop_token stop) { work(std::move(stop)); }) {}

AppWorker::~AppWorker() {
  thread_.request_stop();
  work_.notify_all();
}

void AppWorker::run(Job job) {
  {
    std::lock_guard lock(mutex_);
    ++handed_;
    waiting_.push_back(std::move(job));
  }
  work_.notify_one();
}

void AppWorker::drain() {
  std::unique_lock lock(mutex_);
  const std::uint64_t target = handed_;
  settled_.wait(lock, [&] { return done_ >= target; });
}

std::vector<AppWorker::Answer> AppWorker::take_answers() {
  std::lock_guard lock(mutex_);
  return std::exchange(answers_, {});
}

void AppWorker::work(std::stop_token stop) {
  set_thread_name("kelvane-worker");
  std::unique_lock lock(mutex_);
  for (;;) {
    work_.wait(lock, stop, [&] { return !waiting_.empty(); });
    if (waiting_.empty()) return;  // stopped with nothing left
    Job next = std::move(waiting_.front());
    waiting_.pop_front();
    lock.unlock();
    Answer answer = next();
    next = nullptr;  // what the job held (a closing link) goes here, off the UI thread
    lock.lock();
    if (answer) {
      answers_.push_back(std::move(answer));
      if (wake_) {
        lock.unlock();
        wake_();
        lock.lock();
      }
    }
    ++done_;
    settled_.notify_all();
  }
}

void run_off_frame(App& app, AppWorker::Job job) {
  if (!app.worker) {
    if (AppWorker::Answer answer = job()) answer(app);
    return;
  }
  app.worker->run(std::move(job));
}

namespace {

// A submitted passcode goes to the worker: the Argon2 hash would stop the frames while it ran.
void check_submitted_passcode(App& app) {
  if (!app.scene) return;
  AdminState& admin = app.scene->menu->settings.admin;
  if (!admin.submitted) return;
  std::string typed = std::move(*admin.submitted);
  admin.submitted.reset();
  run_off_frame(app, [typed = std::move(typed), hash = admin.hash, check = admin.checks]() -> AppWorker::Answer {
    const bool right = hash && verify_admin_passcode(*hash, typed);
    return [right, check](App& app) {
      if (!app.scene) return;
      AdminState& admin = app.scene->menu->settings.admin;
      // Admin hidden meanwhile, or hidden, locked again and another passcode submitted.
      if (!admin.checking || admin.checks != check) return;
      if (answer_passcode_check(admin, right, app.shell.desktop->now()))
        run_command(app, command::Unlocked{admin.remember});
    };
  });
}

}  // namespace

void take_worker_answers(App& app) {
  check_submitted_passcode(app);
  if (!app.worker) return;
  for (AppWorker::Answer& answer : app.worker->take_answers()) answer(app);
}

void settle_worker(App& app) {
  if (!app.worker) return;
  // An answer may hand over more (an unlock remembered, a link closed): settled until none does.
  for (;;) {
    check_submitted_passcode(app);
    app.worker->drain();
    std::vector<AppWorker::Answer> answers = app.worker->take_answers();
    if (answers.empty()) return;
    for (AppWorker::Answer& answer : answers) answer(app);
  }
}

}  // namespace kelvane
