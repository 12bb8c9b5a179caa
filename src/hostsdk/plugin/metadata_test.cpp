/*
 * Checks the version text and the exact document for one sample record. It then compares
 * MetadataJSON with the same document built as an nlohmann ordered_json value and dumped, over
 * records with unset, empty and unusual contents.
 */
#include "hostsdk/plugin/metadata.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace hostsdk::plugin {
namespace {

TEST(MetadataTest, VersionText) {
    EXPECT_EQ((VersionType{0, 3, 5}).String(), "0.3.5");
    EXPECT_EQ((VersionType{-1, 10, 0}).String(), "-1.10.0");
    // Follows the configuration constants, so this expectation changes whenever they do.
    EXPECT_EQ(SDKVersion().String(), "0.5.0");
}

TEST(MetadataTest, JSONKeepsFieldOrderAndWritesUnsetListsAsNull) {
    PluginMetadata m;
    m.Name = "demo";
    m.Version = {1, 2, 3};
    m.MinCliVersion = {0, 6, 5};
    // The namespace's Aliases is nullopt and so is written as null, and the quotes in its
    // description come out escaped.
    m.Namespaces = std::vector<Namespace>{{"", "dns", std::nullopt, "Manage \"DNS\".", ""}};
    Command help;
    help.Namespace = "dns";
    help.Name = "help";
    Command zones;
    zones.Namespace = "dns";
    zones.Name = "zones";
    zones.Description = "List zones";
    zones.Usage = "dns zones [-i INSTANCE]\n";
    // An empty but set list is written as [], while the unset Aliases and Flags of help stay null.
    zones.Aliases = std::vector<std::string>{};
    zones.Flags = std::vector<Flag>{{"output", "Format", true, false}};
    m.Commands = std::vector<Command>{help, zones};
    m.SDKVersion = SDKVersion();
    m.PrivateEndpointSupported = true;

    EXPECT_EQ(MetadataJSON(m),
              R"({"Name":"demo","Aliases":null,"Version":{"Major":1,"Minor":2,"Build":3},)"
              R"("MinCliVersion":{"Major":0,"Minor":6,"Build":5},)"
              R"("Namespaces":[{"ParentName":"","Name":"dns","Aliases":null,"Description":"Manage \"DNS\".","Stage":""}],)"
              R"("Commands":[{"Namespace":"dns","Name":"help","Alias":"","Aliases":null,"Description":"","Usage":"",)"
              R"("Flags":null,"Hidden":false,"Stage":""},)"
              R"({"Namespace":"dns","Name":"zones","Alias":"","Aliases":[],"Description":"List zones",)"
              R"("Usage":"dns zones [-i INSTANCE]\n","Flags":[{"Name":"output","Description":"Format","HasValue":true,"Hidden":false}],)"
              R"("Hidden":false,"Stage":""}],)"
              R"("SDKVersion":{"Major":0,"Minor":5,"Build":0},"DelegateBashCompletion":false,"PrivateEndpointSupported":true})");
}

// The document as a JSON value would write it: the writer must match it.
nlohmann::ordered_json Versioned(const VersionType& v) {
    // A braced list of key/value pairs builds an object whose keys keep the order listed.
    return {{"Major", v.Major}, {"Minor", v.Minor}, {"Build", v.Build}};
}

nlohmann::ordered_json Texts(const TextList& list) {
    // Mirrors TextList: an unset list is null, and a set one is an array even when empty.
    return list ? nlohmann::ordered_json(*list) : nlohmann::ordered_json(nullptr);
}

