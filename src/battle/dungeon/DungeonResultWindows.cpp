/*
 * Runs the windows shown after a dungeon run, a lost battle or a boss sweep. The victory and sweep
 * windows copy their protocol message in OnInit, and Start then builds one cell per rewarded item
 * from a hidden template. The defeat window takes no message: it lights its red points from the
 * player's promotion hints and sends each growth button through OnGoPetWin to a page of the pet
 * window. Callbacks that can outlive a window or cell hold it through a Ref and check it before
 * use.
 */
#include "battle/dungeon/DungeonResultWindows.h"

#include <cmath>

#include "battle/dungeon/DungeonHooks.h"
#include "boot/loader/BundleLoader.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/AnyParam.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/RewardCells.h"
#include "model/User.h"
#include "pets/roster/WinPet.h"
#include "protocol/dungeon/NDCGameCopy.h"
#include "qz/Logger.h"
#include "tables/ItemTables.h"
#include "ui/pointer/UIPointerEventTrigger.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

// --- WinCopyVictoryPop ---

void WinCopyVictoryPop::OnInit(std::any param) {
  const auto* notice = engine::ParamCast<Pb::Fb_Finished_Notify>(&param);
  // Without a finish notice Copyparm stays empty and starCount 0, so InitPanel shows no grade, no
  // lit star and no reward list.
  if (!notice) return;
  Copyparm = *notice;
  starCount = notice->star();
}

void WinCopyVictoryPop::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  BG = templateparts::NodeRef(root, "DH/BG");
  stars = templateparts::NodeRef(BG.get(), "Stars");
  Evaluate = templateparts::NodeRef(BG.get(), "Evaluate");
  Tip = templateparts::NodeRef(BG.get(), "Tip");
  continueGame = templateparts::NodeRef(BG.get(), "Continue");
  ExitCopy = templateparts::NodeRef(BG.get(), "Exit");
  RewardSummary = templateparts::NodeRef(BG.get(), "RewardSummary");
  Content = templateparts::NodeRef(RewardSummary.get(), "ViewPort/Content");
  cellTemplate = templateparts::NodeRef(Content.get(), "RewardItem");
  templateparts::OnTap(this, continueGame.get(), [this] { OnContinueGame(); }, UIPointerEventTrigger::UIType::Other);
  templateparts::OnTap(this, ExitCopy.get(), [this] { OnExitCopy(); }, UIPointerEventTrigger::UIType::Other);
  InitPanel();
  if (DungeonHooks::GuideDue(100)) DungeonHooks::StartGuide(100);
}

void WinCopyVictoryPop::InitPanel() {
  SetEvaluate(starCount);
  SetStars(starCount);
  const bool anyItem = Copyparm && Copyparm->items_size() > 0;
  if (RewardSummary) RewardSummary->SetActive(anyItem);
  if (!anyItem || !cellTemplate) return;
  // The template itself stays hidden; each copy is switched on by ShowImage once its frame has
  // been handled.
  cellTemplate->SetActive(false);
  engine::Ref<WinCopyVictoryPop> self(this);
  for (const auto& entry : Copyparm->items()) {
    auto item = Config::PropData::GetItem(entry.key());
    // Guard: an item without its row has no pictures to draw; it gets no cell.
    if (!item) {
      Qz::Logger::LogWarningFormat("WinCopyVictoryPop: item {0} has no item row; no cell", entry.key());
      continue;
    }
    engine::SceneObject* cell = Clone(cellTemplate.get(), false, true);
    // The node name carries the item id: OnDetail parses it back when the cell is clicked, so
    // renaming a cell breaks its click.
    cell->SetName(std::to_string(entry.key()));
    ShowImage(cell, *item);
    templateparts::SetLabel(cell->Find("num"), std::to_string(entry.value()));
    engine::Ref<engine::SceneObject> held(cell);
    AddEventCallBack(cell, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [self, held](engine::PointerEventData&) {
                       if (WinCopyVictoryPop* w = self.get()) w->OnDetail(held.get());
                     }));
  }
}

