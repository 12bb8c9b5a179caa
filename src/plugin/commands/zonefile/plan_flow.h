#pragma once
// The flow every command that changes records through a plan shares, once
// the plan is made (and checked): show it, say "up to date" or end a
// dry run, ask unless forced, apply a few changes at a time with progress
// and Ctrl-C, and report (the import's JSON document in JSON mode).
#include <string>

#include "common/error.h"
#include "plugin/api/pelnar_client.h"
#include "plugin/command/base.h"
#include "plugin/commands/zonefile/import_plan.h"
#include "plugin/commands/zonefile/import_report.h"

namespace plugin::commands::zonefile {

struct PlanFlow {
    bool dry_run = false;
    bool force = false;
    // Said when the plan changes nothing.
    std::string up_to_date;
    // When not empty and the question would have to be asked: the question
    // cannot be answered (the input is standard input), so this is the error.
    std::string cannot_ask;
};

// The plan's lines, its notes and its counts.
void ShowPlan(command::BaseCommand& cmd, const Plan& plan, const PlanContext& context);

// The flow after the plan was shown (a command with checks of its own between
// the two calls them in between): up to date or dry run, the question, the
// apply and the report.
common::Status ApplyShownPlan(command::BaseCommand& cmd, api::PelnarClient& client, const std::string& instance,
                              const Plan& plan, const PlanContext& context, const PlanFlow& flow);

}  // namespace plugin::commands::zonefile
