/*
 * Turns each Print, Println or Printf call into one newline-terminated text and hands it, under
 * the logger's own mutex, to the subclass Write that sends it to a stream, a file or nowhere.
 * NewLogger reads the trace setting. NewFileLogger falls back to the error stream when the file
 * cannot be opened, reporting the failure once. A process-wide logger, guarded by a separate
 * mutex, starts as a NullLogger, so GetLogger never returns null.
 */
#include "hostsdk/trace/logger.h"

#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <vector>

#include "hostsdk/i18n/i18n.h"
#include "hostsdk/terminal/inert_text.h"
#include "platform/files.h"

namespace hostsdk::trace {

void Logger::WriteLine(std::string text) {
    // A newline is added only when missing, so Print("b\n") writes one newline and an empty text
    // becomes a lone newline.
    if (text.empty() || text.back() != '\n') text += '\n';
    // The lock covers the whole Write, so texts from two threads never interleave inside one call.
    std::lock_guard<std::mutex> lock(mutex_);
    Write(text);
}

void Logger::Print(const std::string& text) { WriteLine(text); }

// Println("c") becomes "c\n" and gets nothing more from WriteLine, but Println("c\n") writes
// "c\n\n".
void Logger::Println(const std::string& text) { WriteLine(text + "\n"); }

void Logger::Printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // This pass only measures, on a copy, because vsnprintf consumes the list it reads; "%d items
    // in %s" with 3 and "zone" gives 15, so the buffer holds 16 with the terminator.
    int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    // A size of 0 or a negative size (a format error) leaves the text empty, which WriteLine turns
    // into a bare newline.
    if (size > 0) {
        std::vector<char> buffer(static_cast<size_t>(size) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        text.assign(buffer.data(), static_cast<size_t>(size));
    }
    va_end(args);
    WriteLine(std::move(text));
}

void StreamLogger::Write(const std::string& text) {
    // Standard error is a terminal here; the traced answers are the server's text.
    out_ << terminal::Inert(text);
    out_.flush();
}

FileLogger::~FileLogger() { Close(); }

void FileLogger::Close() {
    if (file_) std::fclose(file_);
    // Nulling the pointer makes a second Close, such as the destructor's, and any later Write do
    // nothing.
    file_ = nullptr;
}

void FileLogger::Write(const std::string& text) {
    if (!file_) return;
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fflush(file_);
}

std::shared_ptr<Logger> NewFileLogger(const std::string& path, std::ostream& err) {
    std::string error;
    std::FILE* file = platform::OpenOwnerAppendFile(path, error);
    // The failure is reported only here, once; the returned StreamLogger then writes every trace
    // to err.
    if (!file) {
        auto logger = std::make_shared<StreamLogger>(err);
        err << i18n::T("An error occurred when creating log file '{{.Path}}':\n{{.Error}}\n\n",
                       {{"Path", path}, {"Error", error}});
        err.flush();
        return logger;
    }
    return std::make_shared<FileLogger>(file);
}

std::shared_ptr<Logger> NewLogger(const std::string& setting, std::ostream& err) {
    std::string lower = setting;
    // Only the comparison uses the lower-cased copy; NewFileLogger gets the setting as written, so
    // the path keeps its case.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.empty() || lower == "false") return std::make_shared<NullLogger>();
    if (lower == "true") return std::make_shared<StreamLogger>(err);
    return NewFileLogger(setting, err);
}

namespace {

std::mutex& LoggerMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<Logger>& CurrentLogger() {
    static std::shared_ptr<Logger> logger = std::make_shared<NullLogger>();
    return logger;
}

}  // namespace

void SetLogger(std::shared_ptr<Logger> logger) {
    std::lock_guard<std::mutex> lock(LoggerMutex());
    // A null argument becomes a fresh NullLogger.
    CurrentLogger() = logger ? std::move(logger) : std::make_shared<NullLogger>();
}

std::shared_ptr<Logger> GetLogger() {
    std::lock_guard<std::mutex> lock(LoggerMutex());
    // Returning a shared_ptr copy keeps the logger alive for this caller even if SetLogger
    // replaces it meanwhile.
    return CurrentLogger();
}

}  // namespace hostsdk::trace
