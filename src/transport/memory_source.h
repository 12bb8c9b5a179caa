#pragma once
// Response bytes from memory, handed out in pieces of the given sizes (in
// turn, the last size repeating), as a network delivers them.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "transport/connection.h"

namespace transport {

class MemorySource : public ByteSource {
public:
    explicit MemorySource(std::string bytes, std::vector<size_t> pieces = {})
        : bytes_(std::move(bytes)), pieces_(std::move(pieces)) {}

    long Read(char* buffer, size_t size, std::string&) override {
        size_t piece = pieces_.empty() ? size : std::max<size_t>(1, pieces_[std::min(next_, pieces_.size() - 1)]);
        ++next_;
        const size_t n = std::min({size, piece, bytes_.size() - pos_});
        std::memcpy(buffer, bytes_.data() + pos_, n);
        pos_ += n;
        return static_cast<long>(n);
    }

private:
    std::string bytes_;
    std::vector<size_t> pieces_;
    size_t pos_ = 0;
    size_t next_ = 0;
};

}  // namespace transport
