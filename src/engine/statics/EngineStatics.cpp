#include "engine/statics/EngineStatics.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/nav/NavAreaCost.h"
#include "engine/nav/NavRuntimeLinks.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/LocalTime.h"
#include "engine/platform/Ping.h"
#include "engine/platform/PlatformStatics.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/system/GC.h"
#include "engine/tween/DOTween.h"
#include "engine/web/WebRequest.h"

namespace engine {
namespace {

bool ScreenAtDefault() {
  const Resolution current = Screen::currentResolution();
  return Screen::width() == 1920 && Screen::height() == 1080 && current.width == 1920 && current.height == 1080 &&
         Screen::dpi() == 440 && Screen::safeArea() == Rect{0, 0, 1920, 1080} &&
         Screen::orientation() == ScreenOrientation::LandscapeLeft &&
         Screen::sleepTimeout() == SleepTimeout::SystemSetting && Screen::fullScreen();
}

bool TimeZoneAtDefault() { return TimeZoneSetting::Name().empty(); }

bool TimeAtDefault() {
  return Time::frameCount() == 0 && Time::time() == 0 && Time::unscaledTime() == 0 && Time::deltaTime() == 0 &&
         Time::unscaledDeltaTime() == 0 && Time::timeScale() == 1;
}

bool AudioAtDefault() {
  return AudioSystem::LoadedBanks().empty() && AudioSystem::InstanceCount() == 0 && AudioSystem::Clock() == 0 &&
         AudioSystem::Recorder().Records().empty();
}

bool RenderTextureAtDefault() { return !RenderTexture::active() && RenderTexture::temporaryPoolSize() == 0; }

bool RenderSettingsAtDefault() {
  return !RenderSettings::fog() && RenderSettings::fogColor() == Color{0.5f, 0.5f, 0.5f, 1} &&
         RenderSettings::fogDensity() == 0.01f;
}

bool QualityAtDefault() {
  return QualitySettings::GetQualityLevel() == 1 && QualitySettings::lastApplyExpensiveChanges() &&
         QualitySettings::vSyncCount() == 1 && QualitySettings::shadows() == ShadowQuality::All &&
         QualitySettings::shadowResolution() == ShadowResolution::Medium &&
         QualitySettings::shadowProjection() == ShadowProjection::StableFit &&
         QualitySettings::shadowDistance() == 40 && QualitySettings::lodBias() == 1 &&
         QualitySettings::masterTextureLimit() == 0 && QualitySettings::antiAliasing() == 0;
}

bool ShaderGlobalsAtDefault() { return ShaderGlobals::globalMaximumLOD() == -1 && ShaderGlobals::floatCount() == 0; }

bool ResourcesAtDefault() { return Resources::unloadUnusedAssetsCalls() == 0; }

bool NavAreaCostAtDefault() {
  for (int tag = 0; tag < 16; ++tag)
    if (NavAreaCost::GetAreaCost(tag) != 1) return false;
  return true;
}

bool NavRuntimeLinksAtDefault() { return NavRuntimeLinks::links().empty(); }

bool NavBlockersAtDefault() { return NavBlockers::blockCount() == 0; }

bool GcAtDefault() { return GC::collections() == 0; }

bool TweenSettingsAtDefault() {
  return DOTween::defaultEaseType == Ease::OutQuad && DOTween::defaultAutoKill &&
         DOTween::defaultLoopType == LoopType::Restart && !DOTween::defaultRecyclable && DOTween::useSafeMode &&
         DOTween::logBehaviour == LogBehaviour::ErrorsOnly;
}

}  // namespace

void RegisterEngineStatics() {
  // Transfers first: none may finish into state the resets below clear.
  RegisterStaticReset("engine::WebRequest", &WebRequest::AbortAll, [] { return WebRequest::ActiveCount() == 0; });
  RegisterStaticReset("engine::Application", &Application::Reset, &ApplicationAtDefault);
  RegisterStaticReset("engine::SystemInfo", &SystemInfo::Reset, &SystemInfoAtDefault);
  RegisterStaticReset("engine::Ping", &Ping::Reset, &PingAtDefault);
  RegisterStaticReset("engine::Screen", &Screen::Reset, &ScreenAtDefault);
  RegisterStaticReset("engine::Input", &Input::Reset, &InputAtDefault);
  RegisterStaticReset("engine::TimeZoneSetting", &TimeZoneSetting::Reset, &TimeZoneAtDefault);
  RegisterStaticReset("engine::Time", &Time::Writer::Reset, &TimeAtDefault);
  RegisterStaticReset("engine::AudioSystem", &AudioSystem::Reset, &AudioAtDefault);
  RegisterStaticReset("engine::RenderTexture", &RenderTexture::ResetStatics, &RenderTextureAtDefault);
  RegisterStaticReset("engine::RenderSettings", &RenderSettings::Reset, &RenderSettingsAtDefault);
  RegisterStaticReset("engine::QualitySettings", &QualitySettings::Reset, &QualityAtDefault);
  RegisterStaticReset("engine::ShaderGlobals", &ShaderGlobals::Reset, &ShaderGlobalsAtDefault);
  RegisterStaticReset("engine::Resources", &Resources::Reset, &ResourcesAtDefault);
  RegisterStaticReset("engine::NavAreaCost", &NavAreaCost::Reset, &NavAreaCostAtDefault);
  RegisterStaticReset("engine::NavRuntimeLinks", &NavRuntimeLinks::Reset, &NavRuntimeLinksAtDefault);
  RegisterStaticReset("engine::NavBlockers", &NavBlockers::Reset, &NavBlockersAtDefault);
  RegisterStaticReset("engine::GC", &GC::Reset, &GcAtDefault);
  RegisterStaticReset("engine::DOTween", &DOTween::ResetSettings, &TweenSettingsAtDefault);
}

}  // namespace engine
