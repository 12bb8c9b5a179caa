/*
 * Renders a text template against a Command and returns the resulting string. Split cuts the
 * source into literal text and {{...}} actions, honouring dash trim markers. TreeParser then
 * builds a tree of text, action, if, range and with nodes, and PipelineParser turns each action's
 * tokens into pipelines of calls. Evaluator walks that tree with a current value called dot, which
 * starts as the command, and appends output to one string. Values are a tagged union over nil,
 * bool, int, text, command, command list and flag set. Any error at any stage stops rendering and
 * is returned.
 */
#include "cli/template.h"

#include <cctype>
#include <cstdint>
#include <memory>
#include <vector>

namespace cli {
namespace {

// ---- values ---------------------------------------------------------------

struct Value {
    // Only the member that matches kind is meaningful: b for Bool, i for Int, s for Text, cmd for
    // Cmd, list for CmdList and flags for Flags. Nil is the default and prints as "<no value>".
    enum class Kind { Nil, Bool, Int, Text, Cmd, CmdList, Flags } kind = Kind::Nil;
    bool b = false;
    int64_t i = 0;
    std::string s;
    Command* cmd = nullptr;
    std::vector<Command*> list;
    const FlagSet* flags = nullptr;

    // Each factory sets the kind together with its one matching member and leaves every other
    // member at its default.
    static Value Bool(bool v) { Value x; x.kind = Kind::Bool; x.b = v; return x; }
    static Value Int(int64_t v) { Value x; x.kind = Kind::Int; x.i = v; return x; }
    static Value Text(std::string v) { Value x; x.kind = Kind::Text; x.s = std::move(v); return x; }
    static Value Cmd(Command* v) { Value x; x.kind = Kind::Cmd; x.cmd = v; return x; }
    static Value List(std::vector<Command*> v) { Value x; x.kind = Kind::CmdList; x.list = std::move(v); return x; }
    static Value FlagsOf(const FlagSet* v) { Value x; x.kind = Kind::Flags; x.flags = v; return x; }

