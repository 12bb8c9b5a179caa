#pragma once
// The flow the load-balancing commands (monitors, pools, GLBs) share, written
// once. A family is data: its messages, its service calls and the members
// the service owns. Show, list and delete commands are made from a family,
// the command's `CommandInfo` and its argument check alone; create and update
// commands derive from LBCreate and LBUpdate and add their flags and their
// own checks:
//
//   const LBFamily<Monitor, Monitors>& f = MonitorFamily();
//   auto show = NewLBShow(deps, f, kGLBMonitor, One("GLB_MON_ID"));   // kGLBMonitor: the command's CommandInfo
//   class MonitorCreate : public LBCreate<Monitor, Monitors> { ... FromFlags, CheckFlags ... };
//
// Create: the record is filled from the flags; JSON given with --json is
// decoded over it (its keys replace flag values), else the command checks and
// completes it from its flags. Update: the record is fetched, the members
// the service owns are cleared, then JSON or the command's patch from its
// flags is decoded over it (keys present replace, a list as a whole), and
// the whole record is sent. Delete fetches first, so an unknown id fails
// before any question.
#include <functional>
#include <string>
#include <vector>

#include "hostsdk/terminal/color.h"
#include "plugin/api/pelnar_client.h"
#include "plugin/command/base.h"
#include "plugin/errors/errors.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::glb::flow {

using Args = std::vector<std::string>;

template <class Record, class List>
struct LBFamily {
    // Catalogue messages, filled from Names.
    std::string creating, updating, getting, listing, emptyList, confirmDelete, deleting;
    std::string forceUsage;  // the delete command's --force
    // The message data of a command line: the instance and the ids its
    // arguments name. The ids are those of the arguments, in order.
    std::function<i18n::Data(const Args& args, const std::string& instance)> names;

    // The service calls; `args` are the positional arguments (zone, object id).
    std::function<common::Result<Record>(api::PelnarClient&, const std::string& instance, const Args&,
                                         const Record&)>
        create, update;
    std::function<common::Result<Record>(api::PelnarClient&, const std::string& instance, const Args&)> get;
    std::function<common::Status(api::PelnarClient&, const std::string& instance, const Args&)> remove;
    std::function<common::Result<List>(api::PelnarClient&, const std::string& instance, const Args&)> list;
    // Clears the members the service owns from a fetched record.
    std::function<void(Record&)> clearOwned;
};

// JSON text decoded over a record: keys present replace its members, the
// rest keep their values; the reader's error names a member of a wrong type.
template <class Record>
common::Status DecodeOver(const std::string& jsonText, Record& record) {
    auto document = core::json::Json::parse(jsonText, nullptr, false);
    if (document.is_discarded()) return errors::JSONParseError();
    return core::json::Read(document, record, core::json::Dialect::kDocument);
}

// A record's JSON form decoded over another: only what the form holds
// (given texts, non-zero numbers, present optionals and lists) replaces.
template <class Record>
common::Status MergeOver(const Record& patch, Record& record) {
    const core::json::Json document = core::json::Write(patch);
    return core::json::Read(document, record, core::json::Dialect::kDocument);
}

template <class Record, class List>
class LBCommand : public command::BaseCommand {
protected:
    LBCommand(command::Dependencies& deps, const LBFamily<Record, List>& family, const command::CommandInfo& info,
              cli::Action args)
        : BaseCommand(deps, info), family_(family) {
        if (args) cmd_.args = std::move(args);
    }
    std::string Message(const std::string& id, const Args& args) { return T(id, family_.names(args, Instance)); }

    const LBFamily<Record, List>& family_;
};

template <class Record, class List>
class LBShow final : public LBCommand<Record, List> {
public:
    LBShow(command::Dependencies& deps, const LBFamily<Record, List>& family, const command::CommandInfo& info,
            cli::Action args = {})
        : LBCommand<Record, List>(deps, family, info, std::move(args)) {
        this->Prepares(command::kInstanceAndOutput);
        this->AddFlagInstance();
        this->AddFlagOutput();
    }

protected:
    common::Status Run(const Args& args) override {
        this->Say(this->Message(this->family_.getting, args));
        auto record = this->family_.get(*this->Client, this->GetServiceInstanceId(), args);
        if (!record.ok()) return record.error();
        this->Ok();
        return this->Show(*record);
    }
};

template <class Record, class List>
class LBList final : public LBCommand<Record, List> {
public:
    LBList(command::Dependencies& deps, const LBFamily<Record, List>& family, const command::CommandInfo& info,
            cli::Action args = {})
        : LBCommand<Record, List>(deps, family, info, std::move(args)) {
        this->Prepares(command::kInstanceAndOutput);
        this->AddFlagInstance();
        this->AddFlagOutput();
    }

protected:
    common::Status Run(const Args& args) override {
        this->Say(this->Message(this->family_.listing, args));
        auto list = this->family_.list(*this->Client, this->GetServiceInstanceId(), args);
        if (!list.ok()) return list.error();
        this->Ok();
        // In JSON mode an empty list is still one document ("[]").
        if (list->Items.empty() && !this->JSONMode()) {
            this->Say(T(this->family_.emptyList));
            return common::Ok();
        }
        return this->Show(*list);
    }
};

