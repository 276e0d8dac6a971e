/*
 * Runs HTTP transfers through one shared libcurl multi handle and reads local files, both driven
 * by PumpAll on the main thread. SendWebRequest only queues a request; the next pump starts it,
 * and curl then feeds header lines and body bytes through the static callbacks into OnHeaderLine
 * and OnBody. Completion, failure, abort and time-out meet in Finish, which accepts the first
 * result, frees the curl handles and then runs the completion callbacks. The Pump's lists keep
 * requests alive while they are in flight, and its in_perform flag tells Abort when curl's handles
 * must be left alone.
 */
#include "engine/web/WebRequest.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/core/AsciiText.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && engine::AsciiEqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
  return s;
}

// curl's global start-up starts libssh2 too, whose own start-up starts
// OpenSSL (its configuration file and providers: about 2 MB resident), though
// the transfers allow http and https only and never reach SSH. libssh2 counts
// its starts and starts its crypto backend only on the first one that asks for
// it, so a first start that asks for none (LIBSSH2_INIT_NO_CRYPTO) made here
// leaves OpenSSL asleep. libssh2 is looked up in the process rather than
// linked: a libcurl built without it has nothing to start.
void StartSshWithoutCrypto() {
  using SshInit = int (*)(int flags);
  constexpr int kSshInitNoCrypto = 0x0001;  // LIBSSH2_INIT_NO_CRYPTO in libssh2.h
  if (auto start = reinterpret_cast<SshInit>(dlsym(RTLD_DEFAULT, "libssh2_init"))) start(kSshInitNoCrypto);
}

// curl's global start-up, once, before the first handle (curl_easy_init
// would run it itself, with libssh2's crypto).
void StartCurl() {
  // The comma operator fixes the order, libssh2 first and curl second, and the static initialiser
  // runs the pair once however often StartCurl is called.
  static const bool started = (StartSshWithoutCrypto(), curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK);
  (void)started;
}

// The one multi handle and the requests in flight. Main thread only.
struct Pump {
  CURLM* multi = nullptr;
  std::vector<std::shared_ptr<WebRequest>> pending;  // sent, starting at the next pump
  std::vector<std::shared_ptr<WebRequest>> running;  // started, not ended
  bool pumping = false;
  bool in_perform = false;  // inside curl_multi_perform: no multi calls allowed
  bool settled = false;     // SetSettledPumps
  bool stuck = false;       // a settled pump gave up: no waiting until nothing runs
  uint64_t ended = 0;       // transfers that came to their end (TransfersEnded)

  // Made on first use, so a process that reads only local files never creates a multi handle. Code
  // that reads the multi member directly has to allow for null.
  CURLM* Multi() {
    if (!multi) {
      StartCurl();
      multi = curl_multi_init();
    }
    return multi;
  }
  ~Pump();
};

Pump& ThePump() {
  static Pump pump;
  return pump;
}

const char* kRequestAborted = "Request aborted";
constexpr std::chrono::milliseconds kDrainBudget{8};
constexpr std::chrono::milliseconds kSettleLimit{2000};
const char* kRequestTimeout = "Request timeout";

}  // namespace

// The curl side of one network request. curl writes into the error buffer and reads the header
// list while the transfer runs, so both must live as long as the easy handle. in_multi records
// whether the handle has to be taken out of the multi handle first.
struct WebRequest::Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  bool in_multi = false;
  char error[CURL_ERROR_SIZE] = {};
};

// Reaches the private hooks from libcurl's C callbacks and the pump.
struct WebRequestAccess {
  // Returning fewer bytes than were offered makes curl fail the transfer with a write error.
  // OnTransferDone later tells from the request's flags whether the handler or an abort was behind
  // it.
  static size_t Write(char* ptr, size_t size, size_t count, void* user) {
    auto* request = static_cast<WebRequest*>(user);
    size_t length = size * count;
    return request->OnBody(reinterpret_cast<const uint8_t*>(ptr), length) ? length : 0;
  }
  static size_t Header(char* ptr, size_t size, size_t count, void* user) {
    auto* request = static_cast<WebRequest*>(user);
    size_t length = size * count;
    request->OnHeaderLine(std::string_view(ptr, length));
    return length;
  }
  // A non-zero return makes curl end the transfer. This catches an abort even while no body bytes
  // arrive and Write is therefore not called.
  static int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t ulnow) {
    auto* request = static_cast<WebRequest*>(user);
    request->uploaded_ = static_cast<uint64_t>(ulnow);
    return request->abort_requested_ ? 1 : 0;
  }
  static void Start(WebRequest& request) { request.Start(); }
  static void Done(WebRequest& request, CURLcode code);
  static void Finish(WebRequest& request, WebRequestResult result, std::string error) {
    request.Finish(result, std::move(error));
  }
  static bool AbortRequested(const WebRequest& request) { return request.abort_requested_; }
  static double SentAt(const WebRequest& request) { return request.sent_at_; }
  static void Release(WebRequest& request) { request.ReleaseTransfer(); }
};

