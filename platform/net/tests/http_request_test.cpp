/*
 * Drives downloads through the internet calls against a local HTTP server that can answer,
 * redirect, stall, hang or close without a reply. A typical test registers a route, opens a
 * session, a connection and a request as a chain, sends, and reads until a read gives 0 bytes or
 * fails. Results are checked from three sides: the call's return and last error, what the server
 * recorded, and the device log. Two tests block a call on a second thread and close a handle from
 * the main one; there the waits before the close matter, since the call must have reached the
 * server first.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>
#include <sstream>

#include "kernel/device/device_root.h"
#include "net/http_request.h"
#include "net/response_limit.h"
#include "net_fixture.h"

namespace ce::net::testing {
namespace {

// Makes a body in which lost, repeated or swapped pieces are likely to show. Steps of 7 alone
// would repeat every 26 bytes; `i / 251` shifts the sequence by one letter after each 251 bytes,
// so it repeats only after 26 * 251 = 6526. At index 251 the sum is 1757 + 1 = 1758, which leaves
// 16 and gives `q` instead of `p`.
std::string Pattern(std::size_t size) {
  std::string text(size, '\0');
  for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
  return text;
}

std::string DeviceLog() {
  std::ifstream file(ce::DeviceRunDir() / "device.log");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Returns the header text, or the error code in angle brackets, so that a failed query shows its
// reason in the comparison. Lengths are in bytes: `200` must report 6, without the terminator.
std::u16string QueryString(HINTERNET request, DWORD level) {
  char16_t buffer[256] = {};
  DWORD length = sizeof buffer;
  if (!HttpQueryInfo(request, level, buffer, &length, nullptr)) return u"<" + Utf8ToWide(std::to_string(GetLastError())) + u">";
  EXPECT_EQ(length, std::char_traits<char16_t>::length(buffer) * sizeof(WCHAR));
  return buffer;
}

using HttpRequestTest = NetTest;

TEST_F(HttpRequestTest, GetReturnsBodyAndStatus200InChunksOfTheReadSize) {
  const std::string body = Pattern(10 * 1024);
  server_.Route("/image.png", Ok(body, {"Content-Type: image/png"}));
  // The list of accepted types ends with a null pointer.
  LPCWSTR accept[] = {u"image/*", nullptr};
  auto chain = OpenChain(u"127.0.0.1", port(), u"/image.png", kSystemFlags, accept);
  ASSERT_TRUE(chain.request);
  ASSERT_TRUE(HttpSendRequest(chain.request.get(), nullptr, 0, nullptr, 0));

  DWORD status = 0;
  DWORD length = sizeof status;
  // With the number flag the status arrives as a DWORD, not as text, so the length must come back
  // as the size of a DWORD.
  ASSERT_TRUE(HttpQueryInfo(chain.request.get(), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &length, nullptr));
  EXPECT_EQ(status, 200u);
  EXPECT_EQ(length, sizeof(DWORD));
  EXPECT_EQ(QueryString(chain.request.get(), HTTP_QUERY_STATUS_CODE), u"200");
  EXPECT_EQ(QueryString(chain.request.get(), HTTP_QUERY_CONTENT_LENGTH), u"10240");
  EXPECT_EQ(QueryString(chain.request.get(), HTTP_QUERY_CONTENT_TYPE), u"image/png");

  std::string received;
  char buffer[1024];
  DWORD got = 0;
  // The loop ends in the same way on the end of the body and on an error; the comparison with the
  // whole body below tells them apart. At 1023 bytes a read, 10240 bytes take at least eleven
  // reads.
  while (InternetReadFile(chain.request.get(), buffer, 1023, &got) && got > 0) {
    ASSERT_LE(got, 1023u);
    received.append(buffer, got);
  }
  EXPECT_EQ(received, body);

  const auto requests = server_.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].headers.at("user-agent"), "Opera/9.51 (Windows NT 5.1; U; en)");
  EXPECT_EQ(requests[0].headers.at("accept"), "image/*");
}

TEST_F(HttpRequestTest, BodyLargerThanTheTransferBufferArrivesWhole) {
  // The 13 extra bytes make the size no multiple of 1024, so the end of the body does not fall on
  // a round block boundary.
  const std::string body = Pattern(700 * 1024 + 13);
  server_.Route("/big", Ok(body));
  EXPECT_EQ(Fetch(u"127.0.0.1", port(), u"/big").body, body);
}

TEST_F(HttpRequestTest, NotFoundIsSeenAs404AndItsPageIsStillRead) {
  auto chain = OpenChain(u"127.0.0.1", port(), u"/missing");
  const auto download = SendAndRead(chain.request.get());
  // An HTTP error status does not fail the send: the call succeeds, and the caller has to look at
  // the status to learn that the page is missing.
  ASSERT_TRUE(download.sent);
  EXPECT_EQ(download.status, 404u);
  EXPECT_EQ(download.body, "no such page");
  EXPECT_EQ(QueryString(chain.request.get(), HTTP_QUERY_STATUS_CODE), u"404");
  EXPECT_EQ(QueryString(chain.request.get(), HTTP_QUERY_STATUS_TEXT), u"Not Found");
}

TEST_F(HttpRequestTest, QueryInfoReportsMissingHeadersAndShortBuffers) {
  server_.Route("/plain", Ok("x"));
  auto chain = OpenChain(u"127.0.0.1", port(), u"/plain");
  DWORD length = 0;
  char16_t buffer[4];
  // Nothing has been sent yet, so there is no response to ask about; this is an error of state,
  // not a missing header.
  EXPECT_FALSE(HttpQueryInfo(chain.request.get(), HTTP_QUERY_STATUS_CODE, buffer, &length, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INTERNET_INCORRECT_HANDLE_STATE);

  ASSERT_TRUE(HttpSendRequest(chain.request.get(), nullptr, 0, nullptr, 0));
  length = sizeof buffer;
  EXPECT_FALSE(HttpQueryInfo(chain.request.get(), HTTP_QUERY_LOCATION, buffer, &length, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_HTTP_HEADER_NOT_FOUND);
  // Two bytes hold one character. The length reported on failure counts the terminator: three
  // digits and a terminator are four characters, or 8 bytes.
  length = 2;
  EXPECT_FALSE(HttpQueryInfo(chain.request.get(), HTTP_QUERY_STATUS_CODE, buffer, &length, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(length, 4u * sizeof(WCHAR));
}

// Which handle of the transfer another thread closes while the reader waits for data.
class StalledServerTest : public NetTest, public ::testing::WithParamInterface<int> {};

// The parameter picks the handle to close: 0 the session, 1 the connection, 2 the request itself.
// The read runs on the request, so the first two cases show that closing a parent reaches the
// calls on handles beneath it.
TEST_P(StalledServerTest, ClosingAHandleFromAnotherThreadCutsABlockedReadAtOnce) {
  server_.Route("/stall", WithMode(Reply::Mode::kStall, std::string(100, 's')));
  auto chain = OpenChain(u"127.0.0.1", port(), u"/stall");
  ASSERT_TRUE(chain.request);
  ASSERT_TRUE(HttpSendRequest(chain.request.get(), nullptr, 0, nullptr, 0));

  std::mutex mutex;
  std::condition_variable progressed;
  DWORD received = 0;
  // These two are atomic because the main thread may look at them while the reader runs.
  // `returned` needs no such care, since it is read only after the join.
  std::atomic<bool> read_failed{false};
  std::atomic<DWORD> read_error{0};
  std::chrono::steady_clock::time_point returned;
  std::thread reader([&] {
    char buffer[1024];
    DWORD got = 0;
    while (InternetReadFile(chain.request.get(), buffer, 1023, &got) && got > 0) {
      // The lock guards `received`, which the main thread tests under the same mutex while it
      // waits.
      std::lock_guard lock(mutex);
      received += got;
      progressed.notify_all();
    }
    // The last error is kept per thread, so it has to be fetched here, before the thread ends.
    read_error = GetLastError();
    read_failed = true;
    returned = std::chrono::steady_clock::now();
  });
  // This wait speaks for the server's side only: the bytes may be sent but not yet read. The wait
  // for 100 received bytes that follows covers the reader's side.
  ASSERT_TRUE(server_.WaitForStall(5000));
  {
    // The reader has everything the server will send: from here on it is blocked in a read.
    std::unique_lock lock(mutex);
    // The condition is tested before sleeping as well, so a notification sent before this point is
    // not missed.
    ASSERT_TRUE(progressed.wait_for(lock, std::chrono::seconds(5), [&] { return received == 100; }));
  }
  EXPECT_FALSE(read_failed);

  // Session and connection are released from their owners because the close below takes them over.
  // The request must stay in its owner for now: the reader fetches it from there for each read and
  // would otherwise get null.
  HINTERNET victim = GetParam() == 0 ? chain.session.release()
                     : GetParam() == 1 ? chain.connection.release()
                                       : chain.request.get();
  const auto closed = std::chrono::steady_clock::now();
  ASSERT_TRUE(InternetCloseHandle(victim));
  // The join has to come before `returned` is used, as it makes the reader's last writes visible
  // here.
  reader.join();
  const auto cut_ms = std::chrono::duration<double, std::milli>(returned - closed).count();
  std::cout << "[ measured ] blocked read cut " << cut_ms << " ms after InternetCloseHandle\n";
  // The default receive timeout is 30000 ms, so a return within 500 ms comes from the close and
  // not from a timeout.
  EXPECT_LT(cut_ms, 500.0);
  EXPECT_TRUE(read_failed);
  // A reader not yet back in its read when its own handle goes finds the handle closed instead.
  if (GetParam() == 2 && read_error == ERROR_INVALID_HANDLE) read_error = ERROR_INTERNET_OPERATION_CANCELLED;
  EXPECT_EQ(read_error, ERROR_INTERNET_OPERATION_CANCELLED);
  // With the reader gone the owner can give up the closed handle, so that its destructor does not
  // close it again.
  if (GetParam() == 2) chain.request.release();
  // A handle closed by another thread fails cleanly when closed again.
  EXPECT_FALSE(InternetCloseHandle(victim));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

INSTANTIATE_TEST_SUITE_P(SessionConnectionOrRequest, StalledServerTest, ::testing::Values(0, 1, 2));

TEST_F(HttpRequestTest, ClosingTheSessionCutsASendWaitingForTheResponse) {
  server_.Route("/hang", WithMode(Reply::Mode::kHang));
  auto chain = OpenChain(u"127.0.0.1", port(), u"/hang");
  ASSERT_TRUE(chain.request);
  // Starts as true so that the later check for false proves the call returned a failure.
  std::atomic<bool> sent{true};
  std::atomic<DWORD> error{0};
  std::thread sender([&] {
    sent = HttpSendRequest(chain.request.get(), nullptr, 0, nullptr, 0);
    error = GetLastError();
  });
  // Waits until the request has reached the server, so the close interrupts the wait for a
  // response and not the connecting.
  ASSERT_TRUE(server_.WaitForStall(5000));
  ASSERT_TRUE(InternetCloseHandle(chain.session.release()));
  sender.join();
  EXPECT_FALSE(sent);
  EXPECT_EQ(error, ERROR_INTERNET_OPERATION_CANCELLED);
  DWORD status = 0;
  DWORD length = sizeof status;
  EXPECT_FALSE(HttpQueryInfo(chain.request.get(), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &length, nullptr));
  const std::string log = DeviceLog();
  // 12017 is the number of ERROR_INTERNET_OPERATION_CANCELLED. The line is expected in the log
  // while the request handle is still open.
  EXPECT_NE(log.find("net: GET " + server_.Url("/hang") + " -> failed, error 12017"), std::string::npos) << log;
}

TEST_F(HttpRequestTest, ReceiveTimeoutEndsAStalledRead) {
  server_.Route("/stall", WithMode(Reply::Mode::kStall, "x"));
  auto chain = OpenChain(u"127.0.0.1", port(), u"/stall");
  DWORD timeout = 1000;
  // Set on the request itself after opening, and far below the default of 30000 ms.
  ASSERT_TRUE(InternetSetOption(chain.request.get(), INTERNET_OPTION_RECEIVE_TIMEOUT, &timeout, sizeof timeout));
  DWORD read_back = 0;
  DWORD length = sizeof read_back;
  ASSERT_TRUE(InternetQueryOption(chain.request.get(), INTERNET_OPTION_RECEIVE_TIMEOUT, &read_back, &length));
  EXPECT_EQ(read_back, 1000u);
  const auto download = SendAndRead(chain.request.get());
  // The byte that came before the stall is kept; the timeout belongs to the read after it.
  EXPECT_EQ(download.body, "x");
  EXPECT_EQ(download.error, ERROR_INTERNET_TIMEOUT);
}

TEST_F(HttpRequestTest, RedirectsAreFollowedUpToTheBound) {
  server_.RouteRedirectChain();
  const auto download = Fetch(u"127.0.0.1", port(), u"/hop/" + Utf8ToWide(std::to_string(kMaxRedirects)));
  ASSERT_TRUE(download.sent);
  EXPECT_EQ(download.status, 200u);
  EXPECT_EQ(download.body, "arrived");
  // The first request and one for each followed redirect make kMaxRedirects + 1.
  EXPECT_EQ(server_.Requests().size(), static_cast<std::size_t>(kMaxRedirects + 1));
}

TEST_F(HttpRequestTest, RedirectChainLongerThanTheBoundFails) {
  server_.RouteRedirectChain();
  const auto download = Fetch(u"127.0.0.1", port(), u"/hop/" + Utf8ToWide(std::to_string(kMaxRedirects + 1)));
  EXPECT_FALSE(download.sent);
  EXPECT_EQ(download.error, ERROR_HTTP_REDIRECT_FAILED);
  // One hop more gives the same number of requests: the redirect beyond the bound is received but
  // not followed, and the send fails as a whole.
  EXPECT_EQ(server_.Requests().size(), static_cast<std::size_t>(kMaxRedirects + 1));
}

TEST_F(HttpRequestTest, RedirectToAnotherSchemeIsNotFollowed) {
  server_.Route("/away", Status(302, "Found", {"Location: ftp://127.0.0.1/file"}));
  const auto download = Fetch(u"127.0.0.1", port(), u"/away");
  EXPECT_FALSE(download.sent);
  EXPECT_EQ(download.error, ERROR_HTTP_REDIRECT_FAILED);
}

TEST_F(HttpRequestTest, NoAutoRedirectLeavesTheRedirectToTheCaller) {
  server_.RouteRedirectChain();
  auto chain = OpenChain(u"127.0.0.1", port(), u"/hop/2", kSystemFlags | INTERNET_FLAG_NO_AUTO_REDIRECT);
  const auto download = SendAndRead(chain.request.get());
  EXPECT_EQ(download.status, 302u);
  // The header comes back as the server wrote it, a bare path that is not completed to a full URL.
  EXPECT_EQ(QueryString(chain.request.get(), HTTP_QUERY_LOCATION), u"/hop/1");
  EXPECT_EQ(server_.Requests().size(), 1u);
}

TEST_F(HttpRequestTest, ClosedPortFailsWithCannotConnect) {
  INTERNET_PORT closed_port = 0;
  {
    // The server lives only within this block. Its port was free to listen on a moment ago and is
    // closed again afterwards, which gives a port that should refuse connections.
    LocalHttpServer gone;
    closed_port = static_cast<INTERNET_PORT>(gone.port());
  }
  EXPECT_EQ(Fetch(u"127.0.0.1", closed_port, u"/").error, ERROR_INTERNET_CANNOT_CONNECT);
}

TEST_F(HttpRequestTest, ReservedInvalidNameFailsWithNameNotResolved) {
  EXPECT_EQ(Fetch(u"weather.invalid", port(), u"/").error, ERROR_INTERNET_NAME_NOT_RESOLVED);
}

TEST_F(HttpRequestTest, ServerNameThatIsNoPlainHostNameIsNotResolved) {
  server_.Route("/", Ok("reached"));
  const auto port_text = Utf8ToWide(std::to_string(port()));
  const std::u16string hosts[] = {u"127.0.0.1:" + port_text + u"/x?", u"evil@127.0.0.1", u"a b", u"127.0.0.1#"};
  for (const auto& host : hosts) {
    SCOPED_TRACE(WideToUtf8(host));
    const auto download = Fetch(host, port(), u"/");
    EXPECT_FALSE(download.sent);
  }
  // Counts connections, not requests, so that even a connection without a request would show.
  EXPECT_EQ(server_.connections(), 0);
}

TEST_F(HttpRequestTest, ServerThatSendsNothingFailsTheSend) {
  server_.Route("/silent", WithMode(Reply::Mode::kCloseAtOnce));
  const auto download = Fetch(u"127.0.0.1", port(), u"/silent");
  EXPECT_FALSE(download.sent);
  EXPECT_EQ(download.error, ERROR_HTTP_INVALID_SERVER_RESPONSE);
}

TEST_F(HttpRequestTest, OwnHostNameReachesThisMachine) {
  server_.Route("/self", Ok("me"));
  // The server is the local one, so the device's own name and its configured address must both be
  // led to this machine.
  EXPECT_EQ(Fetch(u"PocketPC", port(), u"/self").body, "me");
  EXPECT_EQ(Fetch(u"192.168.0.2", port(), u"/self").body, "me");
}

TEST_F(HttpRequestTest, OfflineDeviceMakesNoConnection) {
  GoOffline();
  // A literal address and the own name still resolve offline and fail at connecting; a foreign
  // name already fails at the lookup.
  EXPECT_EQ(Fetch(u"127.0.0.1", port(), u"/").error, ERROR_INTERNET_CANNOT_CONNECT);
  EXPECT_EQ(Fetch(u"PocketPC", port(), u"/").error, ERROR_INTERNET_CANNOT_CONNECT);
  EXPECT_EQ(Fetch(u"forecast.example.com", port(), u"/").error, ERROR_INTERNET_NAME_NOT_RESOLVED);
  EXPECT_EQ(server_.connections(), 0);
}

TEST_F(HttpRequestTest, ResponseOverTheLimitIsRefused) {
  server_.Route("/stated", Ok(Pattern(5000)));
  // Without a stated length the excess can only be noticed while reading, so here the send may
  // succeed and a read fails. The body handed over must still not pass the limit.
  server_.Route("/unstated", WithMode(Reply::Mode::kNoLength, Pattern(5000)));
  for (const auto* path : {u"/stated", u"/unstated"}) {
    SCOPED_TRACE(WideToUtf8(path));
    auto chain = OpenChain(u"127.0.0.1", port(), path);
    ASSERT_TRUE(SetResponseLimit(chain.request.get(), 4096));
    const auto download = SendAndRead(chain.request.get());
    EXPECT_EQ(download.error, ERROR_FILE_TOO_LARGE);
    EXPECT_LE(download.body.size(), 4096u);
  }
  auto chain = OpenChain(u"127.0.0.1", port(), u"/unstated");
  // The limit is inclusive: a body of exactly 5000 bytes passes a limit of 5000.
  ASSERT_TRUE(SetResponseLimit(chain.request.get(), 5000));
  EXPECT_EQ(SendAndRead(chain.request.get()).body.size(), 5000u);
}

TEST_F(HttpRequestTest, OpenUrlSendsTheRequestWithItsQuery) {
  server_.Route("/data.asp?metric=1&location=X", Ok("<weather/>"));
  InternetHandle session(InternetOpen(kAgent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
  // The fragment `#part` is in the URL but not in the route; the request has to match without it
  // and with its query.
  const auto url = Utf8ToWide(server_.Url("/data.asp?metric=1&location=X#part"));
  // This one call connects and sends, so reading can start at once without HttpSendRequest.
  InternetHandle request(InternetOpenUrl(session.get(), url.c_str(), nullptr, 0, kSystemFlags, 0));
  ASSERT_TRUE(request);
  char buffer[64] = {};
  DWORD got = 0;
  ASSERT_TRUE(InternetReadFile(request.get(), buffer, sizeof buffer, &got));
  EXPECT_EQ(std::string(buffer, got), "<weather/>");

  // Splitting an `ftp` URL works, as the URL tests show, but opening one is refused with the error
  // for an unrecognized scheme.
  EXPECT_FALSE(InternetOpenUrl(session.get(), u"ftp://127.0.0.1/file", nullptr, 0, 0, 0));
  EXPECT_EQ(GetLastError(), ERROR_INTERNET_UNRECOGNIZED_SCHEME);
}

TEST_F(HttpRequestTest, EveryTransferLogsOneLineWithoutItsQuery) {
  server_.Route("/log.asp?key=secret", Ok(std::string(321, 'x')));
  const auto path = u"/log.asp?key=secret";
  const auto download = Fetch(u"127.0.0.1", port(), path);
  ASSERT_EQ(download.body.size(), 321u);
  Fetch(u"weather.invalid", port(), u"/gone");

  const std::string log = DeviceLog();
  const std::string expected = "net: GET " + server_.Url("/log.asp") + " -> 200, 321 bytes\n";
  EXPECT_NE(log.find(expected), std::string::npos) << log;
  // The first and the last match at the same position mean that the line occurs exactly once.
  EXPECT_EQ(log.find(expected), log.rfind(expected)) << "logged twice: " << log;
  EXPECT_EQ(log.find("secret"), std::string::npos) << log;
  // A transfer that never reached a server is logged too, with 12007, the number of
  // ERROR_INTERNET_NAME_NOT_RESOLVED.
  EXPECT_NE(log.find("net: GET http://weather.invalid:" + std::to_string(port()) + "/gone -> failed, error 12007"),
            std::string::npos)
      << log;
}

TEST_F(HttpRequestTest, HandlesOfOneKindAreRefusedWhereAnotherIsNeeded) {
  InternetHandle session(InternetOpen(kAgent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
  // Three refusals are kept apart here: a live handle of the wrong kind, a value that is no
  // handle, and a request of the right kind that has not been sent.
  EXPECT_FALSE(HttpSendRequest(session.get(), nullptr, 0, nullptr, 0));
  EXPECT_EQ(GetLastError(), ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
  EXPECT_FALSE(InternetConnect(reinterpret_cast<HINTERNET>(0x1234), u"h", 80, nullptr, nullptr,
                               INTERNET_SERVICE_HTTP, 0, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  DWORD got = 0;
  char buffer[8];
  auto chain = OpenChain(u"127.0.0.1", port(), u"/");
  EXPECT_FALSE(InternetReadFile(chain.request.get(), buffer, sizeof buffer, &got));
  EXPECT_EQ(GetLastError(), ERROR_INTERNET_INCORRECT_HANDLE_STATE);
}

}  // namespace
}  // namespace ce::net::testing
