// Reads one rectangle of an X screen over and over on a thread of its own,
// as fast as the server answers (a few milliseconds a picture), and keeps
// each picture that differs from the one before, one pixel of every
// scale x scale block, as 8-bit RGB.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace slate::test {

class ScreenSampler {
 public:
  ScreenSampler(const std::string& display, int x, int y, int w, int h, int scale)
      : connection_(XOpenDisplay(display.c_str())), x_(x), y_(y), w_(w), h_(h), scale_(scale) {
    if (!connection_) throw std::runtime_error("cannot open display " + display);
    thread_ = std::thread([this] { run(); });
  }
  ~ScreenSampler() {
    stop();
    XCloseDisplay(connection_);
  }
  ScreenSampler(const ScreenSampler&) = delete;
  ScreenSampler& operator=(const ScreenSampler&) = delete;

  // The pictures seen, in order, each different from the one before.
  const std::vector<std::string>& stop() {
    running_ = false;
    if (thread_.joinable()) thread_.join();
    return pictures_;
  }
  // When each of them was first seen (after stop()).
  const std::vector<std::chrono::steady_clock::time_point>& times() const { return times_; }
  int samples() const { return samples_; }
  // When the picture last changed (a benchmark's end of a hop).
  std::chrono::steady_clock::time_point lastChange() {
    const std::lock_guard lock(mutex_);
    return lastChange_;
  }

 private:
  void run() {
    const Window root = DefaultRootWindow(connection_);
    while (running_) {
      XImage* image = XGetImage(connection_, root, x_, y_, static_cast<unsigned>(w_),
                                static_cast<unsigned>(h_), AllPlanes, ZPixmap);
      if (!image) continue;
      const auto taken = std::chrono::steady_clock::now();
      std::string picture;
      picture.reserve(static_cast<std::size_t>(w_ / scale_) * (h_ / scale_) * 3);
      for (int y = scale_ / 2; y < h_; y += scale_) {
        for (int x = scale_ / 2; x < w_; x += scale_) {
          const unsigned long pixel = XGetPixel(image, x, y);
          picture += static_cast<char>((pixel >> 16) & 0xFF);
          picture += static_cast<char>((pixel >> 8) & 0xFF);
          picture += static_cast<char>(pixel & 0xFF);
        }
      }
      XDestroyImage(image);
      ++samples_;
      if (pictures_.empty() || pictures_.back() != picture) {
        const std::lock_guard lock(mutex_);
        pictures_.push_back(picture);
        lastChange_ = taken;
        times_.push_back(taken);
      }
    }
  }

  Display* connection_;
  int x_, y_, w_, h_, scale_;
  std::atomic<bool> running_{true};
  std::atomic<int> samples_{0};
  std::vector<std::string> pictures_;
  std::vector<std::chrono::steady_clock::time_point> times_;
  std::mutex mutex_;
  std::chrono::steady_clock::time_point lastChange_;
  std::thread thread_;
};

}  // namespace slate::test