void WinCopyVictoryPop::SetEvaluate(int32_t count) {
  if (!Evaluate) return;
  for (int i = 0; i < Evaluate->childCount(); ++i) {
    engine::SceneObject* grade = Evaluate->GetChild(i);
    // The grade nodes are named by star count: 2 shows only the child "2". A count of 0 hides them
    // all.
    grade->SetActive(count != 0 && grade->name() == std::to_string(count));
  }
}

void WinCopyVictoryPop::SetStars(int32_t count) {
  if (!stars) return;
  // Each star node has a "true" child for its lit state. With count 2, "1/true" and "2/true" are
  // on and "3/true" is off.
  for (int n = 1; n <= 3; ++n)
    if (engine::SceneObject* star = stars->Find(std::to_string(n) + "/true")) star->SetActive(count >= n);
}

void WinCopyVictoryPop::ShowImage(engine::SceneObject* cell, Config::PropData& item) {
  // Each picture arrives on its own; a missing one is logged and leaves its
  // image empty, and the cell shows after its frame either way.
  auto load = [&](const char* bundle, std::string asset, engine::Image* target, bool showCell) {
    // The load may finish after ShowImage has returned, so the inner callback takes copies and
    // Refs, not the references of the outer lambda. The bundle pointer may be copied as it is,
    // because both calls below pass string literals.
    engine::Ref<engine::Image> image(target);
    engine::Ref<engine::SceneObject> held(cell);
    const std::string name = item.prop_name();
    StartRoutine(BundleLoader::LoadAssetAsync(
        bundle, std::move(asset),
        [image, held, bundle, name, showCell](std::shared_ptr<engine::Asset> a) {
          // Null both for a failed load and for an asset that is no sprite; either way the error
          // is logged and the picture stays as it was.
          auto sprite = std::dynamic_pointer_cast<engine::Sprite>(a);
          if (!sprite) Qz::Logger::LogErrorFormat("创建图片模板出错,{0}不存在Name:{1}", bundle, name);
          if (engine::Image* i = image.get(); i && sprite) i->SetSprite(sprite);
          if (engine::SceneObject* c = held.get(); c && showCell) c->SetActive(true);
        },
        engine::AssetKind::Sprite));
  };
  engine::SceneObject* iconNode = cell->Find("Icon");
  load("prop_icon", item.prop_icon, iconNode ? iconNode->GetComponent<engine::Image>() : nullptr, false);
  // Only the frame load carries showCell, so the cell appears with its frame even if the icon is
  // still on its way. Quality 3 loads "p_3", without the "_s" that the dungeon window's cells use.
  load("prop_quality", "p_" + std::to_string(item.prop_quality), cell->GetComponent<engine::Image>(), true);
}

void WinCopyVictoryPop::OnDetail(engine::SceneObject* cell) {
  if (!cell) return;
  int32_t id = 0;
  // A node name that is not a number makes stoi throw, and then no window opens.
  try {
    id = std::stoi(cell->name());
  } catch (...) {
    return;
  }
  if (WindowManager* windows = WindowManager::Instance().get())
    windows->CreateWindow(BundlePath::getway_ui, MainWinFile::GetWay, "WinGetWay")
        ->SetParam(std::vector<int32_t>{id})
        .SetShowCoverBack(true)
        .Open();
}

void WinCopyVictoryPop::OnContinueGame() { Close(); }

void WinCopyVictoryPop::OnExitCopy() {
  // Only sends the leave request; the window does not close itself here.
  if (NDCGameCopy* ndc = NDCGameCopy::Instance()) ndc->Fb_Exit(Pb::Fb_Exit());
}

// --- WinDefeatedPop ---

