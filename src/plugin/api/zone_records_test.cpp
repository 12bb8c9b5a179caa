/*
 * Tests for ReadZoneRecords against a fake zone that serves pages by the request's offset and
 * limit. Zone can replace the answer for one offset or delay it, and counts requests being served
 * to record the peak concurrency. The tests cover page order under out-of-order arrival,
 * concurrent and sequential transports, a failing page or sink stopping the read, inconsistent
 * paging reported as errors, an empty zone, and a count that keeps growing.
 */
#include "plugin/api/zone_records.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "plugin/api/api_test_fixture.h"

namespace plugin::api {
namespace {

using nlohmann::json;
using testing::ApiTest;

const transport::Route kRecordList{"GET", "/v1/instances/inst/dnszones/z1/resource_records"};

// std::stoll stops at the next '&', so only the value's digits are read. When the name is absent
// the result is -1.
int64_t QueryNumber(const std::string& url, const std::string& name) {
    const size_t at = url.find(name + "=");
    return at == std::string::npos ? -1 : std::stoll(url.substr(at + name.size() + 1));
}

// Ids run "A:0", "A:1", … in zone order, and every record has the same address.
json Record(int64_t i) {
    return {{"id", "A:" + std::to_string(i)}, {"name", "r" + std::to_string(i) + ".example.com"}, {"type", "A"},
            {"rdata", {{"ip", "10.0.0.1"}}}};
}

// A zone of `total` records served by offset and limit. `answer` may change
// the page of one offset (a failure, a lie); `delay` holds a page back.
struct Zone {
    int64_t total = 0;
    std::function<std::optional<transport::Result>(int64_t offset)> answer;
    std::function<int(int64_t offset)> delay_ms;

    // The handler may run on several threads at once under a concurrent transport, so both
    // counters are atomic. most_in_flight only ever rises.
    std::atomic<int> in_flight{0}, most_in_flight{0};

    transport::Result Page(int64_t offset, int64_t limit) const {
        json items = json::array();
        // A page stops at total: offset 90 with limit 10 in a zone of 95 holds five records, and
        // an offset past the end gives an empty list.
        for (int64_t i = offset; i < total && i < offset + limit; ++i) items.push_back(Record(i));
        return Answer(json{{"resource_records", items}, {"offset", offset}, {"limit", limit}, {"total_count", total}});
    }
    static transport::Result Answer(const json& body, int status = 200) {
        transport::Response r;
        r.status_code = status;
        r.headers = {{"Content-Type", "application/json"}};
        r.body = body.dump();
        return transport::Result::Of(r);
    }

    void ServeOn(transport::FakeRoundTripper& http) {
        http.Serve(kRecordList, [this](const transport::Request& request) {
            const int64_t offset = QueryNumber(request.url, "offset");
            const int64_t limit = QueryNumber(request.url, "limit");
            const int now = ++in_flight;
            // On failure, compare_exchange_weak reloads `most`. The loop ends once the peak is at
            // least `now` or the swap succeeds, so concurrent handlers never lower it.
            for (int most = most_in_flight; now > most && !most_in_flight.compare_exchange_weak(most, now);) {}
            if (delay_ms) std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms(offset)));
            std::optional<transport::Result> special = answer ? answer(offset) : std::nullopt;
            // The counter drops before the answer is returned, so it reads 0 once every handler
            // has finished.
            --in_flight;
            return special ? *special : Page(offset, limit);
        });
    }
};

class ZoneRecordsTest : public ApiTest {
protected:
    // The ids handed on, in order, or the error.
    common::Result<std::vector<std::string>> Read(Zone& zone, int64_t page_size, size_t in_flight = 4) {
        zone.ServeOn(http);
        std::vector<std::string> ids;
        ZoneRecordsOptions options;
        options.page_size = page_size;
        options.pages_in_flight = in_flight;
        auto status = ReadZoneRecords(
            Client(), "inst", "z1",
            [&](std::vector<models::RR>& page) {
                for (const auto& r : page) ids.push_back(r.ID.value_or(""));
                return common::Ok();
            },
            options);
        if (status) return *status;
        return ids;
    }

