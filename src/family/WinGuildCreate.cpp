/*
 * Fills and submits the form that founds a family, and runs the badge chooser. Start decides once
 * whether the constant tables hold enough values (tableUsable), and the later steps that index
 * those tables lean on that answer. The two windows share state directly: the chooser keeps a
 * reference to the founding window, hands the picked badge to RefreshGuildIcon and clears
 * IsOpenFamilyOtherPage when destroyed. Create sends the badge held in icon_id with the typed
 * texts, and RevFamilyCreateResponse ends the flow. When the chooser finds no founding window,
 * Confirm takes the paid path instead.
 */
#include "family/WinGuildCreate.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "family/FamilyCosts.h"
#include "family/WinGuildJoin.h"
#include "model/Family.h"
#include "model/User.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/family/NDCFamily.h"
#include "qz/Logger.h"
#include "social/text/TypedText.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

using namespace familyparts;
using namespace templateparts;

namespace {

constexpr const char* kEmptyName = "-300502";
constexpr const char* kEmptyNotice = "-300503";
constexpr const char* kBadgeBundle = "guild_icon";
constexpr const char* kBadgeError = "选择会标出错";
// Confirm fills {0} with Family_Cost, so a cost of 200 reads "200钻石" in the price box.
constexpr const char* kBadgePriceText = "修改徽章需要消耗{0}钻石，是否继续？";

// Looks up the input field already on the node and creates nothing. The result is null for a
// missing node or one without the component, so callers test it before use.
engine::InputField* CreateField(engine::SceneObject* node) {
  return node ? node->GetComponent<engine::InputField>() : nullptr;
}

void SetInteractable(engine::SceneObject* node, bool on) {
  if (auto* control = node ? node->GetComponent<engine::Selectable>() : nullptr) control->SetInteractable(on);
}

}  // namespace

void WinGuildCreate::Register() {
  engine::ComponentRegistry::Register<WinGuildCreate>(kClassName);
  engine::ComponentRegistry::Register<WinGuildChangeIcon>(WinGuildChangeIcon::kClassName);
}

// Finds the open window by its registered class name. The result is null without a window manager
// or when the window found is of another type; the chooser uses this to tell founding from
// changing a badge.
WinGuildCreate* WinGuildCreate::Open() {
  WindowManager* windows = WindowManager::Instance().get();
  return windows ? dynamic_cast<WinGuildCreate*>(windows->GetWindow(kClassName)) : nullptr;
}

void WinGuildCreate::Awake() {
  FamilyWin::Awake();
  Receive(NDCFamily::kRevFamilyCreateResponse, &WinGuildCreate::RevFamilyCreateResponse);
}

// Only stores the chain; Start joins it, so OnInit has to run first. A parameter of another type
// leaves chain_ as it was.
void WinGuildCreate::OnInit(std::any param) {
  if (const auto* chain = engine::ParamCast<CloseChain>(&param)) chain_ = *chain;
}

void WinGuildCreate::Start() {
  FamilyWin::Start();
  JoinChain(chain_);
  if (NDCFamily* family = Family()) family->AddView(NDCFamily::kRevFamilyCreateResponse, gameObject());
  auto constants = Config::GameConstant::GetItemDefault();
  // Guard: without a badge id or the three founding cost values nothing can
  // be filled or founded; the window stays up with its create button off.
  tableUsable = constants && !constants->Family_Icon.empty() && constants->Establish_Family.size() >= 3;
  if (!tableUsable) Qz::Logger::LogError("家族配置不全：Family_Icon 或 Establish_Family 缺少数值，无法创建家族");
  // This must follow the tableUsable assignment above. Create tests the same flag again, so a tap
  // that still arrives ends without a request.
  SetInteractable(Child(gameObject(), "bg/create"), tableUsable);
  FillControls();
  OnPlainTap(this, Child(gameObject(), "bg/create"), [this] { Create(); });
  OnPlainTap(this, Child(gameObject(), "bg/icon/btn"), [this] { OpenIcons(); });
  OnPlainTap(this, Child(gameObject(), "bg/close"), [this] { Close(); });
  // Entering the game again refills the form: the notice returns to its default text and the badge
  // to the first one, while the typed name is not rewritten. The Ref ties the callback to this
  // window, and OnDestroy removes the listener.
  listener_.AddListener<>(NDCAccount::kEnterGameEvent,
                          MessengerListener::Callback<>(engine::Ref<WinGuildCreate>(this), [this] { FillControls(); }));
}

void WinGuildCreate::OnDestroy() {
  listener_.RemoveAllListener();
  // Clears the flag on the family list, if it is open, so that the list no longer counts this
  // window as open.
  if (WinGuildJoin* list = WinGuildJoin::Open()) list->IsOpenFamilyOtherPage = false;
  FamilyWin::OnDestroy();
}

