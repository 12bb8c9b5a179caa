/*
 * Tests Prompt by feeding lines through an istringstream and resolving one prompt into a
 * destination. Each test then checks the stored value, the returned status and the exact text
 * written to the output, including echoed answers, default markers and retry messages. Resolve's
 * status tests true only when it holds an error, so EXPECT_FALSE(Ask(...)) means the prompt
 * succeeded and ASSERT_TRUE(status) is followed by reading its message. Colours start off in every
 * test, so expected strings hold no escape sequences.
 */
#include "hostsdk/terminal/prompt.h"

#include <gtest/gtest.h>

#include <sstream>

#include "hostsdk/terminal/color.h"

namespace hostsdk::terminal {
namespace {

// Runs one prompt over string streams; the input is not a console, so
// answers are echoed into the output.
class PromptTest : public ::testing::Test {
protected:
    void SetUp() override { SetColorsOn(false); }

    template <class T>
    common::Status Ask(const std::string& input, T& destination, PromptOptions options = {},
                       std::vector<std::string> choices = {}, bool console = false) {
        // The stream keeps its eof and fail flags from an earlier Ask; without clear() a stream
        // that reached end of input would fail at once, even after str() gives it new text.
        in.clear();
        in.str(input);
        // The fd of -1 names no console, and `console` alone decides whether answers are echoed
        // into `out`.
        Prompt prompt("Question", std::move(choices), std::move(options), InputSource{&in, console, -1}, out);
        // &destination picks the matching alternative of the Destination variant, so only the
        // pointer types listed there compile here.
        auto status = prompt.Resolve(&destination);
        // Records ChosenIndex after every Ask, including single-value prompts, so choice tests can
        // check it afterwards.
        chosen = prompt.ChosenIndex();
        return status;
    }

    // Both streams live across several Ask calls in one test; Ask never empties `out`, so tests
    // that compare exact text reset it with out.str("") first.
    std::istringstream in;
    std::ostringstream out;
    // -2 differs from -1, which means an empty choice answer, and from every real index.
    int chosen = -2;
};

TEST_F(PromptTest, YesNoDefaultsToNoOnEmptyAnswer) {
    bool answer = false;
    // Non-console input is echoed, so the empty answer shows up as the bare "\n" after the marker;
    // [y/N] capitalises the current value, false.
    EXPECT_FALSE(Ask("\n", answer));
    EXPECT_FALSE(answer);
    EXPECT_EQ(out.str(), "Question [y/N]> \n");
}

TEST_F(PromptTest, YesNoAcceptsWordsCaseInsensitivelyAndRetriesOtherwise) {
    // The third case shows surrounding spaces and a trailing carriage return being trimmed before
    // the word is matched.
    const std::pair<const char*, bool> cases[] = {{"y", true}, {"YES", true}, {" Yes \r", true}, {"n", false},
                                                  {"No", false}};
    for (const auto& [text, expected] : cases) {
        bool answer = !expected;
        EXPECT_FALSE(Ask(std::string(text) + "\n", answer)) << text;
        EXPECT_EQ(answer, expected) << text;
    }
    bool answer = false;
    // Drops the output of the loop above so the exact retry transcript below can be compared.
    out.str("");
    EXPECT_FALSE(Ask("maybe\ny\n", answer));
    EXPECT_TRUE(answer);
    EXPECT_EQ(out.str(),
              "Question [y/N]> maybe\n"
              "Please enter 'y', 'n', 'yes' or 'no'.\n"
              "Question [y/N]> y\n");
}

TEST_F(PromptTest, EndOfInputIsAReadError) {
    bool answer = false;
    auto status = Ask("", answer);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->message, "Could not read from input: EOF");
    // A looping prompt does not spin on a closed input either.
    long long number = 0;
    // "x" is refused and asked again, and the second read hits end of input; the loop returns that
    // read error rather than asking forever.
    status = Ask("x\n", number);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->message, "Could not read from input: EOF");
}

TEST_F(PromptTest, LastLineWithoutNewlineIsStillAnAnswer) {
    bool answer = false;
    EXPECT_FALSE(Ask("yes", answer));
    EXPECT_TRUE(answer);
}

