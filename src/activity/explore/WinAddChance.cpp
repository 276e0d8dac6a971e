#include "activity/explore/WinAddChance.h"

#include "activity/explore/ExploreParts.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "tables/ConstantTables.h"
#include "ui/localization/Localization.h"

using namespace exploreparts;

void WinAddChance::Register() { RegisterOnce<WinAddChance>(kClassName); }

void WinAddChance::OnInit(std::any param) {
  if (const auto* kind = std::any_cast<int32_t>(&param)) AddType = *kind;
  MainWin::OnInit(std::move(param));
}

void WinAddChance::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  Describe = NodeRef(root, "Bg/Describe");
  Cancel = NodeRef(root, "Bg/Cancel");
  Add = NodeRef(root, "Bg/Add");
  Bind(this, Cancel.get(), UIType::CommonButton, [this] { Close(); });
  Bind(this, Add.get(), UIType::CommonButton, [this] { OnAdd(); });
  InitPanel();
  if (NDCProbe* probe = NDCProbe::Instance()) probe->AddView(NDCProbe::kAddChanceView, root);
  Receive(NDCProbe::kAddChanceView, &WinAddChance::RecAddChanceResponse);
}

void WinAddChance::OnDestroy() {
  if (NDCProbe* probe = NDCProbe::Instance()) probe->RemoveView(NDCProbe::kAddChanceView, gameObject());
  MainWin::OnDestroy();
}

void WinAddChance::InitPanel() {
  // Postcard discoveries cannot be bought: that dialog only explains.
  Show(Add.get(), AddType == kChest);
  if (AddType != kChest) return;
  const auto constant = Config::GameConstant::GetItemDefault();
  SetLabel(Describe.get(), Localization::StrFormat("-300040", constant ? constant->Chest_cost : 0));
}

void WinAddChance::OnAdd() {
  if (AddType != kChest) return;
  const double now = engine::Time::realtimeSinceStartup();
  NDCProbe* probe = NDCProbe::Instance();
  if (!probe) return;
  // One purchase at a time: until its answer (a refusal too) or 10 s.
  if (ticket != 0 && probe->ChanceWaiting(ticket) && now - sentAt < kPurchaseTimeoutSeconds) return;
  ticket = probe->ProbeBuyChestCount(1);
  sentAt = now;
}

void WinAddChance::RecAddChanceResponse(const NDCProbe::ChanceBought& bought) {
  if (ticket == 0 || bought.ticket != ticket) return;
  ticket = 0;
  Close();
}