// Easy handles have to leave the multi handle before curl_multi_cleanup. The requests are released
// rather than finished, so their CompleteContent hooks are not called from here.
Pump::~Pump() {
  for (auto& request : running) WebRequestAccess::Release(*request);
  running.clear();
  pending.clear();
  if (multi) curl_multi_cleanup(multi);
}

namespace {

// Gives the common failures a fixed text. Other codes use the detail curl left in the error
// buffer, or curl's general text for the code when that buffer is empty.
std::string ConnectionErrorText(CURLcode code, const char* detail) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return "Cannot resolve destination host";
    case CURLE_COULDNT_CONNECT:
      return "Cannot connect to destination host";
    case CURLE_OPERATION_TIMEDOUT:
      return kRequestTimeout;
    case CURLE_UNSUPPORTED_PROTOCOL:
      return "Unsupported protocol";
    case CURLE_TOO_MANY_REDIRECTS:
      return "Redirect limit exceeded";
    default:
      break;
  }
  if (detail && *detail) return std::string(Trim(detail));
  return curl_easy_strerror(code);
}

}  // namespace

void WebRequestAccess::Done(WebRequest& request, CURLcode code) { request.OnTransferDone(static_cast<int>(code)); }

// The order of the tests matters. A handler that answers false and an abort both reach curl as a
// failed callback, so code is an error in either case; the flags are checked first to report the
// real cause. An HTTP status of 400 or more is looked at only after curl itself reports success.
void WebRequest::OnTransferDone(int curlCode) {
  auto code = static_cast<CURLcode>(curlCode);
  if (transfer_ && transfer_->easy) {
    long status = 0;
    // A status of 0 means curl saw no answer, and the code parsed from the header lines is then
    // left as it is.
    if (curl_easy_getinfo(transfer_->easy, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status > 0) {
      response_code_ = status;
    }
  }
  if (handler_stopped_) {
    Finish(WebRequestResult::DataProcessingError, HandlerStopText());
  } else if (abort_requested_) {
    Finish(WebRequestResult::ConnectionError, kRequestAborted);
  } else if (code != CURLE_OK) {
    Finish(WebRequestResult::ConnectionError, ConnectionErrorText(code, transfer_ ? transfer_->error : nullptr));
  } else if (response_code_ >= 400) {
    std::string text = status_line_;
    if (text.empty()) text = "HTTP " + std::to_string(response_code_);
    Finish(WebRequestResult::ProtocolError, text);
  } else {
    Finish(WebRequestResult::Success, "");
  }
}

std::string WebRequest::HandlerStopText() const {
  return handler_->error_text_.empty() ? "The download handler stopped the transfer" : handler_->error_text_;
}

// --- construction ---------------------------------------------------------

WebRequest::WebRequest(Token, std::string url, std::string method)
    : url_(std::move(url)), method_(std::move(method)), handler_(std::make_shared<DownloadHandlerBuffer>()) {}

WebRequest::~WebRequest() { ReleaseTransfer(); }

std::shared_ptr<WebRequest> WebRequest::Create(std::string url, std::string method) {
  auto request = std::make_shared<WebRequest>(Token{}, std::move(url), std::move(method));
  // The back link needs a shared_ptr that already owns the request, so it is set here and not in
  // the constructor. OnAttach is not called for this default handler.
  request->handler_->request_ = request;
  return request;
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) { return Create(std::move(url), "GET"); }

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
  auto request = Create(std::move(url), "POST");
  request->SetUploadData(body);
  if (!contentType.empty()) request->SetRequestHeader("Content-Type", std::move(contentType));
  return request;
}

