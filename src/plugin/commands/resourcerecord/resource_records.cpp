#include "plugin/commands/resourcerecord/resource_record_commands.h"
#include "plugin/constant/args.h"
#include "plugin/constant/strings.h"
#include "plugin/errors/errors.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::resourcerecord {
namespace {

constexpr int64_t kDefaultPage = 1;
constexpr int64_t kDefaultPerPage = 200;
constexpr int64_t kMinPerPage = 50;
constexpr int64_t kMaxPerPage = 1000;

std::string DefaultNote(int64_t value) {
    return std::string(" (") + T("Default value:") + " " + std::to_string(value) + ")";
}

std::string PerPageUsage() {
    return command::BaseCommand::FlagUsage(T("Number of resource records per page."), kMinPerPage, kMaxPerPage);
}

common::Error InvalidParameter(const std::string& message) {
    return errors::InvalidUsageError(T("Invalid parameter. {{.Msg}}", {{"Msg", message}}));
}

class RRs final : public command::BaseCommand {
public:
    explicit RRs(command::Dependencies& deps)
        : BaseCommand(deps, "resource-records", T("List resource records for a given zone."),
                      std::vector<std::string>{constant::ARGS_ZONE, constant::USAGE_OPTIONS},
                      constant::ARGS_USAGE_ZONE()) {
        cmd_.args = ZoneID();
        cmd_.Flags().Int64Var(&page, "page", "", 0, constant::F_PAGE_USAGE() + DefaultNote(kDefaultPage));
        cmd_.Flags().Int64Var(&perPage, "per-page", "", 0, PerPageUsage() + DefaultNote(kDefaultPerPage));
        AddFlagInstance();
        AddFlagOutput();
    }

    int64_t page = 0;
    int64_t perPage = 0;

protected:
    common::Status PreRun(const std::vector<std::string>&) override {
        if (auto status = Setup()) return status;
        if (auto status = ParseOptionsInstanceAndOutput()) return status;
        if (page == 0) page = kDefaultPage;
        if (page < 1) {
            return InvalidParameter("'page': " + constant::F_PAGE_USAGE() + " " + T("Min value is 1."));
        }
        if (perPage == 0) perPage = kDefaultPerPage;
        if (perPage < kMinPerPage || perPage > kMaxPerPage) return InvalidParameter("'per_page': " + PerPageUsage());
        return common::Ok();
    }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewRRsCommand(command::Dependencies& deps) {
    return std::make_unique<RRs>(deps);
}

}  // namespace plugin::commands::resourcerecord
