/*
 * Resolves DNS service instances for the plug-in's commands from a file-backed instance cache, and
 * calls the injected lister only when the cache has no answer. The constructor loads the cache
 * file and reads the entry stored under kContextInstanceKey into context_instance_. GetInstance
 * and SetContextInstance search the cache as loaded, then call Refresh and search again; Refresh
 * lists the instances and rewrites the cache through InstancesRefresh. Every write goes through
 * cache_.Update with a callback that edits the cache, and ambiguous names go to Pick, which
 * prompts through the UI. context_instance_ is kept in step with the stored entry by the set,
 * unset and refresh methods.
 */
#include "plugin/context/pelnar_context.h"

#include <charconv>
#include <sstream>

#include "hostsdk/i18n/i18n.h"
#include "hostsdk/terminal/color.h"
#include "hostsdk/terminal/table.h"
#include "plugin/i18n/i18n.h"

namespace plugin::context {

namespace term = hostsdk::terminal;

// The cache file sits directly under cache_dir. For example, "/plugins/dns" gives
// "/plugins/dns/cache". args and client are only stored and handed back by the accessors.
PelnarContext::PelnarContext(hostsdk::plugin::PluginContext& pc, hostsdk::terminal::UI& ui, InstanceLister lister,
                             const std::string& cache_dir, std::vector<std::string> args,
                             api::PelnarClient* client)
    : pc_(pc),
      ui_(ui),
      lister_(std::move(lister)),
      cache_(cache_dir + "/cache"),
      args_(std::move(args)),
      client_(client) {
    // Load must run before the Get below; otherwise every run would start with no context
    // instance, even after one was set.
    cache_.Load();
    context_instance_ = cache_.Get(kContextInstanceKey);
}

// Returns only the copy held in memory and never looks anything up or refreshes. When no context
// instance is set, the error names both ways to supply one: the instance-target command and the -i
// option.
common::Result<models::Instance> PelnarContext::GetContextInstance() {
    if (context_instance_) return *context_instance_;
    return common::Error(T("Context instance is not set yet. Use '{{.INSTANCESET}}' to set the context instance "
                           "before running commands or add '{{.INSTANCEFLAG}}' option to indicate current "
                           "operating instance.",
                           {{"INSTANCESET", term::CommandColor(CLIName() + " dns instance-target INSTANCE")},
                            {"INSTANCEFLAG", term::CommandColor("-i INSTANCE_NAME | INSTANCE_ID")}}));
}

common::Error PelnarContext::NotExist(const std::string& text) const {
    return common::Error(T("Instance {{.Instance}} does not exist.", {{"Instance", term::EntityNameColor(text)}}));
}

// Name and GUID are always compared, and ID only when match_id is true. An instance that matches
// on several fields is still pushed once, because each cached instance is tested in one
// expression.
std::vector<models::Instance> PelnarContext::MatchByNameOrGuid(const std::string& text, bool match_id) const {
    std::vector<models::Instance> matches;
    for (const auto& in : cache_.Instances()) {
        if ((match_id && in.ID == text) || in.Name == text || in.Guid == text) matches.push_back(in);
    }
    return matches;
}

// A lister error is returned unchanged and the cache is not touched. A successful listing replaces
// the whole cache.
common::Status PelnarContext::Refresh() {
    auto listed = lister_();
    if (!listed.ok()) return listed.error();
    return InstancesRefresh(*listed);
}

// The in-memory context instance is checked first, by ID or GUID but not by name, so a lookup of
// the current instance needs neither the cache nor the network. Pass 0 searches the cache as
// loaded, and pass 1 refreshes first. For example, an unknown "prod-dns" misses on pass 0, then
// after one listing it is found as a single match.
common::Result<models::Instance> PelnarContext::GetInstance(const std::string& text) {
    if (context_instance_ && (context_instance_->ID == text || context_instance_->Guid == text))
        return *context_instance_;
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            if (auto err = Refresh()) return *err;
        }
        // Text with the CRN prefix is looked up only as a cache key, never by name or GUID.
        if (text.rfind("crn:", 0) == 0) {
            // The context-instance entry is stored under a reserved key, and this check keeps that
            // entry from being returned as if it were an instance.
            if (text != kContextInstanceKey) {
                if (auto hit = cache_.Get(text)) return *hit;
            }
            // Goes on to the refresh pass. After pass 1 the loop ends and NotExist is returned.
            continue;
        }
        auto matches = MatchByNameOrGuid(text, false);
        if (matches.size() == 1) return matches.front();
        // Pick's errors are passed back as they are, such as input that cannot be read.
        if (matches.size() > 1) return Pick(matches);
    }
    return NotExist(text);
}