// Escapes names and values separately, so that a separator inside them cannot split a field: {"a
// b", "1"} and {"c", "x&y"} become "a%20b=1&c=x%26y".
std::shared_ptr<WebRequest> WebRequest::PostForm(std::string url, const FormFields& fields) {
  std::string body;
  for (const auto& [name, value] : fields) {
    if (!body.empty()) body += '&';
    body += EscapeURL(name);
    body += '=';
    body += EscapeURL(value);
  }
  return Post(std::move(url), std::move(body), "application/x-www-form-urlencoded");
}

// --- set-up ---------------------------------------------------------------

void WebRequest::SetRequestHeader(std::string name, std::string value) {
  if (sent_) {
    Log::Warning("WebRequest: header " + name + " set after the request was sent is ignored");
    return;
  }
  // Names compare without regard to case and the first spelling stays: setting "range" and then
  // "Range" leaves one header, "range", with the second value.
  for (auto& [n, v] : request_headers_) {
    if (engine::AsciiEqualsIgnoreCase(n, name)) {
      v = std::move(value);
      return;
    }
  }
  request_headers_.emplace_back(std::move(name), std::move(value));
}

std::optional<std::string> WebRequest::GetRequestHeader(std::string_view name) const {
  for (const auto& [n, v] : request_headers_) {
    if (engine::AsciiEqualsIgnoreCase(n, name)) return v;
  }
  return std::nullopt;
}

void WebRequest::SetUploadData(std::vector<uint8_t> body) {
  if (sent_) {
    Log::Warning("WebRequest: upload data set after the request was sent is ignored");
    return;
  }
  upload_ = std::move(body);
}

void WebRequest::SetUploadData(std::string_view body) { SetUploadData(std::vector<uint8_t>(body.begin(), body.end())); }

void WebRequest::SetDownloadHandler(std::shared_ptr<DownloadHandler> handler) {
  if (sent_) {
    Log::Warning("WebRequest: download handler set after the request was sent is ignored");
    return;
  }
  if (!handler) handler = std::make_shared<DownloadHandlerBuffer>();
  handler_ = std::move(handler);
  // The link is set before OnAttach so that request() already works inside the hook. sent_ is
  // still false at this point, so headers the hook sets are accepted.
  handler_->request_ = weak_from_this();
  handler_->OnAttach(*this);
}

// --- results --------------------------------------------------------------

std::optional<std::string> WebRequest::GetResponseHeader(std::string_view name) const {
  for (const auto& [n, v] : response_headers_) {
    if (engine::AsciiEqualsIgnoreCase(n, name)) return v;
  }
  return std::nullopt;
}

float WebRequest::downloadProgress() const {
  if (isDone()) return 1.0f;
  if (handler_) {
    // A handler's own figure wins when it is not negative. Otherwise the share of Content-Length
    // counts, so 250 of 1000 bytes give 0.25, and an unknown length gives 0 until the request is
    // done.
    float own = handler_->GetProgress();
    if (own >= 0) return std::min(own, 1.0f);
  }
  if (content_length_ && *content_length_ > 0) {
    return std::min(1.0f, static_cast<float>(static_cast<double>(downloaded_) / static_cast<double>(*content_length_)));
  }
  return 0.0f;
}

float WebRequest::uploadProgress() const {
  if (isDone()) return 1.0f;
  if (upload_.empty()) return response_code_ > 0 ? 1.0f : 0.0f;
  return std::min(1.0f, static_cast<float>(static_cast<double>(uploaded_) / static_cast<double>(upload_.size())));
}

std::vector<uint8_t> WebRequest::data() const {
  if (!handler_) return {};
  auto bytes = handler_->data();
  return {bytes.begin(), bytes.end()};
}

// --- running --------------------------------------------------------------

WebRequest& WebRequest::SendWebRequest() {
  if (sent_) return *this;
  sent_ = true;
  // The time-out counts from here, not from the start of the transfer, so time spent waiting for
  // the next pump is included.
  sent_at_ = Time::realtimeSinceStartup();
  // The queue holds a shared_ptr, so the request lives on even when the caller drops its own.
  ThePump().pending.push_back(shared_from_this());
  return *this;
}

