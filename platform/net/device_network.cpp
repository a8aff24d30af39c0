/*
 * Applies the device's network settings to name lookup and to the choice of a transfer's route.
 * Settings are read on each call, so a change takes effect at the next one. ResolveHost produces
 * addresses and may block in the host's resolver; RouteTo only decides, and leaves ordinary names
 * to the transfer. Both try a dotted address first, then the device's own names, then the reserved
 * ones.
 */
#include "net/device_network.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <memory>

#include "kernel/device/device_settings.h"

namespace ce::net {
namespace {

constexpr std::string_view kDefaultHostName = "PocketPC";
constexpr std::string_view kDefaultAddress = "192.168.0.2";
constexpr std::size_t kMaxHostName = 255;

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // Ranges of different length compare unequal. The characters are taken as unsigned because
  // tolower is undefined for negative values.
  return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);
  });
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
  // The length test comes first, or the subtraction would wrap for a text shorter than the suffix.
  return text.size() >= suffix.size() && EqualsIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

bool IsLocalName(std::string_view name) {
  return EqualsIgnoringCase(name, "localhost") || EqualsIgnoringCase(name, DeviceHostName());
}

// Names under ".invalid" never resolve (RFC 6761), and are not even asked about.
bool IsReservedInvalid(std::string_view name) {
  return EqualsIgnoringCase(name, "invalid") || EndsWithIgnoringCase(name, ".invalid") ||
         EndsWithIgnoringCase(name, ".invalid.");
}

struct AddrInfoDeleter {
  void operator()(addrinfo* list) const { ::freeaddrinfo(list); }
};

std::optional<std::vector<Ipv4Address>> AskHostResolver(std::string_view name) {
  // getaddrinfo takes a C string, so a NUL inside the name would cut it short and look up a
  // different name.
  if (name.empty() || name.size() > kMaxHostName || name.find('\0') != std::string_view::npos)
    return std::nullopt;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  // Naming one socket type keeps the resolver from listing an address once per type.
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* raw = nullptr;
  if (::getaddrinfo(std::string(name).c_str(), nullptr, &hints, &raw) != 0) return std::nullopt;
  // Owned only after success, when there is a list to free; from here every return frees it.
  std::unique_ptr<addrinfo, AddrInfoDeleter> list(raw);
  std::vector<Ipv4Address> addresses;
  for (const addrinfo* entry = list.get(); entry; entry = entry->ai_next) {
    if (entry->ai_family != AF_INET || entry->ai_addrlen < sizeof(sockaddr_in)) continue;
    sockaddr_in socket_address;
    // Copied out instead of read through a cast pointer, which would break the aliasing rules.
    std::memcpy(&socket_address, entry->ai_addr, sizeof socket_address);
    Ipv4Address address;
    std::memcpy(address.data(), &socket_address.sin_addr, address.size());
    // Drops repeats but keeps the resolver's order, so the preferred address stays first.
    if (std::ranges::find(addresses, address) == addresses.end()) addresses.push_back(address);
  }
  if (addresses.empty()) return std::nullopt;
  return addresses;
}

}  // namespace

// Only "0" means offline; any other value counts as online.
bool DeviceOnline() { return GetDeviceSetting("net.online", "1") != "0"; }

std::string DeviceHostName() {
  auto name = GetDeviceSetting("net.hostname", kDefaultHostName);
  return name.empty() || name.size() > kMaxHostName ? std::string(kDefaultHostName) : name;
}

std::optional<Ipv4Address> DeviceAddress() {
  if (!DeviceOnline()) return std::nullopt;
  // A malformed setting falls back to the default address, so an empty result means offline and
  // nothing else.
  if (auto address = ParseIpv4(GetDeviceSetting("net.address", kDefaultAddress))) return address;
  return ParseIpv4(kDefaultAddress);
}

// Only the full dotted form of four decimal numbers: a resolver's looser forms ("10.1") would
// make a name of digits an address.
std::optional<Ipv4Address> ParseIpv4(std::string_view text) {
  Ipv4Address address{};
  const char* cursor = text.data();
  const char* const end = text.data() + text.size();
  for (std::size_t i = 0; i < address.size(); ++i) {
    if (i > 0) {
      if (cursor == end || *cursor != '.') return std::nullopt;
      ++cursor;
    }
    unsigned value = 0;
    auto [next, error] = std::from_chars(cursor, end, value);
    // At most three digits and at most 255: "256" fails on its value, "0001" on its length, while
    // "010" is decimal 10. from_chars accepts no sign or space for an unsigned number.
    if (error != std::errc() || next == cursor || next - cursor > 3 || value > 255) return std::nullopt;
    address[i] = static_cast<std::uint8_t>(value);
    cursor = next;
  }
  // Refuses anything after the fourth number, such as the ".5" left over from "1.2.3.4.5".
  if (cursor != end) return std::nullopt;
  return address;
}

std::string FormatIpv4(const Ipv4Address& address) {
  std::string text;
  for (std::size_t i = 0; i < address.size(); ++i) {
    if (i > 0) text.push_back('.');
    text += std::to_string(address[i]);
  }
  return text;
}

bool IsPlainHostName(std::string_view name) {
  return !name.empty() && name.size() <= kMaxHostName && std::ranges::all_of(name, [](unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '_' || c == '.';
  });
}

std::optional<std::vector<Ipv4Address>> ResolveHost(std::string_view name) {
  if (auto literal = ParseIpv4(name)) return std::vector{*literal};
  if (EqualsIgnoringCase(name, DeviceHostName())) {
    return std::vector{DeviceAddress().value_or(kLoopback)};
  }
  if (EqualsIgnoringCase(name, "localhost")) return std::vector{kLoopback};
  if (!DeviceOnline() || IsReservedInvalid(name)) return std::nullopt;
  return AskHostResolver(name);
}

Route RouteTo(std::string_view host) {
  const auto literal = ParseIpv4(host);
  if (!DeviceOnline()) {
    return {literal || IsLocalName(host) ? Route::Kind::kCannotConnect : Route::Kind::kNameNotResolved};
  }
  if (literal) {
    if (*literal == DeviceAddress()) return {Route::Kind::kPinned, kLoopback};
    return {Route::Kind::kPinned, *literal};
  }
  if (IsLocalName(host)) return {Route::Kind::kPinned, kLoopback};
  if (IsReservedInvalid(host) || !IsPlainHostName(host)) return {Route::Kind::kNameNotResolved};
  return {Route::Kind::kResolve};
}

}  // namespace ce::net
