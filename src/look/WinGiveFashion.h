#pragma once
// WinGiveFashion ("givefashion_ui"/"GiveFashion", parameter: the fashion's
// row): giving a fashion to a friend. The fashion's icon, frame, name,
// description, two property lines and prices beside the player's friends of
// the fashion's sex, highest favour first. Typing filters the rows by name,
// full pinyin or initials; the search button keeps only the exact name, the
// back button brings every row again. A row's send button hands the shop's
// buy panel the gift of this fashion to that friend ("InitGiftFashion").
//
// Threads: main thread only.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

namespace Config {
struct ClothesMainData;
}
class SelectedFriend;

class WinGiveFashion : public MainWin {
 public:
  static constexpr const char* kClassName = "WinGiveFashion";

  static void Register();

  void SelectFriend(const std::string& friendName);
  void OnSearch();
  void ShowThisFriend(const std::string& friendName);
  void OnBack();
  void ShowAllFriend();
  void OnSend(SelectedFriend* row);

  // The rows made, in list order.
  std::vector<SelectedFriend*> Rows() const;
  SelectedFriend* CurrentFriend() const;

 protected:
  void OnInit(std::any param) override;
  void Start() override;

 private:
  void Initialize();
  void SetFashionProperty();
  void ShowTip(const char* textId);
  void SetSearchText(const std::string& text, bool notify);

  std::shared_ptr<Config::ClothesMainData> clothesMainData;
  engine::Ref<engine::SceneObject> _exit, _propBox, _propIcon, _propName, _propDesc, _property1, _property2, _originalPrice,
      _currentPrice, _input, _search, _back, _content, _template, _tip;
  std::vector<engine::Ref<SelectedFriend>> selectedFriends;
  engine::Ref<SelectedFriend> _currentFriend;
};
