#pragma once
// DramaPlayableBehaviour: the base of every drama clip. Its create notice
// registers the clip with the drama being instantiated
// (DramaManager::CurrentInitDrama) and with the timeline's wait gate; the
// clip calls LoadFinish once it is ready, which releases both. Its play and
// pause notices tell whether the playhead entered (isEnter) or left (isExit)
// the clip.
//
// DramaWaitAsset: a clip that pauses the timeline at its position until the
// clips registered with it are ready. One gate is known at a time.
//
// Clips live inside the playable graph (shared by its playables); work that
// completes later (asset loads, Main's ready call) holds the clip's life
// token and does nothing once the clip is gone.
//
// Threads: main thread only.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/timeline/Playable.h"
#include "engine/timeline/PlayableDirector.h"

class Drama;

class DramaPlayableBehaviour : public engine::PlayableBehaviour {
 public:
  void OnPlayableCreate(engine::Playable playable) override;
  void OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) override;
  void OnBehaviourPause(engine::Playable playable, const engine::FrameData& info) override;
  void LoadFinish();

  Drama* dramaOf() const;
  engine::PlayableDirector* directorOf() const { return director.get(); }
  bool IsPlayheadInside() const { return isPlayheadInside; }
  bool IsEnter() const { return isEnter; }
  bool IsExit() const { return isExit; }

 protected:
  // `fn` wrapped so that it does nothing once this clip is gone.
  std::function<void()> Guarded(std::function<void()> fn) const;
  template <class A>
  std::function<void(A)> GuardedArg(std::function<void(A)> fn) const {
    std::weak_ptr<int> life = life_;
    return [life, fn = std::move(fn)](A arg) {
      if (life.lock()) fn(std::move(arg));
    };
  }
  // Freezes (0) or lets run (1) the timeline through its root playable.
  void SetRootSpeed(double speed) const;

  engine::Ref<Drama> drama;
  engine::Ref<engine::PlayableDirector> director;
  bool isPlayheadInside = false;
  bool isEnter = false;
  bool isExit = false;

 private:
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

class DramaWaitAsset : public engine::PlayableBehaviour {
 public:
  static DramaWaitAsset* Instance;

  ~DramaWaitAsset() override;
  void BeginPlayableAssetLoading();
  void DonePlayableAssetLoading();
  void OnPlayableCreate(engine::Playable playable) override;
  void OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) override;
  void OnPlayableDestroy(engine::Playable playable) override;

  int32_t loadingCount() const { return loadingCount_; }
  bool spent() const { return donotpause; }

 private:
  int32_t loadingCount_ = 0;
  engine::Ref<engine::PlayableDirector> director;
  bool donotpause = false;
};
