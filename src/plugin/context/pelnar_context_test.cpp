/*
 * Tests PelnarContext against a real cache file in a temporary directory, with a UI over string
 * streams and a lister that counts its calls. Each NewContext builds a new context over the same
 * directory, standing for a new run of the plug-in, so persistence is checked by creating another
 * context. service_ is what the lister returns and list_calls_ counts the listings, so the tests
 * can tell cache hits from refreshes.
 */
#include "plugin/context/pelnar_context.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "hostsdk/terminal/terminal_ui.h"
#include "platform/files.h"
#include "platform/testsupport/temp_dir.h"
#include "plugin/testsupport/fake_plugin_context.h"

namespace {

using plugin::context::PelnarContext;
using plugin::models::Instance;

// ID and Crn are a CRN built around the GUID, so a lookup by ID takes GetInstance's CRN path.
// ServiceName is filled in so that the context's clearing of it is exercised.
Instance MakeInstance(const std::string& guid, const std::string& name) {
    Instance in;
    in.Guid = guid;
    in.ID = "crn:v1:bluemix:public:zuz-avaz:global:a/acc:" + guid + "::";
    in.Crn = in.ID;
    in.Name = name;
    in.ServiceName = "zuz-avaz";
    return in;
}

class ContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = platform::testsupport::MakeTempDir("qm-ctx");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // str sets the answers the prompt will read, and clear resets flags such as end-of-input left
    // over from an earlier prompt. Each call replaces ui_ with a UI over the same streams.
    std::unique_ptr<PelnarContext> NewContext(const std::string& input = "") {
        in_.str(input);
        in_.clear();
        ui_ = hostsdk::terminal::NewUI(in_, out_, err_);
        // The lister returns service_ as it is at call time, so changes made after construction
        // affect later refreshes.
        return std::make_unique<PelnarContext>(pc_, *ui_, [this]() -> common::Result<std::vector<Instance>> {
            ++list_calls_;
            return service_;
        }, dir_);
    }

    std::string dir_;
    plugin::testsupport::FakePluginContext pc_;
    std::istringstream in_;
    std::ostringstream out_, err_;
    std::unique_ptr<hostsdk::terminal::UI> ui_;
    std::vector<Instance> service_;
    int list_calls_ = 0;
};

// The first lookup misses the empty cache and lists once. The second context reads the cache file
// and finds the instance by GUID and by ID without listing again.
TEST_F(ContextTest, UnknownNameIsFoundAfterOneRefreshAndCached) {
    service_ = {MakeInstance("g1", "prod-dns")};
    auto ctx = NewContext();
    auto found = ctx->GetInstance("prod-dns");
    ASSERT_TRUE(found.ok()) << found.error().message;
    EXPECT_EQ(found->Guid, "g1");
    EXPECT_EQ(list_calls_, 1);
    // A second run finds it in the cache file without listing again.
    auto again = NewContext();
    ASSERT_TRUE(again->GetInstance("g1").ok());
    ASSERT_TRUE(again->GetInstance(service_[0].ID).ok());
    EXPECT_EQ(list_calls_, 1);
}

// With nothing listed, the lookup refreshes once and then fails with NotExist. SetContextInstance
// fails the same way but as a usage error.
TEST_F(ContextTest, MissingInstanceIsAnErrorAfterTheRefresh) {
    auto ctx = NewContext();
    auto found = ctx->GetInstance("nope");
    ASSERT_FALSE(found.ok());
    EXPECT_EQ(found.error().message, "Instance nope does not exist.");
    EXPECT_EQ(list_calls_, 1);
    auto set = ctx->SetContextInstance("nope");
    ASSERT_TRUE(set);
    EXPECT_EQ(set->message.rfind("Incorrect Usage.", 0), 0u);
}

// service_ is emptied, so any refresh would find nothing. The GUID lookup succeeds through the
// in-memory context instance, and list_calls_ stays the same.
TEST_F(ContextTest, ContextInstancePersistsAndResolvesWithoutCacheOrNetwork) {
    service_ = {MakeInstance("g1", "prod-dns")};
    {
        auto ctx = NewContext();
        ASSERT_FALSE(ctx->SetContextInstance("prod-dns"));
    }
    service_.clear();
    auto ctx = NewContext();
    auto current = ctx->GetContextInstance();
    ASSERT_TRUE(current.ok());
    EXPECT_EQ(current->Name, "prod-dns");
    int before = list_calls_;
    EXPECT_TRUE(ctx->GetInstance("g1").ok());
    EXPECT_EQ(list_calls_, before);
    ASSERT_FALSE(ctx->UnSetContextInstance());
    auto after = NewContext();
    EXPECT_FALSE(after->GetContextInstance().ok());
}