// Picks the route from the URL's prefix. A local file is read to its end inside this call, so such
// a request is already done on return; a network request is only handed to the multi handle here
// and moves on in curl_multi_perform.
void WebRequest::Start() {
  started_ = true;
  if (StartsWithNoCase(url_, "http://") || StartsWithNoCase(url_, "https://")) {
    kind_ = Kind::Network;
  } else if (StartsWithNoCase(url_, "file://") || (!url_.empty() && url_.front() == '/')) {
    kind_ = Kind::LocalFile;
  } else {
    kind_ = Kind::Refused;
  }
  if (kind_ == Kind::Refused) {
    Finish(WebRequestResult::ConnectionError, "Unsupported protocol");
    return;
  }
  if (kind_ == Kind::LocalFile) {
    ReadLocalFile();
    return;
  }

  Pump& pump = ThePump();
  transfer_ = std::make_unique<Transfer>();
  StartCurl();
  CURL* easy = curl_easy_init();
  if (!easy) {
    Finish(WebRequestResult::ConnectionError, "Cannot create the transfer");
    return;
  }
  transfer_->easy = easy;
  curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
  // Lets the pump get from a finished easy handle back to its request.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer_->error);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 32L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequestAccess::Write);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &WebRequestAccess::Header);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &WebRequestAccess::Progress);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
  // curl calls the progress callback only when NOPROGRESS is off; without this line upload counts
  // and aborts on a quiet connection would go unnoticed.
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);

  static const char kEmpty[] = "";
  if (method_ == "GET") {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  } else if (method_ == "HEAD") {
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
  } else {
    if (method_ == "POST") {
      curl_easy_setopt(easy, CURLOPT_POST, 1L);
    } else {
      curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method_.c_str());
    }
    // curl does not copy the POSTFIELDS buffer, so upload_ must stay unchanged until the transfer
    // ends; SetUploadData refuses changes once sent. An empty POST passes an empty string because
    // a null pointer would make curl ask a read callback for the body. Other methods without a
    // body skip this.
    if (method_ == "POST" || !upload_.empty()) {
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(upload_.size()));
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS,
                       upload_.empty() ? kEmpty : reinterpret_cast<const char*>(upload_.data()));
    }
  }

  // No "Expect: 100-continue" round trip before larger bodies.
  transfer_->headers = curl_slist_append(transfer_->headers, "Expect:");
  for (const auto& [name, value] : request_headers_) {
    // "Name;" is how curl is told to send a header with an empty value. "Name:" with nothing after
    // it would remove the header instead, which is what the "Expect:" entry above relies on.
    std::string line = value.empty() ? name + ";" : name + ": " + value;
    transfer_->headers = curl_slist_append(transfer_->headers, line.c_str());
  }
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer_->headers);

  CURLMcode added = curl_multi_add_handle(pump.Multi(), easy);
  if (added != CURLM_OK) {
    Finish(WebRequestResult::ConnectionError, std::string("Cannot start the transfer: ") + curl_multi_strerror(added));
    return;
  }
  // Set only after the add succeeded, so that ReleaseTransfer does not remove a handle that never
  // joined.
  transfer_->in_multi = true;
}

// Imitates a small HTTP exchange: a 200 status, a Content-Length header, then the file in blocks
// of 64 KiB through OnBody. Handlers therefore see the same order of hooks as for a network
// answer.
void WebRequest::ReadLocalFile() {
  std::string path = url_;
  if (StartsWithNoCase(path, "file://")) {
    path.erase(0, 7);
    if (StartsWithNoCase(path, "localhost/")) path.erase(0, 9);
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    Finish(WebRequestResult::ConnectionError, "Cannot read file " + path + ": no such file");
    return;
  }
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    Finish(WebRequestResult::ConnectionError, "Cannot read file " + path + ": " + std::strerror(errno));
    return;
  }
  uint64_t size = std::filesystem::file_size(path, ec);
  response_code_ = 200;
  status_line_ = "HTTP/1.1 200 OK";
  response_headers_ = {{"Content-Length", std::to_string(size)}};
  content_length_ = size;
  FinalizeHeaders();
  std::vector<uint8_t> block(64 * 1024);
  bool ok = true;
  while (true) {
    size_t got = std::fread(block.data(), 1, block.size(), file);
    if (got > 0 && !OnBody(block.data(), got)) {
      ok = false;
      break;
    }
    // A short read means the end or an error, and ferror tells them apart below. A file of exactly
    // 128 KiB takes a third read that returns 0.
    if (got < block.size()) break;
  }
  bool read_error = std::ferror(file) != 0;
  std::fclose(file);
  if (!ok) {
    if (handler_stopped_) {
      Finish(WebRequestResult::DataProcessingError, HandlerStopText());
    } else {
      Finish(WebRequestResult::ConnectionError, kRequestAborted);
    }
  } else if (read_error) {
    Finish(WebRequestResult::ConnectionError, "Cannot read file " + path);
  } else {
    Finish(WebRequestResult::Success, "");
  }
}

