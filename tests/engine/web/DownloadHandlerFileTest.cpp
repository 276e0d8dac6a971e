#include <gtest/gtest.h>

#include <vector>

#include "engine/web/DownloadHandlerFile.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebTestSupport.h"

namespace engine::test {
namespace {

using fixtures::HttpFailure;

constexpr size_t kSourceSize = 5000;

// One row per answer a resumed download can get.
struct ResumeCase {
  const char* name;
  int64_t held;  // bytes of the partial file before the download (-1: no file)
  bool ignore_range;
  bool fail_with_500;
  int64_t code;
  const char* range_header;  // "" when none must be sent
  bool range_ignored;
  bool already_complete;
  size_t final_size;  // the file afterwards: the source's first final_size bytes
};

TEST_F(WebTest, ResumedDownloadContinuesPartialFile) {
  const std::string source = PatternBytes(kSourceSize);
  server_->WriteFile("mirvale_1.0.10.apk", source);
  const std::vector<ResumeCase> cases = {
      {"partial file", 1000, false, false, 206, "bytes=1000-", false, false, kSourceSize},
      {"complete file", 5000, false, false, 416, "bytes=5000-", false, true, kSourceSize},
      {"server ignores Range", 1000, true, false, 200, "bytes=1000-", true, false, kSourceSize},
      {"no file yet", -1, false, false, 200, "", false, false, kSourceSize},
      {"server error", 1000, false, true, 500, "bytes=1000-", false, false, 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto target = dir_ / "Download" / "mirvale_1.0.10.apk";
    std::filesystem::remove(target);
    if (c.held >= 0) WriteFileBytes(target, source.substr(0, static_cast<size_t>(c.held)));
    server_->SetIgnoreRange(c.ignore_range);
    if (c.fail_with_500) server_->FailNext(1, HttpFailure::Status500);
    server_->ClearRequests();

    auto request = WebRequest::Get(Url("/mirvale_1.0.10.apk"));
    auto handler = std::make_shared<DownloadHandlerFile>(target.string(), DownloadHandlerFile::Mode::Resume, 1 << 20);
    request->SetDownloadHandler(handler);
    EXPECT_EQ(handler->localFileSize(), c.held < 0 ? 0 : c.held);
    ASSERT_TRUE(PumpUntilDone(request->SendWebRequest()));

    EXPECT_EQ(request->responseCode(), c.code);
    EXPECT_EQ(request->isHttpError(), c.code >= 400);
    auto seen = server_->Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Header("Range"), c.range_header);
    EXPECT_EQ(handler->rangeIgnored(), c.range_ignored);
    EXPECT_EQ(handler->alreadyComplete(), c.already_complete);
    EXPECT_EQ(ReadFileBytes(target), source.substr(0, c.final_size));
    if (c.code < 400 || c.already_complete) {
      EXPECT_EQ(handler->totalFileSize(), static_cast<int64_t>(kSourceSize));
      EXPECT_EQ(handler->currentFileSize(), static_cast<int64_t>(kSourceSize));
    }
    EXPECT_TRUE(handler->isDone());
  }
}

// Progress of a resumed download counts the bytes already held, and the
// handler's hooks see the remainder's length.
class WatchingFileHandler : public DownloadHandlerFile {
 public:
  using DownloadHandlerFile::DownloadHandlerFile;
  float progress_at_length = -1;
  uint64_t length = 0;

 protected:
  void ReceiveContentLengthHeader(uint64_t contentLength) override {
    DownloadHandlerFile::ReceiveContentLengthHeader(contentLength);
    length = contentLength;
    progress_at_length = GetProgress();
  }
};

TEST_F(WebTest, ResumedDownloadProgressStartsAtThePartHeld) {
  const std::string source = PatternBytes(kSourceSize);
  server_->WriteFile("pkg.apk", source);
  auto target = dir_ / "pkg.apk";
  WriteFileBytes(target, source.substr(0, 1000));
  auto handler = std::make_shared<WatchingFileHandler>(target.string(), DownloadHandlerFile::Mode::Resume);
  auto request = WebRequest::Get(Url("/pkg.apk"));
  request->SetDownloadHandler(handler);
  ASSERT_TRUE(PumpUntilDone(request->SendWebRequest()));
  EXPECT_EQ(handler->length, 4000u) << "the remainder's Content-Length";
  EXPECT_FLOAT_EQ(handler->progress_at_length, 0.2f);
  EXPECT_EQ(request->GetResponseHeader("Content-Range"), "bytes 1000-4999/5000");
}

TEST_F(WebTest, ReplacingDownloadKeepsOldFileWhenTheAnswerFails) {
  server_->WriteFile("files/a.bundle", "new content");
  auto target = dir_ / "a.bundle";
  WriteFileBytes(target, "old content that is longer");

  auto missing = WebRequest::Get(Url("/files/missing.bundle"));
  missing->SetDownloadHandler(std::make_shared<DownloadHandlerFile>(target.string()));
  ASSERT_TRUE(PumpUntilDone(missing->SendWebRequest()));
  EXPECT_TRUE(missing->isHttpError());
  EXPECT_EQ(ReadFileBytes(target), "old content that is longer");

  auto found = WebRequest::Get(Url("/files/a.bundle"));
  found->SetDownloadHandler(std::make_shared<DownloadHandlerFile>(target.string()));
  ASSERT_TRUE(PumpUntilDone(found->SendWebRequest()));
  EXPECT_EQ(found->result(), WebRequestResult::Success);
  EXPECT_FALSE(server_->Requests().back().HasHeader("Range"));
  EXPECT_EQ(ReadFileBytes(target), "new content");
}

TEST_F(WebTest, DownloadIntoUnwritablePlaceIsADataProcessingError) {
  server_->WriteFile("a.bin", "bytes");
  auto request = WebRequest::Get(Url("/a.bin"));
  request->SetDownloadHandler(std::make_shared<DownloadHandlerFile>((dir_ / "no" / "such" / "dir" / "a.bin").string()));
  ASSERT_TRUE(PumpUntilDone(request->SendWebRequest()));
  EXPECT_EQ(request->result(), WebRequestResult::DataProcessingError);
  EXPECT_NE(request->error().find("Cannot open"), std::string::npos) << request->error();
}

}  // namespace
}  // namespace engine::test