template <class Record, class List>
class LBDelete final : public LBCommand<Record, List> {
public:
    LBDelete(command::Dependencies& deps, const LBFamily<Record, List>& family, const command::CommandInfo& info,
            cli::Action args = {})
        : LBCommand<Record, List>(deps, family, info, std::move(args)) {
        this->Prepares(command::kInstance);
        this->AddFlagInstance();
        this->cmd_.Flags().BoolVar(&force, "force", "f", false, T(family.forceUsage));
    }

    bool force = false;

protected:
    common::Status Run(const Args& args) override {
        const std::string instance = this->GetServiceInstanceId();
        auto record = this->family_.get(*this->Client, instance, args);
        if (!record.ok()) return record.error();
        if (!force) {
            auto confirmed = this->Prompt(this->Message(this->family_.confirmDelete, args));
            if (!confirmed.ok()) return confirmed.error();
            if (!*confirmed) return common::Ok();
        }
        this->Say(this->Message(this->family_.deleting, args));
        if (auto status = this->family_.remove(*this->Client, instance, args)) return status;
        this->Ok();
        return common::Ok();
    }
};

// Create: derived commands add their flags in the constructor, then call
// AddInputFlags; FromFlags copies the flags that go straight into the
// record, CheckFlags checks the rest in order and completes the record
// (only without JSON).
template <class Record, class List>
class LBCreate : public LBCommand<Record, List> {
public:
    Record record;  // what is sent

protected:
    LBCreate(command::Dependencies& deps, const LBFamily<Record, List>& family, const command::CommandInfo& info,
            cli::Action args = {})
        : LBCommand<Record, List>(deps, family, info, std::move(args)) {
        this->Prepares(command::kInstanceAndOutput | command::kJsonInput);
    }
    void AddInputFlags(const std::string& jsonUsage) {
        this->AddFlagJson(jsonUsage);
        this->AddFlagInstance();
        this->AddFlagOutput();
    }

    virtual void FromFlags(Record& r) = 0;
    virtual common::Status CheckFlags(const Args& args, Record& r) = 0;

    common::Status Check(const Args& args) override {
        record = Record{};
        FromFlags(record);
        if (!this->JsonStr.empty()) return DecodeOver(this->JsonStr, record);
        return CheckFlags(args, record);
    }

    common::Status Run(const Args& args) override {
        this->Say(this->Message(this->family_.creating, args));
        auto created = this->family_.create(*this->Client, this->GetServiceInstanceId(), args, record);
        if (!created.ok()) return created.error();
        this->Ok();
        return this->Show(*created);
    }
};

// Update: Patch builds, from the flags and the current record, a record
// holding only what the flags change; it is decoded over the current one.
template <class Record, class List>
class LBUpdate : public LBCommand<Record, List> {
public:
    Record record;  // the current record, then the merged one that is sent

protected:
    LBUpdate(command::Dependencies& deps, const LBFamily<Record, List>& family, const command::CommandInfo& info,
            cli::Action args = {})
        : LBCommand<Record, List>(deps, family, info, std::move(args)) {
        this->Prepares(command::kInstanceAndOutput | command::kJsonInput);
    }
    void AddInputFlags(const std::string& jsonUsage) {
        this->AddFlagJson(jsonUsage);
        this->AddFlagInstance();
        this->AddFlagOutput();
    }

    virtual common::Status Patch(const Args& args, const Record& current, Record& patch) = 0;
    // Flags that must not come with --json; checked once the record is fetched.
    virtual common::Status CheckWithJson(const Args&) { return common::Ok(); }

    // Only a flag that was given counts, also when given as the empty text.
    bool Given(const char* flag) { return this->cmd_.Flags().Changed(flag); }

    common::Status Check(const Args& args) override {
        auto current = this->family_.get(*this->Client, this->GetServiceInstanceId(), args);
        if (!current.ok()) return current.error();
        record = std::move(*current);
        this->family_.clearOwned(record);
        if (!this->JsonStr.empty()) {
            if (auto st = CheckWithJson(args)) return st;
            return DecodeOver(this->JsonStr, record);
        }
        Record patch;
        if (auto st = Patch(args, record, patch)) return st;
        return MergeOver(patch, record);
    }

    common::Status Run(const Args& args) override {
        this->Say(this->Message(this->family_.updating, args));
        auto updated = this->family_.update(*this->Client, this->GetServiceInstanceId(), args, record);
        if (!updated.ok()) return updated.error();
        this->Ok();
        return this->Show(*updated);
    }
};

template <class Record, class List>
std::unique_ptr<command::BaseCommand> NewLBShow(command::Dependencies& deps, const LBFamily<Record, List>& family,
                                                const command::CommandInfo& info, cli::Action args) {
    return std::make_unique<LBShow<Record, List>>(deps, family, info, std::move(args));
}
template <class Record, class List>
std::unique_ptr<command::BaseCommand> NewLBList(command::Dependencies& deps, const LBFamily<Record, List>& family,
                                                const command::CommandInfo& info, cli::Action args) {
    return std::make_unique<LBList<Record, List>>(deps, family, info, std::move(args));
}
template <class Record, class List>
std::unique_ptr<command::BaseCommand> NewLBDelete(command::Dependencies& deps, const LBFamily<Record, List>& family,
                                                  const command::CommandInfo& info, cli::Action args) {
    return std::make_unique<LBDelete<Record, List>>(deps, family, info, std::move(args));
}

}  // namespace plugin::commands::glb::flow
