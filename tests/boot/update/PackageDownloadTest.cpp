// The package download against the fake update server: the channel's
// package address, the ranged download that continues a partial file, the
// answers a server may give to it, the installer intent and the browser.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "DownloadTestSupport.h"
#include "boot/sdk/SDKInterface.h"
#include "boot/update/DownloadHandlerFileRange.h"
#include "boot/update/Updater.h"
#include "engine/android/JavaValue.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/ui/Text.h"
#include "engine/web/WebRequest.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

namespace updatetest {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPackagePath = "packages/mirvale-1.1.0.apk";
constexpr const char* kInstallType = "application/vnd.android.package-archive";

// The pattern is the same on each call and repeats only after 251 bytes; it begins 0, 138, 25,
// 163. A tail joined at the wrong place therefore shows up in a comparison, which a file of equal
// bytes would hide.
std::string PackageBytes() {
  std::string bytes(200000, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7919) % 251);
  return bytes;
}

// Reads a field of a scripted Java object as text: strings as they are, integers in decimal, and a
// nested object through its own "text" field. A null object, a missing field or another type gives
// an empty string.
std::string Field(const engine::JavaValue& object, const char* name) {
  const auto* handle = std::get_if<engine::JavaObject>(&object);
  if (!handle || handle->IsNull()) return {};
  auto it = handle->Instance()->fields.find(name);
  if (it == handle->Instance()->fields.end()) return {};
  if (const auto* text = std::get_if<std::string>(&it->second)) return *text;
  if (const auto* number = std::get_if<int32_t>(&it->second)) return std::to_string(*number);
  if (const auto* inner = std::get_if<engine::JavaObject>(&it->second)) return Field(*inner, "text");
  return {};
}

// Offers app version 1.1.0 to an installation at 1.0.0 and follows the updater from the package
// box to the installer, the browser or the failure box.
class PackageDownloadTest : public DownloadTest {
 protected:
  void SetUp() override {
    DownloadTest::SetUp();
    // Only the app version is raised, so the updater offers a package and not a resource update.
    // The download address comes from the channel's address file: when that is empty the attempt
    // fails, whatever "appURL" says here.
    WriteUpdateFile(kVersionFile, R"({"appVersion": "1.1.0", "resVersion": "1.0.0", "appURL": "shop"})");
    server().WriteFile(kPackagePath, PackageBytes());
    SetPackageAddress(server().baseUrl() + "/" + kPackagePath);
    // The virtual call is made in SetUp and not in a constructor, so a derived fixture's answer
    // counts.
    if (LogsTheAddress()) ExpectError("appURL:");  // the address is logged as an error
  }
  // Whether the test's address is logged (an empty one is not).
  virtual bool LogsTheAddress() const { return true; }
  // Writing again replaces the earlier address, which lets a test override the one from SetUp.
  void SetPackageAddress(const std::string& address) {
    WriteUpdateFile("channels/" + SDKInterface::SDK_Id() + "_" + SDKInterface::ChannelName() + "_url.json", address);
  }
  // The local name does not follow the address: the server's file has a hyphen or is named in
  // capitals, and the download still lands here.
  fs::path Target() const { return downloadDir() / "mirvale_1.1.0.apk"; }
  std::vector<fixtures::RecordedRequest> PackageRequests() { return server().RequestsFor("/" + std::string(kPackagePath)); }
  // Counts since the last ClearCalls(), so a test with several cases clears the bridge before each
  // one.
  size_t Installs() { return bridge_->CallsTo("android.app.Activity", "startActivity").size(); }

