/*
 * Plays the results of a draw as a staged reveal that ends in a summary list. OnInit expands the
 * results into Items; Start binds the nodes and either fills the summary at once or starts a
 * routine that opens the balls, plays the flash and then shows the pets one window at a time. The
 * callbacks of those pet windows advance SingleIndex and set IfCanNext, which the routine polls
 * each frame. summaryFilled marks the end of the reveal, and whatever arrives after it must leave
 * the summary alone. The cutscene handlers at the bottom feed the same reveal from outside.
 */
#include "shop/gacha/WinGashaponRewardShow.h"

#include <algorithm>

#include "boot/loader/BundleLoader.h"
#include "boot/sdk/SDKInterface.h"
#include "drama/DramaManager.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Material.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/AnyParam.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/core/Time.h"
#include "engine/tween/ui/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "model/Gashapon.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "pets/roster/WinNewPetShow.h"
#include "protocol/pet/ControlGetNewPetData.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "shop/gacha/GachaParts.h"
#include "shop/gacha/WinGashaPonPools.h"
#include "shop/gacha/WinGashapon.h"
#include "tables/BattleTables.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "tables/PetTables.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowHooks.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

using namespace gachaparts;

namespace {

constexpr const char* kEffectsBundle = "particleeffect";
constexpr const char* kOpenSound = "event:/UI/抽奖/2.开扭蛋的背影音效";
constexpr const char* kFlashSound = "event:/UI/抽奖/3.全部的球都打开后匹配UI动画的音效（白屏的那一部分）";

// Only moves the node; despite its name it does not change whether the node is visible. A null
// node or one without a RectTransform is left as it is.
void ShowPlaceAt(engine::SceneObject* node, float x, float y) {
  if (auto* rect = node ? node->GetComponent<engine::RectTransform>() : nullptr) rect->SetAnchoredPosition({x, y});
}

}  // namespace

void WinGashaponRewardShow::Register() { RegisterOnce<WinGashaponRewardShow>(kClassName); }

// Sound for the best quality among the opened balls: 3 gives the path ending in "-3". The caller
// passes 0 when no result had a pet row, and gets an empty path.
std::string WinGashaponRewardShow::GetSoundEffectPath(int32_t q) {
  if (q < 1 || q > 5) return {};
  return Qz::Format("event:/UI/抽奖/球爆开-{0}", q);
}

// The results are copied before the parameter is moved on to the base class. A parameter of
// another type leaves Items empty, and Start then closes the window.
void WinGashaponRewardShow::OnInit(std::any param) {
  if (const auto* list = engine::ParamCast<std::vector<Pb::Gashap_Result>>(&param)) {
    Rewards = *list;
    GetItems();
  }
  MainWin::OnInit(std::move(param));
}

// An entry with num 3 becomes three Items, so the length of Items, not of Rewards, decides between
// the single and the ten-draw layout. A negative num counts as 0.
void WinGashaponRewardShow::GetItems() {
  Items.clear();
  int64_t asked = 0;
  // Guard: a count near 2^31 would copy its entry until memory runs out, so
  // the list stops at kMaxItems and the rest is only counted.
  for (const auto& entry : Rewards) {
    const int64_t num = std::max<int64_t>(entry.num(), 0);
    // Summed in 64 bits, since a few counts near 2^31 would overflow an int32_t.
    asked += num;
    for (int64_t i = 0; i < num && Items.size() < kMaxItems; ++i) Items.push_back(entry);
  }
  if (asked > static_cast<int64_t>(kMaxItems))
    Qz::Logger::LogErrorFormat("WinGashaponRewardShow: {0} results, the first {1} shown", asked, kMaxItems);
}

