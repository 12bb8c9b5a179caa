#pragma once
// Reading request bodies: a JSON object whose members are checked for type
// before any handler looks at them, so a wrong type is a 400, never a crash.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace sandbox {

// Parses `body` as a JSON object. Returns false with a message otherwise.
bool ParseJsonObject(const std::string& body, nlohmann::json& out, std::string& error);

// Each reader returns false with a message when the member exists with the
// wrong type; a missing member or JSON null leaves `out` empty and succeeds.
bool OptString(const nlohmann::json& obj, const std::string& key, std::optional<std::string>& out, std::string& error);
bool OptInt(const nlohmann::json& obj, const std::string& key, std::optional<std::int64_t>& out, std::string& error);
bool OptBool(const nlohmann::json& obj, const std::string& key, std::optional<bool>& out, std::string& error);
bool OptStringList(const nlohmann::json& obj, const std::string& key, std::optional<std::vector<std::string>>& out,
                   std::string& error);
bool OptObject(const nlohmann::json& obj, const std::string& key, std::optional<nlohmann::json>& out,
               std::string& error);
bool OptArray(const nlohmann::json& obj, const std::string& key, std::optional<nlohmann::json>& out, std::string& error);

// A copy without the sandbox's own bookkeeping members (names starting with '_').
nlohmann::json PublicView(const nlohmann::json& record);

}  // namespace sandbox
