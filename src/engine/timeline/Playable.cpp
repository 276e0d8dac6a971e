/*
 * Creates the nodes of a graph and hands out handles that share their ownership, so a node can
 * outlive its graph; the destructor clears each back pointer to make such handles invalid.
 */
#include "engine/timeline/Playable.h"

namespace engine {

const std::shared_ptr<PlayableBehaviour>& Playable::GetBehaviour() const {
  // A reference is returned, so the empty case needs an object that outlives the call.
  static const std::shared_ptr<PlayableBehaviour> none;
  return node_ ? node_->behaviour : none;
}

PlayableGraph::PlayableGraph(ExposedPropertyTable* resolver)
    : resolver_(resolver), root_(std::make_shared<detail::PlayableNode>()) {
  root_->graph = this;
}

PlayableGraph::~PlayableGraph() {
  root_->graph = nullptr;
  for (auto& node : nodes_) node->graph = nullptr;
}

Playable PlayableGraph::CreatePlayable(std::shared_ptr<PlayableBehaviour> behaviour, double duration) {
  auto node = std::make_shared<detail::PlayableNode>();
  node->graph = this;
  node->behaviour = std::move(behaviour);
  node->duration = duration;
  nodes_.push_back(node);
  return Playable(node);
}

Playable PlayableGraph::GetRootPlayable(int index) const { return index == 0 ? Playable(root_) : Playable(); }

}  // namespace engine