// Relies on OnInit having filled Items already. The nodes are bound and the balls collected before
// InitializePanel, which reads both.
void WinGashaponRewardShow::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  // The reference stays empty when the gacha window is not open, so every use of gashapon tests it
  // first.
  if (WindowManager* windows = Windows())
    gashapon = engine::Ref<WinGashapon>(dynamic_cast<WinGashapon*>(windows->GetWindow(WinGashapon::kClassName)));
  ballRoot_ = NodeRef(root, "BallRoot");
  petMask_ = NodeRef(root, "PetMask");
  singleBall_ = NodeRef(root, "SingleBall");
  summary_ = NodeRef(root, "RewardSummary");
  engine::SceneObject* summary = summary_.get();
  list_ = NodeRef(summary, "bg/mid");
  cell_ = NodeRef(summary, "bg/mid/Item");
  sure_ = NodeRef(summary, "bg/Bottom/Sure");
  again_ = NodeRef(summary, "bg/Bottom/Again");
  againNo_ = NodeRef(summary, "bg/Bottom/Again_No");
  skip_ = NodeRef(summary, "bg/Bottom/SkipAnimation");
  checkmark_ = NodeRef(summary, "bg/Bottom/SkipAnimation/Background/Checkmark");
  openPools_ = NodeRef(summary, "OpenGashapons");
  power_ = NodeRef(summary, "Power");
  Show(petMask_.get(), false);
  // The cell inside the list is the template that UpdateSummary clones, so it must not show as an
  // entry itself.
  Show(cell_.get(), false);
  Show(summary, false);
  if (engine::SceneObject* row = Child(singleBall_.get(), "Image")) {
    const int width = engine::Screen::width();
    for (int k = 1; k <= row->childCount(); ++k) {
      engine::SceneObject* image = row->GetChild(k - 1);
      // Spaces the images half a screen width apart, starting at the middle value: a width of 1080
      // gives 540, 1080, 1620. The division is on integers, so an odd width rounds down (1125
      // gives 562 for the first).
      ShowPlaceAt(image, static_cast<float>(width * k / 2), 0);
      Show(image, false);
    }
  }
  Balls.clear();
  if (engine::SceneObject* balls = ballRoot_.get())
    for (int i = 0; i < balls->childCount(); ++i) {
      // Every ball starts hidden; InitializePanel shows just those that have a result.
      Show(balls->GetChild(i), false);
      Balls.emplace_back(balls->GetChild(i));
    }
  OnPlainTap(this, Child(singleBall_.get(), "Skip"), [this] { OnSkip(); });
  OnPlainTap(this, sure_.get(), [this] { OnSure(); });
  OnPlainTap(this, again_.get(), [this] { OnAgain(); });
  OnPlainTap(this, skip_.get(), [this] { OnSkipAnimation(); });
  OnPlainTap(this, power_.get(), [this] { TipNoFull(); });
  OnPlainTap(this, openPools_.get(), [this] { OnOpenGashapons(); });
  // With no stored choice the member keeps its initial value.
  if (engine::PlayerPrefs::HasKey(kSkipPref)) IsSkipAnimation = SkipAnimationStored();
  Show(checkmark_.get(), IsSkipAnimation);
  // Nothing to reveal: leaves before any sound or routine is started.
  if (Items.empty()) {
    Close();
    return;
  }
  InitializePanel();
  GetCurType();
}

void WinGashaponRewardShow::Awake() {
  MainWin::Awake();
  Receive(kDelayOpen, &WinGashaponRewardShow::DelayOpen);
  Receive(kCreateDramaPet, &WinGashaponRewardShow::CreateDramaPet);
  Receive(kDramaClose, &WinGashaponRewardShow::DramaClose);
}

// The listener goes first, so that a cutscene-end event held through it cannot call into this
// window while it is being torn down.
void WinGashaponRewardShow::OnDestroy() {
  listener_.RemoveAllListener();
  Messenger::Broadcast(kDestroyEvent);
  MainWin::OnDestroy();
}

// Shows one ball per result, labels the draw-again button for a single or a multiple draw, and
// picks the reveal or the direct summary. The opening sound plays in both cases.
void WinGashaponRewardShow::InitializePanel() {
  const size_t shown = std::min(Items.size(), Balls.size());
  // Guard: a template with fewer balls than results (or than ten) shows
  // the balls it has.
  if (Items.size() == 1) {
    // A single result uses the tenth ball when the template has it, otherwise the first.
    // WaiteForOperate picks its ball by the same rule; change both together, or the effects land
    // on a hidden ball.
    if (Balls.size() >= 10) Show(Balls[9].get(), true);
    else if (!Balls.empty()) Show(Balls[0].get(), true);
    SetLabel(Child(again_.get(), "Text"), TextOf("-300101"));
  } else {
    for (size_t i = 0; i < shown; ++i) Show(Balls[i].get(), true);
    SetLabel(Child(again_.get(), "Text"), TextOf("-300102"));
  }
  if (IsSkipAnimation) {
    Show(ballRoot_.get(), false);
    Show(singleBall_.get(), false);
    UpdateSummary();
  } else {
    // The handle is kept because OnSkip ends the running reveal through it.
    sequence_ = StartRoutine(WaiteForOperate());
  }
  WindowHooks::PlayUISound(kOpenSound);
}

