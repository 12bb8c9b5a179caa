#include "plugin/commands/permittednetwork/vpc_selection.h"

#include <map>

#include "hostsdk/crn/crn.h"
#include "hostsdk/terminal/color.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::permittednetwork {

namespace {

using hostsdk::terminal::EntityNameColor;

// The position of the chosen line. An empty answer picks nothing, so the
// menu is shown again; errors (end of input) end the choice.
common::Result<size_t> Choose(hostsdk::terminal::UI& ui, const std::vector<std::string>& lines,
                              const std::string& message) {
    while (true) {
        auto index = ui.SelectOne(lines, message);
        if (!index) return index.error();
        if (*index >= 0 && static_cast<size_t>(*index) < lines.size()) return static_cast<size_t>(*index);
    }
}

std::string VpcId(const vpc::VPC& vpc) {
    auto crn = hostsdk::crn::Parse(vpc.Crn);
    if (crn && !crn->Resource.empty()) return crn->Resource;
    return vpc.Crn;
}

}  // namespace

std::vector<std::string> VpcMenuLines(const vpc::VPCs& vpcs) {
    std::map<std::string, int> uses;
    for (const auto& vpc : vpcs.Vpcs) ++uses[vpc.Name];
    std::vector<std::string> lines;
    for (const auto& vpc : vpcs.Vpcs) {
        lines.push_back(uses[vpc.Name] > 1 ? vpc.Name + " (" + VpcId(vpc) + ")" : vpc.Name);
    }
    return lines;
}

common::Result<std::string> SelectVpcCrn(vpc::VpcClient& client, vpc::VpcEnvironment environment,
                                         hostsdk::terminal::UI& ui, const SayFunc& say) {
    auto regions = client.listRegions(environment);
    if (!regions) return regions.error();
    // A menu without lines would take any text as an answer.
    if (regions->Regions.empty()) return common::Error(T("No network region is available."));
    std::vector<std::string> regionNames;
    for (const auto& region : regions->Regions) regionNames.push_back(region.Name);

    vpc::VPCs vpcs;
    while (vpcs.Vpcs.empty()) {
        auto chosen = Choose(ui, regionNames, EntityNameColor(T("Select Network Region")));
        if (!chosen) return chosen.error();
        const vpc::REGION& region = regions->Regions[*chosen];
        say(EntityNameColor(T("Network Region:")) + " " + region.Name);
        auto listed = client.listVPCs(environment, region.Endpoint);
        if (!listed) return listed.error();
        vpcs = std::move(*listed);
        if (vpcs.Vpcs.empty()) say(T("No VPC network exists in selected network Region. Select other network region."));
    }

    // The chosen line, not its text, decides: names need not be unique.
    auto chosen = Choose(ui, VpcMenuLines(vpcs), EntityNameColor(T("Select VPC Network")));
    if (!chosen) return chosen.error();
    return vpcs.Vpcs[*chosen].Crn;
}

}  // namespace plugin::commands::permittednetwork
