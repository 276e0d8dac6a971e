/*
 * Opens a window for one photo, plays its entrance and asks the server to share it. Show passes
 * the tidbit id as the window parameter, OnInit stores it, and Start uses it to choose the picture
 * before InitData starts three tweens over the fields rote, colors and scale. A press on the share
 * button goes out through the NDCPractice model; the answer reaches RevPracticeShareTidbit, which
 * closes the window and hands the items to the reward hook. The view that Start adds to the model
 * is removed again in OnDestroy.
 */
#include "pets/roster/WinPetShowPhoto.h"

#include <fmt/format.h>

#include "engine/core/AnyParam.h"
#include "protocol/common/NDCBag.h"
#include "protocol/pet/NDCPractice.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/NetDataControllerManager.h"
#include "tables/ConstantTables.h"
#include "tables/PracticeTables.h"
#include "ui/localization/Localization.h"
#include "ui/pointer/UIPointerEventTrigger.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;

// Replaces the whole colour with white at the given alpha, so a tint on the graphic does not
// survive the first fade step. A null object, or one without a Graphic, is passed over.
void SetAlpha(SceneObject* object, float alpha) {
  if (auto* graphic = object ? object->GetComponent<engine::Graphic>() : nullptr)
    graphic->SetColor(engine::Color{1, 1, 1, alpha});
}

}  // namespace

void WinPetShowPhoto::Register() { engine::ComponentRegistry::Register<WinPetShowPhoto>("WinPetShowPhoto"); }

void WinPetShowPhoto::Show(int32_t tidbitId) {
  auto manager = WindowManager::Instance();
  if (!manager) return;
  auto info = manager->CreateWindow(BundlePath::pet_ui, MainWinFile::pet_show_photo, "WinPetShowPhoto");
  // The id must travel as an int32_t, the exact type OnInit casts to; with another type
  // save_tidbitId would keep its 0.
  info->SetParam(std::any(tidbitId));
  info->SetShowCoverBack(true);
  info->Open();
}

void WinPetShowPhoto::OnInit(std::any param) {
  if (const auto* id = engine::ParamCast<int32_t>(&param)) save_tidbitId = *id;
}

void WinPetShowPhoto::Awake() {
  MainWin::Awake();
  Receive(NDCPractice::kRevPracticeShareTidbit, &WinPetShowPhoto::RevPracticeShareTidbit);
}

void WinPetShowPhoto::Start() {
  MainWin::Start();
  modelPractice = engine::Ref<NDCPractice>(NetDataControllerManager::Singleton().GetModel<NDCPractice>());
  if (NDCPractice* practice = modelPractice.get()) practice->AddView(NDCPractice::kRevPracticeShareTidbit, gameObject());
  SceneObject* root = gameObject();
  // Each element is looked up inside the one before it, so turning and scaling img carries the
  // texts and the icon along. A missing parent leaves the ones below it null.
  img = engine::Ref<SceneObject>(root->Find("bg/img"));
  text0 = engine::Ref<SceneObject>(img ? img->FindChild("text") : nullptr);
  img0 = engine::Ref<SceneObject>(text0 ? text0->FindChild("icon") : nullptr);
  text1 = engine::Ref<SceneObject>(img0 ? img0->FindChild("text") : nullptr);
  share_btn = engine::Ref<SceneObject>(root->Find("bg/share"));
  const auto tidbit = Config::PetPracticeTidbit::GetItem(save_tidbitId);
  auto* picture = img ? img->GetComponent<engine::Image>() : nullptr;
  const auto bundle = GetBundlePathName(static_cast<int>(BundlePath::postcardpreview_icon));
  if (tidbit && picture && bundle && !tidbit->Photo_id.empty())
    ChangeSpriteAsync(*bundle, tidbit->Photo_id, picture, this, true, false);
  const auto constants = Config::GameConstant::GetItemDefault();
  if (auto* label = text0 ? text0->GetComponent<engine::Text>() : nullptr)
    label->SetText(fmt::format("x{0}{1}", constants ? constants->Share_Diamonds : 0,
                               Localization::GetString("-300056").value_or("-300056")));
  InitData();
  engine::Ref<WinPetShowPhoto> self(this);
  AddEventCallBack(share_btn.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OnShareClick(); }));
  // Anywhere but the share button closes, the photo itself included.
  AddEventCallBack(root, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { Close(); }));
}

void WinPetShowPhoto::OnDestroy() {
  // InitData sets this window as the target of its tweens, so one call ends all three before the
  // window goes.
  engine::DOTween::Kill(this);
  if (NDCPractice* practice = modelPractice.get()) practice->RemoveView(gameObject());
  MainWin::OnDestroy();
}

// Two turns, growth to full size in 1 s, the texts fully opaque at 1.2 s.
void WinPetShowPhoto::InitData() {
  if (SceneObject* photo = img.get()) photo->SetActive(true);
  engine::Ref<WinPetShowPhoto> self(this);
  // The setter doubles the tweened value, which turns the end value of -360 into two turns.
  // OutQuad has covered 0.75 of the way at half time, so at 0.5 s v is -270 and rote is -540; it
  // ends at -720.
  engine::DOTween::To([this] { return rote; },
                      [self](float v) {
                        if (!self) return;
                        self->rote = v * 2;
                        if (SceneObject* photo = self->img.get()) photo->SetLocalEulerAngles({0, 0, self->rote});
                      },
                      -360.0f, 1.0f)
      .SetEase(engine::Ease::OutQuad)
      .SetTarget(this);
  engine::DOTween::To([this] { return colors; },
                      [self](float v) {
                        if (!self) return;
                        self->colors = v;
                        for (const auto* o : {&self->img, &self->text0, &self->img0, &self->text1}) SetAlpha(o->get(), v);
                      },
                      1.0f, 1.2f)
      .SetEase(engine::Ease::OutQuad)
      .SetTarget(this);
  engine::DOTween::To([this] { return scale; },
                      [self](float v) {
                        if (!self) return;
                        self->scale = v;
                        if (SceneObject* photo = self->img.get()) photo->SetLocalScale({v, v, v});
                      },
                      1.0f, 1.0f)
      .SetEase(engine::Ease::OutQuad)
      .SetTarget(this);
}

void WinPetShowPhoto::OnShareClick() {
  Pb::Practice_ShareTidbit msg;
  msg.set_tidbitid(save_tidbitId);
  if (NDCPractice* practice = modelPractice.get()) practice->SendPracticeShareTidbit(msg);
}

void WinPetShowPhoto::RevPracticeShareTidbit(std::any arg) {
  // Closing comes first, so the window also goes when the argument is not the expected response or
  // no reward hook is set. The argument is held by value and stays readable afterwards.
  Close();
  const auto* rr = engine::ParamCast<Pb::Practice_ShareTidbit_Response>(&arg);
  // Empty items still go: the reward state they reset is waiting for them.
  if (!rr || !NDCBag::Hooks::RewardManager_SetReward) return;
  std::vector<std::pair<int32_t, int64_t>> items(rr->items().begin(), rr->items().end());
  NDCBag::Hooks::RewardManager_SetReward(items);
}
