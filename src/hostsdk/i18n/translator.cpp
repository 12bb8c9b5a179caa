/*
 * Keeps the current locale and loads its catalogue lazily. Select only records the choice and
 * drops any loaded entries; the first Translate afterwards reads the catalogue text (a test
 * catalogue first, otherwise the asset table) and parses it. A read or parse failure records
 * load_error_ and switches to English, which needs no catalogue.
 */
#include "hostsdk/i18n/translator.h"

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
    // A name with no catalogue selects English: "en_GB" has none, so en_US is used.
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
            // Dropping to English stops each later Translate from retrying the failed load.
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

std::string Translator::Translate(const std::string& id, const std::map<std::string, std::string>& data) {
    if (locale_ != kEnglish && !entries_) Load();
    // English maps each identifier to itself, and a message the catalogue
    // lacks is shown in English: either way the identifier is the text, and
    // its placeholders are still filled so the user never sees {{.Name}}.
    const std::string* text = &id;
    // Rechecked after Load, which may have just switched to English and left entries_ empty.
    if (locale_ != kEnglish) {
        // An empty translation counts as missing, so the identifier is used.
        if (auto it = entries_->find(id); it != entries_->end() && !it->second.empty()) text = &it->second;
    }
    if (text->find("{{") == std::string::npos) return *text;
    std::string filled = FillTemplate(*text, data);
    // Falls back when the filled translation comes out empty, as with a translation of "{{.T}}"
    // and T set to "".
    return filled.empty() ? FillTemplate(id, data) : filled;
}

void Translator::AddCatalogueForTesting(const std::string& locale, std::string json_text) {
    test_catalogues_[locale] = std::move(json_text);
    // Forces a reload on the next Translate when the text of the current locale's catalogue
    // changed.
    if (locale == locale_) entries_.reset();
}

}  // namespace hostsdk::i18n
