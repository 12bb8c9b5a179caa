/*
 * Drives TraceLoggingTransport with a fake round tripper, a stream logger over a string and a
 * scripted clock, and checks the exact trace text, what the inner transport received, and what the
 * caller got back. The fixture pins the time zone so FormatRFC3339 prints known stamps; a separate
 * test switches zones to check the offset suffix on each platform.
 */
#include "hostsdk/http/trace_logging_transport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <sstream>

#include "transport/fake_round_tripper.h"

namespace hostsdk::http {
namespace {

using namespace std::chrono_literals;

// Local time fixed to UTC so the trace's time stamps are known.
class TraceTransport : public ::testing::Test {
protected:
    // Setting TZ and calling tzset before each test makes the C library's local time UTC, so every
    // stamp ends in "Z".
    void SetUp() override {
#ifdef _WIN32
        ::_putenv("TZ=UTC0");
        ::_tzset();
#else
        ::setenv("TZ", "UTC", 1);
        ::tzset();
#endif
        fake_ = std::make_shared<transport::FakeRoundTripper>();
        logger_ = std::make_shared<trace::StreamLogger>(out_);
        // 2024-03-01T10:00:00Z, then 1.5 s later for every further reading.
        auto t0 = std::chrono::system_clock::from_time_t(1709287200);
        // The mutable counter makes the first call return t0 and every later call t0 plus 1.5 s;
        // the request stamp is therefore t0, the response stamp one second later after truncation,
        // and the elapsed time 1500ms.
        clock_ = [t0, calls = 0]() mutable { return t0 + std::chrono::milliseconds(1500) * (calls++ > 0 ? 1 : 0); };
    }

    // Declared first so it is destroyed after logger_, which writes into it.
    std::ostringstream out_;
    std::shared_ptr<transport::FakeRoundTripper> fake_;
    std::shared_ptr<trace::Logger> logger_;
    Clock clock_;
};

// The fake gets the real Authorization header and the caller the real tokens; only the trace text
// is masked.
TEST_F(TraceTransport, TracesBothDumpsMaskedAndHandsOnEverything) {
    fake_->Push({"GET", "/v1/instances?limit=2"}, 200, R"({"access_token":"tok.en.1","refresh_token":"ref.resh"})",
                {{"Content-Type", "application/json"}});
    TraceLoggingTransport tracer(fake_, logger_, clock_);

    transport::Request req;
    req.method = "GET";
    req.url = "https://api.example.com/v1/instances?limit=2";
    req.headers = {{"Authorization", "Bearer eyJ.secret.sig"}, {"Accept", "application/json"}};
    transport::Result r = tracer.RoundTrip(req);

    ASSERT_TRUE(r.ok());
    ASSERT_EQ(fake_->requests.size(), 1u);
    // Masking works on the dump text, never on the request that is sent.
    EXPECT_EQ(fake_->requests[0].Header("Authorization"), "Bearer eyJ.secret.sig");
    EXPECT_EQ(r.response->body, R"({"access_token":"tok.en.1","refresh_token":"ref.resh"})");
    // The request block ends with the headers' blank line, the empty body and the closing newline,
    // hence the "\n\n" before the response block.
    EXPECT_EQ(out_.str(),
              "\nREQUEST: [2024-03-01T10:00:00Z]\n"
              "GET /v1/instances?limit=2 HTTP/1.1\n"
              "Host: api.example.com\n"
              "Authorization: [PRIVATE DATA HIDDEN]\n"
              "Accept: application/json\n"
              "\n\n"
              "\nRESPONSE: [2024-03-01T10:00:01Z] Elapsed: 1500ms\n"
              "HTTP/1.1 200 OK\n"
              "Content-Type: application/json\n"
              "\n"
              R"({"access_token":"[PRIVATE DATA HIDDEN]","refresh_token":"[PRIVATE DATA HIDDEN]"})"
              "\n");
}

TEST_F(TraceTransport, LeavesOutMultipartAndBinaryBodies) {
    // The body is built with an explicit length of 9 because it holds a NUL byte, which a plain
    // literal would cut short.
    fake_->Push({"POST", "/upload"}, 200, std::string("\x1f\x8b\x00binary", 9), {{"Content-Type", "application/octet-stream"}});
    TraceLoggingTransport tracer(fake_, logger_, clock_);
    transport::Request req;
    req.method = "POST";
    req.url = "https://api.example.com/upload";
    req.headers = {{"Content-Type", "multipart/form-data; boundary=b"}};
    req.body = "--b\r\nsecret file\r\n--b--";
    transport::Result r = tracer.RoundTrip(req);

    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.response->body.size(), 9u);
    const std::string text = out_.str();
    // Neither the multipart text nor the binary bytes may reach the trace, yet the fake still
    // receives the request body whole.
    EXPECT_EQ(text.find("secret file"), std::string::npos) << text;
    EXPECT_EQ(text.find("binary"), std::string::npos) << text;
    // Each marker follows the blank line that ends its dump's headers.
    EXPECT_NE(text.find("\n\n[MULTIPART/FORM-DATA CONTENT HIDDEN]\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n\n[SKIP BINARY OCTET-STREAM CONTENT]\n"), std::string::npos) << text;
    EXPECT_EQ(fake_->requests[0].body, req.body);
}

TEST_F(TraceTransport, ATransportErrorIsReturnedAfterOnlyTheRequestTrace) {
    // The fake answers this request with a transport error instead of a response.
    fake_->PushError({"GET", "https://nowhere.example/"}, "Could not resolve host: nowhere.example");
    TraceLoggingTransport tracer(fake_, logger_, clock_);
    transport::Request req;
    req.url = "https://nowhere.example/";
    transport::Result r = tracer.RoundTrip(req);

    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error.message, "Could not resolve host: nowhere.example");
    // The request block is written before sending, so it survives the failure; the response block
    // never appears.
    EXPECT_NE(out_.str().find("REQUEST:"), std::string::npos);
    EXPECT_EQ(out_.str().find("RESPONSE:"), std::string::npos);
}

