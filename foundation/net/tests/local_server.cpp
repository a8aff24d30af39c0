/*
 * Serves canned HTTP replies on a loopback port, with one thread accepting connections and
 * starting another for each client. A client thread reads the request head, looks its path up in
 * the route table and sends one reply. The table and the list of client threads share a mutex,
 * because routes can be added while the server runs. Closing the write end of a pipe wakes the
 * polling threads, so that the destructor can join them.
 */
#include "local_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <string_view>

namespace {

constexpr std::size_t kMaxRequestHead = 16 * 1024;

// send may take only part of the data, so the rest is offered again until nothing is left or the
// client is gone. MSG_NOSIGNAL makes a closed connection an error return instead of a SIGPIPE that
// would end the test process.
void SendAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const auto sent = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (sent <= 0) return;
    data.remove_prefix(static_cast<std::size_t>(sent));
  }
}

}  // namespace

LocalServer::LocalServer() {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // The port stays zero, so bind picks a free one and getsockname reads it back.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 16) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
      ::pipe2(stop_pipe_, O_CLOEXEC) != 0)
    throw std::runtime_error("test server cannot listen");
  port_ = ntohs(address.sin_port);
  acceptor_ = std::thread([this] { AcceptLoop(); });
}

LocalServer::~LocalServer() {
  ::close(stop_pipe_[1]);  // every poll of the server's threads sees the hang-up
  // The acceptor is joined first: once it has ended, nothing adds to workers_ and the loop needs
  // no lock.
  acceptor_.join();
  for (auto& worker : workers_) worker.join();
  ::close(stop_pipe_[0]);
  ::close(listener_);
}

std::u16string LocalServer::Url(const std::string& path) const {
  const std::string url = "http://127.0.0.1:" + std::to_string(port_) + path;
  return std::u16string(url.begin(), url.end());
}

void LocalServer::Route(const std::string& path, ServedReply reply) {
  std::lock_guard lock(mutex_);
  routes_[path] = std::move(reply);
}

void LocalServer::AcceptLoop() {
  for (;;) {
    pollfd fds[2] = {{listener_, POLLIN, 0}, {stop_pipe_[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) continue;
    if (fds[1].revents) return;
    const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    std::lock_guard lock(mutex_);
    workers_.emplace_back([this, client] { Serve(client); });
  }
}

void LocalServer::Serve(int client) {
  std::string head;
  char chunk[2048];
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < kMaxRequestHead) {
    pollfd fds[2] = {{client, POLLIN, 0}, {stop_pipe_[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0 || fds[1].revents) break;
    const auto got = ::recv(client, chunk, sizeof chunk, 0);
    if (got <= 0) break;
    head.append(chunk, static_cast<std::size_t>(got));
  }
  ++requests_;
  const auto first_space = head.find(' ');
  const auto second_space = head.find(' ', first_space + 1);
  // "GET /a HTTP/1.1" has its spaces at 3 and 6, so two characters from position 4 give "/a".
  const std::string path =
      first_space == std::string::npos ? std::string() : head.substr(first_space + 1, second_space - first_space - 1);
  ServedReply reply = Answer(404, "no such page");
  {
    // The reply is copied under the lock, so a slow or stalled client does not block Route.
    std::lock_guard lock(mutex_);
    if (auto it = routes_.find(path); it != routes_.end()) reply = it->second;
  }
  const std::size_t length = reply.declared_length.value_or(reply.body.size());
  SendAll(client, "HTTP/1.1 " + std::to_string(reply.status) + " Status\r\nContent-Length: " + std::to_string(length) +
                      "\r\nConnection: close\r\n\r\n" + reply.body);
  // Further input is read and dropped until the client closes or the server stops.
  if (reply.stall) {
    for (;;) {
      pollfd fds[2] = {{client, POLLIN, 0}, {stop_pipe_[0], POLLIN, 0}};
      if (::poll(fds, 2, -1) < 0 || fds[1].revents) break;
      if (::recv(client, chunk, sizeof chunk, 0) <= 0) break;
    }
  }
  ::shutdown(client, SHUT_WR);
  ::close(client);
}
