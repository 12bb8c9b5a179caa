#pragma once
// The commands every family shares, written once over its description
// (family.h). Show, list and delete are made from a family, the command's
// `CommandInfo` and its argument check alone:
//
//   std::unique_ptr<BaseCommand> NewZoneDeleteCommand(Dependencies& deps) {
//       return NewDelete(deps, ZoneFamily(), kZoneDelete, BaseCommand::ZoneID());
//   }
//
// A list that takes flags of its own derives from ListCommand (paging:
// resource-records). Create and update derive from CreateCommand and
// UpdateCommand and add their flags and their own checks.
//
// Show fetches, completes and shows the record. List fetches, completes
// every record and shows them; an empty list is said in words, or is "[]" in
// JSON mode. Delete fetches first, so an unknown id fails before any
// question; then asks unless --force is given (JSON mode never asks), and
// deletes. Create: the record is filled from the flags; JSON given with
// --json is decoded over it (its keys replace flag values), else the command
// checks and completes it from its flags. Update: the record is fetched, the
// members the service owns are cleared, then JSON or the command's patch from
// its flags is decoded over it (keys present replace, a list as a whole), and
// the whole record is sent.
#include <memory>
#include <string>

#include "core/json_record.h"
#include "plugin/command/base.h"
#include "plugin/command/family.h"
#include "plugin/errors/errors.h"
#include "plugin/i18n/i18n.h"

namespace plugin::command {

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
class FamilyCommand : public BaseCommand {
protected:
    FamilyCommand(Dependencies& deps, const Family<Record, List>& family, const CommandInfo& info, cli::Action args)
        : BaseCommand(deps, info), family_(family) {
        if (args) cmd_.args = std::move(args);
    }
    std::string Message(const std::string& id, const Args& args) { return T(id, family_.names(args, Instance)); }
    // --instance (for a family within an instance), then --output.
    void AddScopeAndOutputFlags() {
        if (family_.inInstance) AddFlagInstance();
        AddFlagOutput();
    }
    // Create and update: --json, then the same.
    void AddInputFlags(const std::string& jsonUsage) {
        AddFlagJson(jsonUsage);
        AddScopeAndOutputFlags();
    }
    unsigned ScopeAndOutput() const { return family_.inInstance ? kInstanceAndOutput : kOutput; }
    common::Status CheckArgs(const Args& args) { return family_.checkArgs ? family_.checkArgs(args) : common::Ok(); }
    common::Status Complete(Record& record) {
        return family_.complete ? family_.complete(*this, record) : common::Ok();
    }

    const Family<Record, List>& family_;
};

template <class Record, class List>
class ShowCommand final : public FamilyCommand<Record, List> {
public:
    ShowCommand(Dependencies& deps, const Family<Record, List>& family, const CommandInfo& info, cli::Action args)
        : FamilyCommand<Record, List>(deps, family, info, std::move(args)) {
        this->Prepares(this->ScopeAndOutput());
        this->AddScopeAndOutputFlags();
    }

protected:
    common::Status Check(const Args& args) override { return this->CheckArgs(args); }

    common::Status Run(const Args& args) override {
        const bool says = !this->family_.getting.empty();
        if (says) this->Say(this->Message(this->family_.getting, args));
        auto record = this->family_.get(*this, args);
        if (!record.ok()) return record.error();
        if (auto status = this->Complete(*record)) return status;
        if (says) this->Ok();
        return this->Show(*record);
    }
};

template <class Record, class List>
class ListCommand : public FamilyCommand<Record, List> {
public:
    // A derived list adds its own flags first, then AddScopeAndOutputFlags.
    enum class Flags { kNow, kLater };

    ListCommand(Dependencies& deps, const Family<Record, List>& family, const CommandInfo& info, cli::Action args,
                Flags flags = Flags::kNow)
        : FamilyCommand<Record, List>(deps, family, info, std::move(args)) {
        this->Prepares(this->ScopeAndOutput());
        if (flags == Flags::kNow) this->AddScopeAndOutputFlags();
    }

protected:
    virtual common::Result<List> Fetch(const Args& args) { return this->family_.list(*this, args); }