// Sets the bottom controls by the pool type selected in the gacha window. Without that window they
// stay as the template has them.
void WinGashaponRewardShow::GetCurType() {
  WinGashapon* win = gashapon.get();
  if (!win) return;
  switch (win->CurrentGashponType) {
    case WinGashapon::GashponType::Putong:
    case WinGashapon::GashponType::LimitActivity:
      Show(power_.get(), true);
      DrawPower(power_.get(), openPools_.get());
      break;
    case WinGashapon::GashponType::Mystery: {
      const Model::MysteryGashaponInfo* mystery = Mystery();
      const int32_t open = OpenPoolCount();
      // A slot at or beyond the number of open pools gives no pool, which blocks another draw
      // below.
      const auto* pool = mystery && win->mysterySlot < open ? mystery->selectedPools[static_cast<size_t>(win->mysterySlot)].get()
                                                            : nullptr;
      const int32_t need = Items.size() > 1 ? 10 : 1;
      // Another draw needs enough left in the pool for the same size: after a ten-draw, a pool
      // with Count 7 is short of 10, so Again gives way to Again_No. Fewer open pools than the
      // gacha window's mysteryCount block it too, whatever the slot holds.
      if (open < win->mysteryCount || !pool || pool->Count < need) {
        Show(again_.get(), false);
        Show(againNo_.get(), true);
      } else {
        Show(againNo_.get(), false);
      }
      break;
    }
    default:
      break;
  }
}

engine::Routine WinGashaponRewardShow::WaiteForOperate() {
  static const engine::WaitForSeconds delay{kBallDelay};
  co_await delay;
  // Collects the highest quality over all balls, so ten balls share one burst sound: qualities 2,
  // 4 and 3 play the sound of 4.
  int32_t top = 0;
  const size_t shown = std::min(Items.size(), Balls.size());
  if (Items.size() == 1 && !Balls.empty()) {
    OpenThisBall(Items[0], Balls[Balls.size() >= 10 ? 9 : 0].get(), top);
  } else {
    for (size_t i = 0; i < shown; ++i) OpenThisBall(Items[i], Balls[i].get(), top);
  }
  const std::string sound = GetSoundEffectPath(top);
  // Guard: the empty path of a quality outside 1 to 5 names no sound.
  if (!sound.empty()) WindowHooks::PlayUISound(sound);
  co_await WaiteForAllEffect();
}

// Loads an effect and hangs it under the ball. A negative placement makes it the first child, a
// positive one the last, and 0 leaves it where it was instantiated. Window and ball are held by
// Ref and looked up again on arrival, because either may be gone by the time the asset lands.
void WinGashaponRewardShow::LoadEffect(const std::string& name, engine::SceneObject* ball, int placement, int32_t stage) {
  const engine::Ref<WinGashaponRewardShow> self(this);
  const engine::Ref<engine::SceneObject> target(ball);
  auto arrived = [self, target, name, placement, stage](std::shared_ptr<engine::Asset> asset) {
    WinGashaponRewardShow* win = self.get();
    engine::SceneObject* parent = target.get();
    if (!win || !parent) return;
    auto tmpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
    if (!tmpl) {
      Qz::Logger::LogErrorFormat("特效 {0} 未找到！！", name);
      return;
    }
    engine::SceneObject* effect = engine::Instantiate(*tmpl, parent);
    ShowPlaceAt(effect, 0, 0);
    if (placement < 0) effect->SetSiblingIndex(0);
    else if (placement > 0) effect->SetAsLastSibling();
    // The call with a negative placement leaves the ball's picture alone. From stage 2 up two
    // loads reach this point, but both ask for the same sprite, so their order of arrival does not
    // matter.
    if (placement >= 0)
      if (auto* image = Child(parent, "Image") ? Child(parent, "Image")->GetComponent<engine::Image>() : nullptr)
        win->ChangeSpriteAsync("prop_quality", Qz::Format("z_{0}", stage), image);
  };
  BundleLoader::VoidLoadAssetAsync(kEffectsBundle, name, arrived, engine::AssetKind::SceneObjectTemplate);
}

