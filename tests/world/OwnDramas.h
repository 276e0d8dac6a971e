#pragma once
// The client's drama manager in a map test (in the game it is Main's
// "DramaManager" child): while an OwnDramas lives, the drama calls of the
// map scene, its triggers, the ferry, the battle and the task talk play
// real dramas. It keeps the ids of the own dramas started (event 剧情开始),
// in order. Rows the sample tables lack are added as held dramas (the
// sample "drama_held", which waits on the screen until it is ended).
//
// Threads: main thread only.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "drama/DramaManager.h"
#include "drama/RegisterDramaTypes.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/timeline/RegisterTimelineTypes.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/MessengerListener.h"
#include "tables/BattleTables.h"
#include "ui/params/RegisterParamTypes.h"

class OwnDramas {
 public:
  // `held`: drama ids to file as held dramas when the tables lack them.
  explicit OwnDramas(std::vector<int32_t> held = {}) {
    engine::RegisterTimelineTypes();
    RegisterParamTypes();
    RegisterDramaTypes();
    for (int32_t id : held) {
      if (Config::DramaItem::GetItem(id)) continue;
      auto row = std::make_shared<Config::DramaItem>();
      row->id = id;
      row->prefab = "drama_held";
      Config::DramaItem::DramaItemConfigDic.Set(id, row);
      added_.push_back(id);
    }
    object_ = engine::Ref<engine::SceneObject>(engine::SceneObject::Create("DramaManager"));
    engine::DontDestroyOnLoad(object_.get());
    object_->AddComponent<DramaManager>();
    listener_.AddListener<int>(GlobalEvent_Type::剧情开始,
                               MessengerListener::Callback<int>([this](int id) { started_.push_back(id); }));
  }
  ~OwnDramas() {
    listener_.RemoveAllListener();
    EndOwnDrama();
    if (engine::SceneObject* object = object_.get()) engine::DestroyImmediate(object);
    for (int32_t id : added_) Config::DramaItem::DramaItemConfigDic.Remove(id);
  }
  OwnDramas(const OwnDramas&) = delete;
  OwnDramas& operator=(const OwnDramas&) = delete;

  const std::vector<int32_t>& started() const { return started_; }
  size_t Count(int32_t id) const { return static_cast<size_t>(std::count(started_.begin(), started_.end(), id)); }
  void Clear() { started_.clear(); }

  // The own drama goes at once (as a scene change takes it): the next may
  // play, and the drama's end is told (event 剧情结束).
  static void EndOwnDrama() {
    if (Drama* drama = DramaManager::MyDrama()) engine::DestroyImmediate(drama->gameObject());
  }

 private:
  engine::Ref<engine::SceneObject> object_;
  MessengerListener listener_;
  std::vector<int32_t> started_;
  std::vector<int32_t> added_;
};
