/*
 * Prints resource records. An RR writes itself as JSON, either as a value through
 * core::json::Write or as text through a TextWriter, adding the linked PTR record when there is
 * one. Its Show lists its fields and rdata members. RRs does the same for a page of records with
 * paging counts, and its table reads each record's Content through TypedRdataFromJson and
 * ContentText. FoundRRs collects search results one at a time, as JSON text kept in pieces or as
 * table rows, depending on json_.
 */
#include "plugin/models/resource_record.h"

#include <charconv>
#include <cmath>

#include "plugin/i18n/i18n.h"
#include "core/json_record.h"

namespace plugin::models {

nlohmann::ordered_json RR::ToJson() const {
    nlohmann::ordered_json j = core::json::Write<zuzavazv1::ResourceRecord>(*this);
    // A missing or JSON-null linked record leaves the key out entirely.
    if (LinkedPTR && !LinkedPTR->is_null()) j["linked_ptr_record"] = core::json::SortedCopy(*LinkedPTR);
    return j;
}

// Writes into the caller's writer, so RRs and FoundRRs can place each record inside their own
// arrays without building a JSON value first.
void RR::WriteText(core::json::TextWriter& out) const {
    out.BeginObject();
    core::json::WriteMembersText<zuzavazv1::ResourceRecord>(out, *this);
    if (LinkedPTR && !LinkedPTR->is_null()) {
        out.Key("linked_ptr_record");
        out.Any(*LinkedPTR);
    }
    out.EndObject();
}

std::string RR::JsonText() const {
    core::json::TextWriter out(4);
    WriteText(out);
    // Moves the text out of the writer rather than copying it.
    return std::move(out.text());
}

std::string MemberValueText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    // Booleans go through T, so they show translated.
    if (value.is_boolean()) return value.get<bool>() ? T("true") : T("false");
    if (value.is_number_integer()) return std::to_string(value.get<int64_t>());
    if (value.is_number_unsigned()) return std::to_string(value.get<uint64_t>());
    if (value.is_number_float()) {
        double d = value.get<double>();
        // Infinity and NaN give empty text.
        if (!std::isfinite(d)) return {};
        char buf[400];
        // Fixed notation never uses an exponent, and 400 bytes fit any finite double in that form;
        // 1e300, for example, prints as 301 digits.
        auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
        if (res.ec != std::errc()) return {};
        return std::string(buf, res.ptr);
    }
    return {};
}

common::Status RR::Show(hostsdk::terminal::UI& ui) const {
    auto table = ui.NewTable({"", ""});
    table->Add({T("ID"), Text(ID)});
    table->Add({T("Name"), Text(Name)});
    table->Add({T("Type"), Text(Type)});
    table->Add({T("Created On"), Text(CreatedOn)});
    table->Add({T("Modified On"), Text(ModifiedOn)});
    // A missing TTL shows as 0.
    table->Add({"TTL", std::to_string(TTL.value_or(0))});
    // A missing or null rdata adds no Content row; a non-object one adds only the heading.
    if (Rdata && !Rdata->is_null()) {
        table->Add({T("Content")});
        if (Rdata->is_object()) {
            // Members in ascending key order, so the output is stable.
            for (auto it = Rdata->begin(); it != Rdata->end(); ++it)
                table->Add({"    " + it.key(), MemberValueText(it.value())});
        }
    }
    table->Print();
    return common::Ok();
}

nlohmann::ordered_json RRs::ToJson() const {
    nlohmann::ordered_json j;
    j["page"] = Page;
    j["per_page"] = PerPage;
    j["totalCount"] = TotalCount;
    // An empty page is an empty list, never null: scripts read it as a list.
    j["resource_records"] = nlohmann::ordered_json::array();
    for (const auto& rr : RecordList) j["resource_records"].push_back(rr.ToJson());
    return j;
}

// The same document as ToJson, written straight as text record by record.
std::string RRs::JsonText() const {
    core::json::TextWriter out(4);
    out.BeginObject();
    out.Key("page");
    out.Integer(Page);
    out.Key("per_page");
    out.Integer(PerPage);
    out.Key("totalCount");
    out.Integer(TotalCount);
    out.Key("resource_records");
    out.BeginArray();
    for (const auto& rr : RecordList) {
        // Element before each record lets the writer place the comma and indentation.
        out.Element();
        rr.WriteText(out);
    }
    out.EndArray();
    out.EndObject();
    return std::move(out.text());
}