// Starts the effects of one ball and raises `quality` to this pet's if that is higher. The sound
// follows pet_quality, the effects follow pet_stage. Stage 1 loads only dianji_1; stage 2 adds
// chixu_2; stage 3 loads dianji_3, chixu_3_1 and chixu_3. A result without a pet row changes
// neither the ball nor `quality`.
void WinGashaponRewardShow::OpenThisBall(const Pb::Gashap_Result& result, engine::SceneObject* ball, int32_t& quality) {
  const auto pet = Config::PetData::GetPetData(result.id());
  if (!pet) {
    Qz::Logger::Log("配置出错！");
    return;
  }
  quality = std::max(quality, pet->pet_quality);
  const int32_t s = pet->pet_stage;
  LoadEffect("dianji_" + std::to_string(s), ball, 0, s);
  if (s > 2) LoadEffect(Qz::Format("chixu_{0}_1", s), ball, -1, s);
  if (s >= 2) LoadEffect("chixu_" + std::to_string(s), ball, 1, s);
}

engine::Routine WinGashaponRewardShow::WaiteForAllEffect() {
  // Taken before the load is requested, so loading time counts towards kFlashSeconds and the
  // reveal goes on even if the effect never arrives.
  const float started = engine::Time::time();
  const engine::Ref<WinGashaponRewardShow> self(this);
  BundleLoader::AssetCallback arrived = [self](std::shared_ptr<engine::Asset> asset) {
    WinGashaponRewardShow* win = self.get();
    auto tmpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
    // A flash that lands after the reveal was skipped must not be created on top of the summary.
    if (!win || !tmpl || win->summaryFilled) return;
    engine::SceneObject* flash = engine::Instantiate(*tmpl, win->gameObject());
    ShowPlaceAt(flash, 0, 0);
    win->flash_ = engine::Ref<engine::SceneObject>(flash);
    WindowHooks::PlayUISound(kFlashSound);
  };
  BundleLoader::VoidLoadAssetAsync(kEffectsBundle, "zuizhong", arrived, engine::AssetKind::SceneObjectTemplate);
  std::function<bool()> flashOver = [started] { return engine::Time::time() >= started + kFlashSeconds; };
  co_await engine::WaitUntil(flashOver);
  // The mask is up before the flash is hidden, so the balls do not show through between the two.
  Show(petMask_.get(), true);
  Show(flash_.get(), false);
  // The fade runs on by itself; the reveal starts 0.1 s into it.
  if (auto* mask = Child(petMask_.get(), "Image"))
    if (auto* image = mask->GetComponent<engine::Image>()) engine::DOFade(image, 0, kFadeSeconds);
  static const engine::WaitForSeconds pause{kRevealDelay};
  co_await pause;
  co_await WaiteForShowNextPet();
}

// Opens the pet windows in turn. The loop never advances SingleIndex itself: it clears IfCanNext,
// opens one window, and then idles frame by frame until ShowPetCallBack has moved the index and
// set the flag again.
engine::Routine WinGashaponRewardShow::WaiteForShowNextPet() {
  Show(petMask_.get(), true);
  Show(ballRoot_.get(), false);
  Show(singleBall_.get(), false);
  while (SingleIndex < static_cast<int32_t>(Items.size())) {
    if (IfCanNext) {
      IfCanNext = false;
      ShowNextPet();
    }
    co_await engine::NextFrame{};
  }
}

