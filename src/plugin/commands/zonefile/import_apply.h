#pragma once
// Carries out a plan: deletions, then updates, then creations (so a CNAME
// can take the place of an A record at one name), each phase with a few
// requests in flight. At the first failure, or when asked to stop, no
// further change starts; those in flight finish and are counted.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "common/error.h"
#include "plugin/commands/zonefile/import_plan.h"

namespace plugin::commands::zonefile {

struct Change {
    enum class Kind { kDelete, kUpdate, kCreate };
    Kind kind = Kind::kCreate;
    const CurrentRecord* from = nullptr;       // deletions and updates
    const ::zonefile::Record* to = nullptr;    // updates and creations
};

// Sends one change to the service. Called from several threads at once.
class ChangeSender {
public:
    virtual ~ChangeSender() = default;
    virtual common::Status Send(const Change& change) = 0;
};

struct ApplyOptions {
    size_t in_flight = 8;
    // Asked before each change starts; true stops starting changes.
    std::function<bool()> stop;
    // Called on the calling thread, now and then and once at the end.
    std::function<void(size_t done, size_t total)> progress;
};

struct FailedChange {
    Change change;
    std::string error;
};

struct ApplyOutcome {
    size_t total = 0;
    size_t applied = 0;
    size_t failed = 0;  // all failures, the first one among them
    std::optional<FailedChange> first_failure;
    bool stopped = false;  // stop() answered true before every change had started

    size_t NotAttempted() const { return total - applied - failed; }
    bool Complete() const { return applied == total; }
};

ApplyOutcome Apply(const Plan& plan, ChangeSender& sender, const ApplyOptions& options);

}  // namespace plugin::commands::zonefile
