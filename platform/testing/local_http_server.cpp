/*
 * Serves canned replies over loopback, with one thread accepting and a further thread per
 * connection. Serve reads a request head, looks up its reply, records the request, then sends,
 * stalls or closes as the reply's mode says. The routes, recorded requests, stall count and worker
 * list are shared under mutex_. The threads' polls also watch the stop pipe, whose closing in the
 * destructor ends their waits.
 */
#include "testing/local_http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace ce::net::testing {
namespace {

constexpr std::size_t kMaxRequestHead = 16 * 1024;

void SendAll(int fd, std::string_view data) {
  while (!data.empty()) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise SIGPIPE
    // could end the test program.
    const auto sent = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (sent <= 0) return;
    data.remove_prefix(static_cast<std::size_t>(sent));
  }
}

std::string Lower(std::string text) {
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

SeenRequest ParseRequest(const std::string& head) {
  SeenRequest request;
  std::size_t line_end = head.find("\r\n");
  const std::string first = head.substr(0, line_end);
  const auto space = first.find(' ');
  const auto second = first.find(' ', space + 1);
  request.method = first.substr(0, space);
  // For "GET /a?x=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 6 characters from
  // position 4. A first line without a space leaves the target empty.
  if (space != std::string::npos) request.target = first.substr(space + 1, second - space - 1);
  while (line_end != std::string::npos && line_end + 2 < head.size()) {
    const auto start = line_end + 2;
    line_end = head.find("\r\n", start);
    const std::string line = head.substr(start, line_end - start);
    const auto colon = line.find(':');
    // The blank line that ends the head has no colon and is passed over here.
    if (colon == std::string::npos) continue;
    auto value = line.substr(colon + 1);
    value.erase(0, value.find_first_not_of(' '));
    // Assignment means that the last of several headers with the same name is kept.
    request.headers[Lower(line.substr(0, colon))] = value;
  }
  return request;
}

}  // namespace

Reply Ok(std::string body, std::vector<std::string> headers) {
  return Status(200, "OK", std::move(headers), std::move(body));
}

Reply Status(int status, std::string reason, std::vector<std::string> headers, std::string body) {
  Reply reply;
  reply.status = status;
  reply.reason = std::move(reason);
  reply.headers = std::move(headers);
  reply.body = std::move(body);
  return reply;
}

Reply WithMode(Reply::Mode mode, std::string body) {
  Reply reply = Ok(std::move(body));
  reply.mode = mode;
  return reply;
}

LocalHttpServer::LocalHttpServer() {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The port in the address is zero, so the kernel picks a free one at bind and getsockname reads
  // it back into the same structure.
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 16) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
      ::pipe2(stop_pipe_, O_CLOEXEC) != 0)
    throw std::runtime_error("test server cannot listen");
  port_ = ntohs(address.sin_port);
  acceptor_ = std::thread([this] { AcceptLoop(); });
}

LocalHttpServer::~LocalHttpServer() {
  ::close(stop_pipe_[1]);  // every poll of the server's threads sees the hang-up
  // The acceptor is joined first because it is what adds to workers_; after that the list no
  // longer changes and can be walked without the lock.
  acceptor_.join();
  for (auto& worker : workers_) worker.join();
  ::close(stop_pipe_[0]);
  ::close(listener_);
}

std::string LocalHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LocalHttpServer::Route(const std::string& path, Reply reply) {
  std::lock_guard lock(mutex_);
  routes_[path] = std::move(reply);
}

void LocalHttpServer::RouteRedirectChain() {
  std::lock_guard lock(mutex_);
  redirect_chain_ = true;
}

std::vector<SeenRequest> LocalHttpServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

bool LocalHttpServer::WaitForStall(int timeout_ms) {
  std::unique_lock lock(mutex_);
  return stalled_changed_.wait_for(lock, std::chrono::milliseconds(timeout_ms), [this] { return stalled_ > 0; });
}