// Opens the window for Items[SingleIndex] and ties its confirm, cancel and close to this reveal.
// The callbacks hold the window by Ref, since the pet window may outlive it.
void WinGashaponRewardShow::ShowNextPet() {
  WindowManager* windows = Windows();
  if (!windows || SingleIndex >= static_cast<int32_t>(Items.size())) return;
  const Pb::Gashap_Result& item = Items[static_cast<size_t>(SingleIndex)];
  WinNewPetShow::GashapResult shown{item.id(), item.quality(), item.isheterochromeint() ? 1 : 0};
  // Reset for each pet. Confirm and cancel set it so that the close which follows them is not
  // taken as a second answer; otherwise one confirm would advance the index by two and miss out a
  // pet.
  decided_ = false;
  const engine::Ref<WinGashaponRewardShow> self(this);
  windows->CreateWindow(BundlePath::gashapon_ui, MainWinFile::NewPetShow, "WinNewPetShow")
      ->SetShowCoverBack(true)
      .SetParam(std::any(std::vector<std::any>{shown, GetPetWey::Gashapon}))
      .SetOpenWindowCallBack(Winopencallback(self, [self](MainWin* opened) {
        if (!opened || !self) return;
        opened->OnConfirmDelegate += engine::Delegate<void()>(self, [self] {
          if (WinGashaponRewardShow* win = self.get()) {
            win->decided_ = true;
            win->ShowPetCallBack();
          }
        });
        opened->OnCancelDelegate += engine::Delegate<void()>(self, [self] {
          if (WinGashaponRewardShow* win = self.get()) {
            win->decided_ = true;
            win->SkipShowPetCallback();
          }
        });
        // Closed by another road (the back key, a close of all windows):
        // as if confirmed, so the reveal never stalls under its mask.
        opened->OnCloseDelegate += engine::Delegate<void()>(self, [self] {
          WinGashaponRewardShow* win = self.get();
          if (win && !win->decided_) win->ShowPetCallBack();
        });
      }))
      .Open();
}

// Moves on by one pet. With ten results the tenth confirm makes the index 10, and the summary
// opens instead of another pet.
void WinGashaponRewardShow::ShowPetCallBack() {
  if (summaryFilled) return;
  ++SingleIndex;
  if (SingleIndex >= static_cast<int32_t>(Items.size())) return OnSkip();
  IfCanNext = true;
}

// Cancelling one pet skips all that remain, not just that one.
void WinGashaponRewardShow::SkipShowPetCallback() { OnSkip(); }

// The common end of the reveal for the skip button, a cancelled pet and the last confirmed pet.
// The routine is stopped first, so it cannot raise the mask or open another pet over the summary.
void WinGashaponRewardShow::OnSkip() {
  if (summaryFilled) return;
  sequence_.Stop();
  Show(petMask_.get(), false);
  Show(ballRoot_.get(), false);
  Show(singleBall_.get(), false);
  UpdateSummary();
}

void WinGashaponRewardShow::UpdateSummary() {
  if (summaryFilled) return;
  // Set before the cells are made, so the list is filled once however many of the ways to the end
  // are taken.
  summaryFilled = true;
  Show(summary_.get(), true);
  const auto constant = Config::GameConstant::GetItemDefault();
  for (const auto& item : Items) {
    engine::SceneObject* cell = cell_ ? Clone(cell_.get(), false, true) : nullptr;
    if (!cell) break;
    const auto prop = Config::PropData::GetItem(item.id());
    // A result without an item row keeps its cell as cloned, and filling continues with the next
    // one; only a failed clone ends the list.
    if (!prop) continue;
    ChangeSpriteAsync("prop_quality", Qz::Format("p_{0}_s", prop->prop_quality), cell->GetComponent<engine::Image>());
    if (auto* pic = Child(cell, "pic"))
      ChangeSpriteAsync("prop_icon", Qz::Format(item.isheterochromeint() ? "{0}_s_b" : "{0}_s", prop->prop_icon),
                        pic->GetComponent<engine::Image>());
    SetLabel(Child(cell, "Text"), std::string());
    SetLabel(Child(cell, "Name"), prop->prop_name());
    engine::SceneObject* grade = Child(cell, "zizhi");
    if (!grade) continue;
    const int32_t q = item.quality();
    // Guard: a grade beyond the constant's names or colours, or without a
    // colour, is hidden like a negative one.
    const bool known = constant && q >= 0 && static_cast<size_t>(q) < constant->pet_score2name.size() &&
                       static_cast<size_t>(q) < constant->pet_score2color.size() &&
                       !constant->pet_score2color[static_cast<size_t>(q)].empty();
    Show(grade, known);
    if (!known) continue;
    const auto& colors = constant->pet_score2color[static_cast<size_t>(q)];
    // The first colour of the grade tints the text; the second is optional and colours the
    // outline.
    SetLabel(grade, Qz::Format("<color={0}>{1}</color>", colors[0], TextOf(constant->pet_score2name[static_cast<size_t>(q)])));
    if (auto* outline = grade->GetComponent<engine::Outline>(); outline && colors.size() > 1 && !colors[1].empty())
      outline->SetEffectColor(Config::GameConstant::StringToColor(colors[1]));
  }
}