TEST_F(PromptTest, DefaultShownInPromptText) {
    struct Case {
        PromptOptions options;
        bool current;
        const char* text;
    };
    PromptOptions required;
    required.Required = true;
    PromptOptions hidden;
    hidden.HideDefault = true;
    // With Required the marker shows both letters in lower case, since no default is offered;
    // HideDefault removes the marker altogether.
    const Case bools[] = {{{}, true, "Question [Y/n]> "}, {required, true, "Question [y/n]> "},
                          {hidden, true, "Question> "}};
    for (const auto& c : bools) {
        out.str("");
        bool answer = c.current;
        Ask("y\n", answer, c.options);
        EXPECT_EQ(out.str(), std::string(c.text) + "y\n");
    }

    long long number = 5;
    out.str("");
    Ask("\n", number);
    EXPECT_EQ(out.str(), "Question (5)> \n");
    out.str("");
    // Required also hides a number's current value, so 5 no longer appears in parentheses.
    Ask("7\n", number, required);
    EXPECT_EQ(out.str(), "Question> 7\n");

    double ratio = 1e6;
    out.str("");
    Ask("\n", ratio);
    // 1e6 is shown in exponent form as 1e+06, while 0.25 keeps its plain form.
    EXPECT_EQ(out.str(), "Question (1e+06)> \n");
    ratio = 0.25;
    out.str("");
    Ask("\n", ratio);
    EXPECT_EQ(out.str(), "Question (0.25)> \n");

    std::string text;
    out.str("");
    Ask("\n", text);
    EXPECT_EQ(out.str(), "Question ()> \n");
}

TEST_F(PromptTest, ConvertsAndRetriesPerDestinationKind) {
    long long number = 0;
    // "12x" is refused as a whole rather than read as 12, so trailing characters make an answer
    // invalid.
    EXPECT_FALSE(Ask("x\n12x\n-42\n", number));
    EXPECT_EQ(number, -42);
    EXPECT_NE(out.str().find("Please enter a valid number.\n"), std::string::npos);

    int narrow = 1;
    // A leading '+' is accepted, giving 3.
    EXPECT_FALSE(Ask("3000000000\n+3\n", narrow));  // does not fit an int
    EXPECT_EQ(narrow, 3);

    unsigned long long count = 1;
    // "-1" is refused for an unsigned destination instead of wrapping, and the largest unsigned
    // long long value is stored exactly.
    EXPECT_FALSE(Ask("-1\n18446744073709551615\n", count));
    EXPECT_EQ(count, 18446744073709551615ULL);

    double ratio = 0;
    out.str("");
    EXPECT_FALSE(Ask("abc\n1.5e2\n", ratio));
    EXPECT_DOUBLE_EQ(ratio, 150);
    EXPECT_NE(out.str().find("Please enter a valid floating number.\n"), std::string::npos);

    std::optional<long long> reference;
    EXPECT_FALSE(Ask("9\n", reference));
    EXPECT_EQ(reference, 9);
}

TEST_F(PromptTest, EmptyAnswerKeepsValueUnlessRequired) {
    std::string text = "kept";
    // An answer of only spaces counts as empty, so the current text is kept.
    EXPECT_FALSE(Ask("   \n", text));
    EXPECT_EQ(text, "kept");

    PromptOptions required;
    required.Required = true;
    out.str("");
    // The first empty line gets "Please enter value." and a new question; Required also hides the
    // "(kept)" default in the prompt text.
    EXPECT_FALSE(Ask("\nnew\n", text, required));
    EXPECT_EQ(text, "new");
    EXPECT_EQ(out.str(), "Question> \nPlease enter value.\nQuestion> new\n");
}

TEST_F(PromptTest, ValidateFuncErrorIsShownAndAskedAgain) {
    PromptOptions options;
    options.HideDefault = true;
    options.ValidateFunc = [](const std::string& answer) -> common::Status {
        // The validator's message is printed as it is, and the question is asked again.
        if (answer.size() < 3) return common::Fail("too short");
        return common::Ok();
    };
    std::string text;
    EXPECT_FALSE(Ask("ab\nabc\n", text, options));
    EXPECT_EQ(text, "abc");
    EXPECT_EQ(out.str(), "Question> ab\ntoo short\nQuestion> abc\n");
}

