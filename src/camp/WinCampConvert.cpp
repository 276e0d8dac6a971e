/*
 * Shows the pets a camp sells for camp points and lets the player choose how many of one to buy.
 * The list window clones a hidden template row for the offers of its camp and hands a tapped
 * offer, with its pet row, to the buy dialog through the window parameter. The dialog keeps a
 * count and a cost in step with its buttons and slider, then sends the purchase through NDCCamp.
 * The answer reaches the list window as an event, and the balance is written again. Both windows
 * read the parameter in OnInit, which has to come before Start, where it is used.
 */
#include "camp/WinCampConvert.h"

#include <cmath>
#include <vector>

#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "camp/WinCampMain.h"
#include "model/Camp.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "net/Messenger.h"
#include "protocol/camp/NDCCamp.h"
#include "protocol/camp/camp.pb.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/CampTables.h"
#include "tables/PetTables.h"
#include "tables/RewardTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

using namespace familyparts;
using namespace templateparts;

namespace {

// The template row: Start hides it and BuildList clones it, so it must stay in the scene.
constexpr const char* kPetsRowsPath = "Panel/list/Scroll View/Viewport/Content/item";
// The first number of a reward entry when the reward is a pet; the second number is then the pet's
// id.
constexpr int32_t kPetsPetReward = 4;
// The same id twice: as text it names the icon, as a number it is the get-way window's parameter.
// A change to one needs the other.
constexpr const char* kPetsCampPointsIcon = "9";
constexpr int32_t kPetsCampPointsItem = 9;

// Null before there is a user and for a user without a camp record, so callers test it before
// reading.
const Model::UserCampData* PetsMyCamp() { return Model::User::Me ? Model::User::Me->m_CampData.get() : nullptr; }

// Returns 0 for a missing record as well as for a real zero; FillBottom shows both as having no
// level.
int32_t PetsMyPrestige() {
  const Model::UserCampData* camp = PetsMyCamp();
  return camp && camp->PrestigueData ? camp->PrestigueData->Prestigue : 0;
}

// The balance belongs to the user, not to the camp record, so it can be shown without a camp.
int64_t PetsMyPoints() { return Model::User::Me ? Model::User::Me->CampIntegral : 0; }

// The colour comes without its "#": the caller's format text supplies it. A level without colours
// gives an empty string.
std::string PetsFirstColor(const Config::CampData& level) {
  return level.prestige_color.empty() ? std::string() : level.prestige_color[0];
}

// Takes a null node, so the result of Find can be passed straight in.
engine::Image* PetsImageOf(engine::SceneObject* node) { return node ? node->GetComponent<engine::Image>() : nullptr; }

// The parameter is a list of item ids, here with a single entry.
void PetsOpenGetWay() {
  WindowManager* windows = WindowManager::Instance().get();
  if (!windows) return;
  windows->CreateWindow(BundlePath::getway_ui, MainWinFile::GetWay, "WinGetWay")
      ->SetParam(std::any(std::vector<int32_t>{kPetsCampPointsItem}))
      .SetShowCoverBack(true)
      .Open();
}

// Reached from two places: the list's get button and the dialog's message for a player short of
// points.
void PetsOpenPetSale() {
  if (WindowManager* windows = WindowManager::Instance().get())
    windows->CreateWindow(BundlePath::camp_ui, MainWinFile::Camp_exchange_petChooose, "WinCampPetChoose")
        ->SetShowCoverBack(true)
        .Open();
}

// The unit price of an offer: the third number of its first cost row.
int64_t PetsPriceOf(const Config::Campexchange_value& offer) {
  // A cost row {4, 9, 120} gives 120, and its second number, 9, names the coin icon in BuildList.
  // No cost row, or one with fewer than three numbers, gives 0.
  return !offer.consume.empty() && offer.consume[0].size() > 2 ? offer.consume[0][2] : 0;
}

}  // namespace

// --- The exchange list ---

std::string WinCampConverMain::UnderlineText(float width, float unit) {
  // A width of 100 with a unit of 8 is 12.5 and gives 12 characters; 108 is 13.5 and gives 14. A
  // unit of 0, as from a label that measures nothing, is caught before the division.
  int n = unit > 0 ? static_cast<int>(std::nearbyint(width / unit)) : 1;
  if (n < 1) n = 1;
  return std::string(static_cast<size_t>(n), '_');
}

