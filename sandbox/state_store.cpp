/*
 * Loads the JSON state from its file or creates it, and writes it back, with each step under the
 * exclusive lock. The record index is pointed at the records array every time the state object is
 * replaced.
 */
#include "sandbox/state_store.h"

#include <iostream>

#include "sandbox/catalog.h"
#include "sandbox/file_io.h"
#include "sandbox/text_util.h"

namespace sandbox {

using nlohmann::json;

StateStore::StateStore(std::string path) : path_(std::move(path)) {}

bool StateStore::Open(std::string& error) {
    std::unique_lock<std::shared_mutex> lock(mu_);
    if (!path_.empty() && PathExists(path_)) {
        std::string text;
        if (!ReadWholeFile(path_, text, error)) return false;
        json loaded = json::parse(text, nullptr, false);
        if (loaded.is_discarded()) {
            error = "the state file " + path_ + " is not valid JSON; move it away or give another --state file";
            return false;
        }
        // A parsed file must be an object whose version is 1; anything else fails Open without the
        // file being written.
        if (!loaded.is_object() || !loaded.contains("version") || loaded["version"] != 1) {
            error = "the state file " + path_ + " is not a sandbox state file (version 1 expected)";
            return false;
        }
        // CompleteState runs on the loaded copy before the swap, and Follow runs after it, so the
        // index tracks the records array of the state that stays.
        CompleteState(loaded);
        state_ = std::move(loaded);
        records_.Follow(state_["records"]);
        return true;
    }
    state_ = InitialState(NowSeconds());
    records_.Follow(state_["records"]);
    if (path_.empty()) return true;
    return SaveLocked(error);
}

bool StateStore::SaveLocked(std::string& error) {
    if (path_.empty()) return true;
    // Written with a one-space indent and mode 0600, so only the owner can read the signing key
    // and token hashes.
    return WriteFileAtomically(path_, state_.dump(1), 0600, error);
}

ApiResponse StateStore::SaveFailed(const std::string& error) {
    std::cerr << "quillmere-sandbox: " << error << std::endl;
    // The error goes both to stderr and into the 500 body.
    return DnsError(500, "internal_error", "The sandbox could not save its state: " + error);
}

}  // namespace sandbox
