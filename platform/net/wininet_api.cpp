/*
 * Implements the WinINet entry points over a tree of objects: a session holds connections, and a
 * connection holds requests. A call turns its handle into an object, checks its arguments and
 * passes the work on; new objects go through Publish, which ties them to their parent before they
 * get a handle. InternetOpen, InternetConnect, HttpOpenRequest and HttpSendRequest are the long
 * route to a response, and InternetOpenUrl does the last three in one call. InternetReadFile then
 * takes the body from the request handle.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "ce/errors.h"
#include "ce/wininet.h"
#include "kernel/text/convert.h"
#include "net/http_request.h"
#include "net/internet_handles.h"
#include "net/internet_session.h"
#include "net/response_limit.h"
#include "net/url_crack.h"

namespace {

using ce::net::HttpRequest;
using ce::net::InternetConnection;
using ce::net::InternetObject;
using ce::net::InternetSession;

constexpr DWORD kNulTerminated = 0xFFFFFFFF;
constexpr std::size_t kMaxHeadersLength = 64 * 1024;
constexpr std::size_t kMaxAcceptTypes = 64;

std::string Narrow(LPCWSTR text) { return text ? ce::WideToUtf8(text) : std::string(); }

// Adds the object to the handle table and links it under its parent; the object is closed and
// dropped again when either fails.
HINTERNET Publish(const std::shared_ptr<InternetObject>& object) {
  // Adoption comes first, so a parent that refuses the child leaves no handle behind. An object
  // without a parent goes straight to the table.
  if (const auto& parent = object->parent(); parent && !parent->AdoptChild(object)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  HINTERNET handle = ce::net::InsertInternetHandle(object);
  if (!handle) object->Close();
  return handle;
}

// "Name: value" lines of a CRLF-separated block; false when the block is too long.
bool SplitHeaders(LPCWSTR headers, DWORD length, std::vector<std::string>& lines) {
  // No headers is a success with no lines, not an error. A length of kNulTerminated has the block
  // measured by its terminator; other lengths are taken as given, in UTF-16 units.
  if (!headers || length == 0) return true;
  std::u16string_view block = length == kNulTerminated ? std::u16string_view(headers)
                                                       : std::u16string_view(headers, length);
  if (block.size() > kMaxHeadersLength) return false;
  // Each round takes the text up to the next CR or LF and then drops the whole run of breaks. "A:
  // 1\r\n\r\nB: 2" therefore gives two lines, a lone LF also separates, and no empty line reaches
  // the request.
  while (!block.empty()) {
    const auto end = std::min(block.find_first_of(u"\r\n"), block.size());
    if (end > 0) lines.push_back(ce::WideToUtf8(block.substr(0, end)));
    block.remove_prefix(end);
    while (!block.empty() && (block.front() == u'\r' || block.front() == u'\n')) block.remove_prefix(1);
  }
  return true;
}

HINTERNET FailHandle(DWORD error) {
  SetLastError(error);
  return nullptr;
}

BOOL FailBool(DWORD error) {
  SetLastError(error);
  return FALSE;
}

}  // namespace

extern "C" HINTERNET InternetOpen(LPCWSTR agent, DWORD access_type, LPCWSTR, LPCWSTR, DWORD flags) {
  // The device has no proxy settings of its own: preconfigured access is direct access.
  if (access_type != INTERNET_OPEN_TYPE_PRECONFIG && access_type != INTERNET_OPEN_TYPE_DIRECT)
    return FailHandle(ERROR_NOT_SUPPORTED);
  // HttpSendRequest and InternetOpenUrl return the outcome of the send directly, so a session
  // asking for asynchronous calls is refused at once rather than left waiting for callbacks.
  if (flags & INTERNET_FLAG_ASYNC) return FailHandle(ERROR_NOT_SUPPORTED);
  return Publish(std::make_shared<InternetSession>(Narrow(agent)));
}

extern "C" HINTERNET InternetConnect(HINTERNET session_handle, LPCWSTR server, INTERNET_PORT port,
                                     LPCWSTR user, LPCWSTR password, DWORD service, DWORD, DWORD_PTR) {
  auto session = ce::net::LookupInternetHandleAs<InternetSession>(session_handle);
  if (!session) return nullptr;
  // The server must be named, but the port is passed on as given, with no default put in its place
  // here. A null user or password becomes an empty string in Narrow.
  if (!server || !*server) return FailHandle(ERROR_INVALID_PARAMETER);
  if (service != INTERNET_SERVICE_HTTP) return FailHandle(ERROR_NOT_SUPPORTED);
  ce::net::ServerAddress address{Narrow(server), port, Narrow(user), Narrow(password)};
  return Publish(std::make_shared<InternetConnection>(std::move(session), std::move(address)));
}

extern "C" HINTERNET HttpOpenRequest(HINTERNET connection_handle, LPCWSTR verb, LPCWSTR object,
                                     LPCWSTR, LPCWSTR, LPCWSTR* accept_types, DWORD flags, DWORD_PTR) {
  auto connection = ce::net::LookupInternetHandleAs<InternetConnection>(connection_handle);
  if (!connection) return nullptr;
  ce::net::RequestSettings settings;
  // A null or empty verb or object leaves the default that RequestSettings starts with.
  if (verb && *verb) settings.method = Narrow(verb);
  if (object && *object) settings.path = Narrow(object);
  // The list ends at its null entry; types after the first kMaxAcceptTypes are dropped without an
  // error.
  for (std::size_t i = 0; accept_types && accept_types[i] && i < kMaxAcceptTypes; ++i)
    settings.accept_types.push_back(Narrow(accept_types[i]));
  settings.flags = flags;
  return Publish(std::make_shared<HttpRequest>(std::move(connection), std::move(settings)));
}

extern "C" BOOL HttpSendRequest(HINTERNET request_handle, LPCWSTR headers, DWORD headers_length,
                                LPVOID optional, DWORD optional_length) {
  auto request = ce::net::LookupInternetHandleAs<HttpRequest>(request_handle);
  if (!request) return FALSE;
  std::vector<std::string> lines;
  // The headers are checked before the body is copied, so an overlong block fails with nothing
  // sent.
  if (!SplitHeaders(headers, headers_length, lines)) return FailBool(ERROR_INVALID_PARAMETER);
  std::string body;
  // Copied by count, so the body may hold zero bytes. A null pointer or a zero length means an
  // empty body.
  if (optional && optional_length) body.assign(static_cast<const char*>(optional), optional_length);
  const DWORD error = request->Send(lines, std::move(body));
  return error == ERROR_SUCCESS ? TRUE : FailBool(error);
}

extern "C" BOOL InternetReadFile(HINTERNET file, LPVOID buffer, DWORD bytes_to_read, LPDWORD bytes_read) {
  // A null buffer is allowed only when zero bytes are asked for. The count is cleared before the
  // handle is looked up, so a failed read reports 0 bytes.
  if (!bytes_read || (!buffer && bytes_to_read)) return FailBool(ERROR_INVALID_PARAMETER);
  *bytes_read = 0;
  auto request = ce::net::LookupInternetHandleAs<HttpRequest>(file);
  if (!request) return FALSE;
  std::size_t copied = 0;
  const DWORD error = request->Read({static_cast<std::byte*>(buffer), bytes_to_read}, copied);
  if (error != ERROR_SUCCESS) return FailBool(error);
  *bytes_read = static_cast<DWORD>(copied);
  return TRUE;
}

extern "C" BOOL InternetCloseHandle(HINTERNET handle) {
  // The handle leaves the table before the object is closed, so a later lookup cannot reach an
  // object that is shutting down.
  auto object = ce::net::RemoveInternetHandle(handle);
  if (!object) return FALSE;
  object->Close();
  return TRUE;
}

extern "C" HINTERNET InternetOpenUrl(HINTERNET session_handle, LPCWSTR url, LPCWSTR headers,
                                     DWORD headers_length, DWORD flags, DWORD_PTR) {
  auto session = ce::net::LookupInternetHandleAs<InternetSession>(session_handle);
  if (!session) return nullptr;
  if (!url) return FailHandle(ERROR_INVALID_PARAMETER);
  DWORD error = ERROR_SUCCESS;
  const auto parts = ce::net::SplitUrl(url, error);
  if (!parts) return FailHandle(error);
  // SplitUrl also accepts schemes such as ftp and file; only the two that HttpRequest serves go
  // further.
  if (parts->scheme_id != INTERNET_SCHEME_HTTP && parts->scheme_id != INTERNET_SCHEME_HTTPS)
    return FailHandle(ERROR_INTERNET_UNRECOGNIZED_SCHEME);
  std::vector<std::string> lines;
  // Split before any object exists, so a bad block leaves nothing to undo.
  if (!SplitHeaders(headers, headers_length, lines)) return FailHandle(ERROR_INVALID_PARAMETER);

  ce::net::ServerAddress address{ce::WideToUtf8(parts->host), parts->port, ce::WideToUtf8(parts->user),
                                 ce::WideToUtf8(parts->password)};
  auto connection = std::make_shared<InternetConnection>(session, std::move(address));
  // The connection gets no handle of its own, so it is linked to the session by hand instead of
  // through Publish. The caller sees only the request's handle.
  if (!session->AdoptChild(connection)) return FailHandle(ERROR_INVALID_HANDLE);
  ce::net::RequestSettings settings;
  std::u16string path(parts->path);
  // The fragment is cut off and the query kept: path "/a" with extra "?q=1#top" becomes "/a?q=1".
  // With no "#" the search gives npos and the whole extra part is added.
  path += parts->extra.substr(0, parts->extra.find(u'#'));
  settings.path = ce::WideToUtf8(path);
  // https adds the secure flag to whatever the caller passed; for http the caller's flags go
  // through unchanged.
  settings.flags = flags | (parts->scheme_id == INTERNET_SCHEME_HTTPS ? INTERNET_FLAG_SECURE : 0);
  auto request = std::make_shared<HttpRequest>(std::move(connection), std::move(settings));
  HINTERNET handle = Publish(request);
  if (!handle) return nullptr;
  error = request->Send(lines, {});
  if (error != ERROR_SUCCESS) {
    // The request was published before the send, so a failure has to take its handle back out. The
    // error is set after the close, which could otherwise replace it.
    InternetCloseHandle(handle);
    return FailHandle(error);
  }
  return handle;
}

extern "C" BOOL InternetSetOption(HINTERNET handle, DWORD option, LPVOID buffer, DWORD length) {
  auto object = ce::net::LookupInternetHandle(handle);
  if (!object) return FALSE;
  if (!buffer) return FailBool(ERROR_INVALID_PARAMETER);
  // A longer buffer is accepted, but only its first DWORD is read.
  if (length < sizeof(DWORD)) return FailBool(ERROR_INTERNET_BAD_OPTION_LENGTH);
  const DWORD value = *static_cast<const DWORD*>(buffer);
  // A copy of all the timeouts: one field is changed and the set written back, so the others keep
  // their values. An unknown option returns before the write.
  auto timeouts = object->timeouts();
  switch (option) {
    case INTERNET_OPTION_CONNECT_TIMEOUT: timeouts.connect_ms = value; break;
    // The two send options share one field, as do the two receive options below, so setting either
    // changes what a query for the other returns.
    case INTERNET_OPTION_SEND_TIMEOUT:
    case INTERNET_OPTION_DATA_SEND_TIMEOUT: timeouts.send_ms = value; break;
    case INTERNET_OPTION_RECEIVE_TIMEOUT:
    case INTERNET_OPTION_DATA_RECEIVE_TIMEOUT: timeouts.receive_ms = value; break;
    default: return FailBool(ERROR_INTERNET_INVALID_OPTION);
  }
  object->set_timeouts(timeouts);
  return TRUE;
}

extern "C" BOOL InternetQueryOption(HINTERNET handle, DWORD option, LPVOID buffer, LPDWORD length) {
  auto object = ce::net::LookupInternetHandle(handle);
  if (!object) return FALSE;
  if (!length) return FailBool(ERROR_INVALID_PARAMETER);
  const auto timeouts = object->timeouts();
  DWORD value = 0;
  // The option is judged before the buffer, so an unknown one is reported as such even when the
  // caller is only asking for the size.
  switch (option) {
    case INTERNET_OPTION_CONNECT_TIMEOUT: value = timeouts.connect_ms; break;
    case INTERNET_OPTION_SEND_TIMEOUT:
    case INTERNET_OPTION_DATA_SEND_TIMEOUT: value = timeouts.send_ms; break;
    case INTERNET_OPTION_RECEIVE_TIMEOUT:
    case INTERNET_OPTION_DATA_RECEIVE_TIMEOUT: value = timeouts.receive_ms; break;
    default: return FailBool(ERROR_INTERNET_INVALID_OPTION);
  }
  // Also the way to ask for the size: a null buffer, or a length of 2, fails but sets the length
  // to 4 for the next try.
  if (!buffer || *length < sizeof(DWORD)) {
    *length = sizeof(DWORD);
    return FailBool(ERROR_INSUFFICIENT_BUFFER);
  }
  *static_cast<DWORD*>(buffer) = value;
  *length = sizeof(DWORD);
  return TRUE;
}

namespace ce::net {

// The limit is set on a request, not on its connection or session, so it has to be given for each
// request.
BOOL SetResponseLimit(HINTERNET request_handle, std::uint64_t max_bytes) {
  auto request = LookupInternetHandleAs<HttpRequest>(request_handle);
  if (!request) return FALSE;
  request->set_max_body_bytes(max_bytes);
  return TRUE;
}

}  // namespace ce::net
