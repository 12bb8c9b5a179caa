// The check against named-checkzone with its matching checks switched on:
// CNAME and other data, MX and SRV targets that are CNAMEs, MX targets
// written as addresses, and names outside the zone. On each file written for
// the purpose both find the same things at the same names or lines.
//
// Where the tools differ by design, the files stay clear: named-checkzone
// does not look at SRV targets written as addresses, and with its
// integrity checks on it refuses an MX or SRV target inside the zone without
// an address record, which the check only warns of (dangling-target).
// The standard zone-file tools are the build machine's: Linux only.
#ifndef _WIN32
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/testsupport/temp_dir.h"
#include "zonefile/testsupport/shell.h"
#include "zonefile/zone_check.h"

namespace zonefile {
namespace {

using platform::testsupport::TempDir;
using platform::testsupport::WriteAll;
using testsupport::Ran;
using testsupport::Shell;

const char* const kHead =
    "$TTL 300\n"
    "@ SOA ns.example.net. hostmaster 1 7200 1800 1209600 300\n"
    "@ NS ns.example.net.\n";
// Fail on each matching check; host-name syntax and the out-of-zone name
// server are no concern here.
const char* const kChecks = " -i local -M fail -S fail -m fail -k ignore -n ignore ";

// What named-checkzone says, in the words of the check's rules.
std::set<std::string> BindFound(const std::string& output) {
    std::set<std::string> found;
    const std::vector<std::pair<std::regex, std::string>> patterns = {
        {std::regex(R"(:\d+: ([^ :]+): CNAME and other data)"), "cname-and-other-data $1"},
        {std::regex(R"(:\d+: ([^ :]+): multiple RRs of singleton type)"), "multiple-cnames $1"},
        {std::regex(R"(: ([^ ]+)/(MX|SRV) '[^']+' is a CNAME \(illegal\))"), "target-is-cname $1 $2"},
        {std::regex(R"(:(\d+): near '[^']+': MX is an address)"), "target-is-address line $1"},
        {std::regex(R"(:(\d+): ignoring out-of-zone data \(([^)]+)\))"), "outside-zone $2"},
    };
    for (const auto& [re, format] : patterns) {
        for (std::sregex_iterator it(output.begin(), output.end(), re), end; it != end; ++it) {
            found.insert(it->format(format));
        }
    }
    return found;
}

// What the check says of the same file, read as zone-check reads it.
std::set<std::string> CheckFound(const std::string& text) {
    ReadOptions o;
    o.origin = "example.com";
    o.keep_outside_zone = true;
    const ReadResult read = Read(text, o);
    EXPECT_TRUE(read.ok()) << read.Error().message;
    std::set<std::string> found;
    CheckOptions c;
    c.origin = "example.com";
    for (const auto& f : Check(read.records, c)) {
        // named-checkzone sees the apex's SOA and NS beside the CNAME.
        const std::string rule = f.rule == "cname-at-apex" ? "cname-and-other-data" : f.rule;
        if (rule == "cname-and-other-data" || rule == "multiple-cnames" || rule == "outside-zone") {
            found.insert(rule + " " + f.name);
        } else if (rule == "target-is-cname") {
            found.insert(rule + " " + f.name + " " + f.type);
        } else if (rule == "target-is-address" && f.type == "MX") {
            found.insert(rule + " line " + std::to_string(f.line));
        }
    }
    return found;
}

TEST(ZoneCheckTools, AgreesWithNamedCheckzoneOnTheRulesBothHave) {
    ASSERT_EQ(Shell("command -v named-checkzone").status, 0) << "named-checkzone is missing: run scripts/bootstrap";
    struct Case {
        const char* what;
        std::string body;  // after the SOA and NS
        size_t found;      // how many things both find
    };
    const std::vector<Case> cases = {
        {"a CNAME beside an address and a TXT beside a CNAME",
         "a CNAME b\na A 192.0.2.1\nb A 192.0.2.2\nc TXT x\nc CNAME b\n", 2},
        {"a CNAME at the apex", "@ CNAME www.example.net.\n", 1},
        {"two CNAMEs at one name", "a CNAME b\na CNAME c\nb A 192.0.2.1\nc A 192.0.2.2\n", 1},
        {"a CNAME alone, wildcards and chains are fine",
         "a CNAME b\nb CNAME c\nc A 192.0.2.1\n*.w CNAME c\nx.w TXT x\nout CNAME www.example.net.\n", 0},
        {"MX and SRV targets that are CNAMEs",
         "@ MX 10 m\nm CNAME h\nh A 192.0.2.1\n_sip._tcp SRV 1 1 5060 S.example.com.\ns CNAME h\n", 2},
        {"MX and SRV targets beside CNAMEs but not them",
         "@ MX 10 h\nm CNAME h\nh A 192.0.2.1\n_sip._tcp SRV 1 1 5060 h\n@ MX 20 mx.example.net.\n", 0},
        {"MX targets written as addresses",
         "@ MX 10 192.0.2.1\n@ MX 20 192.0.2.2.\n@ MX 30 2001:db8::1\nsub MX 10 2001:db8::2.\n", 4},
        {"MX targets that only look like addresses",
         "@ MX 10 192.0.2\n192.0.2 A 192.0.2.1\n@ MX 20 192.0.2.999.example.net.\n@ MX 30 mx1.example.net.\n", 0},
        {"names outside the zone",
         "www A 192.0.2.1\nwww.example.net. A 192.0.2.2\nexample.org. TXT x\nother.example.com.example.net. A "
         "192.0.2.3\n",
         3},
        {"names that only look outside",
         "www.EXAMPLE.COM. A 192.0.2.1\n$ORIGIN sub.example.com.\nhost A 192.0.2.2\n", 0},
    };
    TempDir dir("qm-zonecheck");
    size_t index = 0;
    for (const auto& c : cases) {
        const std::string text = kHead + c.body;
        const std::string path = dir / ("case" + std::to_string(index++) + ".db");
        WriteAll(path, text);
        const Ran bind = Shell("named-checkzone" + std::string(kChecks) + "example.com '" + path + "'");
        const std::set<std::string> theirs = BindFound(bind.output), ours = CheckFound(text);
        EXPECT_EQ(ours, theirs) << c.what << "\n" << bind.output;
        EXPECT_EQ(theirs.size(), c.found) << c.what << "\n" << bind.output;
        // Where the check finds an error, named-checkzone refuses the zone;
        // out-of-zone data it only ignores.
        const bool outside_only = !theirs.empty() && theirs.begin()->rfind("outside-zone", 0) == 0;
        EXPECT_EQ(bind.status != 0, c.found > 0 && !outside_only) << c.what << "\n" << bind.output;
    }
}

}  // namespace
}  // namespace zonefile

#endif  // _WIN32