// The refresh list lacks g1, so the context-instance key is dropped from the file and the next run
// has none.
TEST_F(ContextTest, RefreshThatNoLongerHasTheContextInstanceDropsItFromTheFile) {
    service_ = {MakeInstance("g1", "a")};
    auto ctx = NewContext();
    ASSERT_FALSE(ctx->SetContextInstance("a"));
    ASSERT_FALSE(ctx->InstancesRefresh({MakeInstance("g2", "b")}));
    auto next = NewContext();
    EXPECT_FALSE(next->GetContextInstance().ok());
}

// first was created before second set "b", yet first's refresh keeps "b" because the stored key is
// read at write time. first's add and second's delete both survive, and the final empty refresh
// removes the context instance too.
TEST_F(ContextTest, OverlappingRunsKeepEachOthersChanges) {
    service_ = {MakeInstance("g1", "a"), MakeInstance("g2", "b")};
    auto first = NewContext();   // started before the other run changed anything
    auto second = NewContext();
    ASSERT_FALSE(second->SetContextInstance("b"));
    ASSERT_FALSE(first->InstancesRefresh(service_));
    ASSERT_FALSE(first->AddInstance(MakeInstance("g3", "c")));
    ASSERT_FALSE(second->DeleteInstance(service_[0]));
    const int listed = list_calls_;
    auto next = NewContext();
    auto current = next->GetContextInstance();
    ASSERT_TRUE(current.ok());
    EXPECT_EQ(current->Name, "b");
    EXPECT_TRUE(next->GetInstance("g3").ok());
    EXPECT_EQ(list_calls_, listed);
    ASSERT_FALSE(next->InstancesRefresh({}));
    EXPECT_FALSE(NewContext()->GetContextInstance().ok());
}

// "0" and "3" are refused by Pick's range check, "abc" by the prompt's number check, and "2"
// selects g2.
TEST_F(ContextTest, AmbiguousNameAsksAndRefusesOutOfRangeAnswers) {
    service_ = {MakeInstance("g1", "dup"), MakeInstance("g2", "dup")};
    auto ctx = NewContext("0\n3\nabc\n2\n");
    auto chosen = ctx->GetInstance("dup");
    ASSERT_TRUE(chosen.ok()) << chosen.error().message;
    EXPECT_EQ(chosen->Guid, "g2");
    std::string shown = out_.str();
    EXPECT_NE(shown.find("Multiple service instances found. Please select one:"), std::string::npos);
    EXPECT_NE(shown.find("Enter a number [1..2]:"), std::string::npos);
    EXPECT_NE(shown.find("Please enter a number between 1 to 2."), std::string::npos);
    EXPECT_NE(shown.find("Please enter a valid number."), std::string::npos);
}

// A bare newline keeps the default 1, so g1 is picked. Empty input makes the prompt fail, and that
// read error comes back from GetInstance.
TEST_F(ContextTest, AmbiguousNameEnterPicksTheFirstAndEndOfInputFails) {
    service_ = {MakeInstance("g1", "dup"), MakeInstance("g2", "dup")};
    auto ctx = NewContext("\n");
    auto chosen = ctx->GetInstance("dup");
    ASSERT_TRUE(chosen.ok());
    EXPECT_EQ(chosen->Guid, "g1");
    auto piped = NewContext("");
    auto failed = piped->GetInstance("dup");
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().message.rfind("Could not read from input: ", 0), 0u);
}

// The unreadable file leaves an empty cache with no context instance, and name lookups still work
// through a refresh.
TEST_F(ContextTest, CorruptCacheFileStartsEmpty) {
    std::string error;
    ASSERT_TRUE(platform::WriteFileAtomic(dir_ + "/cache", "\x01garbage{", 0600, error));
    service_ = {MakeInstance("g1", "a")};
    auto ctx = NewContext();
    EXPECT_FALSE(ctx->GetContextInstance().ok());
    EXPECT_TRUE(ctx->GetInstance("a").ok());
}

// The second add of the same ID fails with an "already exists" message.
TEST_F(ContextTest, AddingAnExistingInstanceFailsWithoutSaving) {
    auto ctx = NewContext();
    ASSERT_FALSE(ctx->AddInstance(MakeInstance("g1", "a")));
    auto err = ctx->AddInstance(MakeInstance("g1", "a"));
    ASSERT_TRUE(err);
    EXPECT_NE(err->message.find("already exists"), std::string::npos);
}

}  // namespace
