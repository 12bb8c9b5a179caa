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

common::Result<models::Instance> BaseCommand::ResolveInstance() {
    if (CC == nullptr) return NotImplementedYet();
    if (!Instance.empty()) return CC->GetInstance(Instance);
    auto instance = CC->GetContextInstance();
    if (instance.ok()) Instance = instance->Name;
    return instance;
}

common::Status BaseCommand::SetCrn() {
    auto instance = ResolveInstance();
    if (!instance.ok()) return instance.error();
    auto crn = hostsdk::crn::Parse(instance->Crn);
    if (!crn.ok()) return crn.error();
    Crn = *crn;
    // The service client talks to the DNS Services endpoint of the instance's service.
    if (Client == nullptr) return common::Ok();
    return Client->SetPelnarEndpoint(Crn.ServiceName);
}

common::Status BaseCommand::ValidateOptionOutput() {
    if (Output.empty()) return common::Ok();
    std::transform(Output.begin(), Output.end(), Output.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (Output != "JSON") return common::Fail(T("Unknow output format, only JSON is supported now."));
    return common::Ok();
}

std::string BaseCommand::GetServiceInstanceId() const { return Crn.ServiceInstance; }

std::string BaseCommand::CLIName() const { return CC ? CC->CLIName() : std::string(); }

}  // namespace plugin::command
