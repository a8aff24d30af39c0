/*
 * Loads a whole encoded picture into a byte vector, from a file in one read or from a stream in
 * chunks, and refuses input above kMaxEncodedBytes. Both readers report through EncodedInput: a
 * failure pairs its HRESULT with an empty vector, so callers check status before using the bytes.
 */
#include "imaging/encoded_input.h"

#include <algorithm>
#include <memory>
#include <new>

#include "ce/files.h"
#include "ce/handle.h"
#include "imaging/image_limits.h"

namespace ce::imaging {
namespace {

constexpr ULONG kStreamChunk = 64 * 1024;

struct HandleCloser {
  void operator()(void* handle) const { CloseHandle(handle); }
};
using FileHandle = std::unique_ptr<void, HandleCloser>;

EncodedInput Failure(HRESULT status) { return {status, {}}; }

}  // namespace

EncodedInput ReadDeviceFile(LPCWSTR path) {
  if (!path) return Failure(E_INVALIDARG);
  HANDLE raw = CreateFile(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (raw == INVALID_HANDLE_VALUE) return Failure(HRESULT_FROM_WIN32(GetLastError()));
  FileHandle file(raw);
  DWORD high = 0;
  const DWORD low = GetFileSize(raw, &high);
  // 0xFFFFFFFF is both the failure value and a possible low half of a real size, so the last error
  // decides.
  if (low == 0xFFFFFFFF && GetLastError() != ERROR_SUCCESS) return Failure(HRESULT_FROM_WIN32(GetLastError()));
  const std::uint64_t size = (std::uint64_t{high} << 32) | low;
  if (size > kMaxEncodedBytes) return Failure(E_OUTOFMEMORY);
  EncodedInput input;
  try {
    input.bytes.resize(static_cast<std::size_t>(size));
  } catch (const std::bad_alloc&) {
    return Failure(E_OUTOFMEMORY);
  }
  DWORD read = 0;
  if (size > 0 && !ReadFile(raw, input.bytes.data(), static_cast<DWORD>(size), &read, nullptr))
    return Failure(HRESULT_FROM_WIN32(GetLastError()));
  // A file cut short while we read it decodes as the truncated file it now is.
  input.bytes.resize(read);
  return input;
}

EncodedInput ReadStream(IStream* stream) {
  if (!stream) return Failure(E_INVALIDARG);
  EncodedInput input;
  try {
    STATSTG stat{};
    ULARGE_INTEGER position{};
    // The remaining length is just a hint for reserve: if Stat or Seek fails, the loop below still
    // reads to the end.
    if (SUCCEEDED(stream->Stat(&stat, STATFLAG_NONAME)) &&
        SUCCEEDED(stream->Seek(LARGE_INTEGER{.QuadPart = 0}, STREAM_SEEK_CUR, &position)) &&
        stat.cbSize.QuadPart > position.QuadPart)
      input.bytes.reserve(static_cast<std::size_t>(
          std::min<std::uint64_t>(stat.cbSize.QuadPart - position.QuadPart, kMaxEncodedBytes)));
    for (;;) {
      const std::size_t have = input.bytes.size();
      if (have >= kMaxEncodedBytes + 1) return Failure(E_OUTOFMEMORY);
      // Asks for up to one byte past the limit, to tell a full stream from an oversized one: at
      // 83886080 bytes want is 1, and a got of 0 ends the loop while a got of 1 fails the next
      // size check.
      const ULONG want = static_cast<ULONG>(std::min<std::size_t>(kStreamChunk, kMaxEncodedBytes + 1 - have));
      input.bytes.resize(have + want);
      ULONG got = 0;
      const HRESULT hr = stream->Read(input.bytes.data() + have, want, &got);
      if (FAILED(hr)) return Failure(hr);
      // Trims the part of the chunk that was not filled. A short read is not the end; a zero count
      // is.
      input.bytes.resize(have + std::min(got, want));
      if (got == 0) break;
    }
  } catch (const std::bad_alloc&) {
    return Failure(E_OUTOFMEMORY);
  }
  if (input.bytes.size() > kMaxEncodedBytes) return Failure(E_OUTOFMEMORY);
  return input;
}

}  // namespace ce::imaging
