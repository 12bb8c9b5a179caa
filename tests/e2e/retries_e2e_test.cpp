// Retries end to end: a busy or briefly unavailable sandbox, answered again
// where that is safe, with every attempt in the trace; a POST that may have
// been carried out never sent twice; the setting that turns retries off; and
// Ctrl-C during a wait. Waits are kept short with Retry-After 0 or 1.
#include <filesystem>

#include "instance_fixture.h"

namespace e2e {
namespace {

using nlohmann::json;

// A Retry-After of 0 lets the retry follow at once, so these tests spend no time waiting.
const json kNoWait = {{"Retry-After", "0"}};

// Each test gets its own instance named "retry-dns" holding one zone, kept.example.com, with the
// instance already targeted, no rate limit and an empty request log, so each log holds only that
// test's own requests.
class RetriesE2ETest : public InstanceTest {
protected:
    RetriesE2ETest() : InstanceTest("retry-dns") {}
    void SetUp() override {
        InstanceTest::SetUp();
        // A fatal failure in the base setup leaves guid_ unusable, so nothing below may run.
        if (HasFatalFailure()) return;
        // The zone gives the list tests something to find: a successful `zones` run prints
        // kept.example.com and its JSON has exactly one entry.
        CreateZone(guid_, "kept.example.com");
        // The instance is found once here, so later runs call the zones only.
        ASSERT_EQ(Run({"instance-target", "retry-dns"}).status, 0);
        // The limit is removed both here and in TearDown, so a limit set by one test never slows
        // or fails another.
        sandbox().Admin("DELETE", "/_sandbox/rate-limit");
        // Without this the setup's own requests, such as the lookup by instance-target, would show
        // up in Statuses.
        ClearRequestLog();
    }
    void TearDown() override {
        sandbox().Admin("DELETE", "/_sandbox/rate-limit");
        InstanceTest::TearDown();
    }

    // Both the zone list (GET) and zone creation (POST) use this path, so fault rules and log
    // lookups match it together with a method.
    std::string ZonesPath() const { return "/v1/instances/" + guid_ + "/dnszones"; }

    // Statuses of the logged requests to a path, in order.
    std::vector<int> Statuses(const std::string& method, const std::string& path) const {
        std::vector<int> out;
        for (const auto& r : RequestLog()) {
            // An entry that has no method or path never matches; one that has no status adds 0.
            if (r.value("method", "") == method && r.value("path", "") == path) out.push_back(r.value("status", 0));
        }
        return out;
    }

};

// Per the expected log, the three rules are used up one per request in order: a 429 with no
// header, a 429 that waits 1 s, then a 503 that waits 0, and the fourth attempt gets the real 200.
TEST_F(RetriesE2ETest, AListSucceedsThroughBusyAndUnavailableAnswersAndTracesEveryAttempt) {
    InjectFault({{"method", "GET"}, {"path", ZonesPath()}, {"status", 429}});  // no Retry-After
    InjectFault({{"method", "GET"}, {"path", ZonesPath()}, {"status", 429}, {"headers", {{"Retry-After", "1"}}}});
    InjectFault({{"method", "GET"}, {"path", ZonesPath()}, {"status", 503}, {"headers", kNoWait}});
    const std::string trace = config_home() + "/retries.trace";
    const RunResult r = Run({"zones"}, "", {{"TARVELCLOUD_TRACE", trace}});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("kept.example.com"), std::string::npos) << r.out;
    EXPECT_EQ(Statuses("GET", ZonesPath()), (std::vector<int>{429, 429, 503, 200}));

