/*
 * Fills the family list window from a stored copy of the server's list, and runs the row component
 * and the battle prompt that go with it. OnInit only stores parameters; Start binds the controls,
 * sets started_ and calls InitData, which rebuilds the working list and hands it to Draw. Draw
 * sorts, resets the selection and lets the scroll list call FillRow, whose first row becomes the
 * chosen one. Choosing a family sends a details request, and the answer returns through
 * RevFamilyListItemExtend to ShowInfo. Since the working list points into family_List, replacing
 * that message must be followed by InitData before anything reads an entry.
 */
#include "family/WinGuildJoin.h"

#include <algorithm>

#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "boot/sdk/SDKInterface.h"
#include "model/Family.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "protocol/family/NDCFamily.h"
#include "protocol/ids/FamilyIds.h"
#include "tables/FamilyTables.h"
#include "ui/controls/LoopScroll.h"
#include "ui/controls/ScrollPool.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

using namespace familyparts;
using namespace templateparts;

namespace {

constexpr const char* kContactLabel = "-400516";
constexpr const char* kListNoticeText = "-1001514";
constexpr const char* kApplyAllText = "-1005185";
constexpr const char* kEmptyListText = "-1005461";
constexpr const char* kRankTitle = "家族排行";
const engine::Color kListOwnTint{190 / 255.0f, 236 / 255.0f, 211 / 255.0f, 1};
const engine::Color kListWhite{1, 1, 1, 1};

// The view names the list hears from the family controller.
constexpr const char* kViews[] = {NDCFamily::kRevFamilyListItemExtend.name.data(),
                                  NDCFamily::kRevFamilyFamilyListChangeNotify.name.data(),
                                  NDCFamily::kRevFamilyJoinNotify.name.data(),
                                  NDCFamily::kRevFamilyCreateResponse.name.data(),
                                  NDCFamily::kRevFamilyJoinResponse.name.data()};

// Gives members over capacity, so 12 people at a level whose table row allows 30 read "12/30". A
// level without a table row shows a capacity of 0 instead of failing.
std::string MembersText(const Pb::Family_List_Item& e) {
  auto row = Config::FamilyLvl::GetItem(e.level());
  return std::to_string(e.people()) + "/" + std::to_string(row ? row->family_population : 0);
}

// Returns 0 both before the user is known and while the player has no family, so callers have to
// treat 0 as no family and not as an id to match.
int64_t MyFamilyId() {
  const Model::User* me = Model::User::Me.get();
  return me && me->m_FamilyData ? me->m_FamilyData->FamilyID : 0;
}

void Tint(engine::SceneObject* row, const engine::Color& color) {
  if (auto* image = row ? row->GetComponent<engine::Image>() : nullptr) image->SetColor(color);
}

// Places 1 to 3 have their own objects and later places share a text label. Each object is
// switched either way because scrolled rows are reused: a row that showed place 2 and now shows 5
// must lose "second" and gain "rank" with the text 5.
void ShowRank(engine::SceneObject* row, int rank) {
  Show(row->Find("first"), rank == 1);
  Show(row->Find("second"), rank == 2);
  Show(row->Find("third"), rank == 3);
  Show(row->Find("rank"), rank > 3);
  if (rank > 3) SetLabel(row->Find("rank"), std::to_string(rank));
}

}  // namespace

void WinGuildJoin::TakeList(const Pb::Family_List& list) { family_List = list; }

void WinGuildJoin::Register() {
  engine::ComponentRegistry::Register<WinGuildJoin>(kClassName);
  engine::ComponentRegistry::Register<GuildJoinItem>(GuildJoinItem::kClassName);
  engine::ComponentRegistry::Register<WinGuildStart>(WinGuildStart::kClassName);
}

// Null without a window manager, when no such window is open, or when the window found has another
// type, so callers test the result before use.
WinGuildJoin* WinGuildJoin::Open() {
  WindowManager* windows = WindowManager::Instance().get();
  return windows ? dynamic_cast<WinGuildJoin*>(windows->GetWindow(kClassName)) : nullptr;
}

