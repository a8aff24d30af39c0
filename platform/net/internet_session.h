// The two upper levels of the handle tree: a session (InternetOpen) and a connection to one
// server (InternetConnect). They hold settings only; requests do the work.
#pragma once

#include <memory>
#include <string>

#include "ce/wininet.h"
#include "net/internet_object.h"

namespace ce::net {

class InternetSession final : public InternetObject {
 public:
  explicit InternetSession(std::string agent)
      : InternetObject(Kind::kSession, nullptr), agent_(std::move(agent)) {}
  const std::string& agent() const { return agent_; }

 private:
  const std::string agent_;
};

struct ServerAddress {
  std::string host;
  INTERNET_PORT port = INTERNET_DEFAULT_HTTP_PORT;
  std::string user;
  std::string password;
};

class InternetConnection final : public InternetObject {
 public:
  InternetConnection(std::shared_ptr<InternetSession> session, ServerAddress server)
      : InternetObject(Kind::kConnection, session), session_(std::move(session)), server_(std::move(server)) {}
  const InternetSession& session() const { return *session_; }
  const ServerAddress& server() const { return server_; }

 private:
  const std::shared_ptr<InternetSession> session_;
  const ServerAddress server_;
};

}  // namespace ce::net
