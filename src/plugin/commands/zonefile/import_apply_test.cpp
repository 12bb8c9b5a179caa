/*
 * Tests Apply against FakeSender, which tracks the peak number of sends in flight, logs each
 * change's kind in arrival order, and can fail the n-th change of one kind. The tests check phase
 * order and the in-flight bound, that a failure stops new changes with every started one counted,
 * and that a stop request halts starting.
 */
#include "plugin/commands/zonefile/import_apply.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace plugin::commands::zonefile {
namespace {

namespace zf = ::zonefile;

zf::Record A(const std::string& name) {
    zf::Record r;
    r.name = name + ".example.com";
    r.type = "A";
    r.ttl = 300;
    r.address = "10.0.0.1";
    return r;
}

Plan MakeChanges(size_t deletes, size_t updates, size_t creates) {
    Plan plan;
    for (size_t i = 0; i < deletes; ++i) plan.deletes.push_back({A("d" + std::to_string(i)), "D" + std::to_string(i)});
    for (size_t i = 0; i < updates; ++i) {
        plan.updates.push_back({{A("u" + std::to_string(i)), "U" + std::to_string(i)}, A("u" + std::to_string(i))});
    }
    for (size_t i = 0; i < creates; ++i) plan.creates.push_back(A("c" + std::to_string(i)));
    return plan;
}

// Records what it was sent and when; fails the n-th change of a kind.
class FakeSender final : public ChangeSender {
public:
    common::Status Send(const Change& change) override {
        // The peak is raised with a compare-exchange loop that retries until the stored peak is at
        // least now, so concurrent sends never lower it.
        const int now = ++in_flight_;
        int seen = max_in_flight_.load();
        while (now > seen && !max_in_flight_.compare_exchange_weak(seen, now)) {
        }
        // Long enough for the other workers to start theirs meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        size_t nth = 0;
        {
            std::lock_guard<std::mutex> lock(mu_);
            kinds_.push_back(change.kind);
            // nth is this change's place among sent changes of its kind, itself included: the
            // third deletion sent gets 3.
            for (auto k : kinds_) nth += k == change.kind ? 1 : 0;
        }
        --in_flight_;
        // Since nth is at least 1, fail_nth 0 never matches.
        if (change.kind == fail_kind && nth == fail_nth) return common::Fail("The record conflicts.");
        return common::Ok();
    }

    std::vector<Change::Kind> Kinds() {
        std::lock_guard<std::mutex> lock(mu_);
        return kinds_;
    }

    Change::Kind fail_kind = Change::Kind::kCreate;
    size_t fail_nth = 0;  // 0: nothing fails
    std::atomic<int> max_in_flight_{0};

private:
    std::atomic<int> in_flight_{0};
    std::mutex mu_;
    std::vector<Change::Kind> kinds_;
};

TEST(ImportApply, DeletionsThenUpdatesThenCreationsWithAFewInFlight) {
    const Plan plan = MakeChanges(20, 20, 40);
    FakeSender sender;
    size_t last_done = 0;
    ApplyOptions options;
    options.in_flight = 4;
    options.progress = [&](size_t done, size_t total) {
        EXPECT_EQ(total, 80u);
        EXPECT_GE(done, last_done);
        last_done = done;
    };
    const ApplyOutcome out = Apply(plan, sender, options);
    EXPECT_TRUE(out.Complete());
    EXPECT_EQ(out.applied, 80u);
    EXPECT_EQ(last_done, 80u);
    const auto kinds = sender.Kinds();
    ASSERT_EQ(kinds.size(), 80u);
    // The Kind enumerators ascend from delete to update to create, so a sorted log means no phase
    // overlapped the one before.
    EXPECT_TRUE(std::is_sorted(kinds.begin(), kinds.end())) << "a phase started before the one before it ended";
    EXPECT_LE(sender.max_in_flight_.load(), 4);
    // Above 1 shows that workers really overlapped, which the 2 ms sleep in Send gives them time
    // to do.
    EXPECT_GT(sender.max_in_flight_.load(), 1);
}

TEST(ImportApply, TheFirstFailureStopsNewChangesAndEveryStartedOneIsCounted) {
    struct Case {
        size_t in_flight;
        Change::Kind fail_kind;
        size_t fail_nth;
    };
    // One worker failing the tenth creation, eight workers doing the same, and eight workers
    // failing the third deletion.
    for (const Case& c : {Case{1, Change::Kind::kCreate, 10}, Case{8, Change::Kind::kCreate, 10},
                          Case{8, Change::Kind::kDelete, 3}}) {
        const Plan plan = MakeChanges(5, 5, 40);
        FakeSender sender;
        sender.fail_kind = c.fail_kind;
        sender.fail_nth = c.fail_nth;
        ApplyOptions options;
        options.in_flight = c.in_flight;
        const ApplyOutcome out = Apply(plan, sender, options);
        const auto kinds = sender.Kinds();
        SCOPED_TRACE(c.in_flight);
        ASSERT_TRUE(out.first_failure);
        EXPECT_EQ(out.first_failure->error, "The record conflicts.");
        EXPECT_EQ(out.first_failure->change.kind, c.fail_kind);
        EXPECT_EQ(out.failed, 1u);
        // Everything sent is accounted for; nothing else was.
        EXPECT_EQ(out.applied + out.failed, kinds.size());
        EXPECT_EQ(out.NotAttempted(), 50u - kinds.size());
        // The failing change's place in the whole run: 5 deletions and 5 updates come before any
        // creation, so the tenth creation is change 20.
        const size_t before = c.fail_kind == Change::Kind::kCreate ? 10 + c.fail_nth : c.fail_nth;
        // Changes stop starting once the failure is seen. How many others a
        // worker starts before then depends on the scheduler, so with several
        // in flight only a stop well before the end is certain.
        if (c.in_flight > 1) {
            EXPECT_LT(kinds.size(), 50u);
        }
        if (c.in_flight == 1) {
            // With one worker the changes go strictly in order, so exactly the ones ahead of the
            // failing change apply: 19 for the tenth creation.
            EXPECT_EQ(out.applied, before - 1);
        }
        if (c.fail_kind == Change::Kind::kDelete) {
            EXPECT_EQ(std::count(kinds.begin(), kinds.end(), Change::Kind::kUpdate), 0) << "a later phase started";
        }
    }
}

TEST(ImportApply, AStopRequestEndsStartingChanges) {
    const Plan plan = MakeChanges(0, 0, 100);
    FakeSender sender;
    std::atomic<int> asked{0};
    ApplyOptions options;
    options.in_flight = 8;
    // The 21st call answers true. Stop is asked under the mutex before each claim, so exactly 20
    // changes start whatever the thread count.
    options.stop = [&] { return ++asked > 20; };
    const ApplyOutcome out = Apply(plan, sender, options);
    EXPECT_TRUE(out.stopped);
    EXPECT_FALSE(out.first_failure);
    EXPECT_EQ(out.applied, 20u);
    // NotAttempted is total minus applied and failed: 100 - 20 - 0 = 80.
    EXPECT_EQ(out.NotAttempted(), 80u);
}

}  // namespace
}  // namespace plugin::commands::zonefile