void WinCampConverMain::OnInit(std::any param) {
  // A parameter of another type leaves Campid at 0, which Start turns into camp 1.
  if (const auto* id = engine::ParamCast<int32_t>(&param)) Campid = *id;
}

void WinCampConverMain::Awake() {
  FamilyWin::Awake();
  Receive(NDCCamp::kOnCampPetExchange, &WinCampConverMain::OnCampPetExchange);
}

void WinCampConverMain::Start() {
  FamilyWin::Start();
  if (NDCCamp* camp = NDCCamp::Instance()) camp->AddView(NDCCamp::kOnCampPetExchange, gameObject());
  // The callback holds this window by plain pointer, so OnDestroy has to remove it. It keeps the
  // balance current when the player comes back from another window, such as the pet sale.
  _listener.AddListener<>(WindowManager::kFocusChangedEvent,
                          Messenger::Callback<>(this, &WinCampConverMain::WaitWinRefresh));
  OnPlainTap(this, Child(gameObject(), "Panel/top/btn_close"), [this] { OnClickClose(); });
  // Has to precede BuildList, which looks the offers up by this id.
  if (Campid < 2) Campid = 1;
  SetLabel(Child(gameObject(), "Panel/top/title"), Qz::Format("{0}{1}", TextOfId("-1000038"), TextOfId("-100237")));
  Show(Child(gameObject(), kPetsRowsPath), false);
  Show(Child(gameObject(), "Panel/tip"), false);
  Show(Child(gameObject(), "Panel/maskbtn"), false);
  BuildList();
}

void WinCampConverMain::OnDestroy() {
  // Removed before the base class tears the window down, so that a later focus change can't call
  // into a destroyed object.
  _listener.RemoveAllListener();
  if (NDCCamp* camp = NDCCamp::Instance()) camp->RemoveView(gameObject());
  FamilyWin::OnDestroy();
}

// Makes the rows, then fills the bottom bar. A reward that isn't a pet skips its own row, while a
// missing reward row ends the build at that point.
void WinCampConverMain::BuildList() {
  ShowCampShoplist = Config::Campexchange_value::GetExchangedataById(Campid);
  if (ShowCampShoplist.empty()) {
    Qz::Logger::LogError(Qz::Format("Campexchange_value配表没有此阵营id{0}", Campid));
    return;
  }
  engine::SceneObject* item = Child(gameObject(), kPetsRowsPath);
  const Model::UserCampData* camp = PetsMyCamp();
  const int32_t prestige = PetsMyPrestige();
  for (const auto& offer : ShowCampShoplist) {
    auto reward = Config::Game_Reward::GetGameReward(offer->reward);
    if (!reward) {
      Qz::Logger::LogError(Qz::Format("Game_Reward配表没有此id{0}", offer->reward));
      return;
    }
    const auto& entries = reward->props_id;
    // Just the first reward entry counts. An entry {4, 1203} stands for pet 1203; the size test
    // protects the read of the second number.
    if (entries.empty() || entries[0].size() < 2 || entries[0][0] != kPetsPetReward) {
      Qz::Logger::LogError("暂不支持此配置");
      continue;
    }
    auto pet = Config::PetData::GetPetData(entries[0][1]);
    // Guard: a pet without its row has nothing to draw or to sell.
    if (!item || !pet) continue;
    engine::SceneObject* row = Clone(item, false, true);
    row->SetName(std::to_string(pet->pet_id));
    // The row's pictures are loaded at once, as the row is made.
    engine::SceneObject* quality = row->Find("quality");
    ChangeSpriteSync("prop_quality", Qz::Format("p_{0}", pet->pet_quality), PetsImageOf(quality));
    ChangeSpriteSync("prop_icon", std::to_string(pet->pet_id), PetsImageOf(row->Find("quality/icon")));
    SetLabel(row->Find("name"), TextOfId(pet->pet_name));
    if (!offer->consume.empty() && offer->consume[0].size() > 1)
      ChangeSpriteSync("prop_icon", std::to_string(offer->consume[0][1]), PetsImageOf(row->Find("coin")));
    SetLabel(row->Find("price"), std::to_string(PetsPriceOf(*offer)));
    // A level without a row locks the offer, named by nothing.
    auto level = Config::CampData::GetCampData(offer->prestige_lv);
    // One string serves as both state and text: empty means the offer is open, otherwise it is the
    // label and the tap's tip. With a prestige_min of 500, a player at 499 is locked out and one
    // at 500 is not; a player without a camp record is locked out at any prestige.
    std::string lock;
    if (!(camp && level && prestige >= level->prestige_min))
      lock = Qz::Format("{0}{1}", TextOfId("-200094"), level ? level->prestige_name : std::string());
    Show(row->Find("lock"), !lock.empty());
    SetLabel(row->Find("lock"), lock);
    // A discount below 1 means there is none, and the badge is hidden.
    Show(row->Find("discount"), offer->discount >= 1);
    if (offer->discount >= 1)
      SetLabel(row->Find("discount/Text"), Localization::StrFormat("-300019", offer->discount));
    Show(row->Find("limit"), false);
    // The captures are copies because the tap comes long after this pass of the loop. The order,
    // offer then pet, and the two pointer types must match what WinCampExchangeBuy::OnInit casts
    // to, or the dialog opens without its data.
    OnPlainTap(this, row, [lock, offer, pet] {
      if (!lock.empty()) return Tip(lock, 3);
      if (WindowManager* windows = WindowManager::Instance().get())
        windows->CreateWindow(BundlePath::camp_ui, MainWinFile::Camp_exhange_buy, WinCampExchangeBuy::kClassName)
            ->SetParam(std::any(std::vector<std::any>{offer, pet}))
            .SetShowCoverBack(false)
            .Open();
    });
  }
  FillBottom();
}

