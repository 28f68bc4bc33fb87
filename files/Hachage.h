#pragma once
#include <cstdint>
#include <string_view>

// FNV-1a over bytes: the same value in every build and on every platform, for names and notes
// kept on disk between runs.
inline std::uint64_t HashStable(std::string_view octets) {
  std::uint64_t h = 14695981039346656037ull;
  for (const char c : octets) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}
