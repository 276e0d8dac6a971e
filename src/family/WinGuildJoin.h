#pragma once
// WinGuildJoin: the family list ("guild_ui"/"guild_join"). In list mode
// (opened by the HUD with [GuildJoin, the Pb::Family_List]) a player
// without a family browses the families, reads the chosen one's leader and
// notice, applies to one or to all, searches by name and opens the founding
// window; in ranking mode (opened by the hall with [Rank, the list, the
// hall's chain]) the same list is the family ranking, with the player's
// own family in a fixed row.
//
// The working list holds pointers into the window's Pb::Family_List, so an
// applied flag written into an entry shows wherever the entry is drawn,
// through scrolling and searches. It is sorted by combat, highest first,
// equal values in no set order, and each entry's rank is its place.
//
// List mode owns its close-all chain (the founding window and badge chooser
// join it); an admission or a founding answer opens the hall through the
// HUD and closes the chain. Ranking mode joins the hall's chain and never
// closes on those answers.
//
// GuildJoinItem: a family row that fills itself from [entry, position] and
// follows the join answer for its own family. WinGuildStart: the family
// battle's prompt ("guild_ui"/"guildstart"). InitItemListData: the filter by
// name and online state that the hall's member page shares.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"
#include "family/FamilyParts.h"
#include "protocol/family/family.pb.h"

class VerticalScrollRect;
namespace engine {
class RectTransform;
}

class WinGuildJoin : public FamilyWin {
 public:
  static constexpr const char* kClassName = "WinGuildJoin";
  enum class Menu_Type : int32_t { GuildJoin = 0, Rank = 1 };
  using CloseAllGuildPageDelegate = CloseChain;

  struct SaveChooseGuildInfo {
    int64_t rr = 0;  // the chosen family's id (0: none)
    engine::Ref<engine::SceneObject> tran;
  };

  static void Register();

  // The entries of `list` whose name contains `filter_str` (all when empty)
  // and, with `is_show_line`, that are online. An empty filter with the
  // flag off gives the very list back.
  template <class T>
  static const std::vector<T>& InitItemListData(const std::vector<T>& list, const std::string& filter_str,
                                                bool is_show_line, std::vector<T>& out);

  void OnInit(std::any param) override;
  // (Re)builds the list from family_List.
  void InitData();
  // Draws the search result.
  void Search();
  void ApplyAll();
  void OpenCreate();

  // View calls of the family controller.
  void RevFamilyListItemExtend(const Pb::Family_List_Item_Extend& ext);
  void RevFamilyFamilyListChangeNotify(const Pb::Family_FamilyList_Change_Notify& notice);
  void RevFamilyJoinResponse(const Pb::Family_Join_Response& answer);
  void RevFamilyJoinNotify(const Pb::Family_Join_Notify& notice);
  void RevFamilyCreateResponse(const Pb::Family_Create_Response& answer);

  Menu_Type curr_menu_type = Menu_Type::GuildJoin;
  Pb::Family_List family_List;
  std::vector<Pb::Family_List_Item*> Family_List_Item_List;
  SaveChooseGuildInfo save_choose_guild_info;
  const Pb::Family_List_Item* myself_item_pb_data = nullptr;
  bool IsOpenFamilyOtherPage = false;

  // The open list window, for its rows and the founding window.
  static WinGuildJoin* Open();
  // The working list's entry a row shows, or none.
  Pb::Family_List_Item* EntryAt(int index) const;
  // Selects `entry` shown by `row` and asks for its details.
  void Choose(const Pb::Family_List_Item& entry, engine::SceneObject* row);
  // The ext answer the panel shows last (for tests).
  engine::SceneObject* row_template() const { return row_template_.get(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void TakeList(const Pb::Family_List& list);
  void Draw(bool withOwnRow);
  std::string TextOfInput() const;
  engine::RectTransform* view_rect() const;
  void FillRow(Pb::Family_List_Item& e, int i, engine::SceneObject* row, bool own);
  void RefreshJoinBtn(const Pb::Family_List_Item& e, engine::SceneObject* row);
  void ShowInfo(const Pb::Family_List_Item_Extend* ext);
  void RequestExtension(int64_t fid);
  void SortWorkingList();

  engine::Ref<VerticalScrollRect> list_;
  engine::Ref<engine::SceneObject> row_template_, own_row_, input_;
  bool started_ = false;
};

class GuildJoinItem : public FamilyWin {
 public:
  static constexpr const char* kClassName = "GuildJoinItem";
  // [entry, position]; fewer than two items are ignored.
  void SetData(std::any objs);
  void RevFamilyJoinResponse(const Pb::Family_Join_Response& answer);

  Pb::Family_List_Item entry;
  int position = 0;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Fill();
  engine::Ref<engine::SceneObject> btn0_, btn1_;
  bool filled_ = false;
};

class WinGuildStart : public FamilyWin {
 public:
  static constexpr const char* kClassName = "WinGuildStart";
  // Shown at most once a run: the HUD keeps that flag
  // (HomeActivities::guildStartIsShow) as it opens the prompt.
  void Confirm();

 protected:
  void Start() override;
};

template <class T>
const std::vector<T>& WinGuildJoin::InitItemListData(const std::vector<T>& list, const std::string& filter_str,
                                                     bool is_show_line, std::vector<T>& out) {
  if (filter_str.empty() && !is_show_line) return list;
  out.clear();
  for (const T& entry : list) {
    bool online = false;
    std::string name;
    if constexpr (std::is_same_v<T, Pb::Family_Member_list_Item>) {
      online = entry.isonline();
      name = entry.name();
    } else if constexpr (std::is_same_v<T, Pb::Family_Apply_list_Item>) {
      online = entry.loginouttime() < 1;
      name = entry.name();
    } else if constexpr (std::is_same_v<T, Pb::Family_List_Item>) {
      name = entry.title();
    }
    if (is_show_line && !online) continue;
    if (!filter_str.empty() && name.find(filter_str) == std::string::npos) continue;
    out.push_back(entry);
  }
  return out;
}
