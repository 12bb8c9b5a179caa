/*
 * Tests the UI returned by NewUI over string streams. The cases cover which stream each message
 * reaches, what quiet mode removes, coloured output, Confirm and Ask failing without asking again,
 * the results of SelectOne and ChoicesPrompt, and moving prompts to the error stream. NewUI's
 * defaults mark the input as no console, so answers appear echoed in the expected output.
 */
#include "hostsdk/terminal/terminal_ui.h"

#include <gtest/gtest.h>

#include <sstream>

#include "hostsdk/terminal/color.h"
#include "hostsdk/terminal/prompt.h"

namespace hostsdk::terminal {
namespace {

class TerminalUITest : public ::testing::Test {
protected:
    void SetUp() override { SetColorsOn(false); }
    // Resets the colour request and the colour state with an empty environment, so one test's
    // colour settings do not carry into the next.
    void TearDown() override {
        platform::MapEnvironment empty;
        SetUserAskedForColors("", empty);
        InitColorState(empty, false);
    }
    std::unique_ptr<UI> MakeUI(const std::string& input) {
        // Clears the stream's eof and fail flags from earlier reads before giving it new input.
        in.clear();
        in.str(input);
        return NewUI(in, out, err);
    }
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(TerminalUITest, MessagesGoToTheirStreams) {
    auto ui = MakeUI("");
    ui->Say("Creating zone 100%");
    ui->Print("plain");
    ui->Verbose("verbose");
    ui->Ok();
    ui->Info("info");
    ui->Warn("careful: 50% done");
    ui->Failed("it broke");
    EXPECT_EQ(out.str(), "Creating zone 100%\nplain\nverbose\nOK\n");
    // Percent signs pass through unchanged; Failed's text is followed by the blank line that only
    // non-quiet mode adds.
    EXPECT_EQ(err.str(), "info\ncareful: 50% done\nFAILED\nit broke\n\n");
    EXPECT_EQ(&ui->Writer(), &out);
}

TEST_F(TerminalUITest, QuietKeepsOnlySayAndTheFailureMessage) {
    auto ui = MakeUI("");
    ui->SetQuiet(true);
    EXPECT_TRUE(ui->Quiet());
    ui->Say("said");
    ui->Verbose("verbose");
    ui->Ok();
    ui->Info("info");
    ui->Warn("warn");
    ui->Failed("it broke");
    EXPECT_EQ(out.str(), "said\n");
    EXPECT_EQ(err.str(), "it broke\n");
}

TEST_F(TerminalUITest, ColouredRolesWhenColoursAreOn) {
    SetColorsOn(true);
    auto ui = MakeUI("");
    ui->Ok();
    ui->Warn("w");
    ui->Failed("f");
    EXPECT_EQ(out.str(), "\x1b[32;1mOK\x1b[0m\n");
    EXPECT_EQ(err.str(), "\x1b[35;1mw\x1b[0m\n\x1b[31;1mFAILED\x1b[0m\nf\n\n");
}

TEST_F(TerminalUITest, EnvironmentFalseMeansNoEscapeSequencesAnywhere) {
    platform::MapEnvironment env{{"TARVELCLOUD_COLOR", "false"}};
    InitColorState(env, true);
    // Colours are requested with "true", yet the environment's "false" leaves every stream free of
    // escape sequences.
    SetUserAskedForColors("true", env);
    auto ui = MakeUI("maybe\nn\n");
    ui->Ok();
    ui->Warn("w");
    ui->Failed(EntityNameColor("zone") + " " + CommandColor("dns zones"));
    auto table = ui->NewTable({"ID", "Name"});
    table->Add({"1", "a"});
    table->Print();
    bool answer = true;
    // PromptBool loops, so "maybe" gets the retry message and "n" is then taken.
    EXPECT_FALSE(ui->PromptBool("Delete?", answer));
    EXPECT_EQ(out.str().find('\x1b'), std::string::npos) << out.str();
    EXPECT_EQ(err.str().find('\x1b'), std::string::npos) << err.str();
}

TEST_F(TerminalUITest, ConfirmAndAskDoNotLoop) {
    auto ui = MakeUI("\nmaybe\n");
    auto confirmed = ui->Confirm("Delete?");
    ASSERT_TRUE(confirmed);
    // Confirm's empty answer returns the default, false.
    EXPECT_FALSE(*confirmed);
    auto again = ui->ConfirmWithDefault(true, "Delete?");
    ASSERT_FALSE(again);
    // "maybe" fails at once with kInputNotBool instead of being asked again, and neither question
    // shows a default marker.
    EXPECT_TRUE(again.error().Is(kInputNotBool));
    EXPECT_EQ(out.str(), "Delete?> \nDelete?> maybe\n");

    auto asker = MakeUI(" name \n");
    auto answer = asker->Ask("Name");
    ASSERT_TRUE(answer);
    // The surrounding spaces are trimmed from the answer.
    EXPECT_EQ(*answer, "name");
}

TEST_F(TerminalUITest, SelectOneReturnsIndexOrError) {
    auto ui = MakeUI("x\n3\n");
    auto index = ui->SelectOne({"a", "b", "c"}, "Pick");
    ASSERT_TRUE(index);
    // "x" is refused and the question asked again; "3" gives position 2.
    EXPECT_EQ(*index, 2);

    auto closed = MakeUI("");
    auto failed = closed->SelectOne({"a"}, "Pick");
    ASSERT_FALSE(failed);
    // With no input, the read error comes back as SelectOne's error.
    EXPECT_EQ(failed.error().message, "Could not read from input: EOF");
}

TEST_F(TerminalUITest, ChoicesPromptSetsTheChosenText) {
    auto ui = MakeUI("2\n");
    std::string region = "us-south";
    EXPECT_FALSE(ui->ChoicesPrompt("Region", {"us-south", "eu-de"}, region));
    EXPECT_EQ(region, "eu-de");
    // The current "us-south" is choice 1, so "(1)" is shown as the default.
    EXPECT_EQ(out.str(), "Region\n1. us-south\n2. eu-de\nEnter a number (1)> 2\n");
}

TEST_F(TerminalUITest, PromptsSwitchedToErrOutLeaveStandardOutputAlone) {
    // The lines feed, in order: an out-of-range choice, choice 1, an empty yes/no answer and a
    // text answer.
    auto ui = MakeUI("9\n1\n\nabc\n");
    ui->SetPromptsToErrOut(true);
    auto index = ui->SelectOne({"a", "b"}, "Pick");
    ASSERT_TRUE(index);
    EXPECT_EQ(*index, 0);
    bool yes = false;
    EXPECT_FALSE(ui->PromptBool("Sure?", yes));
    std::string text;
    EXPECT_FALSE(ui->PromptText("Name", text));
    ui->Say("document");
    EXPECT_EQ(out.str(), "document\n");
    // The choice list is printed again after the refused 9, and every prompt, answer and retry
    // message lands in the error stream.
    EXPECT_EQ(err.str(),
              "Pick\n1. a\n2. b\nEnter a number> 9\nPlease enter a number between 1 to 2.\n"
              "Pick\n1. a\n2. b\nEnter a number> 1\nSure? [y/N]> \nName ()> abc\n");

    ui->SetPromptsToErrOut(false);
    in.clear();
    in.str("y\n");
    EXPECT_FALSE(ui->PromptBool("Sure?", yes));
    // Once switched back, the prompt and its echoed answer appear on the output stream after the
    // earlier text.
    EXPECT_EQ(out.str(), "document\nSure? [y/N]> y\n");
}

}  // namespace
}  // namespace hostsdk::terminal
