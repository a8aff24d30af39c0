/*
 * Checks the city list download against a local HTTP server and the list file in the program
 * folder. The fixture writes an old list there and points the server setting at the local port;
 * each download test then routes a reply and compares the outcome and the file's content. The last
 * test drives the message boxes with scripted steps, one for each box in the order they open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <windows.h>

#include "dialogs/weather/city_list_download.h"
#include "engine/serial/tests/device_files.h"
#include "foundation/dialogs/testing/scripted_dialog.h"
#include "foundation/files/folders.h"
#include "foundation/net/network.h"
#include "foundation/registry/registry.h"
#include "info/cities/city_dialog.h"
#include "shared/settings_keys.h"
#include "testing/local_http_server.h"

namespace {

using ce::net::testing::LocalHttpServer;
using ce::net::testing::Reply;
using foundation::dialogs::testing::ReadBox;
using foundation::dialogs::testing::RunSteps;
using foundation::dialogs::testing::SeenBox;

// Must equal the path that CityListUrl appends, or the routed replies would not be the ones
// served.
constexpr char kListPath[] = "/updates/Weather%20Cities.ini";
const std::string kOldList = "[Norway]\r\nOslo=NOXX0029\r\n";
// Differs from the old list, so the file's content alone tells whether it was replaced. The
// leading comment line also shows that the first line need not be a section.
const std::string kNewList = "; cities\r\n[Peru]\r\nLima=PEXX0011\r\n[Chile]\r\nSantiago=CIXX0020\r\n";

// Widens char by char, which is right only for ASCII such as the digits of a port.
std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// Files of `folder` whose names match `pattern`.
std::vector<std::u16string> FilesLike(const std::u16string& folder, const std::u16string& pattern) {
  std::vector<std::u16string> names;
  WIN32_FIND_DATA found{};
  const HANDLE search = FindFirstFile((folder + pattern).c_str(), &found);
  // No match gives an empty result, and there is no handle to close.
  if (search == INVALID_HANDLE_VALUE) return names;
  // FindFirstFile has already delivered the first match, so it is stored before FindNextFile is
  // asked.
  do names.emplace_back(found.cFileName);
  while (FindNextFile(search, &found));
  FindClose(search);
  return names;
}

void SetServer(const std::u16string& server) {
  CRegistry key;
  // A failed ASSERT leaves only this helper; the calling test goes on.
  ASSERT_TRUE(key.Open(kSettingsKey, true));
  key.WriteString(kCityListServerValue, server);
}

class CityListDownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(InitNetwork());
    target = GetAppFolder() + kWeatherCitiesFile;
    // Written anew for each test, so a list replaced by one test does not reach the next.
    PutFile(target, Bytes(kOldList.begin(), kOldList.end()));
    // The server is a member and thus exists before SetUp runs, so its port is known here.
    SetServer(u"127.0.0.1:" + Wide(std::to_string(server.port())));
  }

  void TearDown() override { ShutdownNetwork(); }

  Bytes Content() const { return FileBytes(target); }
  static Bytes Of(const std::string& text) { return Bytes(text.begin(), text.end()); }
  // Counts from the start of the test, since every test gets its own fixture and server.
  int Requests() const { return static_cast<int>(server.Requests().size()); }

  LocalHttpServer server;
  std::u16string target;
};

TEST_F(CityListDownloadTest, UrlUsesTheConfiguredServerOnlyWhenItIsAHost) {
  // A host with a port is taken as stored; a value with a path, a user part or nothing in it falls
  // back to the default.
  const struct {
    std::u16string stored;
    std::u16string host;
  } cases[] = {
      {u"lists.example.org:8080", u"lists.example.org:8080"},
      {u"evil.example/path?x=", kDefaultCityListServer},
      {u"user@host", kDefaultCityListServer},
      {u"", kDefaultCityListServer},
  };
  for (const auto& c : cases) {
    SetServer(c.stored);
    EXPECT_EQ(CityListUrl(), u"http://" + c.host + u"/updates/Weather%20Cities.ini");
  }
}

// Only a whole answer that reads as a city list replaces the file, in one step; whatever happens
// the temporary files are gone.
TEST_F(CityListDownloadTest, OnlyAWholeListWithSectionsReplacesTheFile) {
  // The successful case has to stay last: the file is not written back between cases, and each
  // failure expects the old list. "not found" and "cut off" carry the valid new list, so only the
  // status or the missing rest can make them fail.
  const struct {
    const char* what;
    Reply reply;
    CityListDownload result;
  } cases[] = {
      {"not found", ce::net::testing::Status(404, "Not Found", {}, kNewList), CityListDownload::kFailed},
      {"cut off", ce::net::testing::WithMode(Reply::Mode::kCutShort, kNewList), CityListDownload::kFailed},
      {"no sections", ce::net::testing::Ok("<html><body>Moved</body></html>"), CityListDownload::kFailed},
      {"entries only", ce::net::testing::Ok("Lima=PEXX0011\r\n"), CityListDownload::kFailed},
      {"empty", ce::net::testing::Ok(""), CityListDownload::kFailed},
      {"a list", ce::net::testing::Ok(kNewList, {"Content-Type: text/plain"}), CityListDownload::kReplaced},
  };
  const std::u16string url = CityListUrl();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The folder may hold files of other programs, so the test compares it before and after
    // instead of expecting it to be empty.
    const std::vector<std::u16string> tempBefore = FilesLike(GetTempFolder(), u"*");
    server.Route(kListPath, c.reply);
    EXPECT_EQ(DownloadCityList(url, target), c.result);
    EXPECT_EQ(Content(), Of(c.result == CityListDownload::kReplaced ? kNewList : kOldList));
    EXPECT_EQ(FilesLike(GetTempFolder(), u"*"), tempBefore);
    // No file starting with "~" may stay beside the target, after a failure or a success.
    EXPECT_TRUE(FilesLike(GetAppFolder(), u"~*").empty());
  }
  const auto requests = server.Requests();
  ASSERT_FALSE(requests.empty());
  // The last request belongs to the "a list" case; its Accept header shows that the accepted type
  // reached the server.
  EXPECT_EQ(requests.back().target, kListPath);
  EXPECT_EQ(requests.back().headers.at("accept"), "text/plain");
}

TEST_F(CityListDownloadTest, TheRowAsksFirstAndSaysHowItWent) {
  server.Route(kListPath, ce::net::testing::Ok(kNewList));
  const auto answer = [](int button) {
    // Posts the command a button press would send. Posting lets the step return before the box
    // handles it and closes.
    return [button](HWND box) { PostMessage(box, WM_COMMAND, button, 0); };
  };
  std::vector<SeenBox> seen;
  std::u16string question;
  RunSteps([] { UpdateCityList(nullptr); }, {[&](HWND box) {
                                               // The text read from the box window is its caption,
                                               // which is why "Data Warning" is expected and not
                                               // the question itself.
                                               question = foundation::dialogs::testing::TextOf(box);
                                               PostMessage(box, WM_COMMAND, IDNO, 0);
                                             }});
  EXPECT_EQ(question, u"Data Warning");
  EXPECT_EQ(Requests(), 0) << "only Yes downloads";
  EXPECT_EQ(Content(), Of(kOldList));

  seen.clear();
  // The first step answers the question with Yes, the second records the box that reports the
  // result.
  RunSteps([] { UpdateCityList(nullptr); }, {answer(IDYES), ReadBox(seen)});
  // Still one in total, because the run answered with No sent nothing.
  EXPECT_EQ(Requests(), 1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, u"Success");
  EXPECT_TRUE(seen[0].Says(u"You now have the latest city data from Murrelkin Software"));
  EXPECT_EQ(Content(), Of(kNewList));

  server.Route(kListPath, ce::net::testing::Status(500, "Server Error"));
  seen.clear();
  RunSteps([] { UpdateCityList(nullptr); }, {answer(IDYES), ReadBox(seen)});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, u"Error");
  EXPECT_TRUE(seen[0].Says(u"Could not download city data"));
  // The list from the successful run before must survive the failed one, so the new list is
  // expected here and not the one from SetUp.
  EXPECT_EQ(Content(), Of(kNewList));
}

}  // namespace