void WinCampConverMain::FillBottom() {
  const Model::UserCampData* camp = PetsMyCamp();
  const int32_t prestige = PetsMyPrestige();
  std::string line;
  // A prestige of 0 skips the lookup and takes the text for having no level. The format's
  // arguments go by number, so "{3}:{2}" prints the word 声望 before the figure, as in 声望:350.
  auto level = camp && prestige > 0 ? Config::CampData::GetCampDataByPrestigue(prestige) : nullptr;
  if (level)
    line = Qz::Format("{0}：<color=#{4}>{1}</color>({3}:{2})", TextOfId("-200112"), level->prestige_name, prestige,
                      "声望", PetsFirstColor(*level));
  else
    line = Qz::Format("{0}：{1}({3}:{2})", TextOfId("-200112"), TextOfId("-300111"), prestige, "声望");
  SetLabel(Child(gameObject(), "Panel/bottom/desc"), line);
  engine::SceneObject* link = Child(gameObject(), "Panel/bottom/link");
  SetLabel(link, TextOfId("-100094"));
  Underline(link);
  // The texts above have just changed width, so the bar is laid out at once instead of with a
  // later layout pass.
  if (engine::SceneObject* bottom = Child(gameObject(), "Panel/bottom"))
    if (auto* rect = bottom->GetComponent<engine::RectTransform>())
      engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
  OnPlainTap(this, link, [this] { OnClickSeeDetails(); });
  OnPlainTap(this, Child(gameObject(), "Panel/maskbtn"), [this] { HideDetailsTip(); });
  ChangeSpriteAsync("prop_icon", kPetsCampPointsIcon, PetsImageOf(Child(gameObject(), "Panel/bottom/coin")));
  OnPlainTap(this, Child(gameObject(), "Panel/bottom/coin"), [] { PetsOpenGetWay(); });
  OnPlainTap(this, Child(gameObject(), "Panel/bottom/btn_get"), [this] { OnClickGetPrestigeCoin(); });
  // Writes the first balance; later ones come through the two events.
  WaitWinRefresh();
}

// Draws the underline as a second label over the link, filled with underscores. The child is
// looked up by name first, so a repeated call adjusts the existing line and adds no other.
void WinCampConverMain::Underline(engine::SceneObject* link) {
  engine::Text* label = TextOf(link);
  if (!label) return;
  engine::SceneObject* line = link->Find("Underline");
  if (!line) {
    // Cloning the link itself gives the line the same font and size, which the measurement below
    // relies on.
    line = engine::Instantiate(link, link, false);
    line->SetName("Underline");
    // The copy carries the link's own children; the line needs none.
    for (size_t i = line->childCount(); i > 0; --i) engine::DestroyImmediate(line->GetChild(i - 1));
    if (auto* rect = line->GetComponent<engine::RectTransform>()) {
      // Anchors from corner to corner with no extra size make the line cover the link exactly and
      // follow it when it is resized.
      rect->SetAnchorMin({0, 0});
      rect->SetAnchorMax({1, 1});
      rect->SetSizeDelta({0, 0});
      rect->SetAnchoredPosition({0, 0});
    }
  }
  engine::Text* under = TextOf(line);
  if (!under) return;
  // One underscore is measured in the line's own style first; the final text is then as many of
  // them as fit the link's width.
  under->SetText("_");
  const float unit = under->preferredWidth();
  under->SetText(UnderlineText(label->preferredWidth(), unit));
}

