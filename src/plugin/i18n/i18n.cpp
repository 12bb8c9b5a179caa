/*
 * Wraps one process-wide translator over the plug-in's built-in catalogues. Init sets its locale
 * through ChooseLocale, T translates through it and CurrentLocale reports it, so each Init call or
 * test hook changes what every later call sees.
 */
#include "plugin/i18n/i18n.h"

#include "hostsdk/i18n/asset.h"
#include "plugin/i18n/locale_choice.h"

namespace plugin::i18n {
namespace {

// Process-wide: `T` is chosen once at start and used everywhere.
hostsdk::i18n::Translator& Plugin() {
    // The translator is built on first use, and C++ initialises a function-local static only once,
    // even when several threads reach it first.
    static hostsdk::i18n::Translator translator(resources::Catalogues(), "plugin/i18n/resources/");
    return translator;
}

}  // namespace

std::string T(const std::string& id, const Data& data) {
    return Plugin().Translate(id, data);
}

std::string Init(const std::string& configured_locale, const LocaleDetector& detector) {
    return Plugin().Select(ChooseLocale(configured_locale, detector));
}

const std::string& CurrentLocale() {
    return Plugin().locale();
}

common::Result<std::string> Asset(const std::string& path) {
    // Reads from the table generated at build time; an unknown path gives an "Asset ... not found"
    // error.
    return hostsdk::i18n::ReadAsset(resources::Catalogues().assets, path);
}

void AddCatalogueForTesting(const std::string& locale, const std::string& json_text) {
    Plugin().AddCatalogueForTesting(locale, json_text);
}

}  // namespace plugin::i18n
