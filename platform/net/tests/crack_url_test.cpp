/*
 * Checks how InternetCrackUrl splits a URL, mainly from one table run through two parametrised
 * tests. The first hands in buffers and compares the copied text; the second passes null pointers
 * with nonzero lengths and compares the spans it gets back inside the URL. The plain tests after
 * them cover refused URLs, a short buffer, an explicit URL length and a wrong structure size.
 */
#include <gtest/gtest.h>

#include <string>

#include "ce/errors.h"
#include "ce/wininet.h"
#include "kernel/text/convert.h"

namespace {

// When `extra` is not empty it is also the tail of `path`; the second test relies on this when it
// joins the two parts again.
struct CrackCase {
  std::u16string url;
  INTERNET_SCHEME scheme;
  std::u16string host;
  INTERNET_PORT port;
  std::u16string user;
  std::u16string password;
  std::u16string path;   // as returned without a place for the extra information
  std::u16string extra;  // as returned with one
};

// A missing port becomes the scheme's default (80, 443 or 21), and so does an empty one, as in
// `example.com:/p`. User and password part at the first colon, so `user:pa:ss` gives `user` and
// `pa:ss`. Host names keep their case.
const CrackCase kCases[] = {
    {u"http://www.example.com/adcbin/forecastfox/weather_data.asp?metric=1&location=X",
     INTERNET_SCHEME_HTTP, u"www.example.com", 80, u"", u"",
     u"/adcbin/forecastfox/weather_data.asp?metric=1&location=X", u"?metric=1&location=X"},
    {u"http://host:8080/updates/Weather%20Cities.ini", INTERNET_SCHEME_HTTP, u"host", 8080, u"", u"",
     u"/updates/Weather%20Cities.ini", u""},
    {u"https://secure.example.com/a/b", INTERNET_SCHEME_HTTPS, u"secure.example.com", 443, u"", u"", u"/a/b", u""},
    {u"http://user:pa:ss@example.com:81/x#frag", INTERNET_SCHEME_HTTP, u"example.com", 81, u"user", u"pa:ss",
     u"/x#frag", u"#frag"},
    {u"http://only@example.com", INTERNET_SCHEME_HTTP, u"example.com", 80, u"only", u"", u"", u""},
    {u"HTTP://Example.COM/Case", INTERNET_SCHEME_HTTP, u"Example.COM", 80, u"", u"", u"/Case", u""},
    {u"http://example.com:/p", INTERNET_SCHEME_HTTP, u"example.com", 80, u"", u"", u"/p", u""},
    {u"http://example.com?q=1", INTERNET_SCHEME_HTTP, u"example.com", 80, u"", u"", u"?q=1", u"?q=1"},
    {u"ftp://files.example.com/pub/file.zip", INTERNET_SCHEME_FTP, u"files.example.com", 21, u"", u"",
     u"/pub/file.zip", u""},
    {u"file://\\My Documents\\a.txt", INTERNET_SCHEME_FILE, u"\\My Documents\\a.txt", 0, u"", u"", u"", u""},
    {u"mailto:someone@example.com", INTERNET_SCHEME_MAILTO, u"", 0, u"", u"", u"someone@example.com", u""},
    {u"http://[::1]:8000/v6", INTERNET_SCHEME_HTTP, u"[::1]", 8000, u"", u"", u"/v6", u""},
    {u"oid://1234", INTERNET_SCHEME_UNKNOWN, u"1234", 0, u"", u"", u"", u""},
};

class CrackUrlTest : public ::testing::TestWithParam<CrackCase> {};

// A null pointer with a nonzero length asks for a pointer into the URL instead of a copy. With a
// zero length for the extra information, query and fragment stay part of the path.
URL_COMPONENTS Pointing(bool want_extra) {
  URL_COMPONENTS parts{};
  parts.dwStructSize = sizeof parts;
  parts.dwSchemeLength = parts.dwHostNameLength = parts.dwUserNameLength = parts.dwPasswordLength =
      parts.dwUrlPathLength = 1;
  parts.dwExtraInfoLength = want_extra ? 1 : 0;
  return parts;
}

TEST_P(CrackUrlTest, SplitsIntoTheCallersBuffers) {
  const auto& c = GetParam();
  WCHAR host[256], user[256], password[256], path[256];
  URL_COMPONENTS parts{};
  parts.dwStructSize = sizeof parts;
  parts.lpszHostName = host;
  parts.dwHostNameLength = 256;
  parts.lpszUserName = user;
  parts.dwUserNameLength = 256;
  parts.lpszPassword = password;
  parts.dwPasswordLength = 256;
  parts.lpszUrlPath = path;
  parts.dwUrlPathLength = 256;
  // A URL length of 0 means the text runs to its terminator. No place is given for the extra
  // information, so the path must come back with query and fragment attached.
  ASSERT_TRUE(InternetCrackUrl(c.url.c_str(), 0, 0, &parts)) << GetLastError();
  EXPECT_EQ(parts.nScheme, c.scheme);
  // The buffers start uninitialised, so building strings from them relies on the call ending each
  // part with a terminator, even an empty one.
  EXPECT_EQ(std::u16string(host), c.host);
  EXPECT_EQ(parts.dwHostNameLength, c.host.size());
  EXPECT_EQ(parts.nPort, c.port);
  EXPECT_EQ(std::u16string(user), c.user);
  EXPECT_EQ(std::u16string(password), c.password);
  EXPECT_EQ(std::u16string(path), c.path);
  EXPECT_EQ(parts.dwUrlPathLength, c.path.size());
}

TEST_P(CrackUrlTest, PointsIntoTheUrlWhenGivenNoBuffers) {
  const auto& c = GetParam();
  URL_COMPONENTS parts = Pointing(true);
  ASSERT_TRUE(InternetCrackUrl(c.url.c_str(), 0, 0, &parts));
  EXPECT_EQ(std::u16string(parts.lpszHostName, parts.dwHostNameLength), c.host);
  EXPECT_EQ(std::u16string(parts.lpszExtraInfo, parts.dwExtraInfoLength), c.extra);
  const auto path = std::u16string(parts.lpszUrlPath, parts.dwUrlPathLength);
  // Path and extra come back apart here while the table holds them joined: `/x` and `#frag` must
  // add up to `/x#frag`.
  EXPECT_EQ(path + c.extra, c.path.ends_with(c.extra) ? c.path : c.path + c.extra);
  // The host must lie within the caller's own string, so the returned pointers are good only as
  // long as that string lives.
  EXPECT_GE(parts.lpszHostName, c.url.c_str());
  EXPECT_LE(parts.lpszHostName + parts.dwHostNameLength, c.url.c_str() + c.url.size());
}

INSTANTIATE_TEST_SUITE_P(Table, CrackUrlTest, ::testing::ValuesIn(kCases));

TEST(CrackUrl, RefusesWhatCannotBeSplit) {
  const struct {
    const char16_t* url;
    DWORD error;
  } bad[] = {
      {u"www.example.com/no-scheme", ERROR_INTERNET_UNRECOGNIZED_SCHEME},
      {u"://nothing", ERROR_INTERNET_UNRECOGNIZED_SCHEME},
      {u"1http://x/", ERROR_INTERNET_UNRECOGNIZED_SCHEME},
      {u"http://host:99999/", ERROR_INTERNET_INVALID_URL},
      {u"http://host:80a/", ERROR_INTERNET_INVALID_URL},
      {u"http:///path-only", ERROR_INTERNET_INVALID_URL},
      {u"http://[::1/", ERROR_INTERNET_INVALID_URL},
  };
  // The last four entries have a valid scheme and fail later: 99999 does not fit a 16-bit port,
  // `80a` is no number, the host is empty, or the bracket is never closed.
  for (const auto& c : bad) {
    URL_COMPONENTS parts = Pointing(false);
    EXPECT_FALSE(InternetCrackUrl(c.url, 0, 0, &parts)) << ce::WideToUtf8(c.url);
    EXPECT_EQ(GetLastError(), c.error) << ce::WideToUtf8(c.url);
  }
}

TEST(CrackUrl, ShortBufferFailsAndSaysWhatItNeeds) {
  WCHAR host[4];
  URL_COMPONENTS parts{};
  parts.dwStructSize = sizeof parts;
  parts.lpszHostName = host;
  // `abcd` fills all four places and leaves none for the terminator. The length reported on
  // failure counts the terminator, hence 5, while on success it does not.
  parts.dwHostNameLength = 4;
  EXPECT_FALSE(InternetCrackUrl(u"http://abcd/", 0, 0, &parts));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(parts.dwHostNameLength, 5u);
}

TEST(CrackUrl, HonoursTheGivenLengthAndTheStructureSize) {
  URL_COMPONENTS parts = Pointing(false);
  ASSERT_TRUE(InternetCrackUrl(u"http://host/path/rest-not-counted", 16, 0, &parts));
  EXPECT_EQ(std::u16string(parts.lpszUrlPath, parts.dwUrlPathLength), u"/path");
  parts.dwStructSize = sizeof parts - 4;
  EXPECT_FALSE(InternetCrackUrl(u"http://host/", 0, 0, &parts));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

}  // namespace
