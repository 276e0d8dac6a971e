#pragma once
// The playable graph a PlayableDirector builds from a timeline: one playable
// per clip, each carrying the behaviour its clip asset made, under a root
// playable whose speed scales the whole timeline (0 freezes it).
//
// PlayableBehaviour is the base of the game's clip classes. The director
// calls its notices in this order (see PlayableDirector.h for when):
//   OnPlayableCreate   the graph is built
//   OnGraphStart       the graph starts playing (Play, Resume)
//   OnBehaviourPlay    the playhead enters the clip, or the graph resumes
//                      inside it
//   PrepareData, PrepareFrame, ProcessFrame
//                      every frame the playhead is inside the clip, with its
//                      weight and local time (ProcessFrame also gets the
//                      object bound to the clip's track)
//   OnBehaviourPause   the playhead leaves the clip, or the graph pauses or
//                      stops inside it
//   OnGraphStop        the graph stops playing (Pause, Stop, the end)
//   OnPlayableDestroy  the graph is torn down (Stop, the end, the director
//                      destroyed)
// OnBehaviourDelay exists for clip classes that override it; clips here are
// never delayed.
//
// A Playable is a handle: it reads as invalid once its graph was torn down,
// so a behaviour that keeps one never reaches a destroyed graph.
//
// Threads: main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;
class PlayableGraph;
class PlayableBehaviour;
class PlayableDirector;

enum class PlayState : uint8_t { Paused = 0, Playing = 1, Delayed = 2 };

struct FrameData {
  uint64_t frameId = 0;
  float deltaTime = 0;  // seconds of timeline time this frame
  float weight = 1;     // the clip's weight (ease in / out)
  float effectiveSpeed = 1;
  PlayState effectivePlayState = PlayState::Playing;
  bool seekOccurred = false;
  bool timeLooped = false;
};

// The table exposed references are resolved against (the director).
class ExposedPropertyTable {
 public:
  virtual ~ExposedPropertyTable() = default;
  // The object stored under `name`; `idValid` tells whether the table has
  // the name at all.
  virtual Object* GetReferenceValue(std::string_view name, bool& idValid) const = 0;
};

namespace detail {
struct PlayableNode {
  PlayableGraph* graph = nullptr;  // null once the graph is torn down
  std::shared_ptr<PlayableBehaviour> behaviour;
  double time = 0;
  double duration = 0;
  double speed = 1;
  PlayState playState = PlayState::Paused;
};
}  // namespace detail

class Playable {
 public:
  Playable() = default;
  explicit Playable(std::shared_ptr<detail::PlayableNode> node) : node_(std::move(node)) {}
  static Playable Null() { return {}; }

  bool IsValid() const { return node_ && node_->graph; }
  // The graph, or nullptr once torn down.
  PlayableGraph* GetGraph() const { return IsValid() ? node_->graph : nullptr; }
  double GetTime() const { return node_ ? node_->time : 0; }
  void SetTime(double time) {
    if (node_) node_->time = time;
  }
  double GetDuration() const { return node_ ? node_->duration : 0; }
  double GetSpeed() const { return node_ ? node_->speed : 0; }
  void SetSpeed(double speed) {
    if (node_) node_->speed = speed;
  }
  PlayState GetPlayState() const { return node_ ? node_->playState : PlayState::Paused; }
  const std::shared_ptr<PlayableBehaviour>& GetBehaviour() const;
  template <class T>
  T* GetBehaviour() const {
    return dynamic_cast<T*>(GetBehaviour().get());
  }
  friend bool operator==(const Playable& a, const Playable& b) { return a.node_ == b.node_; }

 private:
  friend class PlayableGraph;
  friend class PlayableDirector;
  std::shared_ptr<detail::PlayableNode> node_;
};

class PlayableBehaviour {
 public:
  virtual ~PlayableBehaviour() = default;
  virtual void OnGraphStart(Playable playable) { (void)playable; }
  virtual void OnGraphStop(Playable playable) { (void)playable; }
  virtual void OnPlayableCreate(Playable playable) { (void)playable; }
  virtual void OnPlayableDestroy(Playable playable) { (void)playable; }
  virtual void OnBehaviourDelay(Playable playable, const FrameData& info) { (void)playable, (void)info; }
  virtual void OnBehaviourPlay(Playable playable, const FrameData& info) { (void)playable, (void)info; }
  virtual void OnBehaviourPause(Playable playable, const FrameData& info) { (void)playable, (void)info; }
  virtual void PrepareData(Playable playable, const FrameData& info) { (void)playable, (void)info; }
  virtual void PrepareFrame(Playable playable, const FrameData& info) { (void)playable, (void)info; }
  virtual void ProcessFrame(Playable playable, const FrameData& info, Object* playerData) {
    (void)playable, (void)info, (void)playerData;
  }
};

class PlayableGraph {
 public:
  explicit PlayableGraph(ExposedPropertyTable* resolver);
  ~PlayableGraph();
  PlayableGraph(const PlayableGraph&) = delete;
  PlayableGraph& operator=(const PlayableGraph&) = delete;

  // A playable of this graph carrying `behaviour` (which may be none).
  Playable CreatePlayable(std::shared_ptr<PlayableBehaviour> behaviour, double duration = 0);
  // The root playable (index 0): its speed scales the timeline.
  Playable GetRootPlayable(int index = 0) const;
  int GetRootPlayableCount() const { return 1; }
  // The director that plays this graph.
  ExposedPropertyTable* GetResolver() const { return resolver_; }
  bool IsValid() const { return true; }
  bool IsPlaying() const { return playing_; }

 private:
  friend class PlayableDirector;
  ExposedPropertyTable* resolver_;
  std::shared_ptr<detail::PlayableNode> root_;
  std::vector<std::shared_ptr<detail::PlayableNode>> nodes_;
  bool playing_ = false;
};

}  // namespace engine
