#pragma once
// A family of commands described as data: the messages its commands say, the
// calls that fetch, list, create, update and delete its records, and the few
// places where a family differs (a check of the arguments, records completed
// after fetching, a question about the fetched record). The show, list and
// delete commands of every family, and the create and update commands of the
// load-balancing ones, are made from it (family_commands.h).
//
//   static const Family<models::Zone, models::Zones> family{
//       .getting = "Getting zone '{{.ZoneID}}' for service instance '{{.InstanceName}}' ...",
//       ...
//       .get = [](BaseCommand& c, const Args& a) { return c.Client->GetZone(c.GetServiceInstanceId(), a.at(0)); },
//   };
#include <functional>
#include <string>
#include <vector>

#include "common/error.h"
#include "plugin/i18n/i18n.h"

namespace plugin::command {

class BaseCommand;

using Args = std::vector<std::string>;

template <class Record, class List>
struct Family {
    // Every member has an initialiser, so a family names only what it uses.
    // Catalogue ids of the messages. A family whose show says no progress
    // message leaves `getting` empty (and says no OK); one whose list never
    // says it is empty leaves `emptyList` empty; one whose delete says
    // nothing before deleting leaves `deleting` empty.
    std::string creating{}, updating{}, getting{}, listing{}, emptyList{}, confirmDelete{}, deleting{};
    std::string forceUsage{};  // the delete command's --force
    // Whether the commands work within a DNS Services instance: they take
    // --instance and resolve it before anything else. The instance commands
    // themselves do not.
    bool inInstance = true;
    // The message data of a command line: the instance's name and the ids its
    // arguments name.
    std::function<i18n::Data(const Args& args, const std::string& instance)> names{};
    // The data of the delete question when it names the fetched record rather
    // than the arguments; `names` otherwise.
    std::function<i18n::Data(const Record& fetched)> questionNames{};

    // Checks of the arguments alone (the form of an id) of show and delete,
    // after the preparation and before the first call.
    std::function<common::Status(const Args& args)> checkArgs{};

    // The calls. The command gives the service client, the context and the
    // instance's id; `args` are the positional arguments.
    std::function<common::Result<Record>(BaseCommand&, const Args&, const Record&)> create{}, update{};
    std::function<common::Result<Record>(BaseCommand&, const Args&)> get{};
    // Deletes the record the command fetched and asked about.
    std::function<common::Status(BaseCommand&, const Args&, const Record& fetched)> remove{};
    std::function<common::Result<List>(BaseCommand&, const Args&)> list{};
    // What show and list add to a fetched record from elsewhere (asked for
    // once per record, in list order; the first failure decides). Delete
    // does not need it.
    std::function<common::Status(BaseCommand&, Record&)> complete{};
    // Clears the members the service owns from a fetched record (update).
    std::function<void(Record&)> clearOwned{};
};

// The records of a list model; a page of resource records keeps them in
// RecordList, every other list in Items.
template <class List>
auto& ListItems(List& list) {
    if constexpr (requires { list.Items; }) {
        return list.Items;
    } else {
        return list.RecordList;
    }
}

}  // namespace plugin::command