// Called for the header lines of each answer in turn, redirects included. With a 302 followed by a
// 200, the second status line clears what the first left, so only the last block remains. The
// blank line is not taken as the end of all headers, since another answer may follow;
// FinalizeHeaders waits for body bytes or Finish.
void WebRequest::OnHeaderLine(std::string_view line) {
  std::string_view trimmed = Trim(line);
  if (trimmed.empty()) return;  // the end of one header block
  if (StartsWithNoCase(trimmed, "HTTP/")) {
    // A new answer (a redirect or an interim answer came before): start over.
    status_line_ = std::string(trimmed);
    response_headers_.clear();
    content_length_.reset();
    size_t space = trimmed.find(' ');
    if (space != std::string_view::npos) {
      // Takes the three characters after the first space: "HTTP/2 200" gives 200 and "HTTP/1.1 404
      // Not Found" gives 404.
      std::string_view code = trimmed.substr(space + 1, 3);
      int value = 0;
      if (std::from_chars(code.data(), code.data() + code.size(), value).ec == std::errc()) response_code_ = value;
    }
    return;
  }
  size_t colon = trimmed.find(':');
  if (colon == std::string_view::npos) return;
  std::string name(Trim(trimmed.substr(0, colon)));
  std::string value(Trim(trimmed.substr(colon + 1)));
  if (engine::AsciiEqualsIgnoreCase(name, "Content-Length")) {
    uint64_t length = 0;
    if (std::from_chars(value.data(), value.data() + value.size(), length).ec == std::errc()) content_length_ = length;
  }
  response_headers_.emplace_back(std::move(name), std::move(value));
}

// Passes the length to the handler once, 0 when none was given. The flag goes up before the call,
// so a nested call returns at once.
void WebRequest::FinalizeHeaders() {
  if (headers_final_) return;
  headers_final_ = true;
  if (handler_) handler_->ReceiveContentLengthHeader(content_length_.value_or(0));
}

// Hands one block to the handler in pieces and answers false to stop the transfer. The handler's
// hooks may call Abort, so the flag is read again after each of them.
bool WebRequest::OnBody(const uint8_t* data, size_t length) {
  if (abort_requested_) return false;
  FinalizeHeaders();
  if (abort_requested_) return false;
  // With a limit of 1000, a block of 2500 bytes is delivered as 1000, 1000 and 500; a limit of 0
  // passes it on whole.
  size_t chunk = handler_->max_chunk_ ? handler_->max_chunk_ : length;
  size_t offset = 0;
  while (offset < length) {
    size_t n = std::min(chunk, length - offset);
    downloaded_ += n;
    if (!handler_->ReceiveData(data + offset, n)) {
      handler_stopped_ = true;
      return false;
    }
    if (abort_requested_) return false;
    offset += n;
  }
  return true;
}

void WebRequest::Finish(WebRequestResult result, std::string error) {
  // The first result stands. This also makes a nested call harmless, for example when a completion
  // callback calls Abort.
  if (result_ != WebRequestResult::InProgress) return;
  auto self = shared_from_this();  // callbacks below may drop the last outside owner
  // An answer without a body never reaches OnBody, so its header hook runs here, still ahead of
  // CompleteContent. Connection errors, aborts and time-outs skip it.
  if (response_code_ > 0 && result != WebRequestResult::ConnectionError) FinalizeHeaders();
  // Result and error are stored before the callbacks, which may read them.
  result_ = result;
  error_ = std::move(error);
  ReleaseTransfer();
  if (handler_ && !handler_->done_) {
    handler_->done_ = true;
    handler_->CompleteContent();
  }
  Complete();
}

