/*
 * Runs one shared asio context on a background thread, started by the first Context() call and
 * joined at static destruction.
 */
#include "net/NetIo.h"

#include <asio/executor_work_guard.hpp>

#include <exception>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Log.h"

namespace Net {

namespace {
struct IoThread {
  asio::io_context context{1};
  // Without this guard run() would return once no work is pending, ending the thread.
  asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(context);
  std::thread thread;

  IoThread() {
    thread = std::thread([this] {
      for (;;) {
        try {
          context.run();
          return;
        } catch (const std::exception& e) {
          // A completion handler must never take the thread down.
          engine::Log::Exception(std::string("#网络# io thread: ") + e.what());
        }
      }
    });
  }
  ~IoThread() {
    work.reset();
    // Makes run() return even with a receive still pending, which would otherwise block the join.
    context.stop();
    if (thread.joinable()) thread.join();
  }
};
}  // namespace

asio::io_context& NetIo::Context() {
  static IoThread io;
  return io.context;
}

}  // namespace Net
