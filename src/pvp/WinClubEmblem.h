#pragma once
// WinClubEmblem: the challenge clubs' emblems ("challengeclub_ui"/
// "ClubEmblem"). Every emblem the player holds is a cell (ClubEmblemSingle)
// in ascending id, one bonus line each (the pet type's bonus at its level,
// or the no-level text), the chosen emblem's level-up cost and the club
// coin stock drawn as a red-underlined link to where the coin is got. The
// level-up (190012) goes on every press while the coin suffices, asks to go
// to the get-way window when it is short, and tips at the top level. A
// level-up answer redraws the emblem's cell and line; an answer for an
// emblem without a cell rewrites the first line.
//
// ClubEmblemSingle: a cell's name, level and prompt (what the next level
// adds, or the top-level text). A tap selects it and opens its prompt, a
// second tap closes the prompt, a third opens it again; tapping another
// cell moves the selection there.
//
// Threads: main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/MessageKey.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "tables/Rows.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WinBase.h"

namespace Config {
struct ClubEmblemData;
}
namespace Pb {
class RoadHall_AddMedalLv_Response;
}

class ClubEmblemSingle : public WinBase {
 public:
  static constexpr const char* kClassName = "ClubEmblemSingle";
  static constexpr const char* kLevelText = "-400714";
  static constexpr const char* kTopText = "-400713";
  static constexpr const char* kNextText = "-400712";
  static constexpr const char* kCostText = "-400715";
  // The chosen cell, shared by all cells (reset when the window starts).
  static inline engine::Ref<ClubEmblemSingle> CurrentEmblem;

  // Finds the parts, takes the emblem's row and writes the texts; false
  // (with a log) when the emblem has no row.
  bool InitEmblemData(int32_t id, int32_t level);
  void LoadEmblemIcon();
  // The level confirmed by the server: level and prompt written again.
  void SetPromptText(int32_t level);
  void ControlPrompt(bool show);
  void OnPointerClick();
  // The window's level-up cost for this cell.
  void RefreshCompositeText();
  // The prompt's and the cost's texts for this cell's level.
  std::string PromptText() const;
  std::string CompositeText() const;

  const Config::Ptr<Config::ClubEmblemData>& My_ClubEmblemData() const { return _row; }
  int32_t EmblemId() const;
  int32_t EmblemLevel = 0;
  bool IsClick = false;
  engine::Ref<engine::SceneObject> ChooseBorder, _prompt, _promptText, _emblemNameText, _emblemLevelText, _emblemIcon;

 private:
  void WriteTexts(bool withName);
  Config::Ptr<Config::ClubEmblemData> _row;
};

class WinClubEmblem : public MainWin {
 public:
  // The named calls it answers, each with the type it carries.
  static constexpr engine::MessageKey<int> kRefreshEmblemNumber{"RefreshEmblemNumber"};
  static constexpr const char* kClassName = "WinClubEmblem";
  static constexpr const char* kNoLevelText = "-400719";
  static constexpr const char* kBonusText = "-400716";
  static constexpr const char* kStockText = "-400717";
  static constexpr const char* kShortText = "-300399";
  static constexpr const char* kTopTipText = "-300400";
  static constexpr const char* kPanel = "ChallengePanelGroup/ClubEmblemPanel";
  // The club coin's item, shown by the get-way window.
  static constexpr int32_t kCoinItem = 4;
  // The underline under the stock: at most this many underscores. Guards:
  // no width divides by zero, and a width near zero would ask for a string
  // of millions of underscores.
  static constexpr int kMaxUnderscores = 200;
  static constexpr const char* kUnderscore = "<color=#FD1401FF>_</color>";
  static void Register();

  void OnInit(std::any param) override;
  void OnEmblemLevelUp(std::shared_ptr<Pb::RoadHall_AddMedalLv_Response> answer);
  void HidePromt();
  void HideAllPromt();
  void RecordCurrentChooseEmblem(ClubEmblemSingle* cell);
  void RefreshEmblemNumber(int show);
  void ClickComposite();
  void ClickCompositeDescription();
  void ClickEmbkem();
  void ClickClose();
  engine::SceneObject* GetCompositeText() const { return _compositeText.get(); }
  // The cells in sibling order.
  std::vector<ClubEmblemSingle*> Cells() const;
  // The bonus line of a level (the no-level text below 1), for a pet type.
  static std::string BonusLine(int32_t emblemId, int32_t level);
  // How many underscores follow the first under a text `textWidth` wide
  // when one is `underscoreWidth` wide (0 without a width, at most 200).
  static int UnderscoreCount(float textWidth, float underscoreWidth);

  int32_t _openType = 0;
  bool _isClickCompositeDescription = false;
  engine::Ref<ClubEmblemSingle> _currentChooseEmblem;
  engine::Ref<engine::SceneObject> _bg, _close_Btn, _compositeDescription_Btn, _composite_Btn, _compositeText,
      _ownEmblemNumberText, _emblemGroup, _emblemPrefab, _compositeDescriptionPrompt;
  std::vector<engine::Ref<engine::SceneObject>> _emblemDamageTextArray;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine CreateClubEmblem();
  void SetText();
  void SetBonusLine(size_t index, const std::string& text);
  void CreateLink();
  engine::RoutineHandle _createClubEmblem;
  bool _closing = false;
};