namespace {

// ID, name, type, TTL and the "Content" text.
common::Result<std::vector<std::string>> RecordRow(const RR& rr) {
    // An absent rdata is passed as this null value, which is not an object, so that row fails with
    // the reader's error.
    static const nlohmann::json kNoRdata;
    auto typed = TypedRdataFromJson(Text(rr.Type), rr.Rdata ? *rr.Rdata : kNoRdata);
    if (!typed.ok()) return typed.error();
    // The row's order matches PrintRecordRows' headers: ID, Name, Type, TTL, Content.
    return std::vector<std::string>{Text(rr.ID), Text(rr.Name), Text(rr.Type), std::to_string(rr.TTL.value_or(0)),
                                    ContentText(*typed)};
}

// The table holds its own copy of each row: the rows are not copied once
// more on the way.
common::Status PrintRecordRows(hostsdk::terminal::UI& ui, const std::vector<std::vector<std::string>>& rows) {
    auto table = ui.NewTable({T("ID"), T("Name"), T("Type"), "TTL", T("Content")});
    for (const auto& row : rows) table->Add(row);
    table->Print();
    return common::Ok();
}

}  // namespace

common::Status RRs::Show(hostsdk::terminal::UI& ui) const {
    auto summary = ui.NewTable({"", ""});
    summary->Add({T("Count"), std::to_string(RecordList.size())});
    summary->Add({T("TotalCount"), std::to_string(TotalCount)});
    summary->Add({T("Page"), std::to_string(Page)});
    summary->Add({T("Per_Page"), std::to_string(PerPage)});
    summary->Add({"", ""});
    // The summary prints before any row is built, so it is already out if a later record fails.
    summary->Print();
    std::vector<std::vector<std::string>> rows;
    // One slot per record, so pushing rows never regrows the vector.
    rows.reserve(RecordList.size());
    for (const auto& rr : RecordList) {
        auto row = RecordRow(rr);
        // The first record whose data does not read ends Show with its error, and no record table
        // is printed.
        if (!row.ok()) return row.error();
        rows.push_back(std::move(*row));
    }
    return PrintRecordRows(ui, rows);
}

common::Status FoundRRs::Add(const RR& record) {
    // Counts every record in either mode; in JSON mode the count also picks the closing text.
    ++count_;
    if (json_) {
        out_.Element();
        record.WriteText(out_);
        // Once the buffered text reaches piece_ bytes, it is moved to written_ and the buffer
        // restarts, so each stored piece is at least piece_ long.
        if (std::string& text = out_.text(); text.size() >= piece_) {
            // The writer keeps where it stands in the document; only its
            // text moves on.
            written_.push_back(std::move(text));
            // A moved-from string is left in an unspecified state, so it is reset before reuse.
            text = std::string();
            // Reserves an eighth more than piece_, leaving room for the record that carries the
            // text past the limit.
            text.reserve(piece_ + piece_ / 8);
        }
        return common::Ok();
    }
    // Table mode keeps only the row text, built the same way as in RRs::Show.
    auto row = RecordRow(record);
    if (!row.ok()) return row.error();
    rows_.push_back(std::move(*row));
    return common::Ok();
}

// Parses the text back, so ToJson always matches what JsonText writes.
nlohmann::ordered_json FoundRRs::ToJson() const { return nlohmann::ordered_json::parse(JsonText()); }

std::string FoundRRs::JsonText() const {
    std::string text;
    WriteJsonText([&text](std::string_view piece) { text += piece; });
    return text;
}

void FoundRRs::WriteJsonText(const std::function<void(std::string_view)>& write) const {
    // The array's text so far, then its end as TextWriter::EndArray writes it
    // at the outermost level: "]" after "[", else on a line of its own.
    for (const auto& piece : written_) write(piece);
    // The text still in the writer comes after the stored pieces.
    write(out_.text());
    write(count_ == 0 ? "]" : "\n]");
}

// Prints only the collected rows, without the paging summary that RRs shows.
common::Status FoundRRs::Show(hostsdk::terminal::UI& ui) const { return PrintRecordRows(ui, rows_); }

// Maps RRDocument members to their JSON keys for core::json; the description is built once on
// first use.
const core::json::Description<RRDocument>& RRDocument::JsonDescription() {
    using core::json::Field;
    static const core::json::Description<RRDocument> d{"RRDocument", "a resource record", {
        Field<&RRDocument::TTL>("ttl"),
        Field<&RRDocument::Name>("name"),
        Field<&RRDocument::Type>("type"),
        Field<&RRDocument::Service>("service"),
        Field<&RRDocument::Protocol>("protocol"),
        Field<&RRDocument::Rdata>("rdata"),
    }};
    return d;
}

}  // namespace plugin::models
