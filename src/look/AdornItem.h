#pragma once
// AdornItem: one cell of the adornment window's list (a copy of its
// "AdornItem"). It shows the adornment's icon, "-300143" or the time left
// of an owned one, a wear label (owned "-300140", worn "-300141", chosen but
// not owned "-300146") and the choice mark "True". A click chooses it, shows
// it in the window and, for an owned adornment not worn, asks the server to
// wear it; the label turns worn when the server's notice comes
// ("OnRecChangeDecorate").
//
// The chosen cell of each kind is kept by the window, so another window's
// cells never empty it. The count-down works in Unix seconds against the
// server clock, runs on "Main" and stops with the cell. A hidden cell hears
// no notices; it keeps what it showed until its next refresh.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "ui/windows/WinBase.h"

namespace Config {
struct DecorateItem;
}
namespace Pb {
class Decorate_EquipChanged_Notify;
}
class NDCShop;
class WinChangeAdorn;

enum class FashionOwnState : int32_t { Non = 0, Forever = 1, TimeLimit = 2 };

class AdornItem : public WinBase {
 public:
  static constexpr const char* kClassName = "AdornItem";

  AdornItem();
  AdornItem(const AdornItem& other);

  static void Register();

  void SetParm(std::shared_ptr<Config::DecorateItem> row, WinChangeAdorn* host);
  void OnClickThis();
  void UpdateState();
  void UpdateEquipState();
  void OnTimeOut();
  void OnRecChangeDecorate(const Pb::Decorate_EquipChanged_Notify& notice);
  void SetChosen(bool chosen);

  const std::shared_ptr<Config::DecorateItem>& decorateItem() const { return _row; }
  int32_t Kind() const;
  int32_t DecorateId() const;
  FashionOwnState OwnState() const { return DecorateOwnState; }
  bool CountingDown() const;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void StartCountDown(int64_t expiredTime);
  void StopCountDown();
  // The worn adornment of the kind, or none when the kind has no entry.
  bool WornOfKind(int32_t& worn) const;
  bool IsChosen() const;

  std::shared_ptr<Config::DecorateItem> _row;
  engine::Ref<WinChangeAdorn> _host;
  engine::Ref<NDCShop> mNDCShop;
  engine::Ref<engine::SceneObject> Icon, Choosed, OwnStateText, Wear;
  FashionOwnState DecorateOwnState = FashionOwnState::Non;
  engine::RoutineHandle TimeLoop;
};
