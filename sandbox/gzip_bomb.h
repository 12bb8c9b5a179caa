#pragma once
// A gzip stream of zeros: a few hundred kilobytes on the wire that expand to
// hundreds of megabytes, for testing that clients bound what they inflate.
#include <cstdint>
#include <string>

namespace sandbox {

// The gzip member of `expanded_bytes` zero bytes.
std::string GzipOfZeros(std::uint64_t expanded_bytes);

}  // namespace sandbox