// A purchase changes the points, and nothing drawn in the rows depends on those, so the list isn't
// rebuilt.
void WinCampConverMain::OnCampPetExchange() { WaitWinRefresh(); }

void WinCampConverMain::WaitWinRefresh() { SetLabel(Child(gameObject(), "Panel/bottom/balance"), Qz::Format("{0}", PetsMyPoints())); }

void WinCampConverMain::OnClickSeeDetails() { ShowDetailsTip(); }

void WinCampConverMain::OnClickGetPrestigeCoin() { PetsOpenPetSale(); }

void WinCampConverMain::OnClickClose() { Close(); }

// Fills the tip before showing it. The target, the level's name and colour and the bar's fill come
// from WinCampMain::Goal, so the rules for the next level stay in one place.
void WinCampConverMain::ShowDetailsTip() {
  engine::SceneObject* tip = Child(gameObject(), "Panel/tip");
  if (!tip) return;
  // Without a camp the goal is the first level's, as for no prestige.
  const int32_t prestige = PetsMyCamp() ? PetsMyPrestige() : 0;
  const WinCampMain::PrestigeGoal goal = WinCampMain::Goal(prestige);
  SetLabel(tip->Find("Text"),
          Qz::Format("<color=#0edc47>{0}</color><color=#fffffff>/{1}</color>", prestige, goal.target));
  SetLabel(tip->Find("Text (1)"), Qz::Format("<color=#fffffff>{0}:</color><color=#{2}>{1}</color>",
                                            TextOfId("-300798"), goal.name, goal.color));
  if (engine::SceneObject* bar = tip->Find("Slider"))
    if (auto* slider = bar->GetComponent<engine::Slider>()) slider->SetValueWithoutNotify(static_cast<float>(goal.fill));
  Show(tip, true);
  // The mask goes up together with the tip, since a tap on it is what calls HideDetailsTip.
  Show(Child(gameObject(), "Panel/maskbtn"), true);
}

void WinCampConverMain::HideDetailsTip() {
  Show(Child(gameObject(), "Panel/tip"), false);
  Show(Child(gameObject(), "Panel/maskbtn"), false);
}

// --- The buy dialog ---

void WinCampExchangeBuy::OnInit(std::any param) {
  // A parameter of the wrong shape leaves the rows null. The rest of the dialog allows for that:
  // the price is 0, the pet's pictures are skipped and the buy button does nothing.
  const auto* items = engine::ParamCast<std::vector<std::any>>(&param);
  if (!items || items->size() < 2) return;
  if (const auto* offer = engine::ParamCast<Config::Ptr<Config::Campexchange_value>>(&(*items)[0]))
    campexchange_Value = *offer;
  if (const auto* pet = engine::ParamCast<Config::Ptr<Config::PetData>>(&(*items)[1])) PetData = *pet;
}

int32_t WinCampExchangeBuy::Limit() const { return campexchange_Value ? campexchange_Value->count : 0; }

// An offer with a count of 5 stops at 5; a count of 0, or no offer, gives 99.
int32_t WinCampExchangeBuy::Maximum() const { return Limit() == 0 ? kUnlimitedMax : Limit(); }

// Uses the same helper as the list's rows, so the unit price here and the one in the row agree.
int64_t WinCampExchangeBuy::UnitPrice() const { return campexchange_Value ? PetsPriceOf(*campexchange_Value) : 0; }

void WinCampExchangeBuy::Awake() {
  FamilyWin::Awake();
  // The slider panel stays closed until the count label, plus or minus is tapped.
  Show(Child(gameObject(), "Panel/countpanel"), false);
}

