#pragma once
// engine::WebRequest: one HTTP request (GET, POST, any method) or one read
// of a local file, awaited by routines as an AsyncOperation.
//
//   auto request = WebRequest::Get(url);
//   request->SetTimeout(10);
//   co_await request->SendWebRequest();
//   if (request->isNetworkError() || request->isHttpError()) Log(request->error());
//   else Use(request->text());
//
// Addresses. "http://" and "https://" go to the network through libcurl's
// multi interface. "file://" addresses and plain absolute paths ("/pkg/x")
// read a local file through the same API (the package folder is read this
// way): the file's bytes go to the download handler as the body of a 200
// answer; a missing or unreadable file is a connection error. Other schemes
// are refused (connection error). Redirects are followed (http and https
// only, at most 32).
//
// Pumping. Nothing happens between frames: WebRequest::PumpAll() (once a
// frame, at the start of the frame: InstallPump) advances every sent request, delivers the
// download handler's hooks, checks time-outs and completes finished
// requests, which runs their OnCompleted callbacks. A request sent during a
// frame starts at the next pump; a request never completes inside
// SendWebRequest. Transfers are not paced by the frame rate: while body
// bytes keep arriving the pump goes on reading (waiting up to 1 ms for the
// next bytes) for at most 8 ms of wall time per frame, so a large download
// runs at loopback or network speed at 30 frames per second; an idle pump
// returns at once.
//
// Time-outs are measured on the engine clock (Time::realtimeSinceStartup()),
// not on the wall clock: a request with SetTimeout(10) that has not finished
// ends at the first pump at which 10 seconds of engine time have passed since
// it was sent, as a connection error "Request timeout". Without a time-out a
// request waits as long as the transfer takes.
//
// Results. A request ends in one of:
//   Success              the transfer finished and the status is below 400;
//   ConnectionError      no answer: host unknown, connection refused or cut,
//                        time-out, abort (isNetworkError());
//   ProtocolError        an answer with status 400 or above (isHttpError());
//                        libcurl itself reports these as success;
//   DataProcessingError  the download handler stopped the transfer.
// error() is empty on success, else a text for the log ("HTTP/1.1 404 Not
// Found", "Cannot connect to destination host", "Request timeout", ...).
//
// Ownership. Requests are made by the factories and held by shared_ptr. A
// sent request keeps itself alive until it ends, so a fire-and-forget POST
// needs no owner. Dispose() aborts a running request and releases its
// transfer; the object stays readable.
//
// Threads: main thread only, including every callback and handler hook.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/web/DownloadHandler.h"

namespace engine {

class Runtime;

enum class WebRequestResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

class WebRequest final : public AsyncOperation, public std::enable_shared_from_this<WebRequest> {
  struct Token {};

 public:
  using Headers = std::vector<std::pair<std::string, std::string>>;
  using FormFields = std::vector<std::pair<std::string, std::string>>;

  static std::shared_ptr<WebRequest> Create(std::string url, std::string method = "GET");
  static std::shared_ptr<WebRequest> Get(std::string url);
  // A POST carrying `body` as it stands; `contentType` (when not empty)
  // becomes the "Content-Type" header.
  static std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType);
  // A POST of a URL-encoded form ("a=1&b=x%20y"), fields in the given order.
  static std::shared_ptr<WebRequest> PostForm(std::string url, const FormFields& fields);

  WebRequest(Token, std::string url, std::string method);
  ~WebRequest() override;
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  const std::string& url() const { return url_; }
  const std::string& method() const { return method_; }

  // Request headers, set before sending; setting a name again (any case)
  // replaces its value.
  void SetRequestHeader(std::string name, std::string value);
  std::optional<std::string> GetRequestHeader(std::string_view name) const;
  // The raw bytes to upload (the body of a POST or PUT).
  void SetUploadData(std::vector<uint8_t> body);
  void SetUploadData(std::string_view body);
  const std::vector<uint8_t>& uploadData() const { return upload_; }
  // Replaces the download handler (before sending). Null restores a buffer.
  void SetDownloadHandler(std::shared_ptr<DownloadHandler> handler);
  DownloadHandler* downloadHandler() const { return handler_.get(); }
  // Seconds of engine time; 0 (the default) waits without limit.
  void SetTimeout(int seconds) { timeout_ = seconds < 0 ? 0 : seconds; }
  int timeout() const { return timeout_; }