// The gacha window is refreshed before this one closes, so its counts and pools are brought up to
// date after the draw.
void WinGashaponRewardShow::OnSure() {
  if (WinGashapon* win = gashapon.get()) win->UpdateGashapon(true, true);
  Close();
}

// Repeats a draw of the same size through the gacha window's own handlers, so its free-draw, price
// and waiting rules apply again. More than one item counts as a ten-draw, even when they came from
// a single entry. This window closes without waiting for the answer.
void WinGashaponRewardShow::OnAgain() {
  if (WinGashapon* win = gashapon.get()) {
    if (Items.size() > 1) win->OnTen();
    else win->OnSingle();
    win->UpdateGashapon(true, true);
  }
  Close();
}

void WinGashaponRewardShow::OnOpenGashapons() {
  const Model::MysteryGashaponInfo* mystery = Mystery();
  // With no pool left to choose, the tap does nothing and this window stays open.
  if (!mystery || mystery->unSelectPools.empty()) return;
  if (WindowManager* windows = Windows())
    windows->CreateWindow(BundlePath::gashapon_ui, MainWinFile::GashaponPools,
                          WinGashaPonPools::kClassName)->SetShowCoverBack(true).Open();
  if (WinGashapon* win = gashapon.get()) win->UpdateGashapon(true, true);
  Close();
}

void WinGashaponRewardShow::TipNoFull() { Tip("-300660", 2); }

// Stores the choice and updates the gacha window's own checkmark. InitializePanel reads the flag
// once at the start, so the change counts from the next result window on.
void WinGashaponRewardShow::OnSkipAnimation() {
  IsSkipAnimation = !IsSkipAnimation;
  StoreSkipAnimation(IsSkipAnimation);
  Show(checkmark_.get(), IsSkipAnimation);
  if (WinGashapon* win = gashapon.get()) win->UpdateSkipAnimationShow();
}

// --- Cutscene calls ---

void WinGashaponRewardShow::DelayOpen() {
  // A call that comes after the summary was filled must not start the flash and the mask again.
  if (summaryFilled) return;
  // One sequence at a time, so that the skip button can end the one that runs.
  sequence_.Stop();
  sequence_ = StartRoutine(DelayOpenLater());
}

// Enters the reveal at the flash: the stage that opens the balls is left out.
engine::Routine WinGashaponRewardShow::DelayOpenLater() {
  static const engine::WaitForSeconds delay{kDelayOpenSeconds};
  co_await delay;
  co_await WaiteForAllEffect();
}

void WinGashaponRewardShow::CreateDramaPet(const Pb::Gashap_Result& result) {
  // The reveal goes on with this window's next pet once the cutscene ends.
  if (!listeningDrama_) {
    // The flag keeps repeated calls, one per pet for example, from adding the listener more than
    // once.
    listeningDrama_ = true;
    listener_.AddListener<int32_t>(GlobalEvent_Type::剧情结束,
                                   Messenger::Callback<int32_t>(this, &WinGashaponRewardShow::DramaClose));
  }
  // This routine is not kept in sequence_, so skipping the reveal does not stop it.
  StartRoutine(DramaPetRoutine(result));
}

// Reached both by the kDramaClose message and by the cutscene-end event, hence the flag around the
// removal. The listener is dropped before the summary test, so that it goes even when the reveal
// is already over. The integer argument is not used.
void WinGashaponRewardShow::DramaClose(int32_t) {
  if (listeningDrama_) {
    listener_.RemoveListener<int32_t>(GlobalEvent::GetString(GlobalEvent_Type::剧情结束),
                                      Messenger::Callback<int32_t>(this, &WinGashaponRewardShow::DramaClose));
    listeningDrama_ = false;
  }
  if (summaryFilled) return;
  // The reveal's own new-pet window may stand already; one at a time.
  WindowManager* windows = Windows();
  if (windows && windows->GetWindow("WinNewPetShow")) return;
  // Cleared before the window is opened here; a reveal routine still polling would otherwise open
  // a second window for the same pet.
  IfCanNext = false;
  ShowNextPet();
}