void WinCampExchangeBuy::Start() {
  FamilyWin::Start();
  OnPlainTap(this, Child(gameObject(), "Panel/count/minus"), [this] { OnClickMinusCount(); });
  OnPlainTap(this, Child(gameObject(), "Panel/count/plus"), [this] { OnClickAddCount(); });
  OnPlainTap(this, Child(gameObject(), "Panel/count/label"), [this] { OnClickOpenCountSlider(); });
  OnPlainTap(this, Child(gameObject(), "Panel/count/max"), [this] { OcClickMaximum(); });
  OnPlainTap(this, Child(gameObject(), "Panel/countpanel/max"), [this] { OcClickMaximum(); });
  OnPlainTap(this, Child(gameObject(), "Panel/count/min"), [this] { OnClickMinimum(); });
  OnPlainTap(this, Child(gameObject(), "Panel/countpanel/min"), [this] { OnClickMinimum(); });
  OnPlainTap(this, Child(gameObject(), "Panel/buy"), [this] { OnClcikBuy(); });
  OnPlainTap(this, Child(gameObject(), "bg"), [this] { Close(); });
  if (engine::SceneObject* bar = Child(gameObject(), "Panel/countpanel/Slider"))
    if (auto* slider = bar->GetComponent<engine::Slider>()) {
      // The range is set before the listener is added, so a value moved by the new range doesn't
      // reach OnSlider.
      slider->SetMinValue(1);
      slider->SetMaxValue(static_cast<float>(Maximum()));
      slider->onValueChanged.AddListener([this](float value) { OnSlider(value); });
    }
  if (PetData) {
    ChangeSpriteAsync("prop_quality", Qz::Format("p_{0}", PetData->pet_quality),
                      PetsImageOf(Child(gameObject(), "Panel/quality")));
    ChangeSpriteAsync("prop_icon", std::to_string(PetData->pet_id), PetsImageOf(Child(gameObject(), "Panel/quality/icon")));
    SetLabel(Child(gameObject(), "Panel/name"), TextOfId(PetData->pet_name));
    SetLabel(Child(gameObject(), "Panel/desc"), TextOfId(PetData->illus_desc));
  }
  ChangeSpriteAsync("prop_icon", kPetsCampPointsIcon, PetsImageOf(Child(gameObject(), "Panel/price/coin")));
  OnPlainTap(this, Child(gameObject(), "Panel/price/coin"), [] { PetsOpenGetWay(); });
  // Count, label and cost are set together here: OnClcikBuy compares the points with currCost,
  // which is 0 until UpdateCost has run.
  m_CurrentCount = 1;
  ShowCountLabel();
  UpdateCost(m_CurrentCount);
}

void WinCampExchangeBuy::ShowCountLabel() {
  SetLabel(Child(gameObject(), "Panel/count/label"), Qz::Format("{0}/{1}", m_CurrentCount, Maximum()));
  SetLabel(Child(gameObject(), "Panel/countpanel/Text"), std::to_string(m_CurrentCount));
}

// The min and max buttons exist twice, beside the count and in the slider panel. The shared path
// prefix keeps both pairs alike.
void WinCampExchangeBuy::SwapEnds(bool atTop) {
  for (const char* group : {"Panel/count/", "Panel/countpanel/"}) {
    Show(Child(gameObject(), std::string(group) + "min"), atTop);
    Show(Child(gameObject(), std::string(group) + "max"), !atTop);
  }
}

void WinCampExchangeBuy::UpdateCost(int32_t count) {
  // The product is 64-bit: 99 pieces at 50,000,000 come to 4,950,000,000, which 32 bits can't
  // hold. Code that changes the count has to call this too, or the purchase is checked against an
  // old cost.
  currCost = static_cast<int64_t>(count) * UnitPrice();
  SetLabel(Child(gameObject(), "Panel/price/Text"), std::to_string(currCost));
}

// Sets the slider silently; a notification would come back through OnSlider and do the caller's
// updates a second time.
void WinCampExchangeBuy::SetToolSliderValue(int32_t count) {
  if (engine::SceneObject* bar = Child(gameObject(), "Panel/countpanel/Slider"))
    if (auto* slider = bar->GetComponent<engine::Slider>()) slider->SetValueWithoutNotify(static_cast<float>(count));
}

void WinCampExchangeBuy::OnClickOpenCountSlider() {
  Show(Child(gameObject(), "Panel/countpanel"), true);
  SetToolSliderValue(m_CurrentCount);
}

