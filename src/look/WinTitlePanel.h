#pragma once
// WinTitlePanel: the title page of the player information window (added
// by class name to its "ChenghaoPanel" when that window starts; for another
// player it is told "SetPlayerInfo" with that player's Pb::UserBaseInfo
// first). Every title of the game grouped by title type in ascending type
// id, owned titles first (each group by ascending id), with "Using" on the
// worn one and "Lock" on those not owned; the left side shows the
// selection: how to earn it (the achievement's progress) and its bonuses,
// wear (170001) or take off (170003). A quick-change list of the owned
// titles, the total bonus of all owned titles, and the body model (the own
// fashions, or the other player's).
//
// A wear or take-off answer redraws the type lists and the left side; the
// quick-change list and the "UserInfo" title picture stay as they are (the
// quick list's marks are set again when it opens). A gained title changes
// nothing until then.
//
// Threads: main thread only; title pictures arrive asynchronously.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/MessageKey.h"
#include "engine/core/Ref.h"
#include "tables/OrderedDict.h"
#include "tables/Rows.h"
#include "ui/windows/MainWin.h"

namespace Config {
struct Title;
}
namespace Pb {
class UserBaseInfo;
}
namespace engine {
class Sprite;
}
class NDCTitle;
class UICharacterModel;

class WinTitlePanel : public MainWin {
 public:
  // The named calls it answers, each with the type it carries.
  static constexpr engine::MessageKey<Pb::UserBaseInfo> kSetPlayerInfo{"SetPlayerInfo"};
  static constexpr const char* kClassName = "WinTitlePanel";
  // The property types of the bonus rows (1..15).
  static constexpr int kPropertyTypes = 15;

  static void Register();

  WinTitlePanel();

  void SetPlayerInfo(const Pb::UserBaseInfo& info);

  // The texts of a title.
  static std::string TitleAccessText(const Config::Title& title);
  static std::string TitlePropertyText(const Config::Title& title);
  // Totals per property type (index type - 1) over the owned titles.
  static std::vector<int64_t> CalculateProperty(const std::vector<int32_t>& owned);

  void SetTitlePanel();
  void SetAllTitles();
  void onTitleAdorn();
  void onTitleGetNew();
  void onTitleRemoved();

  // Nothing in the game calls these three: the role image placed big
  // (centred, 400 x 400) or small (60 up, 250 x 250), and a title picture
  // by name into "UserInfo"'s "Title" at its native size.
  void SetBigImg();
  void SetSmallImg();
  void SetUserTitle(const std::string& picture);

  int32_t SelectedTitleID = 0;
  // The fashions the body model was last dressed in (for the tests).
  const std::vector<int32_t>& DressedOutfit() const { return _dressed; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void StartUp();
  void SetUserInfo(std::shared_ptr<engine::Sprite> preview);
  void CreateQuickTitle();
  void SetQuickTitle();
  void SetQuick_Using();
  void CreateTitltTypes();
  void SetAllTitleTypes();
  void SetOneTypeofTitle(engine::SceneObject* typeObject);
  void SetTitle(engine::SceneObject* titleObject, const Config::Title& row);
  void SetTitlesOff(engine::SceneObject* typeObject);
  void SetAllTypeOff();
  void ShowProperty();
  void onTitleTypeChange(bool isOn, engine::SceneObject* header);
  void onTitleChange(bool isOn, engine::SceneObject* titleObject);
  void onTitleClick(engine::SceneObject* titleObject);
  void onQuickTitleClick(engine::SceneObject* entry);
  void onQuickTitleRemoveClick();
  void LoadTitlePicture(const std::string& name, engine::SceneObject* image);
  void CreatRoleModel(int32_t sex);
  void CreateRole(UICharacterModel* model);
  bool Owns(int32_t id) const;

  bool _started = false;
  std::optional<std::vector<int32_t>> _otherFashions;
  int32_t _otherSex = 0;
  engine::Ref<NDCTitle> _ndcTitle;
  Config::OrderedDict<int32_t, std::vector<Config::Ptr<Config::Title>>> title_sortByType;
  engine::Ref<engine::SceneObject> SelectedTitleObj;
  engine::Ref<engine::SceneObject> Roleimage, RoleCamera, Left, Right, content, UserInfo, Locked, Unlocked, Nonselected,
      ViewProperty, QuickSelect, titlePrefab, titleTypePrefab, quickTitlePrefab;
  engine::Ref<UICharacterModel> _model;
  std::vector<int32_t> _dressed;
};
