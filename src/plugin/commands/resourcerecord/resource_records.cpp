/*
 * Defines the "resource-records" command, which lists one page of a zone's resource records. RRs
 * registers the --page and --per-page flags. Check replaces unset values with defaults and rejects
 * out-of-range values before any service call. Fetch then turns the page number into a record
 * offset and asks the client for that slice. kRRs ties the command's name, summary, usage texts
 * and factory together.
 */
#include <limits>

#include "plugin/api/pelnar_client.h"
#include "plugin/commands/resourcerecord/record_family.h"
#include "plugin/commands/resourcerecord/resource_record_commands.h"
#include "plugin/constant/args.h"
#include "plugin/constant/strings.h"
#include "plugin/errors/errors.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::resourcerecord {
namespace {

// Pages count from 1, so the first page starts at offset zero.
constexpr int64_t kDefaultPage = 1;
constexpr int64_t kDefaultPerPage = 200;
// The accepted range for --per-page, and also the bounds quoted in its usage text.
constexpr int64_t kMinPerPage = 50;
constexpr int64_t kMaxPerPage = 1000;

// For example, 200 gives " (Default value: 200)", with the label translated.
std::string DefaultNote(int64_t value) {
    return std::string(" (") + T("Default value:") + " " + std::to_string(value) + ")";
}

std::string PerPageUsage() {
    return command::BaseCommand::FlagUsage(T("Number of resource records per page."), kMinPerPage, kMaxPerPage);
}

common::Error InvalidParameter(const std::string& message) {
    return errors::InvalidUsageError(T("Invalid parameter. {{.Msg}}", {{"Msg", message}}));
}

class RRs final : public command::ListCommand<models::RR, models::RRs> {
public:
    explicit RRs(command::Dependencies& deps)
        : ListCommand(deps, RecordFamily(), kRRs, ZoneID(), Flags::kLater) {
        // Both flags default to 0, which means "not given"; Check swaps 0 for the real default, so
        // the default can be shown in the usage text without being the flag's value.
        cmd_.Flags().Int64Var(&page, "page", "", 0, constant::F_PAGE_USAGE() + DefaultNote(kDefaultPage));
        cmd_.Flags().Int64Var(&perPage, "per-page", "", 0, PerPageUsage() + DefaultNote(kDefaultPerPage));
        AddScopeAndOutputFlags();
    }

    int64_t page = 0;
    int64_t perPage = 0;

protected:
    common::Status Check(const std::vector<std::string>&) override {
        // An explicit --page 0 is treated the same as no flag and becomes page 1.
        if (page == 0) page = kDefaultPage;
        // After the default is applied, only negative pages are left to reject.
        if (page < 1) {
            return InvalidParameter("'page': " + constant::F_PAGE_USAGE() + " " + T("Min value is 1."));
        }
        if (perPage == 0) perPage = kDefaultPerPage;
        // For example, 20 or 1001 is rejected and 50 or 1000 is accepted; 0 has already become
        // 200.
        if (perPage < kMinPerPage || perPage > kMaxPerPage) return InvalidParameter("'per_page': " + PerPageUsage());
        return common::Ok();
    }

    // One page; in JSON mode an empty page is still the page object, with an
    // empty "resource_records" list.
    common::Result<models::RRs> Fetch(const std::vector<std::string>& args) override {
        // args[0] is the zone ID. With --page 3 --per-page 200 the request asks for 200 records
        // starting at offset 400.
        return Client->ListRR(GetServiceInstanceId(), args[0], PageOffset(page, perPage), perPage);
    }

    // Page size × (page − 1); a page so far out that the offset does not fit
    // asks for the largest offset, which is past any zone's records.
    static int64_t PageOffset(int64_t page, int64_t perPage) {
        int64_t offset = 0;
        // Check guarantees page is at least 1, so page - 1 is never negative; only a very large
        // page can overflow the product.
        if (__builtin_mul_overflow(page - 1, perPage, &offset)) return std::numeric_limits<int64_t>::max();
        return offset;
    }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewRRsCommand(command::Dependencies& deps) {
    return std::make_unique<RRs>(deps);
}

const command::CommandInfo kRRs{
    .name = "resource-records",
    .summary = "List resource records for a given zone.",
    .usage =
        [] {
            return command::UsagePatterns{command::UsageWords{constant::ARGS_ZONE, constant::USAGE_OPTIONS}};
        },
    .arguments = [] { return command::ArgsUsageTexts{constant::ARGS_USAGE_ZONE()}; },
    .make = NewRRsCommand,
};

}  // namespace plugin::commands::resourcerecord
