#pragma once
// WinTrainerRank: the trainer ranking of a power contest ("activity_ui"/
// "TrainerRank"), opened by the HUD with the activity's id. It writes once
// the time left of the activity (days, hours and minutes on the server
// clock), asks the power ranking (30600, page 1), shows the player's own
// power and place ("2000+" from 2000 on), and lists the rows through the
// named binder "WinTrainerRank"/"InstantiateMethod" as the activity's rank
// cells (class "ActiRankItem", reached by name: SetData(entry, index)). The
// locate button fills the list from the player's own row for places up to
// 99; further down, or without a place, it tips "-400695". Every answer
// rebinds the list and adds a locate listener holding its place and rows.
// The rank cells are the event windows' (src/activity/events), reached by
// their class name.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "pvp/RankPreview.h"
#include "ui/windows/MainWin.h"

namespace Pb {
class Rank_GetSuperpowerRank_Response;
class PowerRankInfo;
}  // namespace Pb
namespace Model {
class DynamicActivity;
}
class VerticalScrollRect;

class WinTrainerRank : public MainWin {
 public:
  static constexpr const char* kClassName = "WinTrainerRank";
  static constexpr int kLocateLimit = 99;
  // The selection the rank cells share (the selected place; -1 for none).
  static inline int selectedPlace = -1;

  static void Register();
  static WinTrainerRank* Instance() { return instance_.get(); }
  static void InstantiateMethod(engine::SceneObject* row, const std::any& data, int index);
  // The countdown text of `seconds` left.
  static std::string CountdownText(int64_t seconds);

  int32_t dynamicID = 0;
  std::shared_ptr<Model::DynamicActivity> trainerRankActivityData;
  std::vector<Pb::PowerRankInfo> rows;
  engine::Ref<engine::SceneObject> closeBtn, nameText, list, content, rowTemplate, countdown, ownRank, ownPower,
      locateBtn;
  engine::Ref<VerticalScrollRect> scroll;
  // The selected entry's figure (the ranking window's preview).
  RankPreview preview;

  WinTrainerRank();
  ~WinTrainerRank() override;

  void OnInit(std::any param) override;
  void RecRankSuperpowerResponse(std::shared_ptr<Pb::Rank_GetSuperpowerRank_Response> reply);
  void UpdatePowerRankUIModel(const Pb::PowerRankInfo& entry);
  void Locate(int32_t ownRank, const std::vector<Pb::PowerRankInfo>& answerRows);
  void WinClose() { Close(); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void InitActivity();
  void Bind(int start);

  static inline engine::Ref<WinTrainerRank> instance_;
};