std::string Expected(const PluginMetadata& m) {
    nlohmann::ordered_json o;
    o["Name"] = m.Name;
    o["Aliases"] = Texts(m.Aliases);
    o["Version"] = Versioned(m.Version);
    o["MinCliVersion"] = Versioned(m.MinCliVersion);
    // Placing null first fixes the key's position, and an array assigned to the same key later
    // keeps that slot, so the key order matches the writer's.
    o["Namespaces"] = nullptr;
    if (m.Namespaces) {
        o["Namespaces"] = nlohmann::ordered_json::array();
        for (const auto& n : *m.Namespaces) {
            o["Namespaces"].push_back({{"ParentName", n.ParentName}, {"Name", n.Name}, {"Aliases", Texts(n.Aliases)},
                                       {"Description", n.Description}, {"Stage", n.Stage}});
        }
    }
    o["Commands"] = nullptr;
    if (m.Commands) {
        o["Commands"] = nlohmann::ordered_json::array();
        for (const auto& c : *m.Commands) {
            nlohmann::ordered_json flags = nullptr;
            if (c.Flags) {
                flags = nlohmann::ordered_json::array();
                for (const auto& f : *c.Flags) {
                    flags.push_back({{"Name", f.Name}, {"Description", f.Description}, {"HasValue", f.HasValue},
                                     {"Hidden", f.Hidden}});
                }
            }
            o["Commands"].push_back({{"Namespace", c.Namespace}, {"Name", c.Name}, {"Alias", c.Alias},
                                     {"Aliases", Texts(c.Aliases)}, {"Description", c.Description},
                                     {"Usage", c.Usage}, {"Flags", flags}, {"Hidden", c.Hidden}, {"Stage", c.Stage}});
        }
    }
    o["SDKVersion"] = Versioned(m.SDKVersion);
    o["DelegateBashCompletion"] = m.DelegateBashCompletion;
    o["PrivateEndpointSupported"] = m.PrivateEndpointSupported;
    // Compact output that keeps non-ASCII text as UTF-8 and replaces invalid bytes instead of
    // throwing; the writer must produce the same bytes for the same input.
    return o.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

TEST(MetadataTest, WriterMatchesTheJSONValueOnTrickyTexts) {
    PluginMetadata empty;
    PluginMetadata lists;
    lists.Aliases = std::vector<std::string>{};
    lists.Namespaces = std::vector<Namespace>{};
    lists.Commands = std::vector<Command>{};
    PluginMetadata full;
    full.Name = "plug\\in \"quoted\" <&>";
    // Non-ASCII UTF-8 text and a trailing invalid byte, so both escaping and replacement are
    // compared.
    full.Aliases = std::vector<std::string>{"a", "\xc3\xa4\xe4\xb8\x96\xf0\x9f\x98\x80", "bad\xff"};
    // Negative, zero and 2147483647 parts compare the digits from std::to_string with the
    // library's number output.
    full.Version = {-1, 0, 2147483647};
    full.Namespaces = std::vector<Namespace>{{"parent", "dns", std::vector<std::string>{}, "line\nnext\ttab", "beta"},
                                             {"", "x", std::nullopt, std::string("nul\0in", 6), ""}};
    Command c;
    c.Namespace = "dns";
    c.Name = "zone-create";
    // Escape bytes, tabs and newlines in a long usage text.
    c.Usage = "dns zone-create ZONE [--json @FILE]\n\n\x1b[1mARGUMENTS:\x1b[0m\n\t ZONE";
    c.Flags = std::vector<Flag>{};
    Command d = c;
    d.Flags = std::vector<Flag>{{"a", "\xe3\x83\x95\xe3\x83\xa9\xe3\x82\xb0", true, true}, {"b", "", false, false}};
    d.Hidden = true;
    // Command{} adds an entry whose lists are all unset and whose texts are empty.
    full.Commands = std::vector<Command>{c, d, Command{}};
    full.DelegateBashCompletion = true;
    // The three records cover every list unset, every top-level list set but empty, and a full
    // record.
    for (const PluginMetadata* m : {&empty, &lists, &full}) EXPECT_EQ(MetadataJSON(*m), Expected(*m));
}

TEST(MetadataTest, InvalidBytesDoNotAbort) {
    PluginMetadata m;
    m.Name = "bad\xff";
    // Only the text before the bad byte is checked; the call must return normally rather than
    // throw or abort.
    EXPECT_NE(MetadataJSON(m).find("\"Name\":\"bad"), std::string::npos);
}

}  // namespace
}  // namespace hostsdk::plugin