  // Opens the updater, accepts the package box and steps until the
  // installer starts or a box or the browser ends the attempt.
  void AcceptAndRun() {
    Updater* updater = OpenUntilBox();
    // A failed ASSERT leaves only this helper; the calling test goes on to its own checks.
    ASSERT_NE(updater, nullptr);
    ASSERT_EQ(BoxMessage(), "需要更新到新版本\n\n1.1.0");
    ASSERT_TRUE(TapBoxOk());
    // Lets the accepted box go away, as the wait below would otherwise take it for the end of the
    // attempt.
    StepWithIo(1);
    progress_.clear();
    ASSERT_TRUE(StepUntil([&] {
      // The window is looked up anew on each step because it may close during the attempt. A text
      // is recorded only when it differs from the last one, so the list shows the changes in
      // order.
      if (Updater* u = Updater::Instance.get()) {
        const std::string text = u->progressLabel->text();
        if (progress_.empty() || progress_.back() != text) progress_.push_back(text);
      }
      return Installs() > 0 || !Boxes().empty() || !engine::Application::lastOpenedURL().empty();
    }));
  }
  std::vector<std::string> progress_;
  // Closing the updater also ends its repeated installer starts, so the next case opens a new
  // window and counts from its own start.
  void CloseAll() {
    manager().CloseAllDialog();
    if (Updater* updater = Updater::Instance.get()) updater->Close();
    StepWithIo(2);
  }
};

