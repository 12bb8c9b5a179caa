// Instance resolution and the pre-run steps built on it.
#include <algorithm>
#include <cctype>

#include "plugin/command/base.h"
#include "plugin/api/pelnar_client.h"
#include "plugin/i18n/i18n.h"

namespace plugin::command {

common::Status BaseCommand::Setup() {
    CC = deps_.context;
    if (CC == nullptr) return NotImplementedYet();
    Client = CC->Client();
    // In JSON mode standard output carries the document alone, so every
    // question a command asks (instance choice, menus) goes to standard error.
    UI().SetPromptsToErrOut(JSONMode());
    return common::Ok();
}

common::Result<models::Instance> BaseCommand::getInstance() {
    if (CC == nullptr) return NotImplementedYet();
    if (!Instance.empty()) return CC->GetInstance(Instance);
    auto instance = CC->GetContextInstance();
    if (instance.ok()) Instance = instance->Name;
    return instance;
}

common::Status BaseCommand::SetCrn() {
    auto instance = getInstance();
    if (!instance.ok()) return instance.error();
    auto crn = hostsdk::crn::Parse(instance->Crn);
    if (!crn.ok()) return crn.error();
    Crn = *crn;
    resourcePlanID = instance->ResourcePlanID;
    return SetPelnarEndpoint(Crn.ServiceName);
}

common::Status BaseCommand::SetPelnarEndpoint(const std::string& serviceName) {
    if (Client == nullptr) return common::Ok();
    return Client->SetPelnarEndpoint(serviceName);
}

common::Status BaseCommand::ValidateOptionOutput() {
    if (Output.empty()) return common::Ok();
    std::transform(Output.begin(), Output.end(), Output.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (Output != "JSON") return common::Fail(T("Unknow output format, only JSON is supported now."));
    return common::Ok();
}

common::Status BaseCommand::ParseOptionsInstanceAndOutput() {
    if (auto status = SetCrn()) return status;
    return ValidateOptionOutput();
}

common::Status BaseCommand::ParseCommonInputsOptions(bool jsonRequired) {
    if (auto status = ParseOptionsInstanceAndOutput()) return status;
    return ParseJSONInput(jsonRequired);
}

common::Result<std::string> BaseCommand::GetPlanName() {
    auto instance = getInstance();
    if (!instance.ok()) return instance.error();
    resourcePlanName = instance->PlanName;
    return resourcePlanName;
}

std::string BaseCommand::GetCrn() const { return Crn.String(); }

std::string BaseCommand::GetServiceInstanceId() const { return Crn.ServiceInstance; }

std::string BaseCommand::CLIName() const { return CC ? CC->CLIName() : std::string(); }

}  // namespace plugin::command
