#pragma once
// Load-balancing records cross between the plug-in's models and the API's
// records as JSON: what one side's JSON form holds, and the other side
// names, is carried; everything else is dropped. So a model member that its
// JSON form leaves out is never sent.
#include <optional>
#include <utility>
#include <vector>

#include "common/error.h"
#include "core/json_record.h"
#include "core/outcome.h"

namespace plugin::api {

template <class To, class From>
common::Status ConvertInto(const From& from, To& to) {
    const core::json::Json document = core::json::Write(from);
    return core::json::Read(document, to, core::json::Dialect::kDocument);
}

template <class Model, class Wire>
common::Result<Model> ModelOf(core::Outcome<Wire>&& outcome) {
    if (outcome.Err) return *outcome.Err;
    Model model;
    if (outcome.Result) {
        if (auto st = ConvertInto(*outcome.Result, model)) return *st;
    }
    return model;
}

// Every element converted in order; the first failure ends the list.
template <class List, class Wire>
common::Result<List> ListOf(const std::vector<Wire>& items) {
    List list;
    list.Items.reserve(items.size());
    for (const auto& item : items) {
        typename List::Element model;
        if (auto st = ConvertInto(item, model)) return *st;
        list.Items.push_back(std::move(model));
    }
    return list;
}

}  // namespace plugin::api
