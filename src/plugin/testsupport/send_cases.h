#pragma once
// One table of command lines for a command that sends one record (creates and
// updates): each line fails with an exact error, nothing sent after the
// checks, or sends an exact body to the table's route.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "plugin/testsupport/command_harness.h"

namespace plugin::testsupport {

struct SendCase {
    std::vector<std::string> args;
    std::string error;  // empty: success expected
    nlohmann::json body = nullptr;
    std::string path = {};  // where this line sends, when not the table's path
};

// `body` with `changes` merged in: keys replace, null removes.
inline nlohmann::json With(nlohmann::json body, const nlohmann::json& changes) {
    body.merge_patch(changes);
    return body;
}

struct SendTable {
    const nlohmann::json* current = nullptr;  // what an update fetches first (GET on the path); null: nothing
    std::string answer;                       // the service's answer to the send
    std::string method;                       // the send's method
    std::string path;                         // the send's path after the DNS Services base ("/instances/...")
};

inline void CheckSends(CommandHarness::Factory factory, const std::vector<SendCase>& cases, const SendTable& table) {
    const size_t sends = table.current ? 1 : 0;
    for (const auto& c : cases) {
        CommandHarness h;
        const std::string path = "/v1" + (c.path.empty() ? table.path : c.path);
        if (table.current) h.http.PushJson({"GET", path}, 200, table.current->dump());
        if (c.error.empty()) h.http.PushJson({table.method, path}, 200, table.answer);
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        auto run = h.Run(factory, c.args);
        if (!c.error.empty()) {
            ASSERT_TRUE(run.status) << line;
            EXPECT_EQ(run.status->message, c.error) << line;
            EXPECT_EQ(h.http.requests.size(), sends) << line;
            continue;
        }
        ASSERT_FALSE(run.status) << line << ": " << run.status->message;
        ASSERT_EQ(h.http.requests.size(), sends + 1) << line;
        EXPECT_EQ(h.Body(sends), c.body) << line;
    }
}

}  // namespace plugin::testsupport
