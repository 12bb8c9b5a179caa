// The reader and the writer against the standard zone-file tools: what the
// writer produces loads in them and means what the records mean, and what
// they write reads back to the same records. Linux only: the tools are the
// build machine's.
#ifndef _WIN32
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/testsupport/temp_dir.h"
#include "zonefile/testsupport/sample_zone.h"
#include "zonefile/testsupport/shell.h"
#include "zonefile/zone_file.h"

namespace zonefile {
namespace {

using platform::testsupport::ReadAll;
using platform::testsupport::TempDir;
using platform::testsupport::WriteAll;
using testsupport::Ran;
using testsupport::Shell;

// The service's zones expose no SOA and NS; the tools need them.
const char* const kSoaAndNs =
    "example.com. 900 IN SOA ns.example.net. hostmaster.example.com. 1 7200 1800 1209600 300\n"
    "example.com. 900 IN NS ns.example.net.\n";
// Names here need not be host names, and the NS lies outside the zone.
const char* const kLenient = " -k ignore -n ignore -i none ";

std::string Testdata(const std::string& name) {
    const char* root = std::getenv("QM_SOURCE_DIR");
    const std::filesystem::path dir =
        root ? std::filesystem::path(root) / "src/zonefile/testdata" : std::filesystem::path(__FILE__).parent_path() / "testdata";
    return (dir / name).string();
}

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

ReadResult ReadPath(const std::string& path) {
    ReadOptions o;
    o.file_name = path;
    o.origin = "example.com";
    return Read(ReadAll(path), o);
}

// The records in normal form, in one order, as text for readable failures.
std::vector<std::string> Meaning(const std::vector<Record>& records) {
    std::vector<std::string> out;
    for (const auto& record : records) {
        const Record r = Normalized(record);
        out.push_back(r.name + " " + r.type + " " + std::to_string(r.ttl) + " " + r.address + " " + r.target + " " +
                      std::to_string(r.preference) + " " + std::to_string(r.priority) + " " + std::to_string(r.weight) +
                      " " + std::to_string(r.port) + " " + r.service + " " + r.protocol + " " + r.text);
    }
    std::sort(out.begin(), out.end());
    return out;
}

class ZoneFileTools : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"named-checkzone", "named-compilezone", "ldns-compare-zones"}) {
            ASSERT_EQ(Shell(std::string("command -v ") + tool).status, 0) << tool << " is missing: run scripts/bootstrap";
        }
    }

    // The writer's file for `records`, with the SOA and NS the tools need.
    std::string Written(const std::vector<Record>& records, const std::string& name) {
        const std::string path = dir_ / name;
        WriteAll(path, kSoaAndNs + Write({"example.com", "zone-1"}, records).text);
        return path;
    }

    // A file run through named-compilezone: absolute names, one spelling.
    std::string Compiled(const std::string& path, const std::string& name) {
        const std::string out = dir_ / name;
        const Ran r = Shell("named-compilezone -q" + std::string(kLenient) + "-o " + Quoted(out) + " example.com " +
                          Quoted(path));
        EXPECT_EQ(r.status, 0) << r.output;
        return out;
    }

    TempDir dir_{"qm-zonefile"};
};

TEST_F(ZoneFileTools, WriterOutputLoadsInNamedCheckzone) {
    auto records = testsupport::SampleRecords();
    // A record the file cannot hold stays a comment the tools ignore.
    Record caa;
    caa.name = "example.com";
    caa.type = "CAA";
    caa.text = "0 issue \"ca.example.net\"\n@ A 10.0.0.1";
    records.push_back(caa);
    for (const auto& [name, set] : {std::pair{"sample.db", records}, std::pair{"empty.db", std::vector<Record>{}}}) {
        const Ran r = Shell("named-checkzone" + std::string(kLenient) + "example.com " + Quoted(Written(set, name)));
        EXPECT_EQ(r.status, 0) << name << ":\n" << r.output;
        EXPECT_NE(r.output.find("OK"), std::string::npos) << r.output;
    }
}

TEST_F(ZoneFileTools, WriterOutputMeansWhatAHandWrittenFileMeans) {
    // The oracle compares the two zones record by record after its own parsing.
    const std::string expected = dir_ / "expected.db";
    WriteAll(expected, kSoaAndNs + ReadAll(Testdata("sample.db")));
    const Ran r = Shell("ldns-compare-zones -e -a " + Quoted(expected) + " " +
                      Quoted(Written(testsupport::SampleRecords(), "written.db")));
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("+0\t-0\t~0"), std::string::npos) << r.output;
    // named-compilezone's full form of both is the same text.
    EXPECT_EQ(ReadAll(Compiled(expected, "a.full")), ReadAll(Compiled(dir_ / "written.db", "b.full")));
}

TEST_F(ZoneFileTools, FilesTheToolsWriteReadBackToTheSameRecords) {
    // features.db has an SOA and NS of its own; sample.db gets the usual ones.
    for (const auto& [name, soa] : {std::pair{"features.db", ""}, std::pair{"sample.db", kSoaAndNs}}) {
        const std::string path = dir_ / name;
        WriteAll(path, soa + ReadAll(Testdata(name)));
        const auto original = ReadPath(path);
        ASSERT_TRUE(original.ok()) << original.Error().message;
        ASSERT_GT(original.records.size(), 10u);
        const auto compiled = ReadPath(Compiled(path, std::string(name) + ".compiled"));
        ASSERT_TRUE(compiled.ok()) << compiled.Error().message;
        EXPECT_EQ(Meaning(compiled.records), Meaning(original.records)) << name;
        // And through the writer and the tool once more.
        const auto again = ReadPath(Compiled(Written(original.records, std::string(name) + ".w"), std::string(name) + ".c2"));
        ASSERT_TRUE(again.ok()) << again.Error().message;
        EXPECT_EQ(Meaning(again.records), Meaning(original.records)) << name;
    }
    // The hand-written sample holds exactly the sample records.
    EXPECT_EQ(Meaning(ReadPath(Testdata("sample.db")).records), Meaning(testsupport::SampleRecords()));
}

}  // namespace
}  // namespace zonefile

#endif  // _WIN32