    // Truth decides the if, with and range branches and the results of or, and and not. A value is
    // false when it is Nil, false, zero, empty text, an empty list or a null pointer.
    bool Truth() const {
        switch (kind) {
            case Kind::Nil: return false;
            case Kind::Bool: return b;
            case Kind::Int: return i != 0;
            case Kind::Text: return !s.empty();
            case Kind::Cmd: return cmd != nullptr;
            case Kind::CmdList: return !list.empty();
            case Kind::Flags: return flags != nullptr;
        }
        return false;
    }
};

using ValueResult = common::Result<Value>;

// Parse and evaluation errors built here carry the "template: " prefix. Errors from the command's
// TryUsageString are passed through as they are.
common::Error TemplateError(const std::string& message) { return common::Error("template: " + message); }

// ---- syntax tree ----------------------------------------------------------

struct Pipeline;

struct Operand {
    // Field is a chain of names applied to dot, Func is a bare word naming a built-in function,
    // and Group is a parenthesized pipeline.
    enum class Kind { Field, Text, Int, Bool, Func, Group } kind = Kind::Field;
    std::vector<std::string> fields;  // Field: the chain; empty means dot itself
    std::string text;                 // Text literal or function name
    int64_t number = 0;
    bool flag = false;
    // shared_ptr lets Operand hold a Pipeline while that type is still incomplete here. Copying an
    // Operand, as EvalOperand does for a bare function, shares the group rather than duplicating
    // it.
    std::shared_ptr<Pipeline> group;
};

struct Call {
    // The first operand decides what the call is: a function name takes the rest as arguments, and
    // any other operand must stand alone.
    std::vector<Operand> operands;
};

struct Pipeline {
    // Calls are joined by '|'. The parser guarantees at least one call, and each call has at least
    // one operand.
    std::vector<Call> calls;
};

struct Node;
using NodeList = std::vector<Node>;

struct Node {
    // Text nodes use only text. Action, If, Range and With use pipe. Blocks keep their main branch
    // in body and their {{else}} branch in otherwise, where an {{else if}} becomes a single nested
    // If node.
    enum class Kind { Text, Action, If, Range, With } kind = Kind::Text;
    std::string text;
    Pipeline pipe;
    NodeList body;
    NodeList otherwise;
};

// ---- lexing of one action ---------------------------------------------------

struct Token {
    // Word is a bare identifier and Field is one starting with a dot, which may hold further dots
    // as in ".Flags.FlagUsages". Text is a quoted string with its escapes applied, and Int is a
    // decimal number.
    enum class Kind { Word, Field, Text, Int, LParen, RParen, Pipe } kind = Kind::Word;
    std::string text;
    int64_t number = 0;
};

// Scans the inside of one action from left to right. It fails on an unclosed quote, an over-long
// number or any character outside the token set.
common::Result<std::vector<Token>> Tokenize(const std::string& src) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < src.size()) {
        char c = src[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '(' || c == ')' || c == '|') {
            Token t;
            t.kind = c == '(' ? Token::Kind::LParen : c == ')' ? Token::Kind::RParen : Token::Kind::Pipe;
            out.push_back(std::move(t));
            ++i;
        } else if (c == '"') {
            std::string text;
            ++i;
            bool closed = false;
            while (i < src.size()) {
                char d = src[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d == '\\' && i < src.size()) {
                    char e = src[i++];
                    text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                } else {
                    text += d;
                }
            }
            if (!closed) return TemplateError("unterminated quoted string");
            Token t;
            t.kind = Token::Kind::Text;
            t.text = std::move(text);
            out.push_back(std::move(t));
        } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                   (c == '-' && i + 1 < src.size() && std::isdigit(static_cast<unsigned char>(src[i + 1])))) {
            size_t start = i++;
            while (i < src.size() && std::isdigit(static_cast<unsigned char>(src[i]))) ++i;
            std::string digits = src.substr(start, i - start);
            // The limit counts the sign too. Eighteen characters stay below the 19 digits of the
            // int64 maximum, so stoll cannot overflow.
            if (digits.size() > 18) return TemplateError("number too long: " + digits);
            Token t;
            t.kind = Token::Kind::Int;
            t.number = std::stoll(digits);
            out.push_back(std::move(t));
        } else if (c == '.' || std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            size_t start = i++;
            // Inner dots are allowed, so ".Name.Use" becomes one Field token that ParseOperand
            // splits into names later.
            while (i < src.size() && (std::isalnum(static_cast<unsigned char>(src[i])) || src[i] == '_' ||
                                      src[i] == '.'))
                ++i;
            Token t;
            t.kind = c == '.' ? Token::Kind::Field : Token::Kind::Word;
            t.text = src.substr(start, i - start);
            out.push_back(std::move(t));
        } else {
            return TemplateError(std::string("unexpected character '") + c + "' in action");
        }
    }
    return out;
}

// A recursive-descent parser over the tokens of one action. pos_ only moves forward, so each token
// is consumed exactly once.
class PipelineParser {
public:
    explicit PipelineParser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

    // The top-level pipeline stops only at a ')' it cannot match, so leftover tokens always mean a
    // stray closing paren.
    common::Result<Pipeline> ParseAll() {
        auto pipe = ParsePipeline();
        if (!pipe) return pipe.error();
        if (pos_ != tokens_.size()) return TemplateError("unexpected \")\" in action");
        return pipe;
    }

private:
    // Reads calls until a ')' or the end of the tokens; a '|' closes the current call and starts
    // the next. A call with no operands, as in "| x" or "()", is an error.
    common::Result<Pipeline> ParsePipeline() {
        Pipeline pipe;
        while (true) {
            Call call;
            while (pos_ < tokens_.size() && tokens_[pos_].kind != Token::Kind::Pipe &&
                   tokens_[pos_].kind != Token::Kind::RParen) {
                auto op = ParseOperand();
                if (!op) return op.error();
                call.operands.push_back(std::move(*op));
            }
            if (call.operands.empty()) return TemplateError("missing value in action");
            pipe.calls.push_back(std::move(call));
            if (pos_ < tokens_.size() && tokens_[pos_].kind == Token::Kind::Pipe) {
                ++pos_;
                continue;
            }
            return pipe;
        }
    }

