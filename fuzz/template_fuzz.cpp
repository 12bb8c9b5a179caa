// Catalogue messages with {{.Name}} placeholders: filling and field listing.
#include "fuzz_support.h"
#include "hostsdk/i18n/template.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The Name value itself contains a {{.Name}} placeholder and ID is empty, so the inputs meet
    // filled text that looks like a template, as well as an empty value.
    static const std::map<std::string, std::string> values = {{"Name", "x{{.Name}}"}, {"ID", ""}, {"MAX", "3"}};
    (void)hostsdk::i18n::FillTemplate(text, values);
    (void)hostsdk::i18n::TemplateFields(text);
    return 0;
}