// Ends the request at once, completion callbacks included, unless curl is in the middle of
// curl_multi_perform. Handles may not be removed there, so only the flag is set: Write and
// Progress see it and the pump finishes the request afterwards.
void WebRequest::Abort() {
  if (isDone()) return;
  abort_requested_ = true;
  Pump& pump = ThePump();
  if (pump.in_perform) return;  // the transfer's callbacks stop it; the pump ends it
  Finish(WebRequestResult::ConnectionError, kRequestAborted);
}

void WebRequest::Dispose() {
  Abort();
  ReleaseTransfer();
}

// Takes the easy handle out of the multi handle, cleans it up, and only then frees the header list
// it refers to. Repeated calls do nothing, as transfer_ is reset.
void WebRequest::ReleaseTransfer() {
  if (!transfer_) return;
  if (transfer_->easy) {
    if (transfer_->in_multi) curl_multi_remove_handle(ThePump().multi, transfer_->easy);
    curl_easy_cleanup(transfer_->easy);
  }
  if (transfer_->headers) curl_slist_free_all(transfer_->headers);
  transfer_.reset();
}

// --- the pump ---------------------------------------------------------------

void WebRequest::PumpAll() {
  Pump& pump = ThePump();
  // A callback that calls PumpAll again returns here, which keeps the lists and curl from being
  // worked on twice.
  if (pump.pumping) return;
  if (pump.pending.empty() && pump.running.empty()) return;
  pump.pumping = true;

  // The queue is moved out first. Requests sent by callbacks during the loop land in the emptied
  // list and wait for the next pump, and the loop's iterators stay valid.
  auto starting = std::move(pump.pending);
  pump.pending.clear();
  for (auto& request : starting) {
    if (request->isDone()) continue;  // aborted before it started
    pump.running.push_back(request);
    if (WebRequestAccess::AbortRequested(*request)) {  // aborted inside a transfer callback
      WebRequestAccess::Finish(*request, WebRequestResult::ConnectionError, kRequestAborted);
      continue;
    }
    WebRequestAccess::Start(*request);
  }

  if (pump.multi) {
    // Transfers are not paced by the frame rate: the pump keeps reading while
    // data is waiting, for at most kDrainBudget of wall time per frame.
    const auto drain_start = std::chrono::steady_clock::now();
    const bool settling = pump.settled && !pump.stuck;
    bool flowing = false;
    while (true) {
      // Comparing the byte totals before and after curl_multi_perform shows whether body data
      // arrived in this pass. Headers alone do not count.
      uint64_t received = 0;
      for (auto& request : pump.running) received += request->downloadedBytes();
      int still_running = 0;
      pump.in_perform = true;
      CURLMcode code = curl_multi_perform(pump.multi, &still_running);
      pump.in_perform = false;
      if (code != CURLM_OK) {
        Log::Error(std::string("WebRequest: transfer pump failed: ") + curl_multi_strerror(code));
        break;
      }
      uint64_t now_received = 0;
      for (auto& request : pump.running) now_received += request->downloadedBytes();
      if (still_running == 0) break;
      if (settling) {
        // Every transfer runs to its end within this pump.
        if (std::chrono::steady_clock::now() - drain_start >= kSettleLimit) {
          // After two seconds the pump gives up settling. Later pumps use the short per-frame
          // budget until no request is running, so one slow server cannot hold up frame after
          // frame.
          pump.stuck = true;
          break;
        }
        int ready = 0;
        // Waits up to 10 ms for socket activity only when the last pass brought nothing, which
        // avoids spinning without slowing a busy transfer.
        if (now_received == received) curl_multi_poll(pump.multi, nullptr, 0, 10, &ready);
        continue;
      }
      if (std::chrono::steady_clock::now() - drain_start >= kDrainBudget) break;
      if (now_received != received) flowing = true;
      if (now_received == received) {
        // Nothing arrived in this pass: wait a moment for the next bytes of a
        // transfer that is flowing, and stop when none come.
        if (!flowing) break;
        int ready = 0;
        curl_multi_poll(pump.multi, nullptr, 0, 1, &ready);
        if (ready == 0) break;
      }
    }

    // Messages are copied out before any is acted on, because ending a request removes its easy
    // handle and curl's message data does not outlive that.
    std::vector<std::pair<WebRequest*, CURLcode>> finished;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(pump.multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      char* owner = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
      finished.emplace_back(reinterpret_cast<WebRequest*>(owner), message->data.result);
    }
    auto snapshot = pump.running;  // completion callbacks may send or abort requests
    // Counts only transfers curl reported as done; local files, time-outs and requests aborted
    // outside the transfer are not included.
    pump.ended += finished.size();
    for (auto& [raw, result] : finished) {
      for (auto& request : snapshot) {
        // The raw pointer is only compared, and the call goes through the shared_ptr in the
        // snapshot. An earlier callback may already have ended this request, hence the isDone
        // test.
        if (request.get() == raw && !request->isDone()) WebRequestAccess::Done(*request, result);
      }
    }
  }

  double now = Time::realtimeSinceStartup();
  // A fresh copy, since the callbacks below may call AbortAll, which erases from running.
  auto snapshot = pump.running;
  for (auto& request : snapshot) {
    if (request->isDone()) continue;
    // Ends what curl did not. A request sent at 10.0 with a time-out of 5 ends in the first pump
    // at or after 15.0, and a time-out of 0 sets no limit. A transfer that completed in this same
    // pump keeps its result.
    if (WebRequestAccess::AbortRequested(*request)) {
      WebRequestAccess::Finish(*request, WebRequestResult::ConnectionError, kRequestAborted);
    } else if (request->timeout() > 0 && now - WebRequestAccess::SentAt(*request) >= request->timeout()) {
      WebRequestAccess::Finish(*request, WebRequestResult::ConnectionError, kRequestTimeout);
    }
  }

  std::erase_if(pump.running, [](const std::shared_ptr<WebRequest>& r) { return r->isDone(); });
  if (pump.running.empty()) pump.stuck = false;
  pump.pumping = false;
}

