#include "activity/explore/WinAddChance.h"

#include "activity/explore/ExploreParts.h"
#include "engine/core/AnyParam.h"
#include "engine/core/SceneObject.h"
#include "tables/ConstantTables.h"
#include "ui/localization/Localization.h"

using namespace exploreparts;

void WinAddChance::Register() { RegisterOnce<WinAddChance>(kClassName); }

void WinAddChance::OnInit(std::any param) {
  if (const auto* kind = engine::ParamCast<int32_t>(&param)) AddType = *kind;
  MainWin::OnInit(std::move(param));
}

void WinAddChance::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  Describe = NodeRef(root, "Bg/Describe");
  Cancel = NodeRef(root, "Bg/Cancel");
  Add = NodeRef(root, "Bg/Add");
  OnTap(this, Cancel.get(), [this] { Close(); }, UIType::CommonButton);
  OnTap(this, Add.get(), [this] { OnAdd(); }, UIType::CommonButton);
  InitPanel();
  if (NDCProbe* probe = NDCProbe::Instance()) probe->AddView(NDCProbe::kAddChanceView, root);
  Receive(NDCProbe::kAddChanceView, &WinAddChance::RecAddChanceResponse);
}

void WinAddChance::OnDestroy() {
  if (NDCProbe* probe = NDCProbe::Instance()) probe->RemoveView(NDCProbe::kAddChanceView, gameObject());
  MainWin::OnDestroy();
}

void WinAddChance::InitPanel() {
  // Only the chest counter's dialog names the price; the postcard one keeps
  // the template's text, and its Add buys the same chest chance (the
  // protocol has no postcard purchase).
  if (AddType != kChest) return;
  const auto constant = Config::GameConstant::GetItemDefault();
  SetLabel(Describe.get(), Localization::StrFormat("-300040", constant ? constant->Chest_cost : 0));
}

void WinAddChance::OnAdd() {
  // Every press buys one; the dialog stays open until an answer comes.
  if (NDCProbe* probe = NDCProbe::Instance()) probe->ProbeBuyChestCount(1);
}

void WinAddChance::RecAddChanceResponse(const std::shared_ptr<Pb::ProbeBuyChestCount_Response>&) {
  // The first answer closes the dialog.
  Close();
}
