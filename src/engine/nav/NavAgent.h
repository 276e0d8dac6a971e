#pragma once
// engine::NavAgent: the path-following agent. It searches a path on the
// active navigation mesh (NavMesh::active()) to its destination and moves
// its object along it in its Update, on the engine clock (Time::deltaTime).
//
// Settings and their meaning:
//   maxSpeed            units per second along the path
//   acceleration        units per second per second toward maxSpeed (and
//                       down to rest while stopped)
//   rotationSpeed       degrees per second the object turns about the
//                       vertical axis toward its direction of travel (while
//                       enableRotation)
//   endReachedDistance  the agent stops this far (along the path) before
//                       the path's end; reaching it is arrival
//   repathRate          seconds between path searches while canSearch
//   areaMask            the tags the path may cross (bit n for tag n)
//   isStopped           keeps the path but brings the agent to rest
//   radius, height      the agent's size, for its owner's tests
//   gravity, funnelSimplification, wallDistance, slowdownTime,
//   slowWhenNotFacingTarget, groundMask
//                       the path package's further settings, kept as
//                       data for the owner (the agent walks the mesh
//                       surface; gravity NaN means the world's)
//
// Searching. With canSearch, the agent searches at its first Update after
// being enabled and then every repathRate seconds; SearchPath searches now.
// Searches share the mesh's per-frame budget (NavMesh::RequestPath): one
// that does not finish within it keeps the current path and goes on in the
// next Updates, which take its result as soon as it is ready.
// Without a destination, or without an active mesh, it has no path. A
// destination off the reachable mesh gives a Partial path to the nearest
// reachable point, which the agent follows and arrives at.
//
// Arrival. Within endReachedDistance of the path's end the agent rests and
// reachedEndOfPath is true; the reached-end callback runs once per
// destination (set a different destination to arm it again).
//
// Off-mesh links. When the agent comes to a link on its path,
// traversingOffMeshLink turns true and currentLink describes it. The
// owner's link routine (SetOffMeshLinkRoutine), when set, is started on the
// agent and owns the crossing; when it ends the agent goes on from the
// link's end (placed there if the routine left it at the link's start, a
// new search from where it stands otherwise). Without a routine the agent
// walks straight across at maxSpeed. Disabling the agent ends a crossing and
// drops the path (the routine is stopped).
//
// Callbacks hold weak handles (engine::Delegate): a callback whose owner is
// gone is skipped. A callback that destroys the agent or its object ends the
// agent's work for that frame, and the agent touches nothing of it again.
//
// Threads: main thread only.

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/core/RoutineFwd.h"
#include "engine/nav/NavMesh.h"

namespace engine {

void RegisterNavTypes();

class NavAgent : public Component {
 public:
  ~NavAgent() override;
  // --- Settings ---
  float maxSpeed() const { return maxSpeed_; }
  void SetMaxSpeed(float value) { maxSpeed_ = value; }
  float acceleration() const { return acceleration_; }
  void SetAcceleration(float value) { acceleration_ = value; }
  float rotationSpeed() const { return rotationSpeed_; }
  void SetRotationSpeed(float value) { rotationSpeed_ = value; }
  bool enableRotation() const { return enableRotation_; }
  void SetEnableRotation(bool value) { enableRotation_ = value; }
  float endReachedDistance() const { return endReachedDistance_; }
  void SetEndReachedDistance(float value) { endReachedDistance_ = value; }
  float repathRate() const { return repathRate_; }
  void SetRepathRate(float value) { repathRate_ = value; }
  int areaMask() const { return areaMask_; }
  void SetAreaMask(int mask) { areaMask_ = mask; }
  float radius() const { return radius_; }
  void SetRadius(float value) { radius_ = value; }
  float height() const { return height_; }
  void SetHeight(float value) { height_ = value; }
  bool canSearch() const { return canSearch_; }
  void SetCanSearch(bool value) { canSearch_ = value; }
  bool isStopped() const { return isStopped_; }
  void SetIsStopped(bool value) { isStopped_ = value; }
  Vector3 gravity() const { return gravity_; }
  void SetGravity(Vector3 value) { gravity_ = value; }
  bool funnelSimplification() const { return funnelSimplification_; }
  void SetFunnelSimplification(bool value) { funnelSimplification_ = value; }
  float wallDistance() const { return wallDistance_; }
  void SetWallDistance(float value) { wallDistance_ = value; }
  float slowdownTime() const { return slowdownTime_; }
  void SetSlowdownTime(float value) { slowdownTime_ = value; }
  bool slowWhenNotFacingTarget() const { return slowWhenNotFacingTarget_; }
  void SetSlowWhenNotFacingTarget(bool value) { slowWhenNotFacingTarget_ = value; }
  int groundMask() const { return groundMask_; }
  void SetGroundMask(int mask) { groundMask_ = mask; }

