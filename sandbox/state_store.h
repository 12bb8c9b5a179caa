#pragma once
// The sandbox's whole data set, one JSON document guarded by one mutex.
// With a state file every change is written through atomically before the
// answer leaves, so a restart finds what the last answer promised.
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "sandbox/api_errors.h"
#include "sandbox/http_types.h"

namespace sandbox {

class StateStore {
public:
    // An empty `path` keeps the data in memory only.
    explicit StateStore(std::string path = {});

    // Loads the state file when it exists; otherwise starts from the initial
    // data and, with a path, writes it once so an unwritable file shows now.
    // A file that is not a sandbox state gives false and a message.
    bool Open(std::string& error);

    template <class F>
    auto Read(F&& f) const {
        std::lock_guard<std::mutex> lock(mu_);
        return f(static_cast<const nlohmann::json&>(state_));
    }

    // Runs `f(state, changed)` under the lock; when it sets `changed`, the
    // state is saved and a failed save turns the answer into a 500.
    template <class F>
    ApiResponse Transact(F&& f) {
        std::lock_guard<std::mutex> lock(mu_);
        bool changed = false;
        ApiResponse answer = f(state_, changed);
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
    mutable std::mutex mu_;
    nlohmann::json state_;
};

}  // namespace sandbox
