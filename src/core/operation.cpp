/*
 * Turns an OperationCall into a transport request and sends it for operations that return no
 * record. BuildOperation fixes the header order: the caller's own headers, the SDK headers,
 * Accept, Content-Type, then the late ones.
 */
#include "core/operation.h"

#include "core/request_builder.h"

namespace core {

common::Result<transport::Request> BuildOperation(const BaseService& service, const OperationCall& call) {
    RequestBuilder builder(call.Method);
    // A URL resolution failure returns its status as the error, and nothing is sent.
    if (auto st = builder.ResolveRequestURL(service.GetServiceURL(), call.Path, call.PathParams)) return *st;
    for (const auto& [name, value] : call.ExtraHeaders) builder.AddHeader(name, value);
    for (const auto& [name, value] : call.SdkHeaders) builder.AddHeader(name, value);
    if (call.Accept) builder.AddHeader("Accept", "application/json");
    if (call.Body) builder.AddHeader("Content-Type", "application/json");
    for (const auto& [name, value] : call.LateHeaders) builder.AddHeader(name, value);
    for (const auto& [name, value] : call.Query) builder.AddQuery(name, value);
    if (call.Body) builder.SetBodyContentJSON(*call.Body);
    return builder.Build();
}

Outcome<Nothing> InvokeNoRecord(const BaseService& service, const OperationCall& call) {
    Outcome<Nothing> out;
    auto request = BuildOperation(service, call);
    if (!request) {
        out.Err = request.error();
        return out;
    }
    // kNone: the response body is not decoded into a record.
    SendResult sent = service.Request(std::move(*request), ResultTarget::kNone);
    out.Response = std::move(sent.Response);
    out.Err = std::move(sent.Err);
    return out;
}

}  // namespace core
