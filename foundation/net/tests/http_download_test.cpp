/*
 * Exercises downloads against a local HTTP server, with each test choosing the replies and
 * comparing result, byte count and file content. The fixture sets up the network state before each
 * test and tears it down afterwards, so the download mutex exists throughout. Concurrency is
 * tested both with threads of this process and with a second program that holds the same mutex,
 * steered by two named events.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <windows.h>

#include "device_settings_file.h"
#include "foundation/net/http_download.h"
#include "foundation/net/network.h"
#include "testing/device_programs.h"
#include "testing/local_http_server.h"

namespace {

using namespace std::chrono_literals;
using ce::net::testing::LocalHttpServer;
using ce::net::testing::Reply;

// The replies the download tests serve.
Reply Answer(int status, std::string body) {
  return ce::net::testing::Status(status, status == 200 ? "OK" : "Error", {}, std::move(body));
}
// Promises declared_length bytes but delivers only the given body.
Reply CutShort(std::string body, std::size_t declared_length) {
  Reply reply = ce::net::testing::WithMode(Reply::Mode::kCutShort, std::move(body));
  reply.stall_length = declared_length;
  return reply;
}
Reply Stalled(std::string body) { return ce::net::testing::WithMode(Reply::Mode::kStall, std::move(body)); }

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};
using TempFile = std::unique_ptr<FILE, FileCloser>;

// The flush and rewind are needed because the stream was just written to and is now read from the
// start.
std::string Contents(FILE* file) {
  std::fflush(file);
  std::rewind(file);
  std::string text;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, got);
  return text;
}

// Repeats the alphabet, so a lost or repeated chunk shifts the letters after it: 1023 is not a
// multiple of 26.
std::string Pattern(std::size_t size) {
  std::string text(size, '\0');
  for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + i % 26);
  return text;
}

// Global because the progress callback is a plain function pointer and cannot carry a context.
// SetUp empties it for each test.
std::vector<std::int32_t> progress_seen;
void RecordProgress(std::int32_t total) { progress_seen.push_back(total); }

class HttpDownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(InitNetwork());
    progress_seen.clear();
  }
  void TearDown() override { ShutdownNetwork(); }

  struct Result {
    bool ok = false;
    // Starts at -1 so that a count the download never set would stand out from a real 0.
    std::int32_t bytes = -1;
    std::string file;
  };
  // Uses a fresh temporary file for each call, so calls on several threads share only the server.
  // Widening the URL character by character works because it is plain ASCII.
  Result Get(const std::string& path, DWORD watchdog_ms = kDownloadWatchdogMs, HttpProgress progress = nullptr) {
    TempFile file(std::tmpfile());
    Result result;
    const std::string url = server_.Url(path);
    result.ok = HttpGetToFile(std::u16string(url.begin(), url.end()), &result.bytes, file.get(), nullptr, progress, watchdog_ms);
    result.file = Contents(file.get());
    return result;
  }

  int Requests() const { return static_cast<int>(server_.Requests().size()); }

  LocalHttpServer server_;
};

TEST_F(HttpDownloadTest, WritesTheBodyInChunksOfAtMost1023BytesWithGrowingProgress) {
  const std::string body = Pattern(10 * 1024);
  server_.Route("/city.txt", Answer(200, body));
  const Result result = Get("/city.txt", kDownloadWatchdogMs, &RecordProgress);
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.bytes, static_cast<std::int32_t>(body.size()));
  EXPECT_EQ(result.file, body);
  // 10240 / 1023 gives 10, a lower bound; reads may return less than a full chunk and so add
  // further calls.
  ASSERT_GE(progress_seen.size(), body.size() / kDownloadChunk);
  std::int32_t before = 0;
  for (const std::int32_t total : progress_seen) {
    EXPECT_GT(total, before);
    EXPECT_LE(total - before, static_cast<std::int32_t>(kDownloadChunk));
    before = total;
  }
  EXPECT_EQ(before, static_cast<std::int32_t>(body.size()));
}

TEST_F(HttpDownloadTest, AnswersWithoutAWholeSuccessfulBodyFail) {
  struct Case {
    const char* name;
    Reply reply;
    std::string file;
  };
  // An error status leaves the file empty, while a body cut short keeps the 4 bytes that arrived
  // and reports them. The last case fails because 4 differs from the announced 5000.
  const std::vector<Case> cases = {
      {"not found: the error page is not written", Answer(404, "<html>missing</html>"), ""},
      {"server error", Answer(500, "<html>broken</html>"), ""},
      {"empty body", Answer(200, ""), ""},
      {"body cut short by the server", CutShort("half", 5000), "half"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_.Route("/x", c.reply);
    const Result result = Get("/x");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.file, c.file);
    EXPECT_EQ(result.bytes, static_cast<std::int32_t>(c.file.size()));
  }
}

TEST_F(HttpDownloadTest, UnroutedPathIsA404AndFails) {
  const Result result = Get("/nowhere");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.bytes, 0);
  EXPECT_EQ(result.file, "");
}

TEST_F(HttpDownloadTest, UnsplittableUrlFailsWithoutARequest) {
  TempFile file(std::tmpfile());
  std::int32_t bytes = -1;
  EXPECT_FALSE(HttpGetToFile(u"not a url", &bytes, file.get(), nullptr, nullptr));
  EXPECT_EQ(bytes, 0);
  // The URL is split before anything is opened, so the server must see nothing.
  EXPECT_EQ(Requests(), 0);
}

TEST_F(HttpDownloadTest, WatchdogCutsOffAStalledTransfer) {
  server_.Route("/stall", Stalled("first bytes"));
  const auto start = std::chrono::steady_clock::now();
  // A watchdog of one second instead of the product's ten, so the test stays quick.
  const Result result = Get("/stall", 1000);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.file, "first bytes");
  // "first bytes" is 11 characters: what came before the cut is still counted.
  EXPECT_EQ(result.bytes, 11);
  // Below the default ten seconds, so passing shows that the shorter limit was the one applied.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 8s);
}

TEST_F(HttpDownloadTest, WatchdogCutsOffOnlyTheTransferItGuards) {
  server_.Route("/stall", Stalled("first bytes"));
  const std::string body = Pattern(3000);
  server_.Route("/next", Answer(200, body));
  auto stalled = std::async(std::launch::async, [&] { return Get("/stall", 1000); });
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (Requests() == 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
  // A request is sent only with the mutex held, so one request seen means the stalled transfer
  // owns it. Starting the second download sooner could let it go first.
  ASSERT_EQ(Requests(), 1);
  // Opens its session while the stalled one runs, then waits for the mutex.
  auto next = std::async(std::launch::async, [&] { return Get("/next"); });
  const Result cut = stalled.get();
  // This one keeps the default limit, which starts once it has the mutex. The close that ended the
  // first transfer must not touch its session.
  const Result whole = next.get();
  EXPECT_FALSE(cut.ok);
  EXPECT_EQ(cut.file, "first bytes");
  EXPECT_TRUE(whole.ok);
  EXPECT_EQ(whole.file, body);
}

TEST_F(HttpDownloadTest, TransfersOnTwoThreadsEachGetTheirOwnBody) {
  // The shorter text is a prefix of the longer, so a swapped or mixed body shows up by its length.
  const std::string a = Pattern(5000), b = Pattern(7000);
  server_.Route("/a", Answer(200, a));
  server_.Route("/b", Answer(200, b));
  // Short watchdogs: a watchdog that outlived its transfer would cut off the next one.
  auto first = std::async(std::launch::async, [&] { return Get("/a", 2000); });
  auto second = std::async(std::launch::async, [&] { return Get("/b", 2000); });
  const Result ra = first.get(), rb = second.get();
  EXPECT_TRUE(ra.ok);
  EXPECT_EQ(ra.file, a);
  EXPECT_TRUE(rb.ok);
  EXPECT_EQ(rb.file, b);
}

// Another device program holds the download mutex, as ZEPSky does while it downloads.
class SharedMutexTest : public HttpDownloadTest {
 protected:
  void SetUp() override {
    HttpDownloadTest::SetUp();
    ce::testing::InstallBuiltProgram("foundation_download_holder", "Program Files/Demo/holder.exe");
    holds_ = CreateEvent(nullptr, TRUE, FALSE, u"HolderHolds");
    go_ = CreateEvent(nullptr, TRUE, FALSE, u"HolderGo");
    // Creating an event by a name that already exists opens it in its present state, so both are
    // cleared explicitly.
    ResetEvent(holds_);
    ResetEvent(go_);
  }
  void TearDown() override {
    // Set before the wait, so a holder still waiting for the signal can end instead of using up
    // the ten seconds.
    SetEvent(go_);
    // Stays null in a test where no holder was started.
    if (child_.hProcess) {
      WaitForSingleObject(child_.hProcess, 10000);
      CloseHandle(child_.hProcess);
      CloseHandle(child_.hThread);
    }
    CloseHandle(holds_);
    CloseHandle(go_);
    HttpDownloadTest::TearDown();
  }

  void StartHolder(const char16_t* mode) {
    // Copied into a string because the command line must be writable.
    std::u16string command_line = mode;
    ASSERT_TRUE(CreateProcess(u"\\Program Files\\Demo\\holder.exe", command_line.data(), nullptr, nullptr, FALSE, 0,
                              nullptr, nullptr, nullptr, &child_));
    // Returns only once the holder signals that it has the mutex; a download started earlier might
    // win it.
    ASSERT_EQ(WaitForSingleObject(holds_, 10000), WAIT_OBJECT_0);
  }

  HANDLE holds_ = nullptr;
  HANDLE go_ = nullptr;
  PROCESS_INFORMATION child_{};
};

TEST_F(SharedMutexTest, DownloadWaitsForAnotherProgramsTransferBeforeSending) {
  server_.Route("/picture", Answer(200, "picture"));
  StartHolder(u"release");
  auto download = std::async(std::launch::async, [&] { return Get("/picture"); });
  // Still pending after 300 ms with no request seen, so the wait comes before anything is sent.
  EXPECT_EQ(download.wait_for(300ms), std::future_status::timeout);
  EXPECT_EQ(Requests(), 0);
  SetEvent(go_);
  const Result result = download.get();
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.file, "picture");
  EXPECT_EQ(Requests(), 1);
}

TEST_F(SharedMutexTest, MutexLeftByAProgramThatEndedDoesNotBlockDownloads) {
  server_.Route("/picture", Answer(200, "picture"));
  StartHolder(u"abandon");
  SetEvent(go_);
  // The holder must be gone before the download starts, so that the mutex is already abandoned.
  // The handle this process opened in SetUp keeps the mutex in existence, and the download's wait
  // then reports it as abandoned, which counts as held.
  ASSERT_EQ(WaitForSingleObject(child_.hProcess, 10000), WAIT_OBJECT_0);
  auto download = std::async(std::launch::async, [&] { return Get("/picture"); });
  // A bounded wait makes a blocked download fail the test here instead of hanging in get().
  ASSERT_EQ(download.wait_for(10s), std::future_status::ready);
  const Result result = download.get();
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.file, "picture");
}

}  // namespace