    static std::vector<std::string> Ids(int64_t from, int64_t to) {
        std::vector<std::string> ids;
        for (int64_t i = from; i < to; ++i) ids.push_back("A:" + std::to_string(i));
        return ids;
    }
};

TEST_F(ZoneRecordsTest, PagesAreReadSideBySideAndHandedOnInTheServicesOrder) {
    for (bool concurrent : {true, false}) {
        SCOPED_TRACE(concurrent ? "concurrent transport" : "one request at a time");
        http.concurrent = concurrent;
        Zone zone;
        zone.total = 95;
        // Earlier pages answer later, so arrival order is the reverse of the zone's.
        zone.delay_ms = [](int64_t offset) { return offset == 0 ? 0 : static_cast<int>(60 - offset / 2); };
        const size_t before = http.requests.size();
        auto ids = Read(zone, 10);
        ASSERT_TRUE(ids.ok()) << ids.error().message;
        EXPECT_EQ(*ids, Ids(0, 95));
        // With 95 records in pages of 10, the offsets are 0 to 90: ten requests, the last holding
        // five records.
        EXPECT_EQ(http.requests.size() - before, 10u);
        if (concurrent) {
            EXPECT_GT(zone.most_in_flight.load(), 1);
            EXPECT_LE(zone.most_in_flight.load(), 4);
        } else {
            EXPECT_EQ(zone.most_in_flight.load(), 1);
        }
    }
    EXPECT_EQ(http.requests.front().url.find("limit=10&offset=0") != std::string::npos, true);
}

TEST_F(ZoneRecordsTest, AFailingPageEndsTheReadingWhileOthersAreInFlight) {
    // The options {4, 10} are four pages in flight with pages of ten records.
    http.concurrent = true;
    Zone zone;
    zone.total = 200;
    // The third page fails at once while the pages after it are still on their way.
    zone.answer = [](int64_t offset) -> std::optional<transport::Result> {
        if (offset == 20) return Zone::Answer({{"errors", {{{"code", "internal_error"}, {"message", "Page three broke"}}}}}, 500);
        return std::nullopt;
    };
    zone.delay_ms = [](int64_t offset) { return offset > 20 ? 40 : 0; };
    zone.ServeOn(http);
    std::vector<std::string> ids;
    auto status = ReadZoneRecords(Client(), "inst", "z1", [&](std::vector<models::RR>& page) {
        for (const auto& r : page) ids.push_back(r.ID.value_or(""));
        return common::Ok();
    }, {4, 10});
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->message, "Page three broke");
    // Nothing after the failing page is handed on, and the reading stopped
    // well before the zone's twenty pages.
    EXPECT_EQ(ids, Ids(0, 20));
    EXPECT_LE(http.requests.size(), 3u + 2 * 4);
    // ReadZoneRecords must not return while a request is still being served.
    EXPECT_EQ(zone.in_flight.load(), 0);
}

TEST_F(ZoneRecordsTest, AnErrorOfTheReceiverEndsTheReading) {
    http.concurrent = true;
    Zone zone;
    zone.total = 100;
    zone.ServeOn(http);
    int pages = 0;
    auto status = ReadZoneRecords(Client(), "inst", "z1", [&](std::vector<models::RR>&) -> common::Status {
        if (++pages == 2) return common::Error("full");
        return common::Ok();
    }, {4, 10});
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->message, "full");
    // The sink is called no more after it returns an error.
    EXPECT_EQ(pages, 2);
}

