#pragma once
// Which catalogue the plug-in speaks, from the configured locale or the
// operating system.
#include <string>

#include "plugin/i18n/locale_detector.h"

namespace plugin::i18n {

// 1. A non-empty configured locale, as given.
// 2. The OS locale, lower-cased with its first "-" turned into "_", equal to
//    a supported locale ignoring case; zh_cn/zh_sg give zh_Hans and
//    zh_hk/zh_tw give zh_Hant.
// 3. The OS language: the first supported locale starting with it.
// 4. "en_US".
std::string ChooseLocale(const std::string& configured_locale, const LocaleDetector& detector);

}  // namespace plugin::i18n
