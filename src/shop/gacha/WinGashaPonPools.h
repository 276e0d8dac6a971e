#pragma once
// WinGashaPonPools ("gashapon_ui"/"GashaponPools", cover behind): the
// candidate mystery pools the server offers once the mystery power is full.
// One cell per candidate (cells are reused in order; the surplus hides; a
// candidate the pool table lacks keeps its cell as it was, hidden when new),
// each with its reward preview and its choice (30303 after OK); the re-roll
// (30302, after OK, when one is left and its cost is held, else the
// get-way window of the cost's id) and the give-up of the offer (30304
// with isSelect false, after OK; the window stays open until the next
// mystery state). A choice answer or a new mystery state closes it; a
// re-roll answer lists the candidates again. The pool id chosen last is
// remembered (_id) before its request goes out: the gacha window selects
// that pool when a choice is answered.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

namespace Pb {
class RefreshMysteryPool_Resp;
class SelectMysteryPool_Resp;
}  // namespace Pb

class WinGashaPonPools : public MainWin {
 public:
  static constexpr const char* kClassName = "WinGashaPonPools";

  // The pool id chosen last.
  static int32_t _id;
  std::vector<engine::Ref<engine::SceneObject>> pools;
  std::string _name;

  static void Register();
  // Forgets the pool chosen last (every entry of a role, and tests).
  static void ResetChoices();

  void UpdatePanel();
  void UpdatePool();
  void OnRefresh();
  void RealRefresh();
  void OnConfirm(engine::SceneObject* cell);
  void SelectJiangchi();
  void OnAdandon();
  void RealOnAdandon();
  void OnLookDetail(engine::SceneObject* cell);
  void OnExit() { Close(); }

  void RecOnRefreshMysteryPoolResponse(std::shared_ptr<const Pb::RefreshMysteryPool_Resp> response);
  void RecOnSelectMysteryPoolResponse(std::shared_ptr<const Pb::SelectMysteryPool_Resp> response);
  void RecOnGetMysteryInfo();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::SceneObject> exit_, content_, cellTemplate_, abandon_, refresh_, spend_, count_;
};