    common::Result<Operand> ParseOperand() {
        // Each token is read once: its text moves into the operand.
        Token& t = tokens_[pos_++];
        Operand op;
        switch (t.kind) {
            case Token::Kind::Field: {
                op.kind = Operand::Kind::Field;
                // A lone "." leaves fields empty, which means dot itself. Otherwise the text after
                // the leading dot is cut at each dot: ".Flags.FlagUsages" gives {"Flags",
                // "FlagUsages"}, while ".a." and ".a..b" each yield an empty part and fail.
                if (t.text != ".") {
                    size_t start = 1;
                    while (start <= t.text.size()) {
                        size_t dot = t.text.find('.', start);
                        std::string part = t.text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
                        if (part.empty()) return TemplateError("bad field name " + t.text);
                        op.fields.push_back(std::move(part));
                        if (dot == std::string::npos) break;
                        start = dot + 1;
                    }
                }
                return op;
            }
            case Token::Kind::Word:
                // true and false are literals. Every other bare word is taken as a function name,
                // which is checked only during evaluation.
                if (t.text == "true" || t.text == "false") {
                    op.kind = Operand::Kind::Bool;
                    op.flag = t.text == "true";
                } else {
                    op.kind = Operand::Kind::Func;
                    op.text = std::move(t.text);
                }
                return op;
            case Token::Kind::Text:
                op.kind = Operand::Kind::Text;
                op.text = std::move(t.text);
                return op;
            case Token::Kind::Int:
                op.kind = Operand::Kind::Int;
                op.number = t.number;
                return op;
            case Token::Kind::LParen: {
                // The inner pipeline stops at its matching ')', which must be consumed here.
                // Nesting recurses, so "(not (eq 1 2))" parses.
                auto inner = ParsePipeline();
                if (!inner) return inner.error();
                if (pos_ >= tokens_.size() || tokens_[pos_].kind != Token::Kind::RParen)
                    return TemplateError("unclosed left paren");
                ++pos_;
                op.kind = Operand::Kind::Group;
                op.group = std::make_shared<Pipeline>(std::move(*inner));
                return op;
            }
            default:
                return TemplateError("unexpected token in action");
        }
    }

    std::vector<Token> tokens_;
    size_t pos_ = 0;
};

// ---- parsing of the whole template ------------------------------------------

struct Piece {
    bool action = false;
    std::string text;  // literal text, or the action's inside
};

// The whitespace set used by the trim markers, Strip and trimTrailingWhitespaces is only space,
// tab, newline and carriage return.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Cuts the source into literal and action pieces and drops empty literals. "{{- " trims whitespace
// before the action and " -}}" trims it after; the dash needs whitespace beside it. Trace: "a {{-
// .Name -}} b" gives the pieces "a", the action " .Name " and "b".
common::Result<std::vector<Piece>> Split(const std::string& src) {
    std::vector<Piece> pieces;
    size_t i = 0;
    bool trim_next = false;
    // Using <= allows one final pass after an action that closes at the very end of the source;
    // find then fails and the loop breaks.
    while (i <= src.size()) {
        size_t open = src.find("{{", i);
        std::string text = src.substr(i, open == std::string::npos ? std::string::npos : open - i);
        if (trim_next) {
            size_t k = 0;
            while (k < text.size() && IsSpace(text[k])) ++k;
            text.erase(0, k);
        }
        if (open == std::string::npos) {
            if (!text.empty()) pieces.push_back({false, std::move(text)});
            break;
        }
        size_t inner = open + 2;
        bool trim_before = inner + 1 < src.size() && src[inner] == '-' && IsSpace(src[inner + 1]);
        if (trim_before) {
            while (!text.empty() && IsSpace(text.back())) text.pop_back();
            inner += 1;
        }
        if (!text.empty()) pieces.push_back({false, std::move(text)});
        // Find the closing braces outside quoted text.
        size_t k = inner;
        bool quoted = false;
        size_t close = std::string::npos;
        // Outside quotes the scan stops one byte before the end, because "}}" needs two bytes. A
        // quote that is never closed runs to the end and is reported as an unclosed action.
        while (k + 1 < src.size() || (k < src.size() && quoted)) {
            char c = src[k];
            if (quoted) {
                // Inside quotes a backslash skips the next byte, so \" does not end the quoted
                // text.
                if (c == '\\') ++k;
                else if (c == '"') quoted = false;
            } else if (c == '"') {
                quoted = true;
            } else if (c == '}' && src[k + 1] == '}') {
                close = k;
                break;
            }
            ++k;
        }
        if (close == std::string::npos) return TemplateError("unclosed action");
        std::string body = src.substr(inner, close - inner);
        // trim_next carries the " -}}" marker over to the next literal text. Only the dash is
        // removed from the body; the space is left for Strip.
        trim_next = body.size() >= 2 && body.back() == '-' && IsSpace(body[body.size() - 2]);
        if (trim_next) body.pop_back();
        pieces.push_back({true, std::move(body)});
        i = close + 2;
    }
    return pieces;
}

