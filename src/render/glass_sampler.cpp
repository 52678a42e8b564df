#include "render/glass_sampler.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/process.h"

namespace kelvane {

// Two unbounded channels under one lock. Each side closes its own end; the other sees it.
struct GlassChannels {
  std::mutex lock;
  std::condition_variable changed;
  std::size_t requests = 0;
  std::deque<GlassReply> replies;
  bool requests_open = true;  // the caller still holds the sender
  bool thread_alive = true;   // the thread still holds the receiver and the reply sender
};

namespace {

void serve(const std::shared_ptr<GlassChannels>& channels) {
  set_thread_name("glass-sampler");
  std::unique_lock held(channels->lock);
  for (;;) {
    channels->changed.wait(held, [&] { return channels->requests > 0 || !channels->requests_open; });
    if (channels->requests == 0) break;  // closed with nothing left to answer
    --channels->requests;
    channels->replies.push_back(GlassReply{});
    channels->changed.notify_all();
  }
  channels->thread_alive = false;
  channels->changed.notify_all();
}

}  // namespace

GlassSampler::GlassSampler(std::shared_ptr<GlassChannels> channels) : channels_(std::move(channels)) {}

GlassSampler::~GlassSampler() {
  if (!channels_) return;
  std::lock_guard held(channels_->lock);
  channels_->requests_open = false;
  channels_->changed.notify_all();
}

bool GlassSampler::request() {
  std::lock_guard held(channels_->lock);
  if (!channels_->thread_alive) return false;
  ++channels_->requests;
  channels_->changed.notify_all();
  return true;
}

std::optional<GlassReply> GlassSampler::wait_reply() {
  std::unique_lock held(channels_->lock);
  channels_->changed.wait(held, [&] { return !channels_->replies.empty() || !channels_->thread_alive; });
  if (channels_->replies.empty()) return std::nullopt;
  GlassReply reply = channels_->replies.front();
  channels_->replies.pop_front();
  return reply;
}

GlassSampler start_glass_sampler() {
  auto channels = std::make_shared<GlassChannels>();
  try {
    std::thread(serve, channels).detach();
  } catch (const std::system_error&) {
    channels->thread_alive = false;  // its ends dropped: requests fail, waits end at once
  }
  return GlassSampler(std::move(channels));
}

}  // namespace kelvane