void LocalHttpServer::AcceptLoop() {
  for (;;) {
    pollfd fds[2] = {{listener_, POLLIN, 0}, {stop_pipe_[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) continue;
    // Nothing is ever written to the stop pipe, so an event on it means the destructor has closed
    // the other end.
    if (fds[1].revents) return;
    const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    ++connections_;
    std::lock_guard lock(mutex_);
    workers_.emplace_back([this, client] { Serve(client); });
  }
}

Reply LocalHttpServer::ReplyFor(const std::string& target) {
  std::lock_guard lock(mutex_);
  // An exact route wins over the redirect chain, so a test can replace a single hop.
  if (auto it = routes_.find(target); it != routes_.end()) return it->second;
  if (redirect_chain_ && target.starts_with("/hop/")) {
    // The 5 is the length of "/hop/": "/hop/3" leaves "3" and redirects to "/hop/2".
    const int left = std::stoi(target.substr(5));
    if (left <= 0) return Ok("arrived");
    return Status(302, "Found", {"Location: /hop/" + std::to_string(left - 1)});
  }
  return Status(404, "Not Found", {}, "no such page");
}

// Nothing more until the client gives up or the server stops.
void LocalHttpServer::StallUntilDone(int client) {
  {
    std::lock_guard lock(mutex_);
    // The count never goes down, so once a reply has stalled, WaitForStall returns true at once
    // from then on.
    ++stalled_;
  }
  stalled_changed_.notify_all();
  char chunk[256];
  for (;;) {
    pollfd fds[2] = {{client, POLLIN, 0}, {stop_pipe_[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0 || fds[1].revents) break;
    // Bytes the client still sends are thrown away; its close gives 0 and ends the stall.
    if (::recv(client, chunk, sizeof chunk, 0) <= 0) break;
  }
}

void LocalHttpServer::Serve(int client) {
  std::string head;
  char chunk[2048];
  // Reading stops once the blank line has arrived or the size limit is reached. A head cut off by
  // a close, an error or the stop is still parsed, recorded and answered.
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < kMaxRequestHead) {
    pollfd fds[2] = {{client, POLLIN, 0}, {stop_pipe_[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0 || fds[1].revents) break;
    const auto got = ::recv(client, chunk, sizeof chunk, 0);
    if (got <= 0) break;
    head.append(chunk, static_cast<std::size_t>(got));
  }
  SeenRequest request = ParseRequest(head);
  // ReplyFor takes mutex_ itself, and the mutex is not recursive, so this call must stay outside
  // the locked block below.
  const Reply reply = ReplyFor(request.target);
  {
    // The request is recorded before any byte of the reply goes out, so a test that has received
    // its answer finds the request in Requests().
    std::lock_guard lock(mutex_);
    requests_.push_back(std::move(request));
  }
  if (reply.mode == Reply::Mode::kCloseAtOnce) {
    ::close(client);
    return;
  }
  if (reply.mode == Reply::Mode::kHang) {
    StallUntilDone(client);
    ::close(client);
    return;
  }
  std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + reply.reason + "\r\n";
  for (const auto& header : reply.headers) out += header + "\r\n";
  // kNoLength matches neither this test nor the next, so its reply carries no Content-Length.
  if (reply.mode == Reply::Mode::kNormal) out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
  if (reply.mode == Reply::Mode::kStall || reply.mode == Reply::Mode::kCutShort)
    out += "Content-Length: " + std::to_string(reply.stall_length) + "\r\n";
  out += "Connection: close\r\n\r\n";
  out += reply.body;
  SendAll(client, out);
  // kCutShort skips the stall and goes straight to the close, so the client sees the end before
  // the promised length.
  if (reply.mode == Reply::Mode::kStall) StallUntilDone(client);
  ::shutdown(client, SHUT_WR);
  ::close(client);
}

}  // namespace ce::net::testing
