#pragma once
// DramaManager: plays the own player's drama (one at a time) and, on
// request, up to six dramas of other players. Drama: the component of one
// drama object ("Drama_my_{id}", "Drama_u{uid}_{id}", a root of the current
// scene) that loads the drama's template from the bundle "dramas", holds the
// template's timeline paused until every clip reported ready, recognises
// the end, tells the server and cleans up.
//
// The manager is the component of the "DramaManager" child that Main makes;
// its static operations do nothing while there is none. While it lives, the
// map scene's drama calls (MapDramas in world/MapDramas.h) reach it.
//
// A drama object's states: loading (template asked for), held (instantiated,
// director paused until the last LoadFinish), running, ended. Every drama
// holds one camera-swipe lock (Main.lockCamera + 1) from its instantiation;
// the lock is given back exactly once: at the end, or when the drama object
// is destroyed in any other way (scene change, replaced by the own drama,
// stopped while held). A drama's creation keeps the screen awake and its
// destruction lets it sleep. A template that fails to load tells the task
// controller (71002) and its drama object goes at once, so later dramas
// play; a template without a director counts as ended at once; a held
// drama waits for as long as its clips take to report ready.
//
// Drama objects are destroyed at the end of a frame; the events "剧情开始"
// (129) and "剧情结束" (130) carry the drama id.
//
// Threads: main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "tables/BattleTables.h"

namespace engine {
class PlayableDirector;
}

class Drama;

class DramaManager : public engine::Component {
 public:
  // The ferry crossing's drama: it does not stop the own player.
  static constexpr int32_t kShipDramaId = 27;
  static constexpr size_t kOthersLimit = 6;
  static constexpr int kOthersPerRowLimit = 3;
  static constexpr float kOthersRowGapSeconds = 10;
  static constexpr const char* kBundle = "dramas";

  static DramaManager* Instance() { return Instance_.get(); }
  static Drama* MyDrama();
  static void PlayMyDrama(int32_t _id);
  static void PlayOthersDrama(int64_t _uid, int32_t _id);
  static void CloseCurDrama();
  static void OnDramaDestroy(Drama* _drama);
  // The drama whose template is being instantiated at this moment.
  static Drama* CurrentInitDrama() { return CurrentInitDrama_.get(); }

  const std::vector<engine::Ref<Drama>>& OthersDramas() const { return OthersDramas_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void LoadDrama(Drama* _drama);
  static Drama* MakeDrama(const std::string& name, Config::Ptr<Config::DramaItem> row);

  static inline engine::Ref<DramaManager> Instance_;
  static inline engine::Ref<Drama> CurrentInitDrama_;
  engine::Ref<Drama> _MyDrama;
  std::vector<engine::Ref<Drama>> OthersDramas_;
};

class Drama : public engine::Component {
 public:
  engine::Ref<engine::PlayableDirector> director;
  Config::Ptr<Config::DramaItem> config;
  float createTime = 0;

  Drama* Init(Config::Ptr<Config::DramaItem> row);
  int32_t dramaId() const;
  void BeginPlayableAssetLoading();
  void DonePlayableAssetLoading();
  void OnAssetLoaded();
  // The template could not be loaded: 71002, then the drama object goes.
  void OnAssetMissing();

  bool played() const { return played_; }
  int32_t loadingCount() const { return loadingCount_; }
  bool holdsCameraLock() const { return lockHeld_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnTimelineStop(engine::PlayableDirector* stopped);
  // Destroys the drama object, sends DramaEnd when the game runs through
  // the launcher and a map scene stands (on the battle connection during a
  // battle, else on the game one), and gives the lock back.
  void End();
  void ReleaseLock();
  void Run();

  bool played_ = false;
  bool ended_ = false;
  bool lockHeld_ = false;
  int32_t loadingCount_ = 0;
};

// Ends a drama by switching scene: removes the timeline at once, then loads
// the scene one frame later (not additive).
class CloseDramaAndOpenScene : public engine::Component {
 public:
  std::string bundleName;
  std::string sceneName;
  engine::Ref<engine::SceneObject> timeline;

  void SetParams(engine::SceneObject* _timeline, std::string bundle, std::string _sceneName);
  void LoadScene();

 protected:
  void Start() override;

 private:
  engine::Routine RemoveThenLoad();
};
