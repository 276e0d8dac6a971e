#pragma once
// The item reward windows. Both list one cell per granted item (icon,
// quality frame, count) in the order the items came, pulse their hint text
// on a 4 s wave, open the item's ways-to-get window when a cell is tapped and
// close on a tap anywhere else on the window.
//
//   - WinItemReward ("commonui"/"ItemReward"): the reward manager's window.
//     It also writes one system chat line per item (then one "CreateChat"
//     broadcast), shows the player and pet experience lines when asked
//     (SetExp), and can close itself after a delay (LateClose).
//   - WinBagBoxOpenReward ("commonui"/"WinBagItemReward"): the plain twin of
//     the pet equipment decomposition, without chat and experience lines;
//     a tapped cell opens the ways-to-get window only for a known item.
//
// The parameter is the list of item id to count pairs to show: either the
// reward manager's own list (SharedItems), which the window reads on its
// first frame, so a refill before then is what it shows; or a list of its
// own (the treasure dig, the equipment decomposition). The cells are made
// once, on the first frame; a later change of the list does not touch them.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "ui/windows/MainWin.h"

namespace Config {
struct PropData;
}
namespace engine {
class PointerEventData;
}

class ItemRewardWindow : public MainWin {
 public:
  enum class Btn_type { ConfirmBtn = 0, UseBtn = 1, COUNT = 2 };

  using ItemList = std::vector<std::pair<int32_t, int64_t>>;
  using SharedItems = std::shared_ptr<const ItemList>;

  ItemRewardWindow() = default;
  ItemRewardWindow(const ItemRewardWindow& other) : MainWin(other) {}

  // What the cells show (taken from the shared list on the first frame).
  ItemList items;
  engine::Ref<engine::SceneObject> midArr, grid, bg, DescribeTip;
  std::vector<engine::Ref<engine::SceneObject>> btnsArray;

  void OnInit(std::any param) override;
  // Builds the cells (and, for the manager's window, the chat lines).
  void Init();
  void ShowImage(engine::SceneObject* tran, Config::PropData& item);
  void OnDetail(engine::SceneObject* cell);
  // The tap on the window: its confirm reaction, then the close.
  void Close(engine::PointerEventData& eventData);
  void Close() override { MainWin::Close(); }

  // The hint's alpha at game time `t`: 0 to 1 over 2 s and back over 2 s.
  static float HintAlpha(double t);

  const std::vector<engine::Ref<engine::SceneObject>>& cells() const { return cells_; }

 protected:
  void Start() override;
  void Update() override;

  virtual const char* ListPath() const = 0;
  virtual std::string CellName(int32_t id, const Config::PropData* row) const = 0;
  // The per-item record (chat line) and the closing one (broadcast).
  virtual void RecordItem(int32_t, int64_t, Config::PropData&) {}
  virtual void RecordDone() {}
  virtual bool DetailNeedsRow() const = 0;
  virtual void FindMore() {}

 private:
  std::vector<engine::Ref<engine::SceneObject>> cells_;
  SharedItems shared_;
  bool built_ = false;
};

class WinItemReward : public ItemRewardWindow {
 public:
  static constexpr const char* kClassName = "WinItemReward";
  static constexpr const char* kExpUnit = "-1005539";
  static constexpr const char* kItemUnit = "-1005540";
  static constexpr const char* kUserExpName = "-1005964";
  static constexpr const char* kPetExpName = "-1005965";

  WinItemReward() = default;
  WinItemReward(const WinItemReward& other) : ItemRewardWindow(other) {}

  engine::Ref<engine::SceneObject> Exp, MidContent;

  void SetExp(int32_t userexp, int32_t petexp);
  // The opening animation the template's animation invokes.
  void ShowAni();
  // Waits `time` seconds, then closes the window (when it is still there).
  // Runs on whatever component the caller starts it on.
  engine::Routine LateClose(float time);

 protected:
  const char* ListPath() const override { return "bg/scroll/mid"; }
  std::string CellName(int32_t id, const Config::PropData*) const override { return std::to_string(id); }
  void RecordItem(int32_t id, int64_t count, Config::PropData& row) override;
  void RecordDone() override;
  bool DetailNeedsRow() const override { return false; }
  void FindMore() override;

 private:
  bool wroteLine_ = false;
};

class WinBagBoxOpenReward : public ItemRewardWindow {
 public:
  static constexpr const char* kClassName = "WinBagBoxOpenReward";

  WinBagBoxOpenReward() = default;
  WinBagBoxOpenReward(const WinBagBoxOpenReward& other) : ItemRewardWindow(other) {}

 protected:
  const char* ListPath() const override { return "bg/Scroll View/Viewport/Content"; }
  std::string CellName(int32_t id, const Config::PropData* row) const override;
  bool DetailNeedsRow() const override { return true; }
};
