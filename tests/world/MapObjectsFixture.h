#pragma once
// The map objects' test stack: the travel stack (own player on a flat mesh
// over a floor, mounts, the ride script) with the fake game server's map
// object script and small bundles of the buttons, bars, models and effects
// the objects load.

#include <string>

#include "actors/ThirdCamera.h"
#include "fixtures/gameserver/MapObjectScript.h"
#include "protocol/ids/MapIds.h"
#include "protocol/ids/TaskIds.h"
#include "protocol/task/task.pb.h"
#include "engine/ui/Text.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/WindowTip.h"
#include "world/MapObjects.h"
#include "world/MapObjectHooks.h"
#include "world/TravelSupport.h"
#include "fixtures/gameserver/NetRest.h"

namespace maptest {

class MapObjectsFixture : public TravelFixture {
 protected:
  static std::string Button(const std::string& name) {
    return R"({"name": ")" + name +
           R"(", "rectTransform": {}, "children": [{"name": "templete", "rectTransform": {}, "children": [{"name": "hand", "active": false}]}]})";
  }
  void SetUp() override {
    TravelFixture::SetUp();
    if (HasFatalFailure()) return;
    objects_ = std::make_unique<fixtures::MapObjectScript>(*server_);
    // The game connection's requests go out only once logged in.
    ClientNetManager::Singleton().GetClient(ClientType::Game)->authenticated = true;
    Pack("collection_model",
         {{"templates/collectionnames.json", Button("collectionnames")},
          {"templates/postcardEnter.json", Button("postcardEnter")},
          {"templates/caoyao.json", R"({"name": "caoyao", "children": [{"name": "HUD", "localPosition": [0, 1.5, 0]}]})"}});
    Pack("chest_model", {{"templates/chestEnter.json", Button("chestEnter")},
                         {"templates/FX_caijiwu.json", R"({"name": "FX_caijiwu"})"},
                         {"templates/FX_baoxiang.json", R"({"name": "FX_baoxiang"})"},
                         {"templates/FX_baoxiang_2.json", R"({"name": "FX_baoxiang_2"})"}});
    Pack("explore_ui",
         {{"templates/ChestProcess.json",
           R"({"name": "ChestProcess", "rectTransform": {}, "children": [{"name": "Slider"}, {"name": "Text"}]})"},
          {"templates/ChestDetail.json", R"({"name": "ChestDetail", "rectTransform": {}})"}});
    RegisterMapObjects();
  }
  void TearDown() override {
    TravelFixture::TearDown();
    objects_.reset();
  }
  std::vector<Pb::Task_GatherItem> Gathers() const {
    return server_->ReceivedAs<Pb::Task_GatherItem>(ClientType::Game, PbID::Message::TaskGatherItem);
  }
  // The follow camera held still behind the origin, looking along +z.
  static void HoldCamera() {
    ThirdCamera* camera = FirstControl::thirdCamera.get();
    if (!camera) return;
    camera->IsAutoMove = true;
    camera->_isFollowTarget = false;
    camera->gameObject()->SetPosition({0, 3, -8});
    camera->gameObject()->SetEulerAngles({0, 0, 0});
  }
  std::vector<Pb::Map_UnitMove> Moves() const {
    return server_->ReceivedAs<Pb::Map_UnitMove>(ClientType::Map, PbID::Message::MapRoleMove);
  }
  static std::string Text(const char* id) { return Localization::GetString(id).value_or(id); }
  static std::string LastTip() {
    std::string last;
    for (const auto& tip : WindowManager::Instance()->_winTips)
      if (tip && tip->text) last = tip->text->text();
    return last;
  }
  // Waits until the loopback peer has read what went out (no frame passes).
  void Settle() { ASSERT_TRUE(fixtures::WaitForNetRest()); }
  // Steps `seconds` of frames.
  void StepSeconds(double seconds) { StepFrames(static_cast<int>(seconds / kFrameSeconds + 0.5)); }

  std::unique_ptr<fixtures::MapObjectScript> objects_;
};

}  // namespace maptest
