/*
 * Registers the welfare controller first and then the page, cell and dialog classes in the
 * component registry, each under its own kClassName. A class that is already registered is left as
 * it is, so a second call does not register it again.
 */
#include "activity/welfare/WelfareWindows.h"

#include "activity/welfare/WinDailyRegistration.h"
#include "activity/welfare/WinDuihuan.h"
#include "activity/welfare/WinFortuneCat.h"
#include "activity/welfare/WinGiftPages.h"
#include "activity/welfare/WinOnLineAward.h"
#include "activity/welfare/WinWelfare.h"
#include "protocol/activity/NDCWelfare.h"
#include "engine/core/ComponentRegistry.h"

namespace WelfareWindows {

namespace {
template <class T>
void RegisterWelfareClass(const char* name) {
  const engine::ComponentType* known = engine::ComponentRegistry::Find(name);
  // The registry can know a name whose entry is not marked registered, so finding it is not reason
  // enough to skip; both tests are needed.
  if (!known || !known->registered) engine::ComponentRegistry::Register<T>(name);
}
}  // namespace

void Register() {
  NDCWelfare::Register();
  RegisterWelfareClass<WinWelfare>(WinWelfare::kClassName);
  RegisterWelfareClass<WinDailyRegistration>(WinDailyRegistration::kClassName);
  RegisterWelfareClass<SignDay>(SignDay::kClassName);
  RegisterWelfareClass<TotalSignReward>(TotalSignReward::kClassName);
  RegisterWelfareClass<WinOnLineAward>(WinOnLineAward::kClassName);
  RegisterWelfareClass<WinFortuneCat>(WinFortuneCat::kClassName);
  RegisterWelfareClass<WinMondayWelfare>(WinMondayWelfare::kClassName);
  RegisterWelfareClass<WinNightWelfare>(WinNightWelfare::kClassName);
  RegisterWelfareClass<WinDuihuan>(WinDuihuan::kClassName);
}

}  // namespace WelfareWindows