uint64_t WebRequest::TransfersEnded() { return ThePump().ended; }

void WebRequest::SetSettledPumps(bool settled) {
  Pump& pump = ThePump();
  pump.settled = settled;
  pump.stuck = false;
}

uint64_t WebRequest::InstallPump(Runtime& runtime) {
  return runtime.AddFrameHook(FramePhase::BeginFrame, [] { PumpAll(); });
}

void WebRequest::AbortAll() {
  Pump& pump = ThePump();
  // Works on a copy because Abort may run callbacks that send new requests and so change the
  // lists. Inside curl_multi_perform the requests are only flagged, and the lists are left to the
  // pump.
  auto requests = pump.running;
  requests.insert(requests.end(), pump.pending.begin(), pump.pending.end());
  for (auto& request : requests) request->Abort();
  if (!pump.in_perform) {
    std::erase_if(pump.running, [](const std::shared_ptr<WebRequest>& r) { return r->isDone(); });
    std::erase_if(pump.pending, [](const std::shared_ptr<WebRequest>& r) { return r->isDone(); });
  }
}

// Finished requests can stay in the lists until a pump clears them, so each is tested instead of
// adding up the sizes.
size_t WebRequest::ActiveCount() {
  Pump& pump = ThePump();
  size_t count = 0;
  for (auto& r : pump.pending) count += r->isDone() ? 0 : 1;
  for (auto& r : pump.running) count += r->isDone() ? 0 : 1;
  return count;
}

// Only waits, moving no data itself; PumpAll has to follow. It returns at once when nothing has
// been started, even if requests are queued.
void WebRequest::WaitForActivity(int milliseconds) {
  Pump& pump = ThePump();
  if (!pump.multi || pump.running.empty() || milliseconds <= 0) return;
  int ready = 0;
  curl_multi_poll(pump.multi, nullptr, 0, milliseconds, &ready);
}

// Works on bytes, so a multi-byte UTF-8 character becomes several escapes. A space (0x20) gives
// "%20", and the bytes C3 A9 give "%C3%A9". The unsigned loop variable keeps bytes above 0x7F from
// turning into negative table indices.
std::string WebRequest::EscapeURL(std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace engine