// This search also matches by ID, so a full CRN can set the context. No match on the cached data
// triggers one refresh before the text is given up on.
common::Status PelnarContext::SetContextInstance(const std::string& text) {
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            if (auto err = Refresh()) return err;
        }
        auto matches = MatchByNameOrGuid(text, true);
        if (matches.empty()) continue;
        models::Instance chosen = matches.front();
        if (matches.size() > 1) {
            auto picked = Pick(matches);
            if (!picked.ok()) return picked.error();
            chosen = *picked;
        }
        // The in-memory copy is set before the write, so this run's later lookups see the new
        // choice.
        context_instance_ = chosen;
        return cache_.Update([&chosen](InstanceCache& c) {
            c.Set(kContextInstanceKey, chosen);
            return common::Ok();
        });
    }
    // A usage error: the entry point shows the command's help after it.
    return common::Error(T("Incorrect Usage.") + " " + NotExist(text).message, "InvalidUsage");
}

// The in-memory copy is cleared only after the file write succeeds. A failed write leaves both the
// file and the copy as they were.
common::Status PelnarContext::UnSetContextInstance() {
    if (auto err = cache_.Update([](InstanceCache& c) {
            c.Delete(kContextInstanceKey);
            return common::Ok();
        })) {
        return err;
    }
    context_instance_.reset();
    return common::Ok();
}

// Flush drops every entry, including the context-instance key. The stored context instance is then
// put back only if its ID is among the listed instances. For example, if the stored instance is g1
// and the list holds only g2, the key stays removed and the next run has no context instance.
// context_instance_ is replaced only when a fresh entry is found.
common::Status PelnarContext::InstancesRefresh(const std::vector<models::Instance>& instances) {
    return cache_.Update([&](InstanceCache& c) {
        // The context instance as the file holds it now: another run may
        // have set a new one since this run started.
        const auto stored = c.Get(kContextInstanceKey);
        c.Flush();
        // Each instance is taken by value so that ServiceName can be cleared without changing the
        // caller's list.
        for (auto in : instances) {
            in.ServiceName.clear();
            c.Set(in.ID, in);
        }
        if (stored) {
            // The context entry is rewritten from the listed copy, so any renamed or changed
            // fields of the context instance reach the file.
            if (auto fresh = c.Get(stored->ID)) {
                c.Set(kContextInstanceKey, *fresh);
                context_instance_ = *fresh;
            }
        }
        return common::Ok();
    });
}

common::Status PelnarContext::AddInstance(const models::Instance& instance) {
    // Unlike Set, c.Add returns a status, and that status becomes the result of Update.
    return cache_.Update([&instance](InstanceCache& c) { return c.Add(instance); });
}

common::Status PelnarContext::UpdateInstance(const models::Instance& instance) {
    // The copy lets ServiceName be cleared without changing the caller's instance.
    models::Instance copy = instance;
    copy.ServiceName.clear();
    return cache_.Update([&copy](InstanceCache& c) {
        c.Set(copy.ID, copy);
        return common::Ok();
    });
}

common::Status PelnarContext::DeleteInstance(const models::Instance& instance) {
    return cache_.Update([&instance](InstanceCache& c) {
        // Removes the entry by ID only. A context-instance entry that refers to the same instance
        // is left alone.
        c.Delete(instance.ID);
        return common::Ok();
    });
}

// The table is printed into a string buffer so that it becomes part of the prompt message. Its
// Index column starts at 1, which matches the numbers the user is asked to enter.
common::Result<models::Instance> PelnarContext::Pick(const std::vector<models::Instance>& matches) {
    std::ostringstream buffer;
    auto table = term::NewTable(buffer, {T("Index"), T("ID"), T("Name"), T("Service Plan Name"), T("Service Plan ID"),
                                         T("Created On")});
    for (size_t i = 0; i < matches.size(); ++i) {
        const auto& in = matches[i];
        table->Add({std::to_string(i + 1), in.ID, in.Name, in.PlanName, in.ResourcePlanID, in.CreatedAt});
    }
    table->Print();
    std::string message = T("Multiple service instances found. Please select one:\n") + buffer.str() + "\n" +
                          T("Enter a number [1..{{.MAX}}]:", {{"MAX", std::to_string(matches.size())}});
    const long long count = static_cast<long long>(matches.size());
    hostsdk::terminal::PromptOptions options;
    options.HideDefault = true;
    // For example, with two matches, "0" and "3" parse fully but fall outside 1..2, so they are
    // refused with the range message. "abc" fails to parse and is left to the prompt's own number
    // check.
    options.ValidateFunc = [count](const std::string& answer) -> common::Status {
        // Answers outside the list are refused and asked again; other
        // answers are left to the number check of the prompt.
        long long n = 0;
        const char* end = answer.data() + answer.size();
        auto [stop, ec] = std::from_chars(answer.data(), end, n);
        if (ec == std::errc() && stop == end && (n < 1 || n > count))
            return common::Error(hostsdk::i18n::T("Please enter a number between 1 to {{.Count}}.",
                                                  {{"Count", std::to_string(count)}}));
        return common::Ok();
    };
    // The prompt hides this default, so an empty answer leaves it at 1 and picks the first match.
    long long choice = 1;
    if (auto err = ui_.PromptInt(message, choice, options)) return *err;
    // Any value outside the range falls back to 1, so the index below always stays inside matches.
    if (choice < 1 || choice > count) choice = 1;
    return matches[static_cast<size_t>(choice - 1)];
}

}  // namespace plugin::context