// At 1 the count stays put, but the label, slider and cost are still written and the panel still
// opens.
void WinCampExchangeBuy::OnClickMinusCount() {
  if (m_CurrentCount > 1) {
    --m_CurrentCount;
    if (m_CurrentCount == 1) SwapEnds(false);
  }
  ShowCountLabel();
  SetToolSliderValue(m_CurrentCount);
  Show(Child(gameObject(), "Panel/countpanel"), true);
  UpdateCost(m_CurrentCount);
}

void WinCampExchangeBuy::OnClickAddCount() {
  const int32_t limit = Limit();
  const int32_t top = Maximum();
  // With a limit of 5, a tap at 4 gives 5 and swaps the buttons, and the next tap stays at 5.
  // Without a limit the second branch alone applies and stops at 99.
  if (limit != 0 && m_CurrentCount >= limit) {
    m_CurrentCount = limit;
  } else if (m_CurrentCount < top) {
    ++m_CurrentCount;
    if (m_CurrentCount == top) SwapEnds(true);
  }
  ShowCountLabel();
  SetToolSliderValue(m_CurrentCount);
  Show(Child(gameObject(), "Panel/countpanel"), true);
  UpdateCost(m_CurrentCount);
}

void WinCampExchangeBuy::OnSlider(float value) {
  // An offer of a single piece has nothing to choose, so the slider, like the min and max buttons,
  // is ignored.
  if (Limit() == 1) return;
  // The fraction is cut off, so 3.7 counts as 3.
  m_CurrentCount = static_cast<int32_t>(value);
  if (m_CurrentCount < 1) m_CurrentCount = 1;
  ShowCountLabel();
  // A drag can jump straight to either end, so both are tested. They can't both hold, as a maximum
  // of 1 has already returned.
  if (m_CurrentCount == 1) SwapEnds(false);
  if (m_CurrentCount == Maximum()) SwapEnds(true);
  UpdateCost(m_CurrentCount);
}

void WinCampExchangeBuy::OcClickMaximum() {
  if (Limit() == 1) return;
  // The slider is moved without a notification, so the label, buttons and cost are updated by hand
  // here.
  m_CurrentCount = Maximum();
  ShowCountLabel();
  SetToolSliderValue(m_CurrentCount);
  SwapEnds(true);
  UpdateCost(m_CurrentCount);
}

void WinCampExchangeBuy::OnClickMinimum() {
  if (Limit() == 1) return;
  m_CurrentCount = 1;
  ShowCountLabel();
  SetToolSliderValue(m_CurrentCount);
  SwapEnds(false);
  UpdateCost(m_CurrentCount);
}

// Either offers the pet sale or sends the purchase. When points are short the dialog stays open
// behind the message box, with its count unchanged.
void WinCampExchangeBuy::OnClcikBuy() {
  // Guard: opened without its offer, the dialog has nothing to buy.
  if (!campexchange_Value) return;
  if (PetsMyPoints() < currCost) {
    WindowManager* windows = WindowManager::Instance().get();
    MessageBox* box = windows ? windows->ShowMessageBox(TextOfId("-300016"),
                                                        Localization::StrFormat("-300602", TextOfId("-300799")),
                                                        MessageBox::ButtonType::MB_OKCANCEL)
                              : nullptr;
    // The callback captures nothing from the dialog, so it doesn't matter whether the dialog still
    // exists when OK is tapped.
    if (box) box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback([] { PetsOpenPetSale(); }));
    return;
  }
  Pb::CampPetExChange_Req request;
  // The request carries the offer's id and the count, not the cost worked out here.
  request.set_id(campexchange_Value->id);
  request.set_num(m_CurrentCount);
  if (NDCCamp* camp = NDCCamp::Instance()) camp->SendCampPetExchange(request);
  // The answer isn't awaited: WinCampConverMain listens for it and rewrites the balance.
  Close();
}

namespace CampConvert {

// Makes both classes creatable by name; the list opens the dialog through the same kClassName.
void Register() {
  engine::ComponentRegistry::Register<WinCampConverMain>(WinCampConverMain::kClassName);
  engine::ComponentRegistry::Register<WinCampExchangeBuy>(WinCampExchangeBuy::kClassName);
}

}  // namespace CampConvert
