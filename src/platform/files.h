#pragma once
// File helpers that never leave a user's file half-written.
#include <cstddef>
#include <cstdio>
#include <string>

namespace platform {

// Reads a whole file. Returns false and sets `error` (the system's text) on failure.
bool ReadFile(const std::string& path, std::string& content, std::string& error);

enum class BoundedRead { kOk, kFailed, kTooLarge };

// Reads a whole file, pipe or device, but never more than `limit` bytes:
// a regular file is measured before it is read, anything else stops as soon
// as the bound is passed, so /dev/zero or an endless pipe end at once.
// kFailed sets `error` (the system's text); kTooLarge leaves `content` empty.
BoundedRead ReadFileAtMost(const std::string& path, std::size_t limit, std::string& content, std::string& error);

// ReadFileAtMost's reading, of a descriptor the caller opened (and closes);
// `name` names it in error texts.
BoundedRead ReadDescriptorAtMost(int fd, const std::string& name, std::size_t limit, std::string& content,
                                 std::string& error);

// Standard input, read as ReadDescriptorAtMost reads. One that was closed
// when the run started (see EnsureStandardDescriptors) fails as a closed
// descriptor does, rather than reading as empty.
BoundedRead ReadStandardInputAtMost(std::size_t limit, std::string& content, std::string& error);

// Writes `content` to a temporary file in the same folder and renames it over
// `path`, with the given permission bits. A crash or a full disk leaves the
// old file as it was; Ctrl-C and other terminating signals wait until the
// write is complete.
//
// Only a regular file is replaced: when `path` is a symbolic link to one, the
// file it leads to is replaced and the link stays; anything else at `path` (a
// device, a FIFO, a folder, a link to one of them or to nothing) is refused
// with an error and left as it is. Every file the program replaces is written
// here, so the rule holds for all of them.
bool WriteFileAtomic(const std::string& path, const std::string& content, unsigned mode, std::string& error);

// Whether WriteFileAtomic would replace `path`, for a command that checks
// before it does work whose result it would then have to drop; false sets
// `error` as WriteFileAtomic would.
bool CanReplaceFile(const std::string& path, std::string& error);

// The permission bits for a user's file written with WriteFileAtomic: those
// of the file already at `path`, else what a newly created file gets (0666
// less the process's umask).
unsigned UserFileMode(const std::string& path);

// Creates a folder and its missing parents with the given permission.
bool MakeDirs(const std::string& path, unsigned mode, std::string& error);

// Opens a file for appending, creating it readable by its owner only (and
// taking group and other access away from an existing one, on POSIX).
// Nullptr with the system's text in `error` when it cannot.
std::FILE* OpenOwnerAppendFile(const std::string& path, std::string& error);

bool FileExists(const std::string& path);
bool DirExists(const std::string& path);

}  // namespace platform
