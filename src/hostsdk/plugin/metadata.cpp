/*
 * Turns a PluginMetadata record into compact JSON by appending straight to one string. Each member
 * or list item is written followed by a comma, and End or EndList turns that last comma into the
 * closing bracket. Objects therefore open with Begin, take their members, and close with End. All
 * lists go through List, which writes null for an unset one.
 */
#include "hostsdk/plugin/metadata.h"

#include <cstring>
#include <string_view>

#include "common/json_string.h"
#include "hostsdk/configuration/sdk_version.h"

namespace hostsdk::plugin {

std::string VersionType::String() const {
    // {0,3,5} gives "0.3.5"; negative parts keep their sign.
    return std::to_string(Major) + "." + std::to_string(Minor) + "." + std::to_string(Build);
}

VersionType SDKVersion() {
    return {configuration::SDK_VERSION_MAJOR, configuration::SDK_VERSION_MINOR, configuration::SDK_VERSION_BUILD};
}

namespace {

// The document is written straight from the records: the host asks for it
// on every install and help, so no JSON value is built on the way.
class Writer {
public:
    std::string text;

    // "key": and what follows it, in one append: the document has a few
    // hundred members, and three appends each were a fifth of its cost.
    void Key(std::string_view key, std::string_view then = {}) {
        // Holds the quote, the key, a quote, a colon and `then`: "Name" with nothing after it
        // needs 7 bytes. Anything longer than the buffer takes the four-append path below.
        char piece[64];
        const size_t n = key.size() + then.size() + 3;
        if (n > sizeof piece) {
            text += '"';
            text += key;
            text += "\":";
            text += then;
            return;
        }
        piece[0] = '"';
        std::memcpy(piece + 1, key.data(), key.size());
        piece[key.size() + 1] = '"';
        piece[key.size() + 2] = ':';
        if (!then.empty()) std::memcpy(piece + key.size() + 3, then.data(), then.size());
        // Key("Hidden", "true,") appends "Hidden":true, in quotes as one piece.
        text.append(piece, n);
    }
    void Member(const char* key, const std::string& value) {
        Key(key);
        // Escaping of the value is left to AppendJsonString.
        common::AppendJsonString(text, value);
        text += ',';
    }
    void Member(const char* key, bool value) { Key(key, value ? "true," : "false,"); }
    void Member(const char* key, const VersionType& v) {
        Key(key);
        text += "{\"Major\":";
        text += std::to_string(v.Major);
        text += ",\"Minor\":";
        text += std::to_string(v.Minor);
        text += ",\"Build\":";
        text += std::to_string(v.Build);
        text += "},";
    }
    // An unset list is null, an empty one [].
    template <class T, class F>
    void List(const char* key, const std::optional<std::vector<T>>& list, F&& item) {
        if (!list) {
            Key(key, "null,");
            return;
        }
        // An empty list leaves "[" as the last character, which EndList closes as "[]".
        Key(key, "[");
        for (const auto& x : *list) {
            item(x);
            text += ',';
        }
        EndList();
        // The comma after the list keeps the rule that every member ends in one, which End depends
        // on.
        text += ',';
    }
    void Texts(const char* key, const TextList& list) {
        List(key, list, [this](const std::string& s) { common::AppendJsonString(text, s); });
    }
    void Begin() { text += '{'; }
    // Closes an object whose last member left a comma.
    void End() { text.back() = '}'; }

private:
    void EndList() {
        // A non-empty list ends with the comma after its last item, and that comma is replaced:
        // ["a", becomes ["a"].
        if (text.back() == ',') {
            text.back() = ']';
        } else {
            text += ']';
        }
    }
};

}  // namespace

std::string MetadataJSON(const PluginMetadata& m) {
    Writer w;
    // Room is reserved up front so the many small appends seldom reallocate.
    w.text.reserve(32768);
    w.Begin();
    w.Member("Name", m.Name);
    w.Texts("Aliases", m.Aliases);
    w.Member("Version", m.Version);
    w.Member("MinCliVersion", m.MinCliVersion);
    w.List("Namespaces", m.Namespaces, [&w](const Namespace& n) {
        w.Begin();
        w.Member("ParentName", n.ParentName);
        w.Member("Name", n.Name);
        w.Texts("Aliases", n.Aliases);
        w.Member("Description", n.Description);
        w.Member("Stage", n.Stage);
        w.End();
    });
    w.List("Commands", m.Commands, [&w](const Command& c) {
        w.Begin();
        w.Member("Namespace", c.Namespace);
        w.Member("Name", c.Name);
        w.Member("Alias", c.Alias);
        w.Texts("Aliases", c.Aliases);
        w.Member("Description", c.Description);
        w.Member("Usage", c.Usage);
        w.List("Flags", c.Flags, [&w](const Flag& f) {
            w.Begin();
            w.Member("Name", f.Name);
            w.Member("Description", f.Description);
            w.Member("HasValue", f.HasValue);
            w.Member("Hidden", f.Hidden);
            w.End();
        });
        w.Member("Hidden", c.Hidden);
        w.Member("Stage", c.Stage);
        w.End();
    });
    w.Member("SDKVersion", m.SDKVersion);
    w.Member("DelegateBashCompletion", m.DelegateBashCompletion);
    w.Member("PrivateEndpointSupported", m.PrivateEndpointSupported);
    // End needs the object to have at least one member; here it overwrites the comma left after
    // PrivateEndpointSupported.
    w.End();
    // Moving out hands the buffer back without a copy.
    return std::move(w.text);
}

}  // namespace hostsdk::plugin
