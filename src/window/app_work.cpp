#include "window/app_work.h"

#include <utility>

#include "scene/scene.h"
#include "scene/scene_menu.h"
#include "settings/admin.h"
#include "window/app.h"
#include "window/app_commands.h"

namespace kelvane {

AppWorker::AppWorker(std::function<void()> wake) : wake_(std::move(wake)), worker_("kelvane-worker") {}

void AppWorker::run(Job job) {
  worker_.run([this, job = std::move(job)]() mutable {
    Answer answer = job();
    job = nullptr;  // what the job held (a closing link) goes here, off the UI thread
    if (!answer) return;
    {
      std::lock_guard lock(answers_lock_);
      answers_.push_back(std::move(answer));
    }
    if (wake_) wake_();
  });
}

std::vector<AppWorker::Answer> AppWorker::take_answers() {
  std::lock_guard lock(answers_lock_);
  return std::exchange(answers_, {});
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
