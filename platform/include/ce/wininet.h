// The internet calls: sessions, connections and HTTP requests over libcurl, the URL cracker and
// the connected state. Handles form a tree (session, connection, request); closing one from any
// thread makes a call blocked on it or on a handle beneath it fail at once.
#pragma once

#include "ce/types.h"

using HINTERNET = void*;
using LPHINTERNET = HINTERNET*;
using INTERNET_PORT = WORD;

// The underlying type is fixed as int, so the size is known and the two negative markers fit. Real
// schemes start at 1; test for the ones you handle, not for non-zero, as the markers are non-zero
// too.
enum INTERNET_SCHEME : int {
  INTERNET_SCHEME_PARTIAL = -2,
  INTERNET_SCHEME_UNKNOWN = -1,
  INTERNET_SCHEME_DEFAULT = 0,
  INTERNET_SCHEME_FTP = 1,
  INTERNET_SCHEME_GOPHER = 2,
  INTERNET_SCHEME_HTTP = 3,
  INTERNET_SCHEME_HTTPS = 4,
  INTERNET_SCHEME_FILE = 5,
  INTERNET_SCHEME_NEWS = 6,
  INTERNET_SCHEME_MAILTO = 7,
};

// For each part: a buffer and its size in characters (the part is copied), no buffer and a
// non-zero size (the part is pointed to inside the URL), or size 0 (not wanted). On return the
// sizes are the parts' lengths without the terminator.
struct URL_COMPONENTS {
  // Set to sizeof(URL_COMPONENTS) before the call; zero the other members first so that unwanted
  // parts have size 0.
  DWORD dwStructSize;
  LPWSTR lpszScheme;
  DWORD dwSchemeLength;
  INTERNET_SCHEME nScheme;
  LPWSTR lpszHostName;
  // Both input and output, like the other lengths, so set it again before reusing the record. A
  // 64-character buffer that received "example.com" comes back with 11, which on a second call
  // would describe a buffer with no room for that name's terminator.
  DWORD dwHostNameLength;
  INTERNET_PORT nPort;
  LPWSTR lpszUserName;
  DWORD dwUserNameLength;
  LPWSTR lpszPassword;
  DWORD dwPasswordLength;
  // If the part is pointed to inside the URL, no terminator follows it and the text runs on to the
  // end of the URL. Use dwUrlPathLength to bound it.
  LPWSTR lpszUrlPath;
  DWORD dwUrlPathLength;
  // The query and fragment, beginning with their ? or #. A request for the full resource needs the
  // query put back after the path.
  LPWSTR lpszExtraInfo;
  DWORD dwExtraInfoLength;
};
using LPURL_COMPONENTS = URL_COMPONENTS*;

extern "C" {
// The proxy strings count only with INTERNET_OPEN_TYPE_PROXY; pass null for them with the other
// access types.
HINTERNET InternetOpen(LPCWSTR agent, DWORD access_type, LPCWSTR proxy, LPCWSTR proxy_bypass,
                       DWORD flags);
HINTERNET InternetConnect(HINTERNET session, LPCWSTR server, INTERNET_PORT port, LPCWSTR user,
                          LPCWSTR password, DWORD service, DWORD flags, DWORD_PTR context);
// Takes the handle from InternetConnect, not the session. Port 443 alone does not select TLS;
// INTERNET_FLAG_SECURE in flags does. The accept_types array ends with a null pointer.
HINTERNET HttpOpenRequest(HINTERNET connection, LPCWSTR verb, LPCWSTR object, LPCWSTR version,
                          LPCWSTR referrer, LPCWSTR* accept_types, DWORD flags, DWORD_PTR context);
// The two lengths differ in unit: headers_length counts characters, with -1 for a terminated
// string, and optional_length counts the body's bytes.
BOOL HttpSendRequest(HINTERNET request, LPCWSTR headers, DWORD headers_length, LPVOID optional,
                     DWORD optional_length);
// The length is in bytes and works both ways: room on entry, size of the result on return. If the
// buffer is too small, the call fails and leaves the needed size there.
BOOL HttpQueryInfo(HINTERNET request, DWORD info_level, LPVOID buffer, LPDWORD buffer_length,
                   LPDWORD index);
// Goes from session to response in one call, with no separate connect or send. The handle it
// returns is read with InternetReadFile and closed by the caller.
HINTERNET InternetOpenUrl(HINTERNET session, LPCWSTR url, LPCWSTR headers, DWORD headers_length,
                          DWORD flags, DWORD_PTR context);
// The end of the data is a successful call with zero bytes read, so a loop must check both
// results. A short read is not the end.
BOOL InternetReadFile(HINTERNET file, LPVOID buffer, DWORD bytes_to_read, LPDWORD bytes_read);
BOOL InternetCloseHandle(HINTERNET handle);
BOOL InternetSetOption(HINTERNET handle, DWORD option, LPVOID buffer, DWORD length);
BOOL InternetQueryOption(HINTERNET handle, DWORD option, LPVOID buffer, LPDWORD length);
// ICU_ESCAPE and ICU_DECODE are not supported (ERROR_NOT_SUPPORTED).
BOOL InternetCrackUrl(LPCWSTR url, DWORD url_length, DWORD flags, LPURL_COMPONENTS components);
BOOL InternetGetConnectedState(LPDWORD flags, DWORD reserved);
}