TEST_F(TraceTransport, UsesTheProcessLoggerWhenNoneIsGiven) {
    fake_->Push({"DELETE", "/v1/x"}, 204, "");
    // Passing nullptr to the constructor makes RoundTrip fetch this process-wide logger at call
    // time.
    trace::SetLogger(logger_);
    TraceLoggingTransport tracer(fake_, nullptr, clock_);
    transport::Request req;
    req.method = "DELETE";
    req.url = "https://api.example.com/v1/x";
    ASSERT_TRUE(tracer.RoundTrip(req).ok());
    // Reset so later tests do not write into this fixture's stream.
    trace::SetLogger(nullptr);
    EXPECT_NE(out_.str().find("HTTP/1.1 204 No Content"), std::string::npos) << out_.str();
}

TEST_F(TraceTransport, WithTracingOffTheRequestPassesStraightThrough) {
    fake_->Push({"GET", "/v1/x"}, 200, "{\"a\":1}");
    // A NullLogger discards, so RoundTrip takes the pass-through branch; the test checks the
    // request still reaches the fake once and the body arrives intact.
    TraceLoggingTransport tracer(fake_, std::make_shared<trace::NullLogger>(), clock_);
    transport::Request req;
    req.url = "https://api.example.com/v1/x";
    auto result = tracer.RoundTrip(req);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.response->body, "{\"a\":1}");
    EXPECT_EQ(fake_->requests.size(), 1u);
}

#ifdef _WIN32
// The C runtime of Windows reads TZ in its own form: a name, the hours west
// of UTC, no daylight saving.
TEST(FormatRFC3339, WritesTheLocalOffset) {
    // The instant is the fixture's t0; each zone shifts the wall clock and the suffix by the same
    // offset.
    auto t = std::chrono::system_clock::from_time_t(1709287200);
    for (const auto& [zone, text] : {std::pair{"TZ=UTC0", "2024-03-01T10:00:00Z"},
                                     std::pair{"TZ=IST-5:30", "2024-03-01T15:30:00+05:30"},
                                     std::pair{"TZ=BRT3", "2024-03-01T07:00:00-03:00"}}) {
        ::_putenv(zone);
        ::_tzset();
        // With an offset of +5:30 the clock reads 15:30 and the suffix "+05:30"; with three hours
        // west it reads 07:00 and "-03:00".
        EXPECT_EQ(FormatRFC3339(t), text) << zone;
    }
    ::_putenv("TZ=");
    ::_tzset();
}
#else
// POSIX TZ strings give the offset west of UTC, so "<+0530>-5:30" means five and a half hours
// east; the angle brackets quote a zone name holding digits and signs.
TEST(FormatRFC3339, WritesTheLocalOffset) {
    auto t = std::chrono::system_clock::from_time_t(1709287200);
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    EXPECT_EQ(FormatRFC3339(t), "2024-03-01T10:00:00Z");
    ::setenv("TZ", "<+0530>-5:30", 1);
    ::tzset();
    EXPECT_EQ(FormatRFC3339(t), "2024-03-01T15:30:00+05:30");
    ::setenv("TZ", "<-03>3", 1);
    ::tzset();
    EXPECT_EQ(FormatRFC3339(t), "2024-03-01T07:00:00-03:00");
    ::setenv("TZ", "UTC", 1);
    ::tzset();
}
#endif

}  // namespace
}  // namespace hostsdk::http