// Binds each message name to its handler. The same five names stand in kViews, which Start
// registers with the family controller; a new message needs an entry in both places to arrive
// here.
void WinGuildJoin::Awake() {
  FamilyWin::Awake();
  Receive(NDCFamily::kRevFamilyListItemExtend, &WinGuildJoin::RevFamilyListItemExtend);
  Receive(NDCFamily::kRevFamilyFamilyListChangeNotify, &WinGuildJoin::RevFamilyFamilyListChangeNotify);
  Receive(NDCFamily::kRevFamilyJoinResponse, &WinGuildJoin::RevFamilyJoinResponse);
  Receive(NDCFamily::kRevFamilyJoinNotify, &WinGuildJoin::RevFamilyJoinNotify);
  Receive(NDCFamily::kRevFamilyCreateResponse, &WinGuildJoin::RevFamilyCreateResponse);
}

// Stores what the opener passed and draws nothing. Items that are absent or of another type leave
// their fields as they were, so a short parameter list still opens a list window.
void WinGuildJoin::OnInit(std::any param) {
  const auto* items = engine::ParamCast<std::vector<std::any>>(&param);
  if (!items || items->empty()) return;
  // The mode may come as a plain int or as the enum, and a cast matches one exact type, so both
  // are tried. The hall's ranking button sends the int 1, which is Rank.
  if (const auto* mode = engine::ParamCast<int>(&(*items)[0])) curr_menu_type = static_cast<Menu_Type>(*mode);
  if (const auto* mode = engine::ParamCast<Menu_Type>(&(*items)[0])) curr_menu_type = *mode;
  if (items->size() > 1)
    if (const auto* list = engine::ParamCast<Pb::Family_List>(&(*items)[1])) TakeList(*list);
  if (items->size() > 2)
    if (const auto* chain = engine::ParamCast<CloseChain>(&(*items)[2])) chain_ = *chain;
}

