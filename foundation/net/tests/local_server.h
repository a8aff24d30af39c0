// An HTTP server for the download tests on 127.0.0.1 and an ephemeral port, on threads of its own:
// one request per connection, answered from a table of paths, then closed.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct ServedReply {
  int status = 200;
  std::string body;
  // Content-Length sent when it differs from the body's (a body cut short); none: the body's.
  std::optional<std::size_t> declared_length;
  // After the body, sends nothing more and keeps the connection open until the server stops.
  bool stall = false;
};

inline ServedReply Answer(int status, std::string body) {
  ServedReply reply;
  reply.status = status;
  reply.body = std::move(body);
  return reply;
}
inline ServedReply CutShort(std::string body, std::size_t declared_length) {
  ServedReply reply = Answer(200, std::move(body));
  reply.declared_length = declared_length;
  return reply;
}
inline ServedReply Stalled(std::string body) {
  ServedReply reply = CutShort(std::move(body), 100000);
  reply.stall = true;
  return reply;
}

class LocalServer {
 public:
  LocalServer();
  ~LocalServer();
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  std::u16string Url(const std::string& path) const;
  // Unrouted paths answer 404.
  void Route(const std::string& path, ServedReply reply);
  int requests() const { return requests_.load(); }

 private:
  void AcceptLoop();
  void Serve(int client);

  int listener_ = -1;
  int stop_pipe_[2] = {-1, -1};
  int port_ = 0;
  std::atomic<int> requests_{0};
  std::mutex mutex_;
  std::map<std::string, ServedReply> routes_;
  std::vector<std::thread> workers_;
  std::thread acceptor_;
};