// Places the drawn pet's model on the cutscene's stage and animates its material's _Height. The
// result is taken by value because the routine runs on long after the caller's reference may have
// ended.
engine::Routine WinGashaponRewardShow::DramaPetRoutine(Pb::Gashap_Result result) {
  static const engine::WaitForSeconds poll{0.1f};
  const auto pet = Config::PetData::GetPetData(result.id());
  const auto unit = pet ? Config::UnitItem::GetItem(pet->pet_model) : nullptr;
  // Guard: a result without its pet or unit row names no model.
  if (!unit) {
    Qz::Logger::LogErrorFormat("宠物模型不存在{0}", result.id());
    co_return;
  }
  // The cutscene's stage for the pet.
  static constexpr auto stage = []() -> engine::SceneObject* {
    Drama* drama = DramaManager::MyDrama();
    return drama ? drama->gameObject()->Find(kDramaNode) : nullptr;
  };
  // Looks every 0.1 s for as long as the window lives.
  while (!stage()) co_await poll;
  const std::string modelName = unit->modelName;
  // The suffix order differs from the icons: the variant material ends in "_b_s", while the
  // variant sprite in UpdateSummary ends in "_s_b".
  const std::string materialName = result.isheterochromeint() ? modelName + "_b_s" : modelName + "_s";
  const std::string bundle =
      SDKInterface::IsBanShuReview() ? std::string("pet_review") : Qz::Tools::GetPetNpcBundleNameByName(modelName);
  BundleLoader::AssetDictionary loaded;
  bool done = false;
  // Writes into this routine's locals, so the load has to be awaited here before they are read. If
  // the callback never ran, `done` stays false and the model counts as missing.
  BundleLoader::AssetsCallback landed = [&loaded, &done](const BundleLoader::AssetDictionary& assets) {
    loaded = assets;
    done = true;
  };
  engine::Routine load = BundleLoader::LoadAssetsAsync(bundle, {modelName, materialName}, landed);
  co_await std::move(load);
  std::shared_ptr<engine::Asset> modelAsset, materialAsset;
  auto templ = done && loaded.TryGetValue(modelName, modelAsset)
                   ? std::dynamic_pointer_cast<engine::SceneObjectTemplate>(modelAsset)
                   : nullptr;
  if (!templ) {
    Qz::Logger::LogErrorFormat("宠物模型不存在{0}", modelName);
    co_return;
  }
  // Looked up afresh, because the cutscene may have ended while the assets were loading.
  engine::SceneObject* root = stage();
  engine::SceneObject* fx = root ? root->Find("timeline/FX") : nullptr;
  if (!fx) co_return;
  engine::SceneObject* model = engine::Instantiate(templ, fx);
  Qz::Tools::ChangeLayers(model, "Default");
  model->SetLocalScale({unit->scale, unit->scale, unit->scale});
  model->SetLocalPosition({0, 0, 0});
  model->SetLocalEulerAngles({0, 180, 0});
  std::vector<std::shared_ptr<engine::Material>> materials;
  loaded.TryGetValue(materialName, materialAsset);
  if (auto material = std::dynamic_pointer_cast<engine::Material>(materialAsset))
    for (auto* renderer : model->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) {
      // Each renderer gets its own copy, so that changing _Height below does not alter the loaded
      // material that others may share.
      auto own = std::make_shared<engine::Material>(*material);
      renderer->SetSharedMaterial(own);
      materials.push_back(std::move(own));
    }
  Qz::Tools::AddIOClod(fx, 0);
  dramaPet = engine::Ref<engine::SceneObject>(model);
  // Without its material the pet stands as it is: the load is over, so a
  // wait for the material would never end.
  if (materials.empty()) co_return;
  // Taller units rise faster in proportion: height 2 gives a speed of 1.2, so _Height goes from
  // -5.2 at the start to -4.0 after one second.
  const float speed = unit->height * 0.6f;
  float t = 0;
  // Sets the starting height at once, so the model does not appear for a frame with the material's
  // own value.
  for (const auto& material : materials) material->SetFloat("_Height", t * speed - 5.2f);
  for (;;) {
    co_await engine::WaitForEndOfFrame{};
    t += static_cast<float>(engine::Time::deltaTime());
    // Tested before the write, so the last value set belongs to the last frame below
    // kDramaRiseSeconds, and the material keeps it afterwards.
    if (t >= kDramaRiseSeconds) break;
    for (const auto& material : materials) material->SetFloat("_Height", t * speed - 5.2f);
  }
}
