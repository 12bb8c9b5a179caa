// JSON input and output routing.
#include "core/json_text.h"
#include "plugin/command/base.h"
#include "plugin/errors/errors.h"
#include "plugin/utils/input_file.h"

namespace plugin::command {

namespace {

// Removes white space outside strings; the text is known to be valid JSON,
// so numbers, key order and duplicate keys stay exactly as written.
std::string CompactJSON(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    bool in_string = false;
    bool escaped = false;
    for (char c : text) {
        if (in_string) {
            out += c;
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                in_string = false;
            }
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        if (c == '"') in_string = true;
        out += c;
    }
    return out;
}

// The JSON reader's message without its internal prefix.
std::string ReaderMessage(const std::string& what) {
    auto end = what.find("] ");
    if (!what.empty() && what[0] == '[' && end != std::string::npos) return what.substr(end + 2);
    return what;
}

}  // namespace

void BaseCommand::ApplyJSONFileRule() {
    if (!JsonStr.empty() && JsonStr[0] == '@') {
        JsonFile = JsonStr.substr(1);
        JsonStr.clear();
    }
}

common::Status BaseCommand::ParseJSONInput() {
    if (!JsonFile.empty()) {
        auto read = utils::ReadInputFile(JsonFile, utils::kMaxJSONInputBytes);
        if (!read) return read.error();
        const std::string& content = *read;
        if (!nlohmann::json::accept(content)) {
            try {
                auto parsed = nlohmann::json::parse(content);
                (void)parsed;
            } catch (const nlohmann::json::exception& e) {
                return common::Fail(ReaderMessage(e.what()));
            }
            return errors::JSONParseError();
        }
        JsonStr = CompactJSON(content);
    }
    if (!JsonStr.empty() && !nlohmann::json::accept(JsonStr)) return errors::JSONParseError();
    return common::Ok();
}

hostsdk::terminal::UI& BaseCommand::UI() { return CC->UI(); }

void BaseCommand::Say(const std::string& text) {
    if (!JSONMode() && CC) UI().Say(text);
}

void BaseCommand::Warn(const std::string& text) {
    if (!JSONMode() && CC) UI().Warn(text);
}

void BaseCommand::Ok() {
    if (!JSONMode() && CC) UI().Ok();
}

common::Result<bool> BaseCommand::Prompt(const std::string& message) {
    if (JSONMode()) return true;
    if (!CC) return NotImplementedYet();
    bool answer = false;
    if (auto status = UI().PromptBool(message, answer)) return *status;
    return answer;
}

namespace {

bool HasHtmlChars(std::string_view text) {
    // Three scans for one byte each are far quicker than one for any of three.
    return text.find('<') != std::string_view::npos || text.find('>') != std::string_view::npos ||
           text.find('&') != std::string_view::npos;
}

// '<', '>' and '&' as \u003c, \u003e and \u0026: they only occur inside
// strings, where the escapes mean the same. `text` goes to `emit` in pieces,
// the runs between those bytes and their escapes, so it is never copied.
template <class Emit>
void EscapeHtmlChars(std::string_view text, Emit emit) {
    if (!HasHtmlChars(text)) {
        emit(text);
        return;
    }
    size_t from = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '<' && c != '>' && c != '&') continue;
        emit(text.substr(from, i - from));
        emit(c == '<' ? "\\u003c" : c == '>' ? "\\u003e" : "\\u0026");
        from = i + 1;
    }
    emit(text.substr(from));
}

void WriteEscapingHtmlChars(std::ostream& out, std::string_view text) {
    EscapeHtmlChars(text, [&out](std::string_view piece) {
        out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
    });
}

}  // namespace

std::string FormatJSON(const nlohmann::ordered_json& value) {
    std::string text = core::SafeDump(value, 4);
    if (!HasHtmlChars(text)) return text;
    std::string escaped;
    escaped.reserve(text.size());
    EscapeHtmlChars(text, [&escaped](std::string_view piece) { escaped += piece; });
    return escaped;
}

common::Status BaseCommand::FormattedOutput(const nlohmann::ordered_json& value) {
    if (!CC) return NotImplementedYet();
    // The document goes out as written: the JSON writer has escaped what
    // needs it, and scripts read these bytes.
    UI().Writer() << FormatJSON(value) << "\n" << std::flush;
    return common::Ok();
}

common::Status BaseCommand::Show(const models::Printable& record) {
    if (JSONMode()) {
        if (!CC) return NotImplementedYet();
        // The record writes its own text, indented as FormatJSON indents, in
        // pieces: a large document goes out without another copy of it.
        std::ostream& out = UI().Writer();
        record.WriteJsonText([&out](std::string_view piece) { WriteEscapingHtmlChars(out, piece); });
        out << "\n" << std::flush;
        return common::Ok();
    }
    if (!CC) return NotImplementedYet();
    return record.Show(UI());
}

}  // namespace plugin::command