void WinGuildJoin::Start() {
  FamilyWin::Start();
  // Ranking mode opened without a chain also falls back to a fresh one, so chain_ can be handed on
  // in either mode.
  const bool rank = curr_menu_type == Menu_Type::Rank;
  // List mode starts its own chain; ranking mode joins the hall's.
  JoinChain(rank && chain_ ? chain_ : std::make_shared<FamilyCloseChain>());

  if (engine::SceneObject* view = Child(gameObject(), "bg/list")) {
    auto* list = view->GetComponent<VerticalScrollRect>();
    // A list component already on the object is kept; one is added only when it is absent.
    if (!list) list = view->AddComponent<VerticalScrollRect>();
    // Filled before the list's own first frame: rows run top to bottom.
    list->directionSign = -1;
    if (engine::SceneObject* content = Child(gameObject(), "bg/list/Content"))
      list->content = engine::Ref<engine::RectTransform>(content->GetComponent<engine::RectTransform>());
    list_ = engine::Ref<VerticalScrollRect>(list);
  }
  // The template is copied for the rows and stays hidden itself, otherwise it would show as an
  // extra unfilled row.
  row_template_ = engine::Ref<engine::SceneObject>(Child(gameObject(), "bg/list/item"));
  Show(row_template_.get(), false);
  own_row_ = engine::Ref<engine::SceneObject>(Child(gameObject(), "bg/myself/row"));
  input_ = engine::Ref<engine::SceneObject>(Child(gameObject(), "bg/search/input"));
  if (auto* field = input_ ? input_->GetComponent<engine::InputField>() : nullptr) {
    // Cleared without notice and before the listener is added, so opening the window does not
    // start a rebuild. Afterwards emptying the field brings the full list back at once, while
    // typed text waits for the search button.
    field->SetTextWithoutNotify("");
    field->onValueChanged.AddListener(engine::Delegate<void(std::string)>(
        engine::Ref<WinGuildJoin>(this), [this](std::string text) {
          if (text.empty()) InitData();
        }));
  }
  SetLabel(Child(gameObject(), "bg/info/contact/Text"),
          Localization::StrFormat(kContactLabel, Model::FamilyTab::GetGuildMemberName(1)));

  Show(Child(gameObject(), "bg/myself"), rank);
  // Ranking has no joining, so the apply column and the buttons for founding and applying to all
  // go away. The header columns grow to match the wider name and activity cells that FillRow sets
  // in this mode.
  if (rank) {
    SetLabel(Child(gameObject(), "bg/top/title"), kRankTitle);
    Show(Child(gameObject(), "bg/head/line4"), false);
    Show(Child(gameObject(), "bg/head/join"), false);
    SetWidth(Child(gameObject(), "bg/head/name"), 210);
    SetWidth(Child(gameObject(), "bg/head/active"), 192.39f);
    Show(Child(gameObject(), "bg/create"), false);
    Show(Child(gameObject(), "bg/applyAll"), false);
    if (auto* rect = view_rect()) {
      auto size = rect->sizeDelta();
      // Only the height changes; the width read from the rect is written back as it was.
      size.y = 342;
      rect->SetSizeDelta(size);
    }
  }
  // Must be set before the call below, because InitData returns at once while it is false.
  started_ = true;
  InitData();

  OnPlainTap(this, Child(gameObject(), "bg/search/btn"), [this] { Search(); });
  OnPlainTap(this, Child(gameObject(), "bg/applyAll"), [this] { ApplyAll(); });
  OnPlainTap(this, Child(gameObject(), "bg/create"), [this] { OpenCreate(); });
  OnPlainTap(this, Child(gameObject(), "bg/top/close"), [this] {
    // In list mode the chain also closes windows opened from here, such as the founding window. In
    // ranking mode the chain is the hall's, so invoking it would close the hall too; there only
    // this window closes.
    if (curr_menu_type == Menu_Type::GuildJoin && chain_)
      chain_->Invoke();
    else
      Close();
  });
  if (NDCFamily* family = Family())
    for (const char* name : kViews) family->AddView(name, gameObject());
}

engine::RectTransform* WinGuildJoin::view_rect() const {
  engine::SceneObject* view = Child(gameObject(), "bg/list");
  return view ? view->GetComponent<engine::RectTransform>() : nullptr;
}

void WinGuildJoin::OnDestroy() {
  ShowHome();
  FamilyWin::OnDestroy();
}

// A row can ask with an index from a longer list drawn earlier, for instance before a search
// shortened it. Such an index, or a negative one, gives null instead of reading past the end.
Pb::Family_List_Item* WinGuildJoin::EntryAt(int index) const {
  return index >= 0 && static_cast<size_t>(index) < Family_List_Item_List.size() ? Family_List_Item_List[index]
                                                                                  : nullptr;
}

void WinGuildJoin::SortWorkingList() {
  // Sorts the pointers and not the messages, so family_List keeps its order and the pointers stay
  // valid. The comparison has to stay strict: with >= two equal values would each come before the
  // other, which std::sort does not allow.
  std::sort(Family_List_Item_List.begin(), Family_List_Item_List.end(),
            [](const auto* a, const auto* b) { return a->combat() > b->combat(); });
}

// Discards any search result and takes every family again. The first details entry sent with the
// list fills the panel until the answer to Draw's own request replaces it; with no families Draw
// blanks the panel.
void WinGuildJoin::InitData() {
  if (!started_) return;
  ShowInfo(family_List.itemexts_size() > 0 ? &family_List.itemexts(0) : nullptr);
  Family_List_Item_List.clear();
  for (auto& item : *family_List.mutable_item()) Family_List_Item_List.push_back(&item);
  Draw(true);
}

// Matches the typed text anywhere in the name, with case counting. Places are counted within the
// result, so a family fifth in the full list shows 1 when it is the only match. Draw gets false
// here, which leaves the player's fixed row as it was.
void WinGuildJoin::Search() {
  const std::string text = TextOfInput();
  Family_List_Item_List.clear();
  for (auto& item : *family_List.mutable_item())
    if (text.empty() || item.title().find(text) != std::string::npos) Family_List_Item_List.push_back(&item);
  Draw(false);
}

