// HttpTransport on libcurl (one easy handle per transfer).
#pragma once

#include <memory>

namespace pel {

class HttpTransport;

namespace curl {

std::unique_ptr<HttpTransport> makeHttpTransport();

}  // namespace curl
}  // namespace pel
