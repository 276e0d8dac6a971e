/*
 * Brings up what tips need on top of the sample package, in order: event strings and component
 * types first, then the language texts, and last the bundle loader and the window manager that
 * uses it. StepTo then drives the tests' timelines.
 */
#include "TipsTestSupport.h"

#include "engine/core/Time.h"
#include "net/GlobalEvent.h"
#include "tables/LocalizationData.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RedPointManager.h"

namespace tipstest {

void TipsTest::SetUp() {
  SamplePackageFixture::SetUp();
  UsePackage(PackageFolder::Build);
  GlobalEvent::InitEventStrings();
  RegisterWindowTypes();
  WindowManager::RegisterTipTypes();
  RPP::RedPointManager::Register();

  LocalizationData::Init();
  LocalizationData::SetTempLanguage(40);
  ASSERT_EQ(Localization::GetString("tishi"), "提示") << "the language texts did not load";

  ASSERT_NO_FATAL_FAILURE(StartBundleLoader());
  ASSERT_NO_FATAL_FAILURE(StartWindowManager());
  ASSERT_TRUE(manager().TipTemplate && manager().MessageBoxTemplate && manager().TipEnterCity &&
              manager().TipEnterMeetEnemy && manager().TipGetNewReward)
      << "the sample package lacks a common template";
}

// The small margin absorbs rounding: twenty steps of 0.05 may add up to just under 1.0 and must
// not cause a twenty-first.
void TipsTest::StepTo(double start, double seconds, double dt) {
  while (engine::Time::time() < start + seconds - 1e-6) Step(dt);
}

}  // namespace tipstest
