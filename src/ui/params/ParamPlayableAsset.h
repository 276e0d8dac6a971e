#pragma once
// ParamPlayableAsset: the timeline clip asset that carries a SerializedParam
// naming the clip class to create (typeName) and the values of its fields;
// ParamPlayableBehaviour: the behaviour it puts on the clip's playable,
// which makes the named class, fills it and forwards every notice to it.
//
// In a timeline (TimelineAsset.h) the clip's asset is
//   {"type": "ParamPlayableAsset", "serializedParam": {...}}
// with the stored form of SerializedParamJson.h; a timeline holds no scene
// objects, so object values are null there and scene objects come through
// exposed references (exposedObjectParams), resolved against the director
// that plays the timeline.
//
// The clip class is looked up by typeName among the classes registered with
// ParamTypes; it must derive from engine::PlayableBehaviour. An empty name
// leaves the wrapper empty; a name no class has, or a class that is not a
// clip behaviour, is logged and leaves it empty too. An empty wrapper does
// nothing and logs "realBehaviour == null" at its create notice; the rest of
// the timeline plays. A stored form whose arrays do not fit together logs
// an error naming the asset class, the failed step and typeName.
//
// Threads: main thread only.

#include <memory>
#include <string>

#include "engine/timeline/PlayableAsset.h"
#include "ui/params/SerializedParam.h"

class ParamPlayableAsset : public engine::PlayableAsset {
 public:
  SerializedParam serializedParam;

  bool Read(const nlohmann::json& fields, std::string* error) override;
  engine::Playable CreatePlayable(engine::PlayableGraph& graph, engine::SceneObject* owner) override;

  void OnBeforeSerialize() { serializedParam.OnBeforeSerialize(); }
  // Rebuilds the parameter maps; logs when they do not fit together.
  void OnAfterDeserialize();
};

class ParamPlayableBehaviour : public engine::PlayableBehaviour {
 public:
  ParamPlayableBehaviour() = default;
  ParamPlayableBehaviour(engine::PlayableGraph* graph, ParamPlayableAsset* asset);

  // The graph that created the wrapper (valid while it is built) and the
  // clip asset (owned by its timeline).
  engine::PlayableGraph* graph = nullptr;
  ParamPlayableAsset* asset = nullptr;

  // The object of the named clip class, or none.
  const std::shared_ptr<engine::PlayableBehaviour>& real() const { return realBehaviour; }

  void OnGraphStart(engine::Playable playable) override;
  void OnGraphStop(engine::Playable playable) override;
  void OnPlayableCreate(engine::Playable playable) override;
  void OnPlayableDestroy(engine::Playable playable) override;
  void OnBehaviourDelay(engine::Playable playable, const engine::FrameData& info) override;
  void OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) override;
  void OnBehaviourPause(engine::Playable playable, const engine::FrameData& info) override;
  void PrepareData(engine::Playable playable, const engine::FrameData& info) override;
  void PrepareFrame(engine::Playable playable, const engine::FrameData& info) override;
  void ProcessFrame(engine::Playable playable, const engine::FrameData& info, engine::Object* playerData) override;

 private:
  std::shared_ptr<engine::PlayableBehaviour> realBehaviour;
};
