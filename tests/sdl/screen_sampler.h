// SPDX-License-Identifier: GPL-3.0-or-later
// Reads one rectangle of an X screen over and over on a thread of its own,
// about every millisecond, and keeps each picture that differs from the one
// before, one pixel of every scale x scale block, as 8-bit RGB. Pictures
// come through shared memory where the server offers it: sent over the
// socket, each would keep the server busy for milliseconds, holding up the
// very programs being watched.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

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
  // A shared-memory image of the rectangle, or none where the server has no
  // shared memory for this client.
  XImage* sharedImage(XShmSegmentInfo& segment) {
    if (!XShmQueryExtension(connection_)) return nullptr;
    const int screen = DefaultScreen(connection_);
    XImage* image =
        XShmCreateImage(connection_, DefaultVisual(connection_, screen),
                        static_cast<unsigned>(DefaultDepth(connection_, screen)), ZPixmap, nullptr,
                        &segment, static_cast<unsigned>(w_), static_cast<unsigned>(h_));
    if (!image) return nullptr;
    segment.shmid =
        shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * h_, IPC_CREAT | 0600);
    segment.shmaddr = image->data =
        segment.shmid < 0 ? nullptr : static_cast<char*>(shmat(segment.shmid, nullptr, 0));
    segment.readOnly = False;
    const bool mapped =
        segment.shmaddr != nullptr && segment.shmaddr != reinterpret_cast<char*>(-1);
    // A server that cannot reach the segment (another machine, another IPC
    // namespace) says so in an error, which must not end the process.
    static std::atomic<bool> refused{false};
    refused = false;
    bool attached = false;
    if (mapped) {
      XSync(connection_, False);
      const auto previous = XSetErrorHandler([](Display*, XErrorEvent*) {
        refused = true;
        return 0;
      });
      attached = XShmAttach(connection_, &segment) && (XSync(connection_, False), !refused);
      XSetErrorHandler(previous);
    }
    // Gone with the last detach, even if this process dies.
    if (segment.shmid >= 0) shmctl(segment.shmid, IPC_RMID, nullptr);
    if (!attached) {
      if (mapped) shmdt(segment.shmaddr);
      image->data = nullptr;
      XDestroyImage(image);
      return nullptr;
    }
    return image;
  }

  void run() {
    const Window root = DefaultRootWindow(connection_);
    XShmSegmentInfo segment{};
    XImage* shared = sharedImage(segment);
    while (running_) {
      XImage* image = shared;
      const bool got =
          shared ? XShmGetImage(connection_, root, shared, x_, y_, AllPlanes) != 0
                 : (image = XGetImage(connection_, root, x_, y_, static_cast<unsigned>(w_),
                                      static_cast<unsigned>(h_), AllPlanes, ZPixmap)) != nullptr;
      if (!got) {
        poll(nullptr, 0, 1);
        continue;
      }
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
      if (!shared) XDestroyImage(image);
      ++samples_;
      if (pictures_.empty() || pictures_.back() != picture) {
        const std::lock_guard lock(mutex_);
        pictures_.push_back(picture);
        lastChange_ = taken;
        times_.push_back(taken);
      }
      poll(nullptr, 0, 1);
    }
    if (shared) {
      XShmDetach(connection_, &segment);
      XSync(connection_, False);
      shmdt(segment.shmaddr);
      shared->data = nullptr;
      XDestroyImage(shared);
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