std::string WinGuildJoin::TextOfInput() const {
  auto* field = input_ ? input_->GetComponent<engine::InputField>() : nullptr;
  return field ? field->text() : std::string();
}

void WinGuildJoin::Draw(bool withOwnRow) {
  // Cleared before the rows are filled, because FillRow gives the selection to the first row it
  // draws when none is set. A selection kept from the earlier list could name a family that is no
  // longer shown.
  save_choose_guild_info = {};
  SortWorkingList();
  const bool rank = curr_menu_type == Menu_Type::Rank;
  if (withOwnRow && rank) {
    // Reset first, since the old pointer may lead into a list that has been replaced. The test
    // against 0 keeps a player without a family from matching an entry whose id is unset.
    myself_item_pb_data = nullptr;
    const int64_t mine = MyFamilyId();
    for (const auto* e : Family_List_Item_List)
      if (e->fid() == mine && mine != 0) myself_item_pb_data = e;
  }
  if (VerticalScrollRect* list = list_.get()) {
    std::vector<std::any> entries;
    entries.reserve(Family_List_Item_List.size());
    // The cells carry only indices. The entry is looked up when a row is drawn, so a row drawn
    // late by scrolling shows the current state, including an apply flag set since.
    for (size_t i = 0; i < Family_List_Item_List.size(); ++i) entries.emplace_back(static_cast<int>(i));
    list->InitfillCells(std::move(entries), row_template_.get(),
                        SG::ScrollCellIndexDelegate(engine::Ref<WinGuildJoin>(this),
                                                    [this](const SG::ScrollCellObjects& o) {
                                                      // The second object is the row and the third is the
                                                      // index stored above. A row whose index has no entry
                                                      // is left untouched.
                                                      const auto* row = engine::ParamCast<engine::SceneObject*>(&o[1]);
                                                      const auto* index = engine::ParamCast<int>(&o[2]);
                                                      Pb::Family_List_Item* e = index ? EntryAt(*index) : nullptr;
                                                      if (row && *row && e) FillRow(*e, *index, *row, false);
                                                    }),
                        false);
  }
  // Relies on the fill above having drawn a row, which sets the chosen id. Zero means nothing was
  // drawn, so there are no details to ask for and the old ones are removed.
  if (save_choose_guild_info.rr != 0)
    RequestExtension(save_choose_guild_info.rr);
  else
    ShowInfo(nullptr);
  const bool empty = Family_List_Item_List.empty();
  Show(Child(gameObject(), SDKInterface::IsBanShuReview() ? "bg/PingshenTip" : "bg/Normaltip"), empty);
  if (withOwnRow && rank && myself_item_pb_data && own_row_) {
    // Runs after the sort, so the distance from the start is the family's place: third highest
    // combat gives index 2 and rank 3. The entry was picked from this same vector, so the search
    // finds it.
    auto at = std::find(Family_List_Item_List.begin(), Family_List_Item_List.end(), myself_item_pb_data);
    FillRow(*const_cast<Pb::Family_List_Item*>(myself_item_pb_data),
            static_cast<int>(at - Family_List_Item_List.begin()), own_row_.get(), true);
  }
}

