#pragma once
// WinCampFightInfo ("camp_ui"/"CampFightInfo"): the camp battle's command
// panel while the player takes part. It shows a figure of the player's
// camp and offers the quick actions: gather at the own base, assault
// another camp's next stronghold, leave the battle (after asking), and the
// ranking and battle-progress pages of the result window.
//
// CampBase and NextStronghold are the destinations the panel and the
// result window's charge buttons share.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "family/FamilyParts.h"

class NDCCampFight;
namespace engine {
class RenderTexture;
}

class WinCampFightInfo : public FamilyWin {
 public:
  static constexpr const char* kClassName = "WinCampFightInfo";
  static constexpr const char* kQuitAsk = "-1005992";

  // The camp's base (its shield's position); none without a row.
  static std::optional<engine::Vector3> CampBase(int32_t campId);
  // The camp's stronghold of lowest priority (ties in table order) that the
  // camp still holds; none when all have fallen.
  static std::optional<engine::Vector3> NextStronghold(const NDCCampFight* fight, int32_t campId);
  // Walks the own actor to `point`.
  static void WalkTo(engine::Vector3 point);
  // The own actor's camp (0 without an actor).
  static int32_t MyActorCamp();
  // Asks "-1005992" with OK / Cancel; OK sends the give-up and runs `then`.
  static void AskQuit(std::function<void()> then);

  engine::Ref<engine::SceneObject> myTran;
  engine::Ref<engine::SceneObject> roleCamera;
  engine::Ref<NDCCampFight> ndcCampFight;
  engine::Ref<engine::SceneObject> AssaultChoose;

  void ClickMass();
  void ClickAssault();
  void ClickAssaultChooseItem(engine::SceneObject* tapped);
  void ClickQuit();
  void ClickRank();
  void ClickZhanKuang();
  void ClickClose() { Close(); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OpenResult(int32_t mode);
  std::shared_ptr<engine::RenderTexture> texture_;
};