  // Starts the request (once; later calls do nothing) and returns it for
  // `co_await request->SendWebRequest()`.
  WebRequest& SendWebRequest();
  bool isSent() const { return sent_; }
  // Ends a running request as a connection error "Request aborted".
  void Abort();
  // Abort if running, then release the transfer; the results stay readable.
  void Dispose();

  WebRequestResult result() const { return result_; }
  bool isNetworkError() const { return result_ == WebRequestResult::ConnectionError; }
  bool isHttpError() const { return result_ == WebRequestResult::ProtocolError; }
  const std::string& error() const { return error_; }
  // Status of the final answer; 0 before one arrived (and for failures
  // without an answer). Local files answer 200.
  int64_t responseCode() const { return response_code_; }
  // Headers of the final answer, in arrival order; names compare without case.
  const Headers& GetResponseHeaders() const { return response_headers_; }
  std::optional<std::string> GetResponseHeader(std::string_view name) const;

  // Body bytes received so far (all handlers).
  uint64_t downloadedBytes() const { return downloaded_; }
  // 0..1: the handler's own progress when it gives one, else bytes received
  // over the answer's Content-Length (0 while unknown); 1 once done.
  float downloadProgress() const;
  float uploadProgress() const;
  float progress() const override { return downloadProgress(); }

  // The default buffer's content (empty for streaming handlers).
  std::string text() const { return handler_ ? handler_->text() : std::string(); }
  std::vector<uint8_t> data() const;

  // Advances every sent request (see above).
  static void PumpAll();
  // Settled pumps (a stepped run, whose frames take as long as the computer
  // needs): each pump runs the transfers it advances to their end, so an
  // answer completes on the frame after the one that sent its request
  // whatever the wall time. A pump gives up after 2 s of wall time; the
  // pumps then wait for nothing until every transfer in flight has ended.
  static void SetSettledPumps(bool settled);
  // Transfers that came to their end so far (main thread): a stepped run's
  // network settles after one, since the server that answered may have
  // told another of it (the back-end the game server of a payment).
  static uint64_t TransfersEnded();
  // Makes `runtime` call PumpAll in its BeginFrame phase, every frame; returns
  // the hook's id (Runtime::RemoveFrameHook). Done once per runtime at start-up.
  static uint64_t InstallPump(Runtime& runtime);
  // Aborts every request in flight (shut-down, test tear-down).
  static void AbortAll();
  // Requests sent and not yet ended.
  static size_t ActiveCount();
  // Blocks up to `milliseconds` of wall time until a transfer has something
  // to do (data arrived, a connection opened); returns at once when nothing
  // is in flight. For tests and tools that pump in a loop without a frame
  // rate; game code never calls it.
  static void WaitForActivity(int milliseconds);

  // Percent-escapes everything but the unreserved characters (A-Z a-z 0-9
  // - . _ ~), UTF-8 bytes one by one, upper-case hex: a safe path piece or
  // query value.
  static std::string EscapeURL(std::string_view text);

 private:
  friend struct WebRequestAccess;
  struct Transfer;

  enum class Kind { Network, LocalFile, Refused };
  void Start();
  void ReadLocalFile();
  void OnHeaderLine(std::string_view line);
  bool OnBody(const uint8_t* data, size_t length);
  void FinalizeHeaders();
  void OnTransferDone(int curlCode);
  std::string HandlerStopText() const;
  void Finish(WebRequestResult result, std::string error);
  void ReleaseTransfer();

  std::string url_;
  std::string method_;
  Headers request_headers_;
  std::vector<uint8_t> upload_;
  std::shared_ptr<DownloadHandler> handler_;
  int timeout_ = 0;

  Kind kind_ = Kind::Network;
  bool sent_ = false;
  bool started_ = false;
  bool abort_requested_ = false;
  bool handler_stopped_ = false;
  bool headers_final_ = false;
  double sent_at_ = 0;

  WebRequestResult result_ = WebRequestResult::InProgress;
  std::string error_;
  std::string status_line_;
  int64_t response_code_ = 0;
  Headers response_headers_;
  std::optional<uint64_t> content_length_;
  uint64_t downloaded_ = 0;
  uint64_t uploaded_ = 0;

  std::unique_ptr<Transfer> transfer_;
};

}  // namespace engine
