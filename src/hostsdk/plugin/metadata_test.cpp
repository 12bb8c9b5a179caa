#include "hostsdk/plugin/metadata.h"

#include <gtest/gtest.h>

namespace hostsdk::plugin {
namespace {

TEST(MetadataTest, VersionText) {
    EXPECT_EQ((VersionType{0, 3, 5}).String(), "0.3.5");
    EXPECT_EQ((VersionType{-1, 10, 0}).String(), "-1.10.0");
    EXPECT_EQ(SDKVersion().String(), "0.5.0");
}

TEST(MetadataTest, JSONKeepsFieldOrderAndWritesUnsetListsAsNull) {
    PluginMetadata m;
    m.Name = "demo";
    m.Version = {1, 2, 3};
    m.MinCliVersion = {0, 6, 5};
    m.Namespaces = std::vector<Namespace>{{"", "dns", std::nullopt, "Manage \"DNS\".", ""}};
    Command help;
    help.Namespace = "dns";
    help.Name = "help";
    Command zones;
    zones.Namespace = "dns";
    zones.Name = "zones";
    zones.Description = "List zones";
    zones.Usage = "dns zones [-i INSTANCE]\n";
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

TEST(MetadataTest, InvalidBytesDoNotAbort) {
    PluginMetadata m;
    m.Name = "bad\xff";
    EXPECT_NE(MetadataJSON(m).find("\"Name\":\"bad"), std::string::npos);
}

}  // namespace
}  // namespace hostsdk::plugin
