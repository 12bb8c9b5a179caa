#include "hostsdk/i18n/translator.h"

#include <algorithm>
#include <cstring>

#include "hostsdk/i18n/asset.h"
#include "hostsdk/i18n/template.h"

namespace hostsdk::i18n {

Translator::Translator(AssetTable table, std::string prefix) : table_(table), prefix_(std::move(prefix)) {}

bool Translator::HasCatalogue(const std::string& locale) const {
    return test_catalogues_.count(locale) > 0 || HasAsset(table_.assets, prefix_ + locale + ".all.json");
}

const std::string& Translator::Select(const std::string& locale) {
    entries_.reset();
    load_error_.clear();
    locale_ = locale != kEnglish && HasCatalogue(locale) ? locale : std::string(kEnglish);
    return locale_;
}

void Translator::Load() {
    std::string path = prefix_ + locale_ + ".all.json";
    std::string json_text;
    if (auto it = test_catalogues_.find(locale_); it != test_catalogues_.end()) {
        json_text = it->second;
    } else {
        auto content = ReadAsset(table_.assets, path);
        if (!content) {
            load_error_ = "Could not load asset '" + path + "': " + content.error().message;
            locale_ = kEnglish;
            return;
        }
        json_text = std::move(*content);
    }
    auto catalogue = ParseCatalogue(json_text);
    if (!catalogue) {
        load_error_ = "Could not load translations '" + path + "': " + catalogue.error().message;
        locale_ = kEnglish;
        return;
    }
    entries_ = std::move(*catalogue);
}

bool Translator::IsEnglishId(const std::string& id) const {
    return std::binary_search(table_.template_ids.begin(), table_.template_ids.end(), id.c_str(),
                              [](const char* a, const char* b) { return std::strcmp(a, b) < 0; });
}

std::string Translator::Translate(const std::string& id, const std::map<std::string, std::string>& data) {
    if (locale_ != kEnglish && !entries_) Load();
    std::string filled;
    if (locale_ == kEnglish) {
        // English maps each identifier to itself; filling matters only for
        // identifiers with placeholders, and only for those it knows.
        if (id.find("{{") == std::string::npos || !IsEnglishId(id)) return id;
        filled = FillTemplate(id, data);
    } else {
        auto it = entries_->find(id);
        if (it == entries_->end()) return id;
        filled = FillTemplate(it->second, data);
    }
    return filled.empty() ? id : filled;
}

void Translator::AddCatalogueForTesting(const std::string& locale, std::string json_text) {
    test_catalogues_[locale] = std::move(json_text);
    if (locale == locale_) entries_.reset();
}

}  // namespace hostsdk::i18n
