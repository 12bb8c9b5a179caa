#pragma once
// One table of command lines for a command that sends one record (the
// load-balancing creates and updates): each line fails with an exact error,
// nothing sent after the checks, or sends an exact body.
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
};

// `body` with `changes` merged in: keys replace, null removes.
inline nlohmann::json With(nlohmann::json body, const nlohmann::json& changes) {
    body.merge_patch(changes);
    return body;
}

struct SendTable {
    const nlohmann::json* current = nullptr;  // what an update fetches first; null for a create
    std::string answer;                       // the service's answer to the send
    std::string path;                         // the send's path; empty: not checked
};

inline void CheckSends(CommandHarness::Factory factory, const std::vector<SendCase>& cases, const SendTable& table) {
    const size_t sends = table.current ? 1 : 0;
    for (const auto& c : cases) {
        CommandHarness h;
        if (table.current) h.http.PushJson(200, table.current->dump());
        if (c.error.empty()) h.http.PushJson(200, table.answer);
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
        if (!table.path.empty()) {
            EXPECT_EQ(h.Path(sends), table.path) << line;
        }
    }
}

}  // namespace plugin::testsupport