inline constexpr DWORD INTERNET_OPEN_TYPE_PRECONFIG = 0;
inline constexpr DWORD INTERNET_OPEN_TYPE_DIRECT = 1;
inline constexpr DWORD INTERNET_OPEN_TYPE_PROXY = 3;

inline constexpr DWORD INTERNET_SERVICE_FTP = 1;
inline constexpr DWORD INTERNET_SERVICE_GOPHER = 2;
inline constexpr DWORD INTERNET_SERVICE_HTTP = 3;

// Passed to InternetConnect, zero selects the service's default port.
inline constexpr INTERNET_PORT INTERNET_INVALID_PORT_NUMBER = 0;
inline constexpr INTERNET_PORT INTERNET_DEFAULT_FTP_PORT = 21;
inline constexpr INTERNET_PORT INTERNET_DEFAULT_HTTP_PORT = 80;
inline constexpr INTERNET_PORT INTERNET_DEFAULT_HTTPS_PORT = 443;

inline constexpr DWORD INTERNET_FLAG_RELOAD = 0x80000000;
inline constexpr DWORD INTERNET_FLAG_RAW_DATA = 0x40000000;
inline constexpr DWORD INTERNET_FLAG_EXISTING_CONNECT = 0x20000000;
inline constexpr DWORD INTERNET_FLAG_ASYNC = 0x10000000;
inline constexpr DWORD INTERNET_FLAG_PASSIVE = 0x08000000;
inline constexpr DWORD INTERNET_FLAG_NO_CACHE_WRITE = 0x04000000;
inline constexpr DWORD INTERNET_FLAG_DONT_CACHE = INTERNET_FLAG_NO_CACHE_WRITE;
inline constexpr DWORD INTERNET_FLAG_MAKE_PERSISTENT = 0x02000000;
inline constexpr DWORD INTERNET_FLAG_FROM_CACHE = 0x01000000;
inline constexpr DWORD INTERNET_FLAG_OFFLINE = INTERNET_FLAG_FROM_CACHE;
inline constexpr DWORD INTERNET_FLAG_SECURE = 0x00800000;
inline constexpr DWORD INTERNET_FLAG_KEEP_CONNECTION = 0x00400000;
inline constexpr DWORD INTERNET_FLAG_NO_AUTO_REDIRECT = 0x00200000;
inline constexpr DWORD INTERNET_FLAG_READ_PREFETCH = 0x00100000;
inline constexpr DWORD INTERNET_FLAG_NO_COOKIES = 0x00080000;
inline constexpr DWORD INTERNET_FLAG_NO_AUTH = 0x00040000;
inline constexpr DWORD INTERNET_FLAG_CACHE_IF_NET_FAIL = 0x00010000;
inline constexpr DWORD INTERNET_FLAG_IGNORE_CERT_DATE_INVALID = 0x00002000;
inline constexpr DWORD INTERNET_FLAG_IGNORE_CERT_CN_INVALID = 0x00001000;
inline constexpr DWORD INTERNET_FLAG_RESYNCHRONIZE = 0x00000800;
inline constexpr DWORD INTERNET_FLAG_HYPERLINK = 0x00000400;
inline constexpr DWORD INTERNET_FLAG_NO_UI = 0x00000200;
inline constexpr DWORD INTERNET_FLAG_PRAGMA_NOCACHE = 0x00000100;

