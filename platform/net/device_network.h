// The device's network as the device sees it: online or offline, its own host name and address
// (device settings, not the host's), and name lookup under those rules. Online, other names go to
// the host's resolver (IPv4); offline, nothing but the own name and "localhost" resolves, to
// 127.0.0.1. The device's own address is this machine: a connection to it goes to 127.0.0.1.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ce::net {

using Ipv4Address = std::array<std::uint8_t, 4>;

inline constexpr Ipv4Address kLoopback = {127, 0, 0, 1};

bool DeviceOnline();                       // "net.online", default "1"
std::string DeviceHostName();              // "net.hostname", default "PocketPC"
std::optional<Ipv4Address> DeviceAddress();  // "net.address" while online, else nothing

std::optional<Ipv4Address> ParseIpv4(std::string_view text);
std::string FormatIpv4(const Ipv4Address& address);

// A name or dotted address a URL can carry as its host: letters, digits, '-', '_' and '.'.
bool IsPlainHostName(std::string_view name);

// The addresses of a name, first the preferred one; nothing when the name does not resolve.
std::optional<std::vector<Ipv4Address>> ResolveHost(std::string_view name);

// How a transfer reaches a host: refused without a lookup (no network, a name that cannot
// resolve), pinned to an address the layer chose, or left to the transfer's own asynchronous
// resolver (so that a lookup can be cancelled like the rest of the transfer).
struct Route {
  enum class Kind { kNameNotResolved, kCannotConnect, kPinned, kResolve };
  Kind kind = Kind::kResolve;
  Ipv4Address pinned{};
};
Route RouteTo(std::string_view host);

}  // namespace ce::net