    const std::string traced = ReadFileText(trace);
    size_t requests = 0;
    // Each search starts one past the last hit, so every attempt is counted once: four attempts
    // give 4.
    for (size_t at = traced.find("GET " + ZonesPath()); at != std::string::npos;
         at = traced.find("GET " + ZonesPath(), at + 1)) {
        ++requests;
    }
    EXPECT_EQ(requests, 4u) << traced.substr(0, 2000);
    // find only checks that a status appears, so the second 429 is covered by the count above, not
    // here.
    for (const char* status : {"429 Too Many Requests", "503 Service Unavailable", "200 OK"}) {
        EXPECT_NE(traced.find(status), std::string::npos) << status;
    }
}

TEST_F(RetriesE2ETest, AConnectionDroppedBeforeTheAnswerIsTriedAgainForAGet) {
    // The first two GETs have their connection dropped with no answer, so the third attempt is the
    // one that returns the zone list.
    InjectFault({{"kind", "reset"}, {"method", "GET"}, {"path", ZonesPath()}, {"count", 2}});
    const RunResult r = Run({"zones", "--output", "json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(json::parse(r.out).size(), 1u);
    const std::vector<int> statuses = Statuses("GET", ZonesPath());
    ASSERT_EQ(statuses.size(), 3u);
    EXPECT_EQ(statuses.back(), 200);
}

// A 503 to a POST may come after the zone was already made, so only one 503 is logged; a 429 means
// nothing was done, so that POST is sent again.
TEST_F(RetriesE2ETest, APostThatMayHaveBeenCarriedOutIsNotSentAgainAndFailsAsBefore) {
    const json unavailable = {{"method", "POST"},
                              {"path", ZonesPath()},
                              {"status", 503},
                              {"headers", kNoWait},
                              {"body", R"({"errors":[{"code":"unavailable","message":"Try later."}]})"}};
    InjectFault(unavailable);
    const RunResult with_retries = Run({"zone-create", "new.example.com"});
    EXPECT_EQ(with_retries.status, 1);
    EXPECT_EQ(Statuses("POST", ZonesPath()), std::vector<int>{503});

    // The same failure without retries reads the same.
    InjectFault(unavailable);
    const RunResult without = Run({"zone-create", "new.example.com"}, "", {{"PELNAR_MAX_RETRIES", "0"}});
    EXPECT_EQ(without.status, 1);
    EXPECT_EQ(with_retries.err, without.err);
    // rfind at position 0 checks that stderr starts with this text.
    EXPECT_EQ(with_retries.err.rfind("FAILED\nTry later.", 0), 0u) << with_retries.err;

    // Busy means not done: a 429 is sent again, and the zone is made once.
    InjectFault({{"method", "POST"}, {"path", ZonesPath()}, {"status", 429}, {"headers", kNoWait}});
    // The two 503 POSTs above are still in the log, and clearing it leaves only this run's
    // attempts.
    ClearRequestLog();
    const RunResult busy = Run({"zone-create", "new.example.com"});
    ASSERT_EQ(busy.status, 0) << busy.err;
    EXPECT_EQ(Statuses("POST", ZonesPath()), (std::vector<int>{429, 200}));
}

TEST_F(RetriesE2ETest, GivenUpRetriesEndWithTheErrorOfTheLastAttempt) {
    // With count 4 the rule answers four requests, and the expected log shows that the default
    // setting allows exactly four attempts.
    const json down = {{"method", "GET"}, {"path", ZonesPath()}, {"status", 503}, {"headers", kNoWait},
                       {"count", 4}, {"body", R"({"errors":[{"code":"down","message":"Down for now."}]})"}};
    InjectFault(down);
    const RunResult retried = Run({"zones"});
    EXPECT_EQ(retried.status, 1);
    EXPECT_EQ(Statuses("GET", ZonesPath()), (std::vector<int>{503, 503, 503, 503}));
    // The run with retries off uses one of four answers, so the rules are cleared first and it
    // meets a fresh set.
    sandbox().Admin("DELETE", "/_sandbox/faults");
    InjectFault(down);
    const RunResult once = Run({"zones"}, "", {{"PELNAR_MAX_RETRIES", "0"}});
    EXPECT_EQ(retried.err, once.err);
    EXPECT_EQ(retried.err.rfind("FAILED\nDown for now.", 0), 0u) << retried.err;
}

TEST_F(RetriesE2ETest, TheSettingTurnsRetriesOffOrIsRefusedWhenNotAWholeNumberUpToTen) {
    InjectFault({{"method", "GET"}, {"path", ZonesPath()}, {"status", 429}, {"headers", kNoWait}});
    const RunResult off = Run({"zones"}, "", {{"PELNAR_MAX_RETRIES", "0"}});
    EXPECT_EQ(off.status, 1);
    EXPECT_EQ(Statuses("GET", ZonesPath()), std::vector<int>{429});

    sandbox().Admin("DELETE", "/_sandbox/faults");
    ClearRequestLog();
    // Each value breaks one rule: 11 is above the limit, -1 is negative, "two" is not a number and
    // "3 " has a trailing space.
    for (const std::string bad : {"11", "-1", "two", "3 "}) {
        const RunResult r = Run({"zones"}, "", {{"PELNAR_MAX_RETRIES", bad}});
        EXPECT_EQ(r.status, 1) << bad;
        EXPECT_EQ(r.err, "FAILED\nPELNAR_MAX_RETRIES must be a whole number from 0 to 10, not \"" + bad + "\".\n\n")
            << bad;
        EXPECT_EQ(r.out, "") << bad;
    }
    // An empty log shows that the setting is checked before any request is sent.
    EXPECT_TRUE(RequestLog().empty()) << RequestLog().dump(1);
}

TEST_F(RetriesE2ETest, TheTokenRefreshIsRetriedToo) {
    Relogin(60);  // the run renews its token first
    // With no method given, the rule matches the token POST on that path.
    InjectFault({{"path", "/identity/token"}, {"status", 429}, {"headers", kNoWait}});
    ClearRequestLog();
    const RunResult r = Run({"zones"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Statuses("POST", "/identity/token"), (std::vector<int>{429, 200}));
}

TEST_F(RetriesE2ETest, ARateLimitedServiceIsWaitedFor) {
    // At one request per second, two runs back to back should trip the limit, and both must still
    // succeed.
    sandbox().Admin("POST", "/_sandbox/rate-limit", {{"per_second", 1}});
    for (int i = 0; i < 2; ++i) {
        const RunResult r = Run({"zones"});
        ASSERT_EQ(r.status, 0) << r.err;
    }
    EXPECT_EQ(Statuses("GET", ZonesPath()).back(), 200);
    bool limited = false;
    // The whole log is scanned, so a 429 on any path counts.
    for (const auto& entry : RequestLog()) limited = limited || entry.value("status", 0) == 429;
    EXPECT_TRUE(limited);
}

TEST_F(RetriesE2ETest, CtrlCDuringAWaitEndsTheRunAtOnce) {
    // A 20 s wait makes sure the interrupt lands while the run is waiting.
    InjectFault({{"method", "GET"}, {"path", ZonesPath()}, {"status", 429}, {"headers", {{"Retry-After", "20"}}}});
    const std::string cache = config_home() + "/plugins/quillmere/cache";
    const std::string before = ReadFileText(cache);
    // The cache was written during setup by instance-target, so it is not empty here.
    ASSERT_FALSE(before.empty());
    // The run is interrupted once the first GET shows up in the log, which is while it waits out
    // the 429.
    const RunResult r = RunInterrupted({"zones"}, [&] { return !Statuses("GET", ZonesPath()).empty(); });
    // 130 is 128 plus SIGINT's number 2.
    EXPECT_EQ(r.status, 130) << r.err;
    EXPECT_EQ(Statuses("GET", ZonesPath()), std::vector<int>{429});  // never tried again
    EXPECT_EQ(ReadFileText(cache), before);
}

}  // namespace
}  // namespace e2e