inline constexpr DWORD HTTP_QUERY_CONTENT_TYPE = 1;
inline constexpr DWORD HTTP_QUERY_CONTENT_LENGTH = 5;
inline constexpr DWORD HTTP_QUERY_VERSION = 18;
inline constexpr DWORD HTTP_QUERY_STATUS_CODE = 19;
inline constexpr DWORD HTTP_QUERY_STATUS_TEXT = 20;
inline constexpr DWORD HTTP_QUERY_RAW_HEADERS_CRLF = 22;
inline constexpr DWORD HTTP_QUERY_LOCATION = 33;
// The header's name is passed in the buffer and is then overwritten by the value, so the buffer
// must be writable and filled again for each query.
inline constexpr DWORD HTTP_QUERY_CUSTOM = 65535;
// Separates the item from the modifier bits of an info level: 0x20000013 & 0x0000FFFF is 19,
// HTTP_QUERY_STATUS_CODE.
inline constexpr DWORD HTTP_QUERY_HEADER_MASK = 0x0000FFFF;
inline constexpr DWORD HTTP_QUERY_FLAG_REQUEST_HEADERS = 0x80000000;
inline constexpr DWORD HTTP_QUERY_FLAG_SYSTEMTIME = 0x40000000;
// Combined with an item by |, this returns a DWORD instead of text, so the buffer is a DWORD and
// its length sizeof(DWORD).
inline constexpr DWORD HTTP_QUERY_FLAG_NUMBER = 0x20000000;

// The timeout options take a DWORD of milliseconds, passed by address.
inline constexpr DWORD INTERNET_OPTION_CONNECT_TIMEOUT = 2;
inline constexpr DWORD INTERNET_OPTION_SEND_TIMEOUT = 5;
inline constexpr DWORD INTERNET_OPTION_RECEIVE_TIMEOUT = 6;
inline constexpr DWORD INTERNET_OPTION_DATA_SEND_TIMEOUT = 7;
inline constexpr DWORD INTERNET_OPTION_DATA_RECEIVE_TIMEOUT = 8;

inline constexpr DWORD INTERNET_CONNECTION_MODEM = 0x01;
inline constexpr DWORD INTERNET_CONNECTION_LAN = 0x02;
inline constexpr DWORD INTERNET_CONNECTION_PROXY = 0x04;
inline constexpr DWORD INTERNET_RAS_INSTALLED = 0x10;
inline constexpr DWORD INTERNET_CONNECTION_OFFLINE = 0x20;
inline constexpr DWORD INTERNET_CONNECTION_CONFIGURED = 0x40;

inline constexpr DWORD ICU_ESCAPE = 0x80000000;
inline constexpr DWORD ICU_DECODE = 0x10000000;

inline constexpr DWORD ERROR_FILE_TOO_LARGE = 223;
inline constexpr DWORD ERROR_INTERNET_OUT_OF_HANDLES = 12001;
inline constexpr DWORD ERROR_INTERNET_INTERNAL_ERROR = 12004;
inline constexpr DWORD ERROR_INTERNET_INVALID_URL = 12005;
inline constexpr DWORD ERROR_INTERNET_UNRECOGNIZED_SCHEME = 12006;
inline constexpr DWORD ERROR_INTERNET_INVALID_OPTION = 12009;
inline constexpr DWORD ERROR_INTERNET_BAD_OPTION_LENGTH = 12010;
inline constexpr DWORD ERROR_INTERNET_INCORRECT_HANDLE_STATE = 12019;
inline constexpr DWORD ERROR_INTERNET_CONNECTION_ABORTED = 12030;
inline constexpr DWORD ERROR_INTERNET_CONNECTION_RESET = 12031;
// Says only that the response lacks the header. A chunked response has no Content-Length, for
// example, and its body can still be read.
inline constexpr DWORD ERROR_HTTP_HEADER_NOT_FOUND = 12150;
inline constexpr DWORD ERROR_HTTP_INVALID_SERVER_RESPONSE = 12152;
inline constexpr DWORD ERROR_HTTP_INVALID_QUERY_REQUEST = 12154;
inline constexpr DWORD ERROR_HTTP_REDIRECT_FAILED = 12156;
inline constexpr DWORD ERROR_INTERNET_SECURE_FAILURE = 12175;