TEST_F(PromptTest, NoLoopReturnsTheInputError) {
    PromptOptions options;
    options.NoLoop = true;
    const std::pair<const char*, const char*> cases[] = {
        {"x\n", kInputNotNumber}, {"\n", kInputEmpty}};
    // Set after the cases are listed but before the loop, so an empty line fails with kInputEmpty
    // instead of keeping the current value.
    options.Required = true;
    for (const auto& [input, kind] : cases) {
        long long number = 0;
        auto status = Ask(input, number, options);
        ASSERT_TRUE(status) << input;
        EXPECT_TRUE(status->Is(kind)) << input;
    }
    bool answer = false;
    auto status = Ask("perhaps\n", answer, options);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->message, "input must be 'y', 'n', 'yes' or 'no'");

    std::string choice;
    // With two choices, 4 fails at once with the range error, since NoLoop also applies to choice
    // prompts.
    status = Ask("4\n", choice, options, {"a", "b"});
    ASSERT_TRUE(status);
    EXPECT_EQ(status->message, "input is out of range");
}

TEST_F(PromptTest, ChoiceRefusesZeroTextAndOutOfRangeThenTakesValidAnswer) {
    std::string choice = "b";
    // "0", "abc" and "4" all get the same range message; "2" picks "b", position 1, and the
    // current "b" shows as default "(2)".
    EXPECT_FALSE(Ask("0\nabc\n4\n2\n", choice, {}, {"a", "b", "c"}));
    EXPECT_EQ(choice, "b");
    EXPECT_EQ(chosen, 1);
    const std::string asked = "Question\n1. a\n2. b\n3. c\nEnter a number (2)> ";
    const std::string retry = "Please enter a number between 1 to 3.\n";
    EXPECT_EQ(out.str(), asked + "0\n" + retry + asked + "abc\n" + retry + asked + "4\n" + retry + asked + "2\n");
}

TEST_F(PromptTest, ChoiceTextAndEmptyAnswer) {
    std::string choice = "none of them";
    // The current text matches no choice, so the default is empty "()", the empty answer keeps it,
    // and ChosenIndex is -1.
    EXPECT_FALSE(Ask("\n", choice, {}, {"a", "a"}));
    EXPECT_EQ(choice, "none of them");
    EXPECT_EQ(chosen, -1);
    EXPECT_EQ(out.str(), "Question\n1. a\n2. a\nEnter a number ()> \n");

    PromptOptions hidden;
    hidden.HideDefault = true;
    out.str("");
    choice = "a";
    // With equal choice texts, only the index tells which one was picked: answer 2 gives position
    // 1.
    EXPECT_FALSE(Ask("2\n", choice, hidden, {"a", "a"}));
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(out.str(), "Question\n1. a\n2. a\nEnter a number> 2\n");
}

TEST_F(PromptTest, EchoDependsOnConsoleAndHiddenInput) {
    std::string text;
    EXPECT_FALSE(Ask("typed\n", text, {}, {}, /*console=*/true));
    // On a console the typed text is not echoed, so only the prompt text reaches the output.
    EXPECT_EQ(out.str(), "Question ()> ");

    PromptOptions hide;
    hide.HideInput = true;
    hide.HideDefault = true;
    out.str("");
    EXPECT_FALSE(Ask("secret\n", text, hide));
    EXPECT_EQ(text, "secret");
    // HideInput keeps the answer out of the output even on non-console input; only the line end is
    // written.
    EXPECT_EQ(out.str(), "Question> \n");
}

TEST_F(PromptTest, BadDestinations) {
    Prompt single("Question", {}, {}, InputSource{&in, false, -1}, out);
    auto status = single.Resolve(static_cast<bool*>(nullptr));
    ASSERT_TRUE(status);
    // A null pointer is refused before any reading, and the error message carries the prompt's
    // message.
    EXPECT_EQ(status->message, "Question (invalid destination: nil)");

    Prompt choice("Question", {"a"}, {}, InputSource{&in, false, -1}, out);
    long long number = 0;
    status = choice.Resolve(&number);
    ASSERT_TRUE(status);
    // A choice prompt accepts only a text destination; the error names the refused type.
    EXPECT_EQ(status->message, "Question (unsupported destination type: *long long)");
}

TEST_F(PromptTest, PromptMarkerUsesPromptColour) {
    SetColorsOn(true);
    std::string text;
    PromptOptions hidden;
    hidden.HideDefault = true;
    Ask("x\n", text, hidden);
    // Colours are switched off again right after the prompt, and the expected text shows only the
    // ">" marker wrapped in colour sequences.
    SetColorsOn(false);
    EXPECT_EQ(out.str(), "Question\x1b[36;1m>\x1b[0m x\n");
}

}  // namespace
}  // namespace hostsdk::terminal