// Fills a list row or, with own set, the player's fixed row. Rows are reused while scrolling, so
// what one entry switches on must be switched off for another. The fixed row takes no part in the
// selection.
void WinGuildJoin::FillRow(Pb::Family_List_Item& e, int i, engine::SceneObject* row, bool own) {
  e.set_rank(i + 1);
  if (!own) {
    engine::SceneObject* chosenRow = save_choose_guild_info.tran.get();
    // The mark is hidden only when another family is chosen and its row still exists. Otherwise
    // this row takes the selection: nothing was chosen yet, the chosen row is gone, or the chosen
    // family has been drawn again, perhaps in a different row that must now be remembered.
    if (save_choose_guild_info.rr != 0 && chosenRow && save_choose_guild_info.rr != e.fid()) {
      Show(row->Find("choose"), false);
    } else {
      save_choose_guild_info = {e.fid(), engine::Ref<engine::SceneObject>(row)};
      Show(row->Find("choose"), true);
    }
  }
  const bool rank = curr_menu_type == Menu_Type::Rank;
  if (rank) Tint(row, e.fid() == MyFamilyId() ? kListOwnTint : kListWhite);
  ShowRank(row, e.rank());
  SetLabel(row->Find("name"), Inert(e.title()));
  SetLabel(row->Find("people"), MembersText(e));
  SetLabel(row->Find("level"), std::to_string(e.level()));
  SetLabel(row->Find("liveness"), std::to_string(e.combat()));
  SetWidth(row->Find("name"), rank ? 224.23f : 144.23f);
  SetWidth(row->Find("liveness"), rank ? 188.74f : 118.74f);
  RefreshJoinBtn(e, row);
  // The taps keep the id and not the entry, because a new list from the server frees the old
  // entries while the row and its handlers may live on. The row tap looks the family up again and
  // does nothing if it has left the list.
  const int64_t fid = e.fid();
  if (!own) {
    OnPlainTap(this, row, [this, fid, ref = engine::Ref<engine::SceneObject>(row)] {
      for (auto* entry : Family_List_Item_List)
        if (entry->fid() == fid) Choose(*entry, ref.get());
    });
  }
  // Only sends the request. The button turns into the stamp when the answer reaches
  // RevFamilyJoinResponse.
  OnPlainTap(this, row->Find("apply/btn0"), [this, fid] {
    Pb::Family_Join_Request request;
    request.set_fid(fid);
    if (NDCFamily* family = Family()) family->SendFamilyJoinRequest(request);
  });
}

// The old mark goes first: when the chosen row is tapped again, the reverse order would leave it
// unmarked. Such a second tap also asks for the details again.
void WinGuildJoin::Choose(const Pb::Family_List_Item& entry, engine::SceneObject* row) {
  if (engine::SceneObject* before = save_choose_guild_info.tran.get()) Show(before->Find("choose"), false);
  save_choose_guild_info = {entry.fid(), engine::Ref<engine::SceneObject>(row)};
  if (row) Show(row->Find("choose"), true);
  RequestExtension(entry.fid());
}

void WinGuildJoin::RefreshJoinBtn(const Pb::Family_List_Item& e, engine::SceneObject* row) {
  Show(row->Find("apply/btn0"), e.apply() == 0);
  engine::SceneObject* stamp = row->Find("apply/btn1");
  Show(stamp, e.apply() != 0);
  // The stamp's words are art of the player's language.
  if (engine::Image* image = stamp ? stamp->GetComponent<engine::Image>() : nullptr)
    ChangeSpriteAsync(Localization::GetLangBundle(), "shengqing", image);
}

// Null blanks both texts, so no earlier family's leader or notice stays beside an empty list.
void WinGuildJoin::ShowInfo(const Pb::Family_List_Item_Extend* ext) {
  if (!ext) {
    SetLabel(Child(gameObject(), "bg/info/leader"), "");
    SetLabel(Child(gameObject(), "bg/info/notice"), "");
  } else {
    SetLabel(Child(gameObject(), "bg/info/leader"), Model::FamilyTab::GetGuildMemberName(1) + "：" + Inert(ext->leadername()));
    SetLabel(Child(gameObject(), "bg/info/notice"), Localization::StrFormat(kListNoticeText, Inert(ext->notice())));
  }
  // The list's contact button does nothing (the family card's opens a chat).
  OnPlainTap(this, Child(gameObject(), "bg/info/contact"), [] {});
}

void WinGuildJoin::RequestExtension(int64_t fid) {
  Pb::Family_List_Item_Extend_Request request;
  request.set_familyid(fid);
  if (NDCFamily* family = Family()) family->SendFamilyListItemExtendRequest(request);
}

