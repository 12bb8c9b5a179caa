#pragma once
// The trace logger: where HTTP traces go when tracing is on. Lines are
// written as they are, without prefix or time stamp; a text that does not
// end with a newline gets one.
#include <cstdio>
#include <iostream>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>

namespace hostsdk::trace {

class Logger {
public:
    virtual ~Logger() = default;

    void Print(const std::string& text);
    void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Println(const std::string& text);
    // Closes the file or flushes the stream; later writes are dropped.
    virtual void Close() {}
    // True when everything written is thrown away, so callers can skip
    // building what they would write.
    virtual bool Discards() const { return false; }

protected:
    virtual void Write(const std::string& text) = 0;

private:
    void WriteLine(std::string text);
    std::mutex mutex_;  // one trace block at a time
};

// Discards everything; the process-wide logger until one is chosen.
class NullLogger final : public Logger {
public:
    bool Discards() const override { return true; }

protected:
    void Write(const std::string&) override {}
};

// Writes to a stream it does not own (standard error in the program).
class StreamLogger final : public Logger {
public:
    explicit StreamLogger(std::ostream& out) : out_(out) {}
    void Close() override { out_.flush(); }

protected:
    void Write(const std::string& text) override;

private:
    std::ostream& out_;
};

// Appends to a file it owns.
class FileLogger final : public Logger {
public:
    explicit FileLogger(std::FILE* file) : file_(file) {}
    ~FileLogger() override;
    void Close() override;

protected:
    void Write(const std::string& text) override;

private:
    std::FILE* file_;
};

// From the trace setting: empty or "false" (any case) discards, "true" (any
// case) writes to `err`, anything else is a file path for NewFileLogger.
std::shared_ptr<Logger> NewLogger(const std::string& setting, std::ostream& err = std::cerr);

// Appends to the file at `path`, creating it readable by its owner only; an
// existing file loses any group or other permissions, since traces hold
// request bodies. When the file cannot be opened, says so on `err` once and
// writes the traces there instead.
std::shared_ptr<Logger> NewFileLogger(const std::string& path, std::ostream& err = std::cerr);

// The process-wide trace logger (never null; a NullLogger at start).
void SetLogger(std::shared_ptr<Logger> logger);
std::shared_ptr<Logger> GetLogger();

}  // namespace hostsdk::trace
