/*
 * Carries out a plan in three phases, each a Phase whose worker threads claim change indexes from
 * one shared counter. Phase fields and the shared ApplyOutcome are read and written only under its
 * mutex. The calling thread waits on the condition variable, waking at each interval to report
 * progress. A phase that halts on a failed send or a stop request makes Apply skip the later
 * phases.
 */
#include "plugin/commands/zonefile/import_apply.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace plugin::commands::zonefile {

namespace {

// How often the calling thread wakes to report progress while a phase runs.
constexpr auto kProgressInterval = std::chrono::milliseconds(100);

class Phase {
public:
    Phase(const std::vector<Change>& changes, ChangeSender& sender, const ApplyOptions& options, ApplyOutcome& outcome)
        : changes_(changes), sender_(sender), options_(options), outcome_(outcome) {}

    // False when the run ends here: a failure or a stop.
    bool Run() {
        if (changes_.empty()) return true;
        // At least one worker and at most one per change: in_flight 8 with 3 changes starts 3
        // threads, and in_flight 0 still starts one.
        const size_t workers = std::max<size_t>(1, std::min(options_.in_flight, changes_.size()));
        std::vector<std::thread> threads;
        threads.reserve(workers);
        for (size_t i = 0; i < workers; ++i) threads.emplace_back([this] { Work(); });
        {
            std::unique_lock<std::mutex> lock(mu_);
            while (finished_workers_ < workers) {
                cv_.wait_for(lock, kProgressInterval);
                if (options_.progress) {
                    const size_t done = outcome_.applied + outcome_.failed, total = outcome_.total;
                    // The callback runs unlocked so workers can take the mutex and go on sending
                    // meanwhile.
                    lock.unlock();
                    options_.progress(done, total);
                    lock.lock();
                }
            }
        }
        for (auto& t : threads) t.join();
        return !halted_;
    }

private:
    void Work() {
        for (;;) {
            size_t index = 0;
            {
                std::lock_guard<std::mutex> lock(mu_);
                // Once halted, no worker claims another index; changes already claimed still
                // finish and are counted.
                if (halted_ || next_ == changes_.size()) break;
                if (options_.stop && options_.stop()) {
                    halted_ = true;
                    outcome_.stopped = true;
                    break;
                }
                index = next_++;
            }
            // The send runs outside the lock, which is what lets several changes be in flight at
            // once.
            common::Status status = sender_.Send(changes_[index]);
            std::lock_guard<std::mutex> lock(mu_);
            if (!status) {
                ++outcome_.applied;
                continue;
            }
            ++outcome_.failed;
            // Only the first failure is kept; later failures of changes already in flight are
            // counted but not recorded.
            if (!outcome_.first_failure) outcome_.first_failure = FailedChange{changes_[index], status->message};
            halted_ = true;
        }
        std::lock_guard<std::mutex> lock(mu_);
        ++finished_workers_;
        cv_.notify_all();
    }

    const std::vector<Change>& changes_;
    ChangeSender& sender_;
    const ApplyOptions& options_;
    ApplyOutcome& outcome_;
    std::mutex mu_;
    std::condition_variable cv_;
    size_t next_ = 0;
    size_t finished_workers_ = 0;
    bool halted_ = false;
};

}  // namespace

ApplyOutcome Apply(const Plan& plan, ChangeSender& sender, const ApplyOptions& options) {
    std::vector<Change> deletes, updates, creates;
    deletes.reserve(plan.deletes.size());
    for (const auto& d : plan.deletes) deletes.push_back({Change::Kind::kDelete, &d, nullptr});
    updates.reserve(plan.updates.size());
    for (const auto& u : plan.updates) updates.push_back({Change::Kind::kUpdate, &u.from, &u.to});
    creates.reserve(plan.creates.size());
    for (const auto& c : plan.creates) creates.push_back({Change::Kind::kCreate, nullptr, &c});

    ApplyOutcome outcome;
    outcome.total = plan.Changes();
    // Each phase gets a fresh Phase but shares one outcome, so counts add up across phases; a
    // false Run skips the rest.
    for (const auto* phase : {&deletes, &updates, &creates}) {
        if (!Phase(*phase, sender, options, outcome).Run()) break;
    }
    if (options.progress) options.progress(outcome.applied + outcome.failed, outcome.total);
    return outcome;
}

}  // namespace plugin::commands::zonefile
