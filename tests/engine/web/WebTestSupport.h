#pragma once
// Web tests: a temporary folder served by a loopback update server, and a
// pump loop that waits for real I/O (never for a time-out: those run on the
// stepped engine clock).

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Time.h"
#include "engine/web/WebRequest.h"
#include "engine/core/StaticReset.h"
#include "engine/statics/EngineStatics.h"
#include "fixtures/http/UpdateServer.h"
#include "support/TempFolder.h"

namespace engine::test {

inline std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Bytes that differ from position to position, so an offset mistake shows.
inline std::string PatternBytes(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xff);
  return bytes;
}

// A port on which nothing listens (bound once, then closed again).
inline int ClosedPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

class WebTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterEngineStatics();
    engine::ResetStatics();
    dir_ = engine::testing::MakeTempFolder("web");
    ASSERT_FALSE(dir_.empty());
    server_ = std::make_unique<fixtures::UpdateServer>((dir_ / "www").string());
  }
  void TearDown() override {
    WebRequest::AbortAll();
    server_.reset();
    engine::ResetStatics();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  std::string Url(const std::string& path) const { return server_->baseUrl() + path; }

  // Pumps (without advancing the engine clock) until `done` holds; fails the
  // test after 10 s of wall time instead of hanging.
  template <class Pred>
  bool PumpUntil(Pred done) {
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > give_up) {
        ADD_FAILURE() << "gave up waiting for the transfer";
        return false;
      }
      WebRequest::PumpAll();
      WebRequest::WaitForActivity(20);
    }
    return true;
  }
  bool PumpUntilDone(const WebRequest& request) {
    return PumpUntil([&] { return request.isDone(); });
  }

  std::filesystem::path dir_;
  std::unique_ptr<fixtures::UpdateServer> server_;
};

}  // namespace engine::test