// Works in two stages: the limits and default notice need just the constants row, while the cost
// and badge also need tableUsable. It runs from Start and again on the enter-game event, so it has
// to stay repeatable.
void WinGuildCreate::FillControls() {
  auto constants = Config::GameConstant::GetItemDefault();
  if (!constants) return;
  if (auto* name = CreateField(Child(gameObject(), "bg/name"))) name->SetCharacterLimit(constants->Family_Name_limit);
  if (auto* notice = CreateField(Child(gameObject(), "bg/notice"))) {
    notice->SetCharacterLimit(constants->Family_Notice_limit);
    notice->SetTextWithoutNotify(TextOfId(constants->Family_Des));
  }
  // Past this point cost[1], cost[2] and Family_Icon[0] are read without further size checks.
  if (!tableUsable) return;
  const auto& cost = constants->Establish_Family;
  if (auto item = Config::PropData::GetItem(cost[1]))
    if (auto* image = Child(gameObject(), "bg/cost/icon") ? Child(gameObject(), "bg/cost/icon")->GetComponent<engine::Image>() : nullptr)
      ChangeSpriteAsync("prop_icon", item->prop_icon, image);
  // The founding cost is read by position: cost[1] is the item id whose icon is shown, cost[2] the
  // amount needed, and cost[0] goes with the id into the holding check in Create.
  SetLabel(Child(gameObject(), "bg/cost/num"), std::to_string(cost[2]));
  RefreshGuildIcon(constants->Family_Icon[0]);
}

// Stores the id before touching the picture, so the request carries the right badge even when the
// image node is missing. The sprite name is the id in decimal: badge 7 loads sprite "7" from the
// badge bundle.
void WinGuildCreate::RefreshGuildIcon(int32_t id) {
  icon_id = id;
  if (auto* image = Child(gameObject(), "bg/icon/image") ? Child(gameObject(), "bg/icon/image")->GetComponent<engine::Image>() : nullptr)
    ChangeSpriteAsync(kBadgeBundle, std::to_string(id), image);
}

void WinGuildCreate::Create() {
  if (!tableUsable) return;
  auto* nameField = CreateField(Child(gameObject(), "bg/name"));
  auto* noticeField = CreateField(Child(gameObject(), "bg/notice"));
  // A missing field counts as empty text, so it ends in the same tip as a field left blank.
  const std::string name = TypedText::Trim(nameField ? nameField->text() : "");
  const std::string notice = TypedText::Trim(noticeField ? noticeField->text() : "");
  if (name.empty()) {
    Tip(kEmptyName, 2);
    return;
  }
  if (notice.empty()) {
    Tip(kEmptyNotice, 2);
    return;
  }
  auto constants = Config::GameConstant::GetItemDefault();
  const auto& cost = constants->Establish_Family;
  // Holding exactly the amount is enough: with a cost of 100, 100 passes and 99 leads to the
  // get-way window. That branch returns before a request is built, and this form stays open with
  // its texts.
  if (familycosts::Holding(cost[0], cost[1]) < cost[2]) {
    if (WindowManager* windows = WindowManager::Instance().get())
      if (auto info = windows->CreateWindow(BundlePath::getway_ui, MainWinFile::GetWay, "WinGetWay")) {
        info->SetParam(std::vector<int32_t>{cost[1]}).SetShowCoverBack(true);
        info->Open();
      }
    return;
  }
  Pb::Family_Create_Request request;
  request.set_icon(icon_id);
  request.set_title(name);
  request.set_notice(notice);
  if (NDCFamily* family = Family()) family->SendFamilyCreateRequest(request);
}

void WinGuildCreate::OpenIcons() {
  // The flag stops a second chooser from opening while one is up.
  if (IsOpenFamilyOtherPage || !tableUsable) return;
  WindowManager* windows = WindowManager::Instance().get();
  auto info = windows ? windows->CreateWindow(BundlePath::guild_ui, MainWinFile::guild_change_icon, "WinGuildChangeIcon")
                      : nullptr;
  if (!info) return;
  // Set only once the window info exists. The chooser's OnDestroy is what resets the flag, so
  // setting it before a failed creation would block the badge button for as long as this form
  // lives.
  IsOpenFamilyOtherPage = true;
  info->SetParam(chain_).SetShowCoverBack(true);
  info->Open();
}

void WinGuildCreate::RevFamilyCreateResponse(const Pb::Family_Create_Response& answer) {
  OpenGuildMain({0, 0, 0, answer.info()});
  Close();
}

// --- WinGuildChangeIcon ---