// Whatever the server replies, the finished file must equal the served one and the installer must
// start once. The cases differ in the bytes already held and in whether a second request is
// needed.
TEST_F(PackageDownloadTest, ContinuesAPartialFileWhateverTheServerAnswers) {
  const std::string source = PackageBytes();
  struct Case {
    const char* what;
    size_t held;  // bytes of the package already on disk
    std::function<void(fixtures::UpdateServer&)> arrange;
    const char* range;
    size_t requests;
  };
  // With all 200000 bytes held, the range starts just past the last byte, 199999. The server
  // answers 416 with its total, which equals the held size, so the file counts as complete after
  // one request. A 416 without a total, or with 1001 against 1000 held bytes, cannot confirm the
  // file, so it is fetched again from 0.
  const Case cases[] = {
      {"nothing held", 0, nullptr, "bytes=0-", 1},
      {"a partial file", 1000, nullptr, "bytes=1000-", 1},
      {"a server that ignores the range", 1000, [](fixtures::UpdateServer& s) { s.SetIgnoreRange(true); },
       "bytes=1000-", 1},
      {"a complete file: 416 with its total", source.size(), nullptr, "bytes=200000-", 1},
      {"416 without a total", 1000, [](fixtures::UpdateServer& s) { s.Answer416Next(std::nullopt); }, "bytes=1000-",
       2},
      {"416 with another total", 1000, [](fixtures::UpdateServer& s) { s.Answer416Next(1000 + 1); }, "bytes=1000-",
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // For the first case this leaves an empty file, not a missing one; both mean starting at byte
    // 0.
    WriteBytes(Target(), source.substr(0, c.held));
    // The third case switches this on, and without the reset the later cases would meet a server
    // that still ignores ranges.
    server().SetIgnoreRange(false);
    server().ClearRequests();
    bridge_->ClearCalls();
    if (c.arrange) c.arrange(server());

    AcceptAndRun();
    auto requests = PackageRequests();
    ASSERT_EQ(requests.size(), c.requests);
    EXPECT_EQ(requests[0].Header("Range"), c.range);
    if (c.requests == 2) {
      EXPECT_EQ(requests[1].Header("Range"), "bytes=0-") << "fetched afresh";
    }
    // Comparing inside EXPECT_TRUE keeps a failure from printing two strings of 200000 bytes.
    EXPECT_TRUE(ReadBytes(Target()) == source) << "the file equals the server's";
    EXPECT_EQ(Installs(), 1u);
    EXPECT_TRUE(Boxes().empty()) << BoxMessage();
    // Until the answer's length is in: no size, the assumed speed.
    EXPECT_TRUE(std::find(progress_.begin(), progress_.end(), "文件大小 0 KB,下载速度 488 KB/s，已下载 0%") !=
                progress_.end())
        << ::testing::PrintToString(progress_);
    CloseAll();
  }
}

// Two choices are checked: the API level decides between a file address and a content address, and
// the SDK type decides which provider's name goes into it.
TEST_F(PackageDownloadTest, TheInstallIntentFollowsTheApiLevelAndTheSdkType) {
  struct Case {
    const char* what;
    int sdkInt;
    const char* sdkType;
    const char* testAuthority;  // asked before the download
    const char* data;            // the intent's address
    bool grantsRead;
  };
  // "Dvrh5" uses two names: the trial goes to ".file_provider" and the real address to
  // ".fileprovider". The other type uses the same name for both.
  const Case cases[] = {
      {"API 23: a file address", 23, "Dvr", "com.qz.mirvale.file_provider", "file://", false},
      {"API 24: the provider", 24, "Dvr", "com.qz.mirvale.file_provider",
       "content://com.qz.mirvale.file_provider/mirvale_1.1.0.apk", true},
      {"Dvrh5: its own providers", 24, "Dvrh5", "com.qz.sdk.mirvale.{id}.file_provider",
       "content://com.qz.sdk.mirvale.{id}.fileprovider/mirvale_1.1.0.apk", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bridge_->settings().sdkInt = c.sdkInt;
    SDKInterface::PUBLISH_SDKType = c.sdkType;
    // Replaces the first "{id}" only, which is enough because no address in the table holds more
    // than one.
    auto expand = [](std::string text) {
      if (auto at = text.find("{id}"); at != std::string::npos) text.replace(at, 4, SDKInterface::SDK_Id());
      return text;
    };
    // Without this, the second and third cases would find the finished package of the case before
    // and have nothing to download.
    fs::remove(Target());
    bridge_->ClearCalls();
    AcceptAndRun();
    auto providers = bridge_->CallsTo("android.support.v4.content.FileProvider", "getUriForFile");
    // The first provider call is a trial on a small file named "authority_test", made before the
    // package is downloaded. It happens at API 23 too, although the intent there carries a plain
    // file address.
    ASSERT_FALSE(providers.empty());
    EXPECT_EQ(std::get<std::string>(providers[0].args[1]), expand(c.testAuthority));
    EXPECT_EQ(Field(providers[0].args[2], "path"), (downloadDir() / "authority_test").string());
    EXPECT_TRUE(fs::exists(downloadDir() / "authority_test"));

    auto starts = bridge_->CallsTo("android.app.Activity", "startActivity");
    ASSERT_EQ(starts.size(), 1u);
    const engine::JavaValue& intent = starts[0].args[0];
    EXPECT_EQ(Field(intent, "action"), "android.intent.action.VIEW");
    EXPECT_EQ(Field(intent, "type"), kInstallType);
    std::string data = Field(intent, "data");
    // The expected path depends on this test's folder, so the table holds only the scheme and the
    // full address is put together here.
    if (std::string(c.data) == "file://") {
      EXPECT_EQ(data, "file://" + Target().string());
    } else {
      EXPECT_EQ(data, expand(c.data));
    }
    // An empty field would make stoi throw, so this line also requires that flags were set at all.
    int flags = std::stoi(Field(intent, "flags"));
    EXPECT_NE(flags & 0x10000000, 0) << "a new task";
    // Bit 0x1 is Android's read permission for the intent's address. The installer is another app
    // and needs it to open a content address; the file address goes without.
    EXPECT_EQ((flags & 0x1) != 0, c.grantsRead);

    // The installer comes back every 2 seconds while the window exists.
    StepFrames(61);
    // The 61 frames must cover one interval but not two, as exactly one more start is expected.
    EXPECT_EQ(Installs(), 2u);
    CloseAll();
    StepFrames(61);
    EXPECT_EQ(Installs(), 2u) << "the loop ends with the window";
  }
}

// A package address other than the plain one: a package named in capitals,
// a store page, a package the installer cannot be handed, no web address,
// none at all.
struct NoPackageAddress {
  const char* what;
  const char* address;  // "{server}" stands for the update server's address
  bool downloads;
  const char* browser;  // the address opened, or none
  bool failureBox;
  bool providerFails;
  std::vector<const char*> errors;  // error lines the attempt logs
  // GoogleTest finds this function by its name and prints the case's description instead of the
  // raw bytes of the struct.
  friend void PrintTo(const NoPackageAddress& c, std::ostream* os) { *os << c.what; }
};

// Runs the same attempt for one address per case, on top of the package setup.
class NoPackageAddressTest : public PackageDownloadTest, public ::testing::WithParamInterface<NoPackageAddress> {
 protected:
  // Looks at the first character: an empty address begins with the terminator, and then no logged
  // address is expected.
  bool LogsTheAddress() const override { return *GetParam().address != '\0'; }
};

TEST_P(NoPackageAddressTest, OpensTheBrowserOrFails) {
  const NoPackageAddress& c = GetParam();
  const std::string base = server().baseUrl();
  std::string address = c.address;
  if (auto at = address.find("{server}"); at != std::string::npos) address.replace(at, 8, base);
  // The package in capitals is served in each case, so a case without a download did not simply
  // miss its file.
  server().WriteFile("packages/MIRVALE.APK", PackageBytes());
  for (const char* error : c.errors) ExpectError(error);
  SetPackageAddress(address);
  // The provider is first asked for the trial file, before the download. The exception therefore
  // sends the attempt to the browser early, and no package file appears on disk.
  if (c.providerFails)
    bridge_->Throw("android.support.v4.content.FileProvider", "getUriForFile", "java.lang.IllegalArgumentException",
                   "Failed to find configured root");
  AcceptAndRun();
  EXPECT_EQ(Installs(), c.downloads ? 1u : 0u);
  // A browser or failure case must not leave even a partial package behind.
  EXPECT_EQ(fs::exists(Target()), c.downloads);
  std::string browser = c.browser ? c.browser : "";
  if (auto at = browser.find("{server}"); at != std::string::npos) browser.replace(at, 8, base);
  EXPECT_EQ(engine::Application::lastOpenedURL(), browser);
  EXPECT_EQ(BoxMessage(), c.failureBox ? "更新失败\n\n点击确认重试" : "<none>");
}

// An address ending in "apk", in small letters or capitals, is downloaded when it is a web
// address. The same ending on a file address leads to the failure box and not to the browser.
// Other addresses, a store's own scheme included, are opened exactly as written, and an empty one
// fails.
INSTANTIATE_TEST_SUITE_P(
    Addresses, NoPackageAddressTest,
    ::testing::Values(
        NoPackageAddress{"a package in capitals", "{server}/packages/MIRVALE.APK", true, nullptr, false, false, {}},
        NoPackageAddress{"a store page",
                         "https://store.example.com/mirvale.html",
                         false,
                         "https://store.example.com/mirvale.html",
                         false,
                         false,
                         {"OpenURL:"}},
        NoPackageAddress{"no file provider: the browser",
                         "{server}/packages/MIRVALE.APK",
                         false,
                         "{server}/packages/MIRVALE.APK",
                         false,
                         true,
                         {"OpenURL:", "Failed to find configured root"}},
        NoPackageAddress{"a store's own scheme",
                         "market://details?id=com.qz.mirvale",
                         false,
                         "market://details?id=com.qz.mirvale",
                         false,
                         false,
                         {"OpenURL:"}},
        // The body is the address as it stands: its last piece is "apk\n".
        NoPackageAddress{"a line break after the package",
                         "{server}/packages/MIRVALE.APK\n",
                         false,
                         "{server}/packages/MIRVALE.APK\n",
                         false,
                         false,
                         {"OpenURL:"}},
        NoPackageAddress{
            "a package outside the web", "file:///etc/mirvale.apk", false, nullptr, true, false, {"整包地址"}},
        NoPackageAddress{"no address at all", "", false, nullptr, true, false, {"整包地址"}}));

// The attempt makes two requests that can hang, first for the address file and then for the
// package. Each is silenced in turn, and both must end in the same box without an installer start.
TEST_F(PackageDownloadTest, ASilentServerEndsInTheFailureBoxAfterTenSeconds) {
  ExpectError("获取整包地址失败");
  ExpectError("更新失败");
  const std::string addressFile =
      UpdatePath("channels/" + SDKInterface::SDK_Id() + "_" + SDKInterface::ChannelName() + "_url.json");
  const std::string package = "/" + std::string(kPackagePath);
  for (const std::string& silent : {addressFile, package}) {
    SCOPED_TRACE(silent);
    server().SetSilent(silent);
    const double start = engine::Time::realtimeSinceStartup();
    AcceptAndRun();
    // Makes sure the silenced path was really asked for, so the box comes from the wait and not
    // from an earlier failure.
    ASSERT_FALSE(server().RequestsFor(silent).empty());
    // Only a lower bound: the measured time starts before the updater opens and includes the way
    // to the package box.
    EXPECT_GE(engine::Time::realtimeSinceStartup() - start, 10.0) << "not before ten quiet seconds";
    EXPECT_EQ(BoxMessage(), "更新失败\n\n点击确认重试");
    EXPECT_EQ(Installs(), 0u);
    server().SetSilent("");
    CloseAll();
  }
}

TEST_F(PackageDownloadTest, TheFailureBoxRetriesAndTheRetryContinuesThePartialFile) {
  ExpectError("更新失败");
  // The server breaks off after 5000 of the 200000 bytes, which leaves a real partial file to
  // continue.
  server().CutNextBody(5000, "/" + std::string(kPackagePath));
  AcceptAndRun();
  EXPECT_EQ(BoxMessage(), "更新失败\n\n点击确认重试");
  EXPECT_EQ(Boxes().front()->title(), "游戏更新");
  EXPECT_EQ(Installs(), 0u);
  EXPECT_EQ(fs::file_size(Target()), 5000u) << "the part that came stays";

  // OK runs a new check, which offers the package again.
  ASSERT_TRUE(TapBoxOk());
  // The failure box has to be gone before the wait below, which would otherwise end on it at once.
  StepWithIo(1);
  ASSERT_TRUE(StepUntil([&] { return !Boxes().empty(); }));
  ASSERT_EQ(BoxMessage(), "需要更新到新版本\n\n1.1.0");
  ASSERT_TRUE(TapBoxOk());
  StepWithIo(1);
  ASSERT_TRUE(StepUntil([&] { return Installs() > 0; }));
  auto requests = PackageRequests();
  // One request for each attempt: the retry goes on with the held part and does not start over.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].Header("Range"), "bytes=5000-");
  // Bytes 0 to 4999 come from the first attempt and 5000 to 199999 from the second, so equality
  // also proves that the join is right.
  EXPECT_TRUE(ReadBytes(Target()) == PackageBytes());
}

// Tests the handler alone: the request is created but not sent, so nothing has to listen at its
// address.
TEST(DownloadHandlerFileRangeTest, ReportsSpeedAndProgressFromTheFile) {
  auto path = fs::temp_directory_path() / "mirvale-range-handler.bin";
  { std::ofstream(path, std::ios::binary) << std::string(1000, 'x'); }
  auto request = engine::WebRequest::Get("http://127.0.0.1:9/none");
  // Creating the handler reads the length of the file, here 1000, and writes it into the request's
  // Range header, so the file must exist before this line.
  auto handler = std::make_shared<DownloadHandlerFileRange>(path.string(), request);
  EXPECT_EQ(request->GetRequestHeader("Range"), "bytes=1000-");
  EXPECT_EQ(handler->LocalFileSize, 1000);
  EXPECT_EQ(handler->CurFileSize, 1000);
  // 500000 / 1024 = 488.28, so speeds are in units of 1024 bytes. The progress label shows the
  // same value as 488 KB/s.
  EXPECT_FLOAT_EQ(handler->Speed(), 488.28f) << "500000 bytes per second until measured";
  EXPECT_EQ(handler->DownloadProgress(), 0.0f) << "no total yet";
  handler->TotalFileSize = 4000;
  // 1000 held bytes of 4000 give 0.25, so progress counts what was on disk before the request as
  // well.
  EXPECT_FLOAT_EQ(handler->DownloadProgress(), 0.25f);
  handler->Dispose();
  EXPECT_EQ(handler->DownloadSpeed, 0.0f);
  fs::remove(path);
}

}  // namespace
}  // namespace updatetest
