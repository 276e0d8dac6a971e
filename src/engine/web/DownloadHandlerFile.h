#pragma once
// A download handler that writes the body straight to a file, chunk by chunk
// (the body is never held in memory).
//
// Replace: a successful answer (2xx) replaces the file; until the answer's
// status is known the file is left alone, so a failed request does not
// clobber an older copy.
//
// Resume: continues a partly written file. The handler measures the file
// when made and, once installed on a request, asks for the rest with
// "Range: bytes=N-" (N = the bytes already held; no header when the file is
// empty or missing). The answer decides what happens:
//   206 whose Content-Range starts at N  appended to the file;
//   206 starting elsewhere               nothing written; the transfer stops
//                                        (data-processing error);
//   200 (or any other 2xx)               the server ignored the range: the
//                                        file is rewritten from its start
//                                        with the whole body (rangeIgnored());
//   416                                  nothing written; alreadyComplete()
//                                        when the answer's "bytes */L" names
//                                        the length held, or names none;
//   anything else                        nothing written; the partial file
//                                        stays for a later attempt.
// A 416 stays an HTTP error on the request (responseCode() 416): callers that
// treat it as "already complete" check alreadyComplete().
//
// Sizes: localFileSize() the bytes held when the handler was made,
// totalFileSize() the size the file will have when complete (0 until the
// answer's headers are in), currentFileSize() the bytes in the file now.
// GetProgress() is currentFileSize / totalFileSize (0 while unknown).
//
// The file is opened when a writable answer arrives and closed in
// CompleteContent, Close() or the destructor. A write failure stops the
// transfer with the error text of the failed write. Threads: main thread.

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/web/DownloadHandler.h"

namespace engine {

class DownloadHandlerFile : public DownloadHandlerScript {
 public:
  enum class Mode { Replace, Resume };

  explicit DownloadHandlerFile(std::string path, Mode mode = Mode::Replace, size_t receiveBufferSize = 0);
  ~DownloadHandlerFile() override;

  const std::string& path() const { return path_; }
  Mode mode() const { return mode_; }
  int64_t localFileSize() const { return local_size_; }
  int64_t totalFileSize() const { return total_size_; }
  int64_t currentFileSize() const { return current_size_; }
  bool rangeIgnored() const { return range_ignored_; }
  bool alreadyComplete() const { return already_complete_; }

  // Flushes and closes the file if it is open.
  void Close();

 protected:
  void OnAttach(WebRequest& request) override;
  void ReceiveContentLengthHeader(uint64_t contentLength) override;
  bool ReceiveData(const uint8_t* data, size_t length) override;
  void CompleteContent() override;
  float GetProgress() const override;

 private:
  enum class Plan { Undecided, Discard, Write, Refuse };
  bool Open(const char* how);

  std::string path_;
  Mode mode_;
  int64_t local_size_ = 0;
  int64_t total_size_ = 0;
  int64_t current_size_ = 0;
  bool range_requested_ = false;
  bool range_ignored_ = false;
  bool already_complete_ = false;
  Plan plan_ = Plan::Undecided;
  std::FILE* file_ = nullptr;
};

}  // namespace engine
