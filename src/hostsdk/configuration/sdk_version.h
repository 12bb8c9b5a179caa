#pragma once
// The host SDK's version: sent in the plug-in metadata and written into the
// host configuration file whenever this process saves a record.
namespace hostsdk::configuration {

inline constexpr int SDK_VERSION_MAJOR = 0;
inline constexpr int SDK_VERSION_MINOR = 5;
inline constexpr int SDK_VERSION_BUILD = 0;
inline constexpr const char* SDK_VERSION_TEXT = "0.5.0";

}  // namespace hostsdk::configuration
