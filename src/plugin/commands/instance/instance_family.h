#pragma once
// The instance family of the command flow: DNS Services instances
// themselves, looked up through the context (its cache of the account's
// instances) and kept in step with it.
#include "plugin/command/family_commands.h"
#include "plugin/models/instance.h"

namespace plugin::commands::instance {

using Family = command::Family<models::Instance, models::Instances>;
const Family& InstanceFamily();

}  // namespace plugin::commands::instance