// The request carries a flag and no family ids, so the working list only decides whether it is
// sent: an empty search result stops it, but a search does not narrow it. The tip appears on
// sending, before any answer.
void WinGuildJoin::ApplyAll() {
  if (Family_List_Item_List.empty()) {
    Tip(kEmptyListText, 2);
    return;
  }
  Tip(kApplyAllText, 2);
  Pb::Family_Join_Request request;
  request.set_isonekey(true);
  if (NDCFamily* family = Family()) family->SendFamilyJoinRequest(request);
}

void WinGuildJoin::OpenCreate() {
  if (IsOpenFamilyOtherPage) return;
  WindowManager* windows = WindowManager::Instance().get();
  auto info = windows ? windows->CreateWindow(BundlePath::guild_ui, MainWinFile::guild_create, "WinGuildCreate")
                      : nullptr;
  if (!info) return;
  // Set only after the window was created, so a failed creation leaves the button working. While
  // it is set, further taps do not open a second founding window.
  IsOpenFamilyOtherPage = true;
  info->SetParam(chain_).SetShowCoverBack(true);
  info->Open();
}

void WinGuildJoin::RevFamilyListItemExtend(const Pb::Family_List_Item_Extend& ext) {
  // Whichever family the details belong to, they fill the panel.
  ShowInfo(&ext);
}

void WinGuildJoin::RevFamilyFamilyListChangeNotify(const Pb::Family_FamilyList_Change_Notify& notice) {
  // The copy frees the entries that the working list points to, so the rebuild has to follow
  // directly. It shows the full list again, also after a search.
  TakeList(notice.familylist());
  InitData();
}

void WinGuildJoin::RevFamilyJoinResponse(const Pb::Family_Join_Response& answer) {
  Pb::Family_List_Item* hit = nullptr;
  for (auto& item : *family_List.mutable_item())
    if (item.fid() == answer.fid()) {
      hit = &item;
      break;
    }
  if (!hit) return;
  // Written into the stored list first, so rows scrolled into view later show it through FillRow.
  // The loop below then updates rows already drawn, without a redraw that would reset the
  // selection.
  hit->set_apply(1);
  engine::SceneObject* content = Child(gameObject(), "bg/list/Content");
  for (size_t n = 0; content && n < static_cast<size_t>(content->childCount()); ++n) {
    engine::SceneObject* row = content->GetChild(n);
    auto* cell = row->GetComponent<SG::PoolObject>();
    // Children that are not pooled cells, carry a negative index or are the template show no
    // family and are passed over.
    if (!cell || cell->index < 0 || row == row_template_.get()) continue;
    if (Pb::Family_List_Item* e = EntryAt(cell->index); e && e->fid() == answer.fid()) RefreshJoinBtn(*e, row);
  }
}

void WinGuildJoin::RevFamilyJoinNotify(const Pb::Family_Join_Notify& notice) {
  // Other notice types change nothing here. For type 1 the three zeros are the menu, member tab
  // and jump target that the hall reads in its OnInit, followed by the family's data.
  if (notice.type() != 1) return;
  OpenGuildMain({0, 0, 0, notice.familyinfo()});
  // The ranking list belongs to the hall and stays open with it.
  if (curr_menu_type == Menu_Type::GuildJoin && chain_) chain_->Invoke();
}

void WinGuildJoin::RevFamilyCreateResponse(const Pb::Family_Create_Response&) {
  if (curr_menu_type == Menu_Type::GuildJoin && chain_) chain_->Invoke();
}

// --- GuildJoinItem ---

void GuildJoinItem::Awake() {
  FamilyWin::Awake();
  Receive(NDCFamily::kRevFamilyJoinResponse, &GuildJoinItem::RevFamilyJoinResponse);
}