void WinDefeatedPop::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  petUpgradeLv = templateparts::NodeRef(root, "PopRoot/MenueItem/PetUpgradeLv");
  skillUpgrade = templateparts::NodeRef(root, "PopRoot/MenueItem/SkillUpgrade");
  petUpgradeStar = templateparts::NodeRef(root, "PopRoot/MenueItem/PetUpgradeStar");
  petEvolve = templateparts::NodeRef(root, "PopRoot/MenueItem/PetEvolve");
  PetPractice = templateparts::NodeRef(root, "PopRoot/MenueItem/PetPractice");
  PetGashapon = templateparts::NodeRef(root, "PopRoot/MenueItem/PetGashapon");
  mask = templateparts::NodeRef(root, "Mask");
  if (engine::SceneObject* text = root->Find("Text")) DescribeTip = engine::Ref<engine::Text>(text->GetComponent<engine::Text>());
  // The buttons that lead to a pet window page. PetGashapon is left out because it opens its own
  // window and has no red point handled here. A node missing from the template is a null entry,
  // which each loop below has to check.
  engine::SceneObject* growth[] = {petUpgradeLv.get(), skillUpgrade.get(), petUpgradeStar.get(), petEvolve.get(),
                                   PetPractice.get()};
  // All red points go off first, so only the hints found below light one; without a player they
  // all stay off.
  for (auto* button : growth)
    if (engine::SceneObject* red = button ? button->Find("RedPoint") : nullptr) red->SetActive(false);
  if (const Model::User* me = Model::User::Me.get()) {
    const auto& hints = me->_petPromoteInfo;
    auto light = [](engine::SceneObject* button) {
      if (engine::SceneObject* red = button ? button->Find("RedPoint") : nullptr) red->SetActive(true);
    };
    // Hints are matched by their text against the entries of _petPromoteInfo, so the indices here
    // depend on the order of that list. Entries 5 and 6 both light the star button.
    for (const std::string& hint : me->GetPetPromoteInfo()) {
      if (hint == hints[1]) light(petUpgradeLv.get());
      if (hint == hints[2]) light(skillUpgrade.get());
      if (hint == hints[5] || hint == hints[6]) light(petUpgradeStar.get());
      if (hint == hints[7]) light(petEvolve.get());
      if (hint == hints[8]) light(PetPractice.get());
    }
  }
  engine::Ref<WinDefeatedPop> self(this);
  for (auto* button : growth) {
    if (!button) continue;
    // The button's node name is the key OnGoPetWin looks up in kWays, so the names in the template
    // and in that table have to agree.
    const std::string name = button->name();
    AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [self, name](engine::PointerEventData&) {
                       if (WinDefeatedPop* w = self.get()) w->OnGoPetWin(name);
                     }));
  }
  if (PetGashapon)
    AddEventCallBack(PetGashapon.get(), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [](engine::PointerEventData&) {
                       if (WindowManager* windows = WindowManager::Instance().get()) windows->OpenGashapon();
                     }));
  templateparts::OnTap(this, mask.get(), [this] { CloseByMask(); }, UIPointerEventTrigger::UIType::Other);
  if (SDKInterface::IsBanShuReview()) {
    if (petEvolve) petEvolve->SetActive(false);
    if (PetGashapon) PetGashapon->SetActive(false);
  }
}

void WinDefeatedPop::Update() {
  MainWin::Update();
  if (!DescribeTip) return;
  const float t = static_cast<float>(engine::Time::time()) * 0.5f;
  // A triangle wave between 0 and 1 that makes the tip fade in and out every 4 seconds. At 1
  // second t is 0.5 and alpha 0.5; at 2 seconds t is 1 and alpha 1; at 3 seconds t is 1.5 and
  // alpha 0.5 again; at 4 seconds it is back to 0.
  const float pingPong = 1.f - std::fabs(std::fmod(t, 2.f) - 1.f);
  auto colour = DescribeTip->color();
  colour.a = pingPong;
  DescribeTip->SetColor(colour);
}

void WinDefeatedPop::OnDestroy() {
  // Set before the base class tears down, so that a Close requested from then on by OnGoPetWin or
  // CloseByMask is skipped.
  IsOnDestroy = true;
  MainWin::OnDestroy();
}

