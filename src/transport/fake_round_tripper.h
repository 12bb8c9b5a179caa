#pragma once
// An in-memory RoundTripper for tests: answers queued responses in order and
// records every request it was given. A test fails when a request comes that
// no queued response expects, or when a queued response is never used.
//
//   FakeRoundTripper http;
//   http.PushJson(200, R"({"id":"z1"})");   // exactly one request expected
//   ... run the code under test ...
//   // destruction: every response used, no request unanswered
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "transport/http.h"

namespace transport {

class FakeRoundTripper final : public RoundTripper {
public:
    FakeRoundTripper() = default;
    FakeRoundTripper(const FakeRoundTripper&) = delete;
    FakeRoundTripper& operator=(const FakeRoundTripper&) = delete;
    ~FakeRoundTripper() override {
        if (!handler && !queue_.empty()) {
            ADD_FAILURE() << queue_.size() << " queued response(s) never used; " << requests.size()
                          << " request(s) made";
        }
    }

    // Queue a response with a status, a body and optional headers.
    void Push(int status, std::string body, Headers headers = {}) {
        Response r;
        r.status_code = status;
        r.reason = StandardReason(status);
        r.body = std::move(body);
        r.headers = std::move(headers);
        queue_.push_back(Result::Of(std::move(r)));
    }
    void PushJson(int status, std::string body) { Push(status, std::move(body), {{"Content-Type", "application/json"}}); }
    void PushError(std::string message, bool certificate = false) { queue_.push_back(Result::Fail(std::move(message), certificate)); }
    // A transport failure that says how far the exchange got.
    void PushFailure(std::string message, FailedAt failed_at) {
        queue_.push_back(Result::Fail(TransportError{std::move(message), false, failed_at}));
    }
    // Optional: answer every request with a function instead of the queue.
    std::function<Result(const Request&)> handler;

    Result RoundTrip(const Request& request) override {
        requests.push_back(request);
        if (handler) return handler(request);
        if (queue_.empty()) {
            ADD_FAILURE() << "unexpected request: " << request.method << " " << request.url;
            return Result::Fail("fake transport: no response queued");
        }
        Result r = std::move(queue_.front());
        queue_.pop_front();
        return r;
    }

    // Responses still queued.
    size_t Pending() const { return queue_.size(); }

    std::vector<Request> requests;

private:
    std::deque<Result> queue_;
};

}  // namespace transport
