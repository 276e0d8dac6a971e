#include "ui/params/ParamPlayableAsset.h"

#include <exception>

#include "qz/Logger.h"
#include "ui/params/ParamTypes.h"
#include "ui/params/SerializedParamJson.h"
#include "ui/params/SerializedParamTools.h"

namespace {

// A timeline has no scene tree to point into.
class NoSceneReferences : public engine::FieldReadContext {
 public:
  engine::Object* Resolve(const nlohmann::json&, std::string* error) const override {
    if (error) *error = "a timeline holds no scene references (use an exposed reference)";
    return nullptr;
  }
};

}  // namespace

bool ParamPlayableAsset::Read(const nlohmann::json& fields, std::string* error) {
  for (const auto& item : fields.items()) {
    if (item.key() != "type" && item.key() != "serializedParam") {
      *error = "unknown key \"" + item.key() + "\"";
      return false;
    }
  }
  auto stored = fields.find("serializedParam");
  if (stored == fields.end()) return true;
  bool restored = true;
  if (!engine::ReadSerializedParam(*stored, serializedParam, NoSceneReferences(), error, &restored)) return false;
  if (!restored)
    Qz::Logger::LogErrorFormat("{0}.OnAfterDeserialize: the stored parameters of {1} do not fit together",
                               "ParamPlayableAsset", serializedParam.typeName);
  return true;
}

void ParamPlayableAsset::OnAfterDeserialize() {
  if (!serializedParam.OnAfterDeserialize())
    Qz::Logger::LogErrorFormat("{0}.OnAfterDeserialize: the stored parameters of {1} do not fit together",
                               "ParamPlayableAsset", serializedParam.typeName);
}

engine::Playable ParamPlayableAsset::CreatePlayable(engine::PlayableGraph& graph, engine::SceneObject*) {
  return graph.CreatePlayable(std::make_shared<ParamPlayableBehaviour>(&graph, this));
}

ParamPlayableBehaviour::ParamPlayableBehaviour(engine::PlayableGraph* graph_, ParamPlayableAsset* asset_)
    : graph(graph_), asset(asset_) {
  const std::string& typeName = asset ? asset->serializedParam.typeName : std::string();
  if (typeName.empty()) return;
  const ParamType* type = ParamTypes::Find(typeName);
  if (!type) {
    Qz::Logger::LogErrorFormat("ParamPlayableBehaviour: the clip class {0} does not exist", typeName);
    return;
  }
  if (!type->createBehaviour) {
    Qz::Logger::LogErrorFormat("ParamPlayableBehaviour: {0} is not a clip behaviour class", typeName);
    return;
  }
  realBehaviour = type->createBehaviour();
  try {
    SerializedParamTools::ResolvePlayableBehaviourParam(*realBehaviour, *this);
  } catch (const std::exception& e) {
    Qz::Logger::LogException(e);
  }
}

void ParamPlayableBehaviour::OnGraphStart(engine::Playable playable) {
  if (realBehaviour) realBehaviour->OnGraphStart(playable);
}
void ParamPlayableBehaviour::OnGraphStop(engine::Playable playable) {
  if (realBehaviour) realBehaviour->OnGraphStop(playable);
}
void ParamPlayableBehaviour::OnPlayableCreate(engine::Playable playable) {
  if (realBehaviour)
    realBehaviour->OnPlayableCreate(playable);
  else
    Qz::Logger::LogError("realBehaviour == null");
}
void ParamPlayableBehaviour::OnPlayableDestroy(engine::Playable playable) {
  if (realBehaviour) realBehaviour->OnPlayableDestroy(playable);
}
void ParamPlayableBehaviour::OnBehaviourDelay(engine::Playable playable, const engine::FrameData& info) {
  if (realBehaviour) realBehaviour->OnBehaviourDelay(playable, info);
}
void ParamPlayableBehaviour::OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) {
  if (realBehaviour) realBehaviour->OnBehaviourPlay(playable, info);
}
void ParamPlayableBehaviour::OnBehaviourPause(engine::Playable playable, const engine::FrameData& info) {
  if (realBehaviour) realBehaviour->OnBehaviourPause(playable, info);
}
void ParamPlayableBehaviour::PrepareData(engine::Playable playable, const engine::FrameData& info) {
  if (realBehaviour) realBehaviour->PrepareData(playable, info);
}
void ParamPlayableBehaviour::PrepareFrame(engine::Playable playable, const engine::FrameData& info) {
  if (realBehaviour) realBehaviour->PrepareFrame(playable, info);
}
void ParamPlayableBehaviour::ProcessFrame(engine::Playable playable, const engine::FrameData& info,
                                          engine::Object* playerData) {
  if (realBehaviour) realBehaviour->ProcessFrame(playable, info, playerData);
}
