#pragma once
// Resource records: one record (the service's record), one page of records,
// and the input of a create or update.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/error.h"
#include "core/json_record.h"
#include "plugin/models/record_types.h"
#include "plugin/models/printable.h"
#include "zuzavazv1/records.h"

namespace plugin::models {

struct RR : zuzavazv1::ResourceRecord, Printable {
    RR() = default;
    RR(zuzavazv1::ResourceRecord record) : zuzavazv1::ResourceRecord(std::move(record)) {}

    std::optional<nlohmann::json> LinkedPTR;  // "linked_ptr_record", after the record's own members

    nlohmann::ordered_json ToJson() const override;
    std::string JsonText() const override;
    common::Status Show(hostsdk::terminal::UI& ui) const override;
    // ToJson's object, written into a larger document.
    void WriteText(core::json::TextWriter& out) const;
};

struct RRs : Printable {
    int64_t Page = 0;
    int64_t PerPage = 0;
    int64_t TotalCount = 0;
    std::vector<RR> RecordList;

    nlohmann::ordered_json ToJson() const override;
    std::string JsonText() const override;
    common::Status Show(hostsdk::terminal::UI& ui) const override;
};

// Records gathered from every page (a search), each kept as it will be
// printed, its JSON text or its table row, so a search that finds most of a
// large zone holds a string or a few per record rather than the records. The
// table is that of RRs without its page lines; JSON, an array of records,
// given out in pieces (WriteJsonText) so the text is never held twice. The
// JSON text is kept in pieces of about a megabyte: one string grown to tens
// of megabytes would be copied at each doubling and held twice meanwhile.
class FoundRRs : public Printable {
public:
    static constexpr size_t kJsonPiece = size_t{1} << 20;
    explicit FoundRRs(bool json, size_t piece = kJsonPiece) : json_(json), piece_(piece) { out_.BeginArray(); }

    // A row for a record whose data the table cannot show is an error.
    common::Status Add(const RR& record);
    size_t Count() const { return count_; }

    nlohmann::ordered_json ToJson() const override;
    std::string JsonText() const override;
    void WriteJsonText(const std::function<void(std::string_view)>& write) const override;
    common::Status Show(hostsdk::terminal::UI& ui) const override;

private:
    bool json_;
    size_t piece_;
    size_t count_ = 0;
    std::vector<std::string> written_;  // the JSON text's full pieces, in order
    core::json::TextWriter out_{4};     // its last piece
    std::vector<std::vector<std::string>> rows_;
};

// The members a record document may give (-r, --record-content).
struct RRDocument {
    std::optional<int64_t> TTL;
    std::optional<std::string> Name, Type, Service, Protocol;
    std::optional<nlohmann::json> Rdata;
    static const core::json::Description<RRDocument>& JsonDescription();
};

// The input of a record create or update.
struct RRData {
    int64_t TTL = 0;
    std::string Name;
    std::string Type;
    std::string Service;
    std::string Protocol;
    std::string RawRdata;  // the raw JSON text of "rdata", when read from JSON
    TypedRdata Rdata;      // never read from or written to JSON
};

// A record-data member value as the detail table shows it.
std::string MemberValueText(const nlohmann::json& value);

}  // namespace plugin::models
