#pragma once
// Helpers shared by the fuzz targets: reading the input as a few selector
// bytes and texts, a scratch file for loaders that read files, and an HTTP
// transport that answers every request with the same (fuzzed) response.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/files.h"
#include "transport/http.h"

namespace fuzz {

class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(reinterpret_cast<const char*>(data)), size_(size) {}
    // The next byte, 0 once the input is used up.
    uint8_t Byte() { return pos_ < size_ ? static_cast<uint8_t>(data_[pos_++]) : 0; }
    // Everything not read yet.
    std::string Rest() {
        std::string out(data_ + pos_, size_ - pos_);
        pos_ = size_;
        return out;
    }

private:
    const char* data_;
    size_t size_;
    size_t pos_ = 0;
};

// The texts between newlines.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        out.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return out;
        start = end + 1;
    }
}

// A private folder for the whole fuzzing run, removed by the system's
// temporary-file clean-up (libFuzzer ends with _exit, so no destructor runs).
// In memory where the system offers it: the loaders' saves sync every file.
inline const std::string& ScratchDir() {
    static const std::string dir = [] {
        std::string pattern = platform::DirExists("/dev/shm") ? "/dev/shm/qm-fuzz-XXXXXX" : "/tmp/qm-fuzz-XXXXXX";
        const char* made = ::mkdtemp(pattern.data());
        if (!made) std::abort();
        return std::string(made);
    }();
    return dir;
}

inline void WriteScratch(const std::string& path, const std::string& content) {
    std::string error;
    if (!platform::WriteFileAtomic(path, content, 0600, error)) std::abort();
}

// Answers every request with the same response, and fails the transport
// after `limit` requests so that an answer pointing at a next page forever
// cannot keep one input running.
class AnswerTransport final : public transport::RoundTripper {
public:
    explicit AnswerTransport(transport::Response response = {}, int limit = 8)
        : response_(std::move(response)), limit_(limit) {}
    // Starts over with another answer.
    void Reset(transport::Response response) {
        response_ = std::move(response);
        calls_ = 0;
    }
    transport::Result RoundTrip(const transport::Request&) override {
        if (++calls_ > limit_) return transport::Result::Fail("request limit reached");
        return transport::Result::Of(response_);
    }
    // Counts calls without a lock: one request at a time.
    bool ConcurrentRequests() const override { return false; }
    int calls() const { return calls_; }

private:
    transport::Response response_;
    int limit_;
    int calls_ = 0;
};

// The statuses a service answers with, picked by one byte.
inline int Status(uint8_t b) {
    static const int kStatuses[] = {200, 201, 204, 400, 401, 403, 404, 409, 429, 500, 502, 503, 301, 100, 599, 0};
    return kStatuses[b % (sizeof kStatuses / sizeof kStatuses[0])];
}

// The content types a service answers with, picked by one byte.
inline std::string ContentType(uint8_t b) {
    static const char* kTypes[] = {"application/json", "application/json; charset=utf-8", "text/html", "",
                                   "application/merge-patch+json", "APPLICATION/JSON;"};
    return kTypes[b % (sizeof kTypes / sizeof kTypes[0])];
}

inline transport::Response Answer(int status, const std::string& contentType, std::string body) {
    transport::Response r;
    r.status_code = status;
    r.reason = transport::StandardReason(status);
    if (!contentType.empty()) r.headers.push_back({"Content-Type", contentType});
    r.body = std::move(body);
    return r;
}

// An access token of user "user" that expires in 2100, so no run refreshes it.
inline const char* kAccessToken =
    "Bearer eyJhbGciOiJSUzI1NiIsInR5cCI6IkpXVCJ9.eyJzdWIiOiJ1c2VyIiwiZXhwIjo0MTAyNDQ0ODAwfQ.c2ln";

}  // namespace fuzz