    common::Status Run(const Args& args) override {
        this->Say(this->Message(this->family_.listing, args));
        auto list = Fetch(args);
        if (!list.ok()) return list.error();
        for (auto& record : ListItems(*list)) {
            if (auto status = this->Complete(record)) return status;
        }
        this->Ok();
        // In JSON mode an empty list is still one document, so scripts that
        // parse the output never meet an empty one.
        if (ListItems(*list).empty() && !this->JSONMode() && !this->family_.emptyList.empty()) {
            this->Say(T(this->family_.emptyList));
            return common::Ok();
        }
        return this->Show(*list);
    }
};

template <class Record, class List>
class DeleteCommand final : public FamilyCommand<Record, List> {
public:
    DeleteCommand(Dependencies& deps, const Family<Record, List>& family, const CommandInfo& info, cli::Action args)
        : FamilyCommand<Record, List>(deps, family, info, std::move(args)) {
        this->Prepares(family.inInstance ? kInstance : kSetupOnly);
        if (family.inInstance) this->AddFlagInstance();
        this->cmd_.Flags().BoolVar(&force, "force", "f", false, T(family.forceUsage));
    }

    bool force = false;

protected:
    common::Status Check(const Args& args) override { return this->CheckArgs(args); }

    common::Status Run(const Args& args) override {
        const auto& family = this->family_;
        // A record that does not exist fails before any question is asked.
        auto record = family.get(*this, args);
        if (!record.ok()) return record.error();
        if (!force) {
            auto names = family.questionNames ? family.questionNames(*record) : family.names(args, this->Instance);
            auto confirmed = this->Prompt(T(family.confirmDelete, names));
            if (!confirmed.ok()) return confirmed.error();
            if (!*confirmed) return common::Ok();
        }
        if (!family.deleting.empty()) this->Say(this->Message(family.deleting, args));
        if (auto status = family.remove(*this, args, *record)) return status;
        this->Ok();
        return common::Ok();
    }
};

// Create: derived commands add their flags in the constructor, then call
// AddInputFlags; FromFlags copies the flags that go straight into the
// record, CheckFlags checks the rest in order and completes the record
// (only without JSON).
template <class Record, class List>
class CreateCommand : public FamilyCommand<Record, List> {
public:
    Record record;  // what is sent

protected:
    CreateCommand(Dependencies& deps, const Family<Record, List>& family, const CommandInfo& info,
                  cli::Action args = {})
        : FamilyCommand<Record, List>(deps, family, info, std::move(args)) {
        this->Prepares(kInstanceAndOutput | kJsonInput);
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
        auto created = this->family_.create(*this, args, record);
        if (!created.ok()) return created.error();
        this->Ok();
        return this->Show(*created);
    }
};

// Update: Patch builds, from the flags and the current record, a record
// holding only what the flags change; it is decoded over the current one.
template <class Record, class List>
class UpdateCommand : public FamilyCommand<Record, List> {
public:
    Record record;  // the current record, then the merged one that is sent

protected:
    UpdateCommand(Dependencies& deps, const Family<Record, List>& family, const CommandInfo& info,
                  cli::Action args = {})
        : FamilyCommand<Record, List>(deps, family, info, std::move(args)) {
        this->Prepares(kInstanceAndOutput | kJsonInput);
    }

    virtual common::Status Patch(const Args& args, const Record& current, Record& patch) = 0;
    // Flags that must not come with --json; checked once the record is fetched.
    virtual common::Status CheckWithJson(const Args&) { return common::Ok(); }

    // Only a flag that was given counts, also when given as the empty text.
    bool Given(const char* flag) { return this->cmd_.Flags().Changed(flag); }

    common::Status Check(const Args& args) override {
        auto current = this->family_.get(*this, args);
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
        auto updated = this->family_.update(*this, args, record);
        if (!updated.ok()) return updated.error();
        this->Ok();
        return this->Show(*updated);
    }
};

template <class Record, class List>
std::unique_ptr<BaseCommand> NewShow(Dependencies& deps, const Family<Record, List>& family, const CommandInfo& info,
                                     cli::Action args) {
    return std::make_unique<ShowCommand<Record, List>>(deps, family, info, std::move(args));
}
template <class Record, class List>
std::unique_ptr<BaseCommand> NewList(Dependencies& deps, const Family<Record, List>& family, const CommandInfo& info,
                                     cli::Action args) {
    return std::make_unique<ListCommand<Record, List>>(deps, family, info, std::move(args));
}
template <class Record, class List>
std::unique_ptr<BaseCommand> NewDelete(Dependencies& deps, const Family<Record, List>& family, const CommandInfo& info,
                                       cli::Action args) {
    return std::make_unique<DeleteCommand<Record, List>>(deps, family, info, std::move(args));
}

}  // namespace plugin::command
