#pragma once
// Where the body of a web request goes.
//
// A request owns one download handler (a DownloadHandlerBuffer unless the
// caller installs another). The request calls the handler's hooks on the main
// thread, from WebRequest::PumpAll, in this order:
//   ReceiveContentLengthHeader(length)   once, when the status line and the
//                                        headers of the final answer are in
//                                        (before any body byte; at the end for
//                                        an answer without a body). `length`
//                                        is the answer's Content-Length, 0
//                                        when it sent none. The request's
//                                        responseCode() and response headers
//                                        are readable by then.
//   ReceiveData(bytes, length)           for every chunk of the body, in
//                                        order; answering false stops the
//                                        transfer (the request then ends as a
//                                        data-processing error).
//   CompleteContent()                    once, when the request ends, however
//                                        it ends (success, error, abort,
//                                        time-out); the request's result is
//                                        readable by then.
// GetProgress() is asked whenever the request's progress is read; a negative
// answer lets the request compute it from the bytes received.
//
// The body of every answer goes to the handler, HTTP errors included (their
// text is often what the caller wants to log); a handler that writes files
// checks responseCode() before it writes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class WebRequest;

class DownloadHandler {
 public:
  virtual ~DownloadHandler() = default;
  DownloadHandler(const DownloadHandler&) = delete;
  DownloadHandler& operator=(const DownloadHandler&) = delete;

  // The body as bytes and as text (UTF-8). Streaming handlers keep nothing:
  // empty.
  virtual std::span<const uint8_t> data() const { return {}; }
  virtual std::string text() const;
  // CompleteContent has run.
  bool isDone() const { return done_; }
  // The request this handler serves, while that request exists.
  std::shared_ptr<WebRequest> request() const { return request_.lock(); }

 protected:
  DownloadHandler() = default;

  // Installed on a request (before it is sent). The place to set request
  // headers the handler needs.
  virtual void OnAttach(WebRequest& /*request*/) {}
  virtual void ReceiveContentLengthHeader(uint64_t /*contentLength*/) {}
  virtual bool ReceiveData(const uint8_t* data, size_t length) = 0;
  virtual void CompleteContent() {}
  virtual float GetProgress() const { return -1.0f; }

  // Largest chunk ReceiveData is handed (0: as the transfer delivers it).
  void SetMaxChunkSize(size_t bytes) { max_chunk_ = bytes; }
  // Why the last ReceiveData answered false; becomes the request's error.
  void SetErrorText(std::string text) { error_text_ = std::move(text); }

 private:
  friend class WebRequest;
  std::weak_ptr<WebRequest> request_;
  size_t max_chunk_ = 0;
  std::string error_text_;
  bool done_ = false;
};

// Keeps the whole body in memory (the default handler).
class DownloadHandlerBuffer : public DownloadHandler {
 public:
  DownloadHandlerBuffer() = default;
  std::span<const uint8_t> data() const override { return bytes_; }
  std::string text() const override;

 protected:
  void ReceiveContentLengthHeader(uint64_t contentLength) override;
  bool ReceiveData(const uint8_t* data, size_t length) override;

 private:
  std::vector<uint8_t> bytes_;
};

// The base of the game's own handlers: override the hooks above. The
// receive buffer size bounds the chunks ReceiveData is handed (0: no bound).
class DownloadHandlerScript : public DownloadHandler {
 public:
  explicit DownloadHandlerScript(size_t receiveBufferSize = 0) { SetMaxChunkSize(receiveBufferSize); }

 protected:
  bool ReceiveData(const uint8_t* /*data*/, size_t /*length*/) override { return true; }
};

}  // namespace engine