void GuildJoinItem::Start() {
  FamilyWin::Start();
  btn0_ = engine::Ref<engine::SceneObject>(Child(gameObject(), "apply/btn0"));
  btn1_ = engine::Ref<engine::SceneObject>(Child(gameObject(), "apply/btn1"));
  if (NDCFamily* family = Family()) family->AddView(NDCFamily::kRevFamilyJoinResponse, gameObject());
  // Data may have arrived before Start, in which case the row is filled once more here.
  if (filled_) Fill();
}

// Keeps its own copy of the entry, so a flag set in the window's list does not reach it; that is
// why this component listens to the join answer itself. Parameters of the wrong type leave the
// earlier data in place.
void GuildJoinItem::SetData(std::any objs) {
  const auto* items = engine::ParamCast<std::vector<std::any>>(&objs);
  if (!items || items->size() < 2) return;
  const auto* e = engine::ParamCast<Pb::Family_List_Item>(&(*items)[0]);
  const auto* at = engine::ParamCast<int>(&(*items)[1]);
  if (!e || !at) return;
  entry = *e;
  position = *at;
  filled_ = true;
  Fill();
}

void GuildJoinItem::Fill() {
  engine::SceneObject* row = gameObject();
  WinGuildJoin* list = WinGuildJoin::Open();
  entry.set_rank(position + 1);
  if (list) {
    auto& chosen = list->save_choose_guild_info;
    // Shares the selection with the open list window. The first item filled claims it, and later
    // ones only compare ids. Without an open list the mark is left as it is.
    if (chosen.rr != 0 && chosen.tran) {
      Show(Child(gameObject(), "choose"), chosen.rr == entry.fid());
    } else {
      chosen = {entry.fid(), engine::Ref<engine::SceneObject>(row)};
      Show(Child(gameObject(), "choose"), true);
    }
  }
  ShowRank(row, entry.rank());
  SetLabel(Child(gameObject(), "name"), Inert(entry.title()));
  SetLabel(Child(gameObject(), "people"), std::to_string(entry.people()));
  SetLabel(Child(gameObject(), "level"), std::to_string(entry.level()));
  SetLabel(Child(gameObject(), "liveness"), std::to_string(entry.combat()));
  Show(Child(gameObject(), "apply/btn0"), entry.apply() == 0);
  Show(Child(gameObject(), "apply/btn1"), entry.apply() != 0);
  OnPlainTap(this, row, [this] {
    if (WinGuildJoin* open = WinGuildJoin::Open()) open->Choose(entry, gameObject());
  });
  OnPlainTap(this, Child(gameObject(), "apply/btn0"), [this] {
    Pb::Family_Join_Request request;
    request.set_fid(entry.fid());
    if (NDCFamily* family = Family()) family->SendFamilyJoinRequest(request);
  });
}

void GuildJoinItem::RevFamilyJoinResponse(const Pb::Family_Join_Response& answer) {
  if (answer.fid() != entry.fid()) return;
  entry.set_apply(1);
  Show(btn0_.get(), false);
  Show(btn1_.get(), true);
}

// --- WinGuildStart ---

void WinGuildStart::Start() {
  FamilyWin::Start();
  OnPlainTap(this, Child(gameObject(), "bg/cancel"), [this] { Close(); });
  OnPlainTap(this, Child(gameObject(), "bg/confirm"), [this] { Confirm(); });
}

// A player without a family is sent through the home window's family request, and a member asks to
// join the battle with a packet that has no body. The prompt closes in both cases, even when there
// was no connection to send on.
void WinGuildStart::Confirm() {
  const Model::User* me = Model::User::Me.get();
  const int64_t family = me && me->m_FamilyData ? me->m_FamilyData->FamilyID : 0;
  if (family < 1) {
    if (MainWin* home = Home()) home->Invoke("SendFamilyRequest");
  } else if (ClientNetManager* net = ClientNetManager::Instance()) {
    if (auto client = net->GetClient(ClientType::Game))
      client->SendPacket(Net::NetPacket::NewPBPacket(PbID::Message::FamilyBattleJoin, nullptr));
  }
  Close();
}