std::string Strip(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && IsSpace(s[a])) ++a;
    while (b > a && IsSpace(s[b - 1])) --b;
    return s.substr(a, b - a);
}

// Builds the node tree from the pieces in order. pos_ is shared by the recursive ParseList and
// ParseBlock calls, so each nested call resumes where the previous one stopped.
class TreeParser {
public:
    explicit TreeParser(std::vector<Piece> pieces) : pieces_(std::move(pieces)) {}

    // At top level an {{end}} or {{else}} has no block to close, so it is an error.
    common::Result<NodeList> ParseTop() {
        std::string stop;
        auto list = ParseList(stop);
        if (!list) return list;
        if (!stop.empty()) return TemplateError("unexpected {{" + stop + "}}");
        return list;
    }

private:
    // Parses nodes until {{end}} or {{else...}}; `stop` receives the
    // stopping action ("end", "else", "else if ...") or stays empty at the
    // end of the text.
    common::Result<NodeList> ParseList(std::string& stop) {
        NodeList nodes;
        while (pos_ < pieces_.size()) {
            // Each piece is read once: its text moves into the tree.
            Piece& p = pieces_[pos_++];
            if (!p.action) {
                Node n;
                n.kind = Node::Kind::Text;
                n.text = std::move(p.text);
                nodes.push_back(std::move(n));
                continue;
            }
            std::string body = Strip(p.text);
            if (body.rfind("/*", 0) == 0) continue;  // comment
            // The keyword runs up to the first whitespace or '(', so "if(x)" still opens an if
            // block.
            std::string word = body.substr(0, body.find_first_of(" \t\n\r("));
            if (word == "end" || word == "else") {
                // The whole stripped body goes back to the caller so ParseBlock can tell "end"
                // from "else" and "else if ...".
                stop = body;
                return nodes;
            }
            if (word == "if" || word == "range" || word == "with") {
                auto node = ParseBlock(word, body.substr(word.size()));
                if (!node) return node.error();
                nodes.push_back(std::move(*node));
                continue;
            }
            auto pipe = ParsePipe(body);
            if (!pipe) return pipe.error();
            Node n;
            n.kind = Node::Kind::Action;
            n.pipe = std::move(*pipe);
            nodes.push_back(std::move(n));
        }
        return nodes;
    }

    // Parses the block's own pipeline, then its body up to a stop. Nested blocks recurse through
    // ParseList, so each {{end}} closes the innermost open block.
    common::Result<Node> ParseBlock(const std::string& word, const std::string& rest) {
        auto pipe = ParsePipe(rest);
        if (!pipe) return pipe.error();
        Node n;
        n.kind = word == "if" ? Node::Kind::If : word == "range" ? Node::Kind::Range : Node::Kind::With;
        n.pipe = std::move(*pipe);
        std::string stop;
        auto body = ParseList(stop);
        if (!body) return body.error();
        n.body = std::move(*body);
        if (stop.empty()) return TemplateError("unexpected end of text in {{" + word + "}}");
        if (stop == "end") return n;
        // "else" or "else if ..."
        std::string after = Strip(stop.substr(4));
        if (after.empty()) {
            std::string stop2;
            auto other = ParseList(stop2);
            if (!other) return other.error();
            if (stop2 != "end") return TemplateError("expected {{end}} after {{else}}");
            n.otherwise = std::move(*other);
            return n;
        }
        // Checking the third character keeps "else iffy" from being read as "else if fy"; that
        // text falls to the final error instead.
        if (after.rfind("if", 0) == 0 && (after.size() == 2 || !std::isalnum(static_cast<unsigned char>(after[2])))) {
            // {{else if X}} is {{else}}{{if X}}...{{end}}{{end}} sharing one end.
            auto inner = ParseBlock("if", after.substr(2));
            if (!inner) return inner.error();
            // The nested If has already read the shared {{end}}, so this block returns without
            // reading another stop.
            n.otherwise.push_back(std::move(*inner));
            return n;
        }
        return TemplateError("unexpected {{" + stop + "}}");
    }

