#pragma once
// The common shape of a generated API operation: build the request (path,
// headers in a fixed order, query, body of set members), send it, read the
// record.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/base_service.h"
#include "core/outcome.h"
#include "core/json_record.h"
#include "core/validation.h"

namespace core {

struct OperationCall {
    std::string Method;
    std::string Path;  // template with "{name}" placeholders
    std::map<std::string, std::string> PathParams;
    transport::Headers ExtraHeaders;  // the caller's own, first
    transport::Headers SdkHeaders;    // User-Agent of the client library
    bool Accept = true;               // "Accept: application/json" (operations with a record)
    transport::Headers LateHeaders;   // after Content-Type (X-Correlation-ID, Entity-Lock)
    std::vector<std::pair<std::string, std::string>> Query;
    std::optional<nlohmann::ordered_json> Body;  // sent as is; Content-Type added
};

// Builds the request; an error of URL resolution or building.
common::Result<transport::Request> BuildOperation(const BaseService& service, const OperationCall& call);

// Sends and reads the record from the JSON object of a success; a member
// of the wrong type fails as "error unmarshalling Type: <cause>".
template <class T>
Outcome<T> InvokeForRecord(const BaseService& service, const OperationCall& call) {
    Outcome<T> out;
    auto request = BuildOperation(service, call);
    if (!request) {
        out.Err = request.error();
        return out;
    }
    // Most answers are read straight from their text; the rest, and every
    // error, through the JSON value.
    T record{};
    bool quick = false;
    auto readQuickly = [&](const std::string& body) {
        quick = json::ReadQuickly(body, record);
        if (!quick) record = T{};
        return quick;
    };
    SendResult sent = service.Request(std::move(*request), ResultTarget::kJsonObject, readQuickly);
    out.Response = std::move(sent.Response);
    out.Err = std::move(sent.Err);
    if (!out.Err && quick) {
        out.Result = std::move(record);
        return out;
    }
    if (out.Err || !out.Response || !out.Response->Result) return out;
    if (auto st = json::Read(*out.Response->Result, record, json::Dialect::kApi)) {
        out.Err = common::Error(std::string("error unmarshalling ") + T::JsonDescription().name + ": " + st->message);
        return out;
    }
    out.Result = std::move(record);
    return out;
}

// Sends and reads no body.
Outcome<Nothing> InvokeNoRecord(const BaseService& service, const OperationCall& call);

}  // namespace core