// A zone comes whole or fails: what a service that lies or loses records
// answers is an error, never a shorter zone.
TEST_F(ZoneRecordsTest, AZoneThatDoesNotComeWholeIsAnError) {
    // Pages at 0 and 10 hold ten records each and the page at 20 holds none, giving 20 against a
    // count of 30.
    const std::string short_read = "The service's paging is not consistent: it counted 30 items, and its pages held 20.";
    struct Case {
        const char* what;
        std::function<std::optional<transport::Result>(int64_t)> answer;
        std::string error;
        // A short page only fails side by side. One after another, the next request starts at 22
        // and the fake zone fills in 22 to 29, so all 30 arrive.
        bool side_by_side_only = false;  // one after another, the reader asks on from where the page ended
    } cases[] = {
        {"an empty page while the count says more remain",
         [](int64_t offset) -> std::optional<transport::Result> {
             if (offset == 20) return Zone::Answer({{"resource_records", json::array()}, {"offset", 20}, {"limit", 10}, {"total_count", 30}});
             return std::nullopt;
         },
         short_read},
        {"a short page",
         [](int64_t offset) -> std::optional<transport::Result> {
             if (offset != 20) return std::nullopt;
             return Zone::Answer({{"resource_records", {Record(20), Record(21)}}, {"offset", 20}, {"limit", 10}, {"total_count", 30}});
         },
         "The service's paging is not consistent: it counted 30 items, and its pages held 22.", true},
        {"an answer without the record list",
         [](int64_t offset) -> std::optional<transport::Result> {
             if (offset == 10) return Zone::Answer(json::object());
             return std::nullopt;
         },
         "The service's paging is not consistent: a page came without its list of items."},
        {"a page out of step",
         [](int64_t offset) -> std::optional<transport::Result> {
             if (offset == 10) return Zone::Answer({{"resource_records", {Record(0)}}, {"offset", 0}, {"limit", 10}, {"total_count", 30}});
             return std::nullopt;
         },
         "The service's paging is not consistent: asked for the items from 10, it sent a page starting at 0."},
        {"a page that adds no new record",
         [](int64_t offset) -> std::optional<transport::Result> {
             if (offset != 10) return std::nullopt;
             json items = json::array();
             for (int i = 0; i < 10; ++i) items.push_back(Record(i));
             return Zone::Answer({{"resource_records", items}, {"offset", 10}, {"limit", 10}, {"total_count", 30}});
         },
         "The service's paging is not consistent: a later page repeats items of an earlier one."},
    };
    for (bool concurrent : {true, false}) {
        http.concurrent = concurrent;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (concurrent ? ", side by side" : ", one after another"));
            Zone zone;
            zone.total = 30;
            zone.answer = c.answer;
            auto ids = Read(zone, 10);
            if (c.side_by_side_only && !concurrent) {
                ASSERT_TRUE(ids.ok()) << ids.error().message;
                EXPECT_EQ(*ids, Ids(0, 30));
                continue;
            }
            ASSERT_FALSE(ids.ok());
            EXPECT_EQ(ids.error().message, c.error);
        }
    }
}

TEST_F(ZoneRecordsTest, AnEmptyZoneAndAFirstAnswerWithoutTheListDiffer) {
    Zone zone;
    auto empty = Read(zone, 10);
    ASSERT_TRUE(empty.ok()) << empty.error().message;
    EXPECT_TRUE(empty->empty());

    // This queued answer, an empty object, is served first, so the very first page lacks the list.
    // A zone of 0 records, by contrast, reads as empty and succeeds.
    http.PushJson(kRecordList, 200, "{}");
    auto status = ReadZoneRecords(Client(), "inst", "z1", [](std::vector<models::RR>&) { return common::Ok(); });
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->message, "The service's paging is not consistent: a page came without its list of items.");
}

// A service that counts 10^15 records and sends a new page every time,
// each page claiming a count that grows, cannot keep the reader running.
TEST_F(ZoneRecordsTest, ALyingCountBoundsTheRequests) {
    std::atomic<int64_t> asked{0};
    // With limit 1, each page holds one new record. Only the first page counts 3, and the reader
    // keeps that first count, so it stops after three requests despite the later counts of 10^15.
    http.Serve(kRecordList, [&asked](const transport::Request& request) {
        ++asked;
        const int64_t offset = QueryNumber(request.url, "offset");
        // Each page a record the reader has not seen, and a count larger each time.
        return Zone::Answer({{"resource_records", {Record(offset)}},
                             {"offset", offset},
                             {"limit", 1},
                             {"total_count", offset == 0 ? 3 : 1000000000000000}});
    });
    auto status = ReadZoneRecords(Client(), "inst", "z1", [](std::vector<models::RR>&) { return common::Ok(); },
                                  {4, 1});
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->message,
              "The service's paging is not consistent: it sent more pages than its count of items allows (3).");
    EXPECT_EQ(asked.load(), 3);
}

}  // namespace
}  // namespace plugin::api
