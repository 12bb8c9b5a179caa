/*
 * ReadZoneRecords builds a list request for the zone and paging rules from the options, then hands
 * reading over to ReadPages. Each page's wire records are converted to models::RR before the
 * caller's sink sees them.
 */
#include "plugin/api/zone_records.h"

#include "plugin/api/all_pages.h"

namespace plugin::api {

namespace dns = zuzavazv1;

common::Status ReadZoneRecords(PelnarClient& client, const std::string& instance, const std::string& zoneID,
                               const RecordPageSink& page, const ZoneRecordsOptions& options) {
    dns::ListResourceRecordsOptions list;
    list.InstanceID = instance;
    list.DnszoneID = zoneID;
    PagingRules rules;
    rules.first_limit = options.page_size;
    // When the transport cannot carry concurrent requests, pages are read one at a time whatever
    // the options ask.
    rules.in_flight = client.HTTPClient().ConcurrentRequests() ? options.pages_in_flight : 1;
    rules.whole = true;
    std::vector<models::RR> records;
    return ReadPages<dns::ListResourceRecords, dns::ResourceRecord>(
        PagedCall(client.DnsClient, &dns::ZuzAvazV1::ListResourceRecords, std::move(list)),
        &dns::ListResourceRecords::ResourceRecords, rules, [&](std::vector<dns::ResourceRecord>& wire) {
            // The buffer is reused across pages and cleared first, since the sink may move records
            // out of it.
            records.clear();
            records.reserve(wire.size());
            for (auto& record : wire) records.emplace_back(std::move(record));
            return page(records);
        });
}

}  // namespace plugin::api