  // --- Destination and path ---
  // (inf, inf, inf) while none was set.
  Vector3 destination() const { return destination_; }
  void SetDestination(Vector3 destination);
  // Searches a path from the object's position to the destination now.
  void SearchPath();
  // Drops a search that is due (the next one waits for SearchPath or the
  // next repath time); the current path is kept.
  void CancelCurrentPathRequest() { searchDue_ = false; }
  bool hasPath() const { return hasPath_; }
  // A search has been asked for and its result has not arrived yet.
  bool pathPending() const { return searchId_ != 0; }
  NavPathStatus pathStatus() const { return path_.status; }
  const NavPath& path() const { return path_; }
  // Length of the rest of the path (links included); infinity without one.
  float remainingDistance() const;
  bool reachedEndOfPath() const { return reachedEnd_; }
  Vector3 velocity() const { return velocity_; }

  // --- Callbacks ---
  void SetOnReachedEnd(Delegate<void()> callback) { onReachedEnd_ = std::move(callback); }
  void SetOffMeshLinkRoutine(Delegate<Routine(const NavLinkInfo&)> routine) { linkRoutine_ = std::move(routine); }
  bool traversingOffMeshLink() const { return traversing_; }
  // The link being crossed, or the last one crossed.
  const NavLinkInfo& currentLink() const { return link_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  friend void RegisterNavTypes();
  static constexpr float kInf = std::numeric_limits<float>::infinity();

  bool Gone(const Ref<NavAgent>& self) const;
  void Walk(float dt);
  void BeginLink(size_t corner);
  void StepLink(float dt);
  void FinishLink();
  void Arrive();
  void Face(Vector3 from, Vector3 to, float dt);
  void ClearPath();
  void TakeSearch();
  void CancelSearch();

  float maxSpeed_ = 3.5f;
  float acceleration_ = 8;
  float rotationSpeed_ = 360;
  bool enableRotation_ = true;
  float endReachedDistance_ = 0.2f;
  float repathRate_ = 0.5f;
  int areaMask_ = NavMesh::kAllAreas;
  float radius_ = 0.5f;
  float height_ = 2;
  bool canSearch_ = true;
  bool isStopped_ = false;
  Vector3 gravity_{std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN(),
                   std::numeric_limits<float>::quiet_NaN()};
  bool funnelSimplification_ = false;
  float wallDistance_ = 0;
  float slowdownTime_ = 0;
  bool slowWhenNotFacingTarget_ = true;
  int groundMask_ = -1;

  Vector3 destination_{kInf, kInf, kInf};
  NavPath path_;
  size_t corner_ = 0;  // the corner being walked to
  bool hasPath_ = false;
  bool reachedEnd_ = false;
  bool reachedFired_ = false;
  float speed_ = 0;
  float sinceSearch_ = 0;
  bool searchDue_ = true;
  Vector3 velocity_;
  std::weak_ptr<NavMesh> searchMesh_;
  NavMesh::SearchId searchId_ = 0;

  Delegate<void()> onReachedEnd_;
  Delegate<Routine(const NavLinkInfo&)> linkRoutine_;
  bool traversing_ = false;
  bool customCrossing_ = false;
  size_t linkEnd_ = 0;  // corner index of the link's end
  Vector3 linkFrom_;    // where the object stood when the crossing began
  NavLinkInfo link_;
  RoutineHandle crossing_;
};

}  // namespace engine