void WinGuildChangeIcon::OnInit(std::any param) {
  if (const auto* chain = engine::ParamCast<CloseChain>(&param)) {
    chain_ = *chain;
    // Null when no founding window is open, which is how Confirm later knows that the family
    // already exists and the change has to be paid for.
    winGuildCreate = engine::Ref<WinGuildCreate>(WinGuildCreate::Open());
  }
}

void WinGuildChangeIcon::Start() {
  FamilyWin::Start();
  JoinChain(chain_);
  auto constants = Config::GameConstant::GetItemDefault();
  // Without constants the array is empty, so no badge cells are filled.
  const Config::Array<int32_t> icons = constants ? constants->Family_Icon : Config::Array<int32_t>{};
  // The first badge is marked, whichever badge the family has.
  choose_index = 0;
  engine::SceneObject* templ = Child(gameObject(), "bg/list/item");
  engine::SceneObject* list = Child(gameObject(), "bg/list");
  Show(templ, false);
  InitListData(list, templ, static_cast<int>(icons.size()), 1);
  // Child 0 is the hidden template, so badge i sits in child i + 1. The bound on childCount stops
  // the loop if fewer cells exist than badges.
  for (size_t i = 0; templ && list && i < icons.size() && i + 1 < static_cast<size_t>(list->childCount()); ++i) {
    engine::SceneObject* cell = list->GetChild(i + 1);
    cell->SetName(std::to_string(icons[i]));
    cell->SetActive(true);
    if (auto* image = cell->Find("image") ? cell->Find("image")->GetComponent<engine::Image>() : nullptr)
      ChangeSpriteAsync(kBadgeBundle, std::to_string(icons[i]), image);
    Show(cell->Find("choose"), static_cast<int>(i) == choose_index);
    // Copied for the tap handler, which keeps the position in the badge table and not the badge
    // id; Confirm turns it back into an id.
    const int index = static_cast<int>(i);
    OnPlainTap(this, cell, [this, index] { Choose(index); });
  }
  OnPlainTap(this, Child(gameObject(), "bg/confirm"), [this] { Confirm(); });
  OnPlainTap(this, Child(gameObject(), "bg/close"), [this] { Close(); });
}

void WinGuildChangeIcon::OnDestroy() {
  if (WinGuildCreate* create = winGuildCreate.get()) create->IsOpenFamilyOtherPage = false;
  FamilyWin::OnDestroy();
}

void WinGuildChangeIcon::Choose(int index) {
  engine::SceneObject* list = Child(gameObject(), "bg/list");
  auto cellAt = [list](int i) -> engine::SceneObject* {
    // The template is the first child; cells follow in badge order.
    return list && i + 1 < static_cast<int>(list->childCount()) ? list->GetChild(i + 1) : nullptr;
  };
  // The old mark is cleared while choose_index still points at it. Tapping the marked badge again
  // clears and then sets the same mark, so it stays chosen.
  if (engine::SceneObject* before = cellAt(choose_index)) Show(before->Find("choose"), false);
  choose_index = index;
  if (engine::SceneObject* now = cellAt(index)) Show(now->Find("choose"), true);
}

void WinGuildChangeIcon::Confirm() {
  auto constants = Config::GameConstant::GetItemDefault();
  // The index is checked against the table as read now, not as it was in Start. With three badges,
  // 0 to 2 pass and 3 is logged and closes the window.
  if (!constants || constants->Family_Icon.empty() || choose_index < 0 ||
      static_cast<size_t>(choose_index) >= constants->Family_Icon.size()) {
    Qz::Logger::LogError(kBadgeError);
    Close();
    return;
  }
  const int32_t icon = constants->Family_Icon[static_cast<size_t>(choose_index)];
  if (WinGuildCreate* create = winGuildCreate.get()) {
    create->RefreshGuildIcon(icon);
  } else {
    const int32_t price = constants->Family_Cost;
    WindowManager* windows = WindowManager::Instance().get();
    MessageBox* box = windows ? windows->ShowMessageBox(std::string("提示"),
                                                        Localization::StrFormat(kBadgePriceText, price),
                                                        MessageBox::ButtonType::MB_OKCANCEL)
                              : nullptr;
    if (box)
      box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback([icon, price] {
                              const Model::User* me = Model::User::Me.get();
                              WindowManager* manager = WindowManager::Instance().get();
                              // The balance is read at the moment of the tap. Diamonds equal to
                              // the price are enough, and a missing user is treated like a
                              // shortage.
                              if (!me || me->Diamond < price) {
                                if (manager) manager->DiamondShortageJumpRecharge();
                                return;
                              }
                              Pb::Family_Icon_Set_Request request;
                              request.set_icon(icon);
                              if (NDCFamily* family = NDCFamily::Instance()) family->SendFamilyIconSet(request);
                            }));
  }
  Close();
}
