#pragma once
// The sandbox's whole data set, one JSON document guarded by one lock:
// reads share it, one change at a time holds it alone. With a state file
// every change is written through atomically before the answer leaves, so a
// restart finds what the last answer promised. The resource records are
// indexed (record_index.h).
#include <mutex>
#include <shared_mutex>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "sandbox/api_errors.h"
#include "sandbox/http_types.h"
#include "sandbox/record_index.h"

namespace sandbox {

class StateStore {
public:
    // An empty `path` keeps the data in memory only.
    explicit StateStore(std::string path = {});

    // Loads the state file when it exists; otherwise starts from the initial
    // data and, with a path, writes it once so an unwritable file shows now.
    // A file that is not a sandbox state gives false and a message.
    bool Open(std::string& error);

    // Runs `f(state)`, or `f(state, records)` with the record index, beside
    // other reads.
    template <class F>
    auto Read(F&& f) const {
        std::shared_lock<std::shared_mutex> lock(mu_);
        if constexpr (std::is_invocable_v<F, const nlohmann::json&, const RecordIndex&>) {
            return f(static_cast<const nlohmann::json&>(state_), static_cast<const RecordIndex&>(records_));
        } else {
            return f(static_cast<const nlohmann::json&>(state_));
        }
    }

    // Runs `f(state, changed)` alone; when it sets `changed`, the state is
    // saved and a failed save turns the answer into a 500. `f(state, records,
    // changed)` keeps the record index up to date itself; after any other
    // change the index is checked against the records.
    template <class F>
    ApiResponse Transact(F&& f) {
        std::unique_lock<std::shared_mutex> lock(mu_);
        bool changed = false;
        ApiResponse answer;
        if constexpr (std::is_invocable_v<F, nlohmann::json&, RecordIndex&, bool&>) {
            answer = f(state_, records_, changed);
            records_.Synced(state_["records"]);
        } else {
            answer = f(state_, changed);
            if (changed) records_.Follow(state_["records"]);
        }
        if (changed) {
            std::string error;
            if (!SaveLocked(error)) return SaveFailed(error);
        }
        return answer;
    }

    const std::string& path() const { return path_; }

private:
    bool SaveLocked(std::string& error);
    static ApiResponse SaveFailed(const std::string& error);

    std::string path_;
    mutable std::shared_mutex mu_;
    nlohmann::json state_;
    RecordIndex records_;
};

}  // namespace sandbox
