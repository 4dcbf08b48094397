// HttpTransport on libcurl (one easy handle per transfer). libcurl is
// opened at the first transfer, not linked: without it every transfer fails
// saying so.
#pragma once

#include <memory>
#include <string>

namespace pel {

class HttpTransport;

namespace curl {

// The library's file name, as dlopen looks it up (another for tests).
inline constexpr const char* kCurlLibrary = "libcurl.so.4";

std::unique_ptr<HttpTransport> makeHttpTransport(const std::string& library = kCurlLibrary);

}  // namespace curl
}  // namespace pel
