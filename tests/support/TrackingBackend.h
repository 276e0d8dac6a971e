#pragma once
// The tracking events as the web back-end receives them: a loopback
// back-end, a store channel that reports, and an object standing in for
// Main, which hosts the posts. Header only: a test binary using it links
// boot and fixtures_http.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "boot/sdk/GMEvent.h"
#include "boot/sdk/SDKHooks.h"
#include "boot/sdk/SDKInterface.h"
#include "boot/sdk/ServerAddresses.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/web/WebRequest.h"
#include "fixtures/http/WebBackend.h"

namespace testsupport {

class TrackingBackend {
 public:
  class MainStandIn : public engine::Component {};

  // The SDK layer's registration lists the channel, the tracking events,
  // the addresses and the hooks set here: the fixture's resets put them
  // back after the test.
  explicit TrackingBackend(const std::filesystem::path& persistent) {
    SDKInterface::RegisterTypes();
    backend_.SetAnswer(GMEvent::kPath, fixtures::ScriptedAnswer(200, "{}"));
    ServerAddresses::SetWebBackend(backend_.baseUrl() + "/");
    std::ofstream(persistent / SDKInterface::kChannelFile) << "android_official\nDvr\nzintu_cn\nRMB\ntest\n";
    // Kept across scene loads, as Main is.
    engine::SceneObject* main = engine::SceneObject::Create("Main");
    engine::DontDestroyOnLoad(main);
    main_ = engine::Ref<MainStandIn>(main->AddComponent<MainStandIn>());
    SDKHooks::main = [this]() -> engine::Component* { return main_.get(); };
  }
  ~TrackingBackend() {
    engine::WebRequest::AbortAll();
    SDKHooks::main = nullptr;
  }

  // The events posted once `done` holds of them and no post is under way,
  // stepping frames with `step` (gives up after 10 s of wall time).
  template <class Done, class Step>
  std::vector<std::string> EventsWhen(Done done, Step step) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done(Names()) || engine::WebRequest::ActiveCount() > 0) {
      if (std::chrono::steady_clock::now() > give_up) {
        ADD_FAILURE() << "gave up waiting for the tracking posts";
        break;
      }
      step();
      engine::WebRequest::WaitForActivity(20);
    }
    return Names();
  }
  // The events posted once at least `count` arrived and no post is under way.
  template <class Step>
  std::vector<std::string> Events(size_t count, Step step) {
    return EventsWhen([count](const std::vector<std::string>& names) { return names.size() >= count; }, step);
  }

 private:
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& post : backend_.PostsTo(GMEvent::kPath)) {
      // "<time>|<ip>|<port>|<role>|<channel>|Android|<event>|<device>"
      std::string content = nlohmann::json::parse(post.body)["Content"];
      for (int bar = 0; bar < 6; ++bar) content = content.substr(content.find('|') + 1);
      names.push_back(content.substr(0, content.find('|')));
    }
    return names;
  }

  fixtures::WebBackend backend_;
  engine::Ref<MainStandIn> main_;
};

}  // namespace testsupport
