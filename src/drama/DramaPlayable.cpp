/*
 * Tracks whether each drama clip has finished loading and whether the playhead is inside it, and
 * holds the timeline until the loads are done. The create notice counts the clip with the drama
 * and with the current wait gate, and LoadFinish gives both counts back, so a clip must call it
 * once on every path, failed loads included. The gate also counts itself until the playhead
 * reaches it.
 */
#include "drama/DramaPlayable.h"

#include "drama/DramaManager.h"
#include "qz/Format.h"
#include "qz/Logger.h"

namespace {

engine::PlayableDirector* DirectorOf(engine::Playable playable) {
  engine::PlayableGraph* graph = playable.GetGraph();
  // Null when there is no graph or when its resolver is not a director.
  return graph ? dynamic_cast<engine::PlayableDirector*>(graph->GetResolver()) : nullptr;
}

}  // namespace

// --- DramaPlayableBehaviour ---

void DramaPlayableBehaviour::OnPlayableCreate(engine::Playable playable) {
  director = engine::Ref<engine::PlayableDirector>(DirectorOf(playable));
  drama = engine::Ref<Drama>(DramaManager::CurrentInitDrama());
  if (drama) drama->BeginPlayableAssetLoading();
  if (DramaWaitAsset::Instance) DramaWaitAsset::Instance->BeginPlayableAssetLoading();
}

void DramaPlayableBehaviour::LoadFinish() {
  if (drama) drama->DonePlayableAssetLoading();
  if (DramaWaitAsset::Instance) DramaWaitAsset::Instance->DonePlayableAssetLoading();
}

void DramaPlayableBehaviour::OnBehaviourPlay(engine::Playable, const engine::FrameData&) {
  // A repeated play notice while inside clears isEnter, so it is true only after the notice that
  // brought the playhead in.
  if (isPlayheadInside) {
    isEnter = false;
  } else {
    isPlayheadInside = true;
    isEnter = true;
  }
}

void DramaPlayableBehaviour::OnBehaviourPause(engine::Playable, const engine::FrameData& info) {
  // Only a paused state after an entry counts as leaving; a pause notice for a clip never entered
  // is no exit.
  if (info.effectivePlayState == engine::PlayState::Paused && isPlayheadInside) {
    isPlayheadInside = false;
    isExit = true;
  } else {
    isExit = false;
  }
}

Drama* DramaPlayableBehaviour::dramaOf() const { return drama.get(); }

std::function<void()> DramaPlayableBehaviour::Guarded(std::function<void()> fn) const {
  std::weak_ptr<int> life = life_;
  return [life, fn = std::move(fn)] {
    if (life.lock()) fn();
  };
}

void DramaPlayableBehaviour::SetRootSpeed(double speed) const {
  engine::PlayableDirector* d = director.get();
  engine::PlayableGraph* graph = d ? d->playableGraph() : nullptr;
  if (graph) graph->GetRootPlayable(0).SetSpeed(speed);
}

// --- DramaWaitAsset ---

DramaWaitAsset* DramaWaitAsset::Instance = nullptr;

DramaWaitAsset::~DramaWaitAsset() {
  if (Instance == this) Instance = nullptr;
}

void DramaWaitAsset::OnPlayableCreate(engine::Playable playable) {
  Instance = this;
  director = engine::Ref<engine::PlayableDirector>(DirectorOf(playable));
  BeginPlayableAssetLoading();
}

// Every clip of a drama reports here: the lines are traces, not errors.
void DramaWaitAsset::BeginPlayableAssetLoading() {
  ++loadingCount_;
  Qz::Logger::Log(Qz::Format("DramaWaitAsset BeginPlayableAssetLoading, {0}", loadingCount_));
}

void DramaWaitAsset::OnBehaviourPlay(engine::Playable, const engine::FrameData&) {
  if (donotpause) return;
  donotpause = true;
  // With two clips created after the gate the count is 3: one finishing gives 2, the gate pauses
  // and returns its own for 1, and the last clip brings 0 and Resume. Pausing has to come first:
  // if the clips are already done, the call below reaches 0 and resumes at once.
  if (director) director->Pause();
  DonePlayableAssetLoading();
}

void DramaWaitAsset::DonePlayableAssetLoading() {
  --loadingCount_;
  Qz::Logger::Log(Qz::Format("DramaWaitAsset DonePlayableAssetLoading, {0}", loadingCount_));
  if (loadingCount_ <= 0) {
    donotpause = true;
    if (director) director->Resume();
  }
}

void DramaWaitAsset::OnPlayableDestroy(engine::Playable) { Instance = nullptr; }