    // An action made only of whitespace fails here, and so does a block keyword with nothing after
    // it, such as "{{if}}".
    static common::Result<Pipeline> ParsePipe(const std::string& text) {
        auto tokens = Tokenize(text);
        if (!tokens) return tokens.error();
        if (tokens->empty()) return TemplateError("missing value in action");
        return PipelineParser(std::move(*tokens)).ParseAll();
    }

    std::vector<Piece> pieces_;
    size_t pos_ = 0;
};

// ---- evaluation -----------------------------------------------------------------

size_t CodePoints(const std::string& s) {
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so "é" stored as two
    // bytes counts as 1.
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Walks the tree and appends to the caller's string. dot is passed down as an argument rather than
// stored, so with and range change it only for their own body.
class Evaluator {
public:
    explicit Evaluator(std::string& out) : out_(out) {}

    // Stops at the first node that returns an error. Text written before that point stays in out_.
    common::Status Run(const NodeList& nodes, const Value& dot) {
        for (const Node& n : nodes) {
            if (auto st = RunNode(n, dot)) return st;
        }
        return common::Ok();
    }

private:
    common::Status RunNode(const Node& n, const Value& dot) {
        switch (n.kind) {
            case Node::Kind::Text:
                out_ += n.text;
                return common::Ok();
            case Node::Kind::Action: {
                auto v = EvalPipeline(n.pipe, dot);
                if (!v) return v.error();
                return Print(*v);
            }
            // If keeps the current dot.
            case Node::Kind::If: {
                auto v = EvalPipeline(n.pipe, dot);
                if (!v) return v.error();
                return Run(v->Truth() ? n.body : n.otherwise, dot);
            }
            case Node::Kind::With: {
                auto v = EvalPipeline(n.pipe, dot);
                if (!v) return v.error();
                // With binds the tested value as dot for its body only; its else branch runs with
                // the outer dot.
                return v->Truth() ? Run(n.body, *v) : Run(n.otherwise, dot);
            }
            case Node::Kind::Range: {
                auto v = EvalPipeline(n.pipe, dot);
                if (!v) return v.error();
                // A nil value or an empty list takes the else branch. Any other value that is not
                // a list, such as text, is an error, so range only iterates over command lists.
                if (v->kind == Value::Kind::Nil || (v->kind == Value::Kind::CmdList && v->list.empty()))
                    return Run(n.otherwise, dot);
                if (v->kind != Value::Kind::CmdList) return TemplateError("range can't iterate over this value");
                for (Command* c : v->list)
                    if (auto st = Run(n.body, Value::Cmd(c))) return st;
                return common::Ok();
            }
        }
        return common::Ok();
    }

    common::Status Print(const Value& v) {
        switch (v.kind) {
            case Value::Kind::Nil: out_ += "<no value>"; break;
            case Value::Kind::Bool: out_ += v.b ? "true" : "false"; break;
            case Value::Kind::Int: out_ += std::to_string(v.i); break;
            case Value::Kind::Text: out_ += v.s; break;
            // Commands, command lists and flag sets have no text form, so printing them fails.
            default: return TemplateError("can't print a command or a flag set");
        }
        return common::Ok();
    }

    // Each call's result becomes the extra last argument of the next call, as in ".Short |
    // trimTrailingWhitespaces". The parser gives every pipeline at least one call, so piped is
    // always set before the return.
    ValueResult EvalPipeline(const Pipeline& pipe, const Value& dot) {
        std::unique_ptr<Value> piped;
        for (const Call& call : pipe.calls) {
            auto v = EvalCall(call, dot, piped.get());
            if (!v) return v;
            piped = std::make_unique<Value>(std::move(*v));
        }
        return *piped;
    }

    ValueResult EvalCall(const Call& call, const Value& dot, const Value* piped) {
        const Operand& head = call.operands.front();
        if (head.kind == Operand::Kind::Func) {
            std::vector<const Operand*> args;
            for (size_t k = 1; k < call.operands.size(); ++k) args.push_back(&call.operands[k]);
            return CallFunction(head.text, args, dot, piped);
        }
        // A non-function operand accepts neither arguments nor piped input, so both ".Name .Use"
        // and ".Name | .Use" fail.
        if (call.operands.size() > 1 || piped) return TemplateError("can't give arguments to a value");
        return EvalOperand(head, dot);
    }

    ValueResult EvalOperand(const Operand& op, const Value& dot) {
        switch (op.kind) {
            case Operand::Kind::Text: return Value::Text(op.text);
            case Operand::Kind::Int: return Value::Int(op.number);
            case Operand::Kind::Bool: return Value::Bool(op.flag);
            case Operand::Kind::Group: return EvalPipeline(*op.group, dot);
            // A bare function name used as an argument, like "and" in "not and", is called with no
            // arguments.
            case Operand::Kind::Func: {
                Call call;
                call.operands.push_back(op);
                return EvalCall(call, dot, nullptr);
            }
            case Operand::Kind::Field: {
                // Field names are applied left to right starting from dot; an empty chain, a plain
                // ".", yields dot itself.
                Value v = dot;
                for (const std::string& name : op.fields) {
                    auto next = Field(v, name);
                    if (!next) return next;
                    v = std::move(*next);
                }
                return v;
            }
        }
        return Value{};
    }

    ValueResult Field(const Value& v, const std::string& name) {
        // A flag set exposes just two fields. Any other value that is not a command fails, so
        // ".Name.Use" fails at Use because Name is text.
        if (v.kind == Value::Kind::Flags && v.flags) {
            if (name == "FlagUsages") return Value::Text(v.flags->FlagUsages());
            if (name == "HasAvailableFlags") return Value::Bool(v.flags->HasAvailableFlags());
            return TemplateError("can't evaluate field " + name + " of a flag set");
        }
        if (v.kind != Value::Kind::Cmd || !v.cmd) return TemplateError("can't evaluate field " + name);
        Command& c = *v.cmd;
        if (name == "Name") return Value::Text(c.Name());
        if (name == "Use") return Value::Text(c.use);
        if (name == "Short") return Value::Text(c.short_text);
        if (name == "Long") return Value::Text(c.long_text);
        if (name == "Hidden") return Value::Bool(c.hidden);
        if (name == "Deprecated") return Value::Text(c.deprecated);
        if (name == "Runnable") return Value::Bool(c.Runnable());
        if (name == "HasParent") return Value::Bool(c.HasParent());
        if (name == "HasSubCommands") return Value::Bool(c.HasSubCommands());
        if (name == "HasAvailableSubCommands") return Value::Bool(c.HasAvailableSubCommands());
        if (name == "IsAvailableCommand") return Value::Bool(c.IsAvailableCommand());
        if (name == "Commands") return Value::List(c.Commands());
        if (name == "NamePadding") return Value::Int(c.NamePadding());
        if (name == "CommandPath") return Value::Text(c.CommandPath());
        if (name == "UseLine") return Value::Text(c.UseLine());
        // Flags and LocalFlags both give the command's Flags(). The value holds a pointer to that
        // flag set, not a copy of it.
        if (name == "LocalFlags" || name == "Flags") return Value::FlagsOf(&c.Flags());
        if (name == "HasAvailableLocalFlags") return Value::Bool(c.HasAvailableLocalFlags());
        if (name == "HasAvailableFlags") return Value::Bool(c.Flags().HasAvailableFlags());
        if (name == "UsageString") {
            // An error from TryUsageString is returned as it is, without the "template: " prefix.
            auto text = c.TryUsageString();
            if (!text) return text.error();
            return Value::Text(*text);
        }
        return TemplateError("can't evaluate field " + name + " of a command");
    }

    ValueResult CallFunction(const std::string& name, const std::vector<const Operand*>& ops, const Value& dot,
                             const Value* piped) {
        // count includes the piped value, so "x | not" counts as one argument.
        size_t count = ops.size() + (piped ? 1 : 0);
        // The piped value, when any, is the last argument.
        auto arg = [&](size_t k) -> ValueResult {
            // Arguments are evaluated only when asked for. Arguments that are short-circuited or
            // never compared are never evaluated, and their errors never appear.
            if (k < ops.size()) return EvalOperand(*ops[k], dot);
            return *piped;
        };
        auto need = [&](size_t n) -> common::Status {
            if (count != n)
                return TemplateError("wrong number of arguments for " + name + ": want " + std::to_string(n) +
                                     " got " + std::to_string(count));
            return common::Ok();
        };

        // or returns the first truthy argument and and returns the first falsy one; when none
        // decides, the last argument is the result. For example, "or .Short .Long" with an empty
        // Short yields Long's text.
        if (name == "or" || name == "and") {
            if (count == 0) return TemplateError(name + " needs at least one argument");
            bool want = name == "or";
            Value last;
            for (size_t k = 0; k < count; ++k) {
                auto v = arg(k);
                if (!v) return v;
                if (v->Truth() == want) return v;
                last = std::move(*v);
            }
            return last;
        }
        if (name == "not") {
            if (auto st = need(1)) return *st;
            auto v = arg(0);
            if (!v) return v;
            return Value::Bool(!v->Truth());
        }
        if (name == "eq" || name == "ne") {
            if (count < 2) return TemplateError(name + " needs two arguments");
            auto a = arg(0);
            if (!a) return a;
            bool equal = false;
            // eq is true when the first argument equals any later one: "eq 2 1 2" compares 2 with
            // 1, then with 2, and gives true. ne compares only the first two arguments and then
            // stops.
            for (size_t k = 1; k < count && !equal; ++k) {
                auto b = arg(k);
                if (!b) return b;
                // Kinds must match exactly, and only bool, int and text can be compared, so eq 1
                // "1" fails.
                if (a->kind != b->kind) return TemplateError("incompatible types for comparison");
                switch (a->kind) {
                    case Value::Kind::Bool: equal = a->b == b->b; break;
                    case Value::Kind::Int: equal = a->i == b->i; break;
                    case Value::Kind::Text: equal = a->s == b->s; break;
                    default: return TemplateError("can't compare these values");
                }
                if (name == "ne") break;
            }
            return Value::Bool(name == "eq" ? equal : !equal);
        }
        if (name == "rpad") {
            if (auto st = need(2)) return *st;
            auto text = arg(0);
            if (!text) return text;
            auto width = arg(1);
            if (!width) return width;
            if (text->kind != Value::Kind::Text || width->kind != Value::Kind::Int)
                return TemplateError("rpad wants a text and a width");
            std::string s = text->s;
            size_t have = CodePoints(s);
            // Pads with spaces up to the width, counted in code points. A width at or below the
            // text's length, or not positive, leaves the text unchanged; "ab" with width 5 gains
            // three spaces.
            if (width->i > 0 && static_cast<size_t>(width->i) > have) s.append(static_cast<size_t>(width->i) - have, ' ');
            return Value::Text(s);
        }
        if (name == "trimTrailingWhitespaces") {
            if (auto st = need(1)) return *st;
            auto text = arg(0);
            if (!text) return text;
            if (text->kind != Value::Kind::Text) return TemplateError("trimTrailingWhitespaces wants a text");
            std::string s = text->s;
            while (!s.empty() && (IsSpace(s.back()) || s.back() == '\v' || s.back() == '\f')) s.pop_back();
            return Value::Text(s);
        }
        return TemplateError("function \"" + name + "\" not defined");
    }

    std::string& out_;
};

}  // namespace

// Parsing finishes before evaluation starts, so a syntax error anywhere produces no output. The
// given command is the initial dot, and the output is returned only when evaluation succeeds.
common::Result<std::string> RenderTemplate(const std::string& text, Command& cmd) {
    auto pieces = Split(text);
    if (!pieces) return pieces.error();
    auto tree = TreeParser(std::move(*pieces)).ParseTop();
    if (!tree) return tree.error();
    std::string out;
    if (auto st = Evaluator(out).Run(*tree, Value::Cmd(&cmd))) return *st;
    return out;
}

}  // namespace cli
