#pragma once
// An in-memory RoundTripper for tests: a registry of stubs, each keyed by the
// route it answers, and a record of every request it was given. A test fails
// when a request comes that no stub's route matches, or when a stubbed answer
// is never used.
//
//   FakeRoundTripper http;
//   http.PushJson({"GET", "/v1/instances/i1/dnszones/z1"}, 200, R"({"id":"z1"})");
//   ... run the code under test ...
//   // destruction: every answer used, no request unanswered
//
// A route is a method and a path. Its path is compared with the request URL's
// path, segment by segment, where a "*" segment matches any one segment; a
// path that starts with a scheme ("https://host/...") is compared with the
// whole URL up to the query. Query parameters written after "?" must all be
// in the request's query (others may be there too); without them the query is
// not looked at. Answers pushed on one route are used once each, in the order
// they were pushed; `Serve` answers every request on its route instead, for
// tests that model a small service.
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "transport/http.h"

namespace transport {

struct Route {
    std::string method;
    std::string path;  // "/v1/zones", "/v1/zones/*", "/v1/zones?limit=50", "https://host/v1/zones"
};

class FakeRoundTripper final : public RoundTripper {
public:
    using Handler = std::function<Result(const Request&)>;

    FakeRoundTripper() = default;
    FakeRoundTripper(const FakeRoundTripper&) = delete;
    FakeRoundTripper& operator=(const FakeRoundTripper&) = delete;
    ~FakeRoundTripper() override {
        const size_t unused = Pending();
        if (unused == 0) return;
        ADD_FAILURE() << unused << " stubbed answer(s) never used; " << requests.size() << " request(s) made"
                      << Unused();
    }

    // Stub one answer on a route: a status, a body and optional headers.
    void Push(Route route, int status, std::string body, Headers headers = {}) {
        Response r;
        r.status_code = status;
        r.reason = StandardReason(status);
        r.body = std::move(body);
        r.headers = std::move(headers);
        Add(std::move(route), Result::Of(std::move(r)));
    }
    void PushJson(Route route, int status, std::string body) {
        Push(std::move(route), status, std::move(body), {{"Content-Type", "application/json"}});
    }
    void PushError(Route route, std::string message, bool certificate = false) {
        Add(std::move(route), Result::Fail(std::move(message), certificate));
    }
    // A transport failure that says how far the exchange got.
    void PushFailure(Route route, std::string message, FailedAt failed_at) {
        Add(std::move(route), Result::Fail(TransportError{std::move(message), false, failed_at}));
    }
    // Answer every request on a route with a function; it need not be used.
    void Serve(Route route, Handler handler) {
        Stub stub;
        stub.route = std::move(route);
        stub.handler = std::move(handler);
        stub.standing = true;
        stubs_.push_back(std::move(stub));
    }

    Result RoundTrip(const Request& request) override {
        Handler handler;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            requests.push_back(request);
            Stub* chosen = nullptr;
            for (auto& stub : stubs_) {
                if (stub.used || !Matches(stub.route, request)) continue;
                if (!stub.standing) {
                    chosen = &stub;
                    break;
                }
                if (!chosen) chosen = &stub;
            }
            if (!chosen) {
                ADD_FAILURE() << "unexpected request: " << request.method << " " << request.url
                              << " (no stub answers this method and path)" << Unused();
                return Result::Fail("fake transport: no stub for " + request.method + " " + request.url);
            }
            if (!chosen->standing) {
                chosen->used = true;
                return chosen->answer;
            }
            handler = chosen->handler;
        }
        return handler(request);
    }

    // Off unless a test turns it on: then code that reads in parallel does so
    // here too (RoundTrip is safe from several threads; answers pushed on one
    // route go to requests in the order they arrive, so such tests answer by
    // `Serve`).
    bool ConcurrentRequests() const override { return concurrent; }
    bool concurrent = false;

    // Stubbed answers not used yet.
    size_t Pending() const {
        size_t n = 0;
        for (const auto& stub : stubs_) n += !stub.standing && !stub.used;
        return n;
    }

    // Whether a request would be answered by a stub on `route`.
    static bool Matches(const Route& route, const Request& request) {
        if (route.method != request.method) return false;
        auto [want_target, want_query] = SplitQuery(route.path);
        auto [url_target, url_query] = SplitQuery(request.url);
        std::string_view target = url_target;
        if (!IsAbsolute(want_target)) {
            const size_t host = target.find("://");
            const size_t path = host == std::string_view::npos ? 0 : target.find('/', host + 3);
            target = path == std::string_view::npos ? std::string_view("/") : target.substr(path);
        }
        if (!SegmentsMatch(want_target, target)) return false;
        const auto have = Parameters(url_query);
        for (const auto& parameter : Parameters(want_query)) {
            bool found = false;
            for (const auto& h : have) found = found || h == parameter;
            if (!found) return false;
        }
        return true;
    }

    std::vector<Request> requests;

private:
    struct Stub {
        Route route;
        Result answer;
        Handler handler;
        bool standing = false;  // a Serve route: answers every request, never used up
        bool used = false;
    };

    void Add(Route route, Result answer) {
        Stub stub;
        stub.route = std::move(route);
        stub.answer = std::move(answer);
        stubs_.push_back(std::move(stub));
    }

    std::string Unused() const {
        std::string text;
        for (const auto& stub : stubs_) {
            if (stub.standing || stub.used) continue;
            text.append("\n  stubbed, unused: ").append(stub.route.method).append(" ").append(stub.route.path);
        }
        return text;
    }

    static bool IsAbsolute(std::string_view target) { return target.find("://") != std::string_view::npos; }

    static std::pair<std::string_view, std::string_view> SplitQuery(std::string_view url) {
        const size_t hash = url.find('#');
        if (hash != std::string_view::npos) url = url.substr(0, hash);
        const size_t q = url.find('?');
        if (q == std::string_view::npos) return {url, {}};
        return {url.substr(0, q), url.substr(q + 1)};
    }

    static std::vector<std::string_view> Split(std::string_view text, char separator) {
        std::vector<std::string_view> parts;
        size_t from = 0;
        while (true) {
            const size_t at = text.find(separator, from);
            parts.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
            if (at == std::string_view::npos) return parts;
            from = at + 1;
        }
    }

    static std::vector<std::string_view> Parameters(std::string_view query) {
        std::vector<std::string_view> out;
        if (query.empty()) return out;
        for (auto parameter : Split(query, '&')) {
            if (!parameter.empty()) out.push_back(parameter);
        }
        return out;
    }

    static bool SegmentsMatch(std::string_view want, std::string_view have) {
        const auto a = Split(want, '/');
        const auto b = Split(have, '/');
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i] == "*" ? b[i].empty() : a[i] != b[i]) return false;
        }
        return true;
    }

    mutable std::mutex mutex_;
    std::vector<Stub> stubs_;
};

}  // namespace transport