void WinDefeatedPop::OnGoPetWin(const std::string& name) {
  using Menu = WinPet::PET_MENU;
  struct Way {
    const char* name;
    Menu page;
    int32_t unlockRow;
    const char* tip;
  };
  // One row per growth button: its node name, the pet page, the unlock row and the tip for a
  // locked page. An unlock row of 0 means the page has no lock and needs no tip.
  static const Way kWays[] = {
      {"PetUpgradeLv", Menu::btn_property, 0, nullptr},
      {"SkillUpgrade", Menu::btn_skill, 0, nullptr},
      {"PetUpgradeStar", Menu::btn_star, WinPet::kLockStar, "-300089"},
      {"PetEvolve", Menu::btn_evolvement, WinPet::kLockEvolvement, "-300090"},
      {"PetPractice", Menu::btn_awake, WinPet::kLockAwake, "-300091"},
  };
  std::any param;
  for (const Way& way : kWays) {
    if (name != way.name) continue;
    // A locked page shows its tip and returns, so the defeat window stays open and another way can
    // be chosen.
    if (way.unlockRow != 0 && !Model::User::IsOpenPetMenu(way.unlockRow)) {
      templateparts::Tip(way.tip, 2);
      return;
    }
    // The pet window's arguments go by position, with the page first. The zeros are written as
    // int32_t because a std::any only gives its value back under the exact type it was stored
    // with.
    param = std::vector<std::any>{way.page, int32_t{0}, int32_t{0}, int32_t{0}, WinPet::JUMP_PAGE::NONE, std::any()};
  }
  // The HUD opens the pet window (its pet button's opener), so a pop-up
  // without the HUD opens nothing.
  WindowManager* windows = WindowManager::Instance().get();
  if (MainWin* home = windows ? windows->GetWindow("WinHome") : nullptr) home->Invoke("OpenWinPetPage", param);
  // Also reached when there is no HUD: the pet page does not open then, but this window still
  // closes.
  if (!IsOnDestroy) Close();
}

void WinDefeatedPop::CloseByMask() {
  if (!IsOnDestroy) Close();
}

// --- WinSweepOver ---

void WinSweepOver::OnInit(std::any param) {
  if (const auto* response = engine::ParamCast<Pb::RoadHall_SweepSingleBoss_Response>(&param))
    _propRewardData = *response;
}

void WinSweepOver::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  _back_Btn = templateparts::NodeRef(root, "Right/BT_Back");
  itemTemplate = templateparts::NodeRef(root, "Right/Item");
  _rewardGroup = templateparts::NodeRef(root, "Right/Mask/RewardGroup");
  _rewardGroup_Single = templateparts::NodeRef(root, "Right/Mask/RewardGroup_Single");
  if (itemTemplate) itemTemplate->SetActive(false);
  // Needs the template and both groups found above, as it returns early without a template or a
  // parent.
  CreatePropReward();
  templateparts::OnTap(
      this, _back_Btn.get(), [this] { ClickBack(); }, UIPointerEventTrigger::UIType::UICloseButton);
}

void WinSweepOver::CreatePropReward() {
  if (!_propRewardData || !itemTemplate) return;
  // No item or one item goes to the single group, two or more to the general one.
  engine::SceneObject* parent = (_propRewardData->bonuse_size() < 2 ? _rewardGroup_Single : _rewardGroup).get();
  if (!parent) return;
  for (const auto& entry : _propRewardData->bonuse()) {
    engine::SceneObject* cell = Clone(itemTemplate.get(), false, true);
    cell->SetParent(parent, false);
    cell->SetName(std::to_string(entry.key()));
    cell->SetActive(true);
    // The copy comes from a template placed elsewhere under "Right", so its position, rotation and
    // scale are reset to sit plainly in its new parent.
    cell->SetLocalPosition({0, 0, 0});
    cell->SetLocalRotation(engine::Quaternion::identity());
    cell->SetLocalScale({1, 1, 1});
    // The cell's own component draws the item from its id and amount; this window sets no picture
    // or label itself.
    cell->AddComponent<PropRewardData>()->InitPropData(entry.key(), entry.value(), false);
    Qz::Logger::LogFormat("#道馆个人Boss# 奖励道具id：{0}，奖励数量：{1}", entry.key(), entry.value());
  }
}

// --- WinFail ---

void WinFail::Start() {
  MainWin::Start();
  myTran = engine::Ref<engine::SceneObject>(gameObject());
  templateparts::OnTap(this, gameObject()->Find("down/Button"), [this] { OnConfirmClick(); }, UIPointerEventTrigger::UIType::Other);
}
