// quillmere-docs write DOCS_DIR | check DOCS_DIR
//
// Generates the command reference from the command tree: DOCS_DIR/commands.md
// and one man page per command in DOCS_DIR/man. `write` brings the files up to
// date (and removes pages of commands that are gone); `check` changes nothing
// and fails, naming the files, when they differ from what the tree gives.
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "platform/files.h"
#include "plugin/command/dependencies.h"
#include "plugin/entry/startup.h"
#include "plugin/pelnar_plugin.h"
#include "plugin/reference/command_reference.h"

namespace {

namespace fs = std::filesystem;
namespace reference = plugin::reference;

// Relative path -> content. Texts are English and colourless: the language
// and colours are never switched on in this program.
std::map<std::string, std::string> GeneratedFiles() {
    plugin::command::RootCommand root;
    plugin::command::Dependencies deps;
    plugin::entry::RegisterCommands(root, deps);
    std::ostringstream unused;
    const std::string version = plugin::PelnarPlugin(root, deps, unused, unused).GetMetadata().Version.String();

    const auto commands = reference::DescribeCommands(root);
    std::map<std::string, std::string> files;
    files["commands.md"] = reference::ReferenceMarkdown(commands, version);
    for (const auto& c : commands) files["man/" + reference::ManPageFileName(c)] = reference::ManPage(c, version);
    return files;
}

// Man pages present in DOCS_DIR/man that the tree does not generate.
std::vector<std::string> StalePages(const std::string& docs, const std::map<std::string, std::string>& files) {
    std::vector<std::string> stale;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::path(docs) / "man", ec)) {
        const std::string rel = "man/" + entry.path().filename().string();
        if (entry.path().extension() == ".1" && !files.count(rel)) stale.push_back(rel);
    }
    return stale;
}

int Check(const std::string& docs) {
    const auto files = GeneratedFiles();
    int differing = 0;
    for (const auto& [rel, content] : files) {
        std::string current, error;
        if (!platform::ReadFile((fs::path(docs) / rel).string(), current, error) || current != content) {
            std::cerr << "out of date: " << (fs::path(docs) / rel).string() << "\n";
            ++differing;
        }
    }
    for (const auto& rel : StalePages(docs, files)) {
        std::cerr << "no longer generated: " << (fs::path(docs) / rel).string() << "\n";
        ++differing;
    }
    if (differing == 0) return 0;
    std::cerr << "The command reference differs from the command tree; regenerate it with scripts/docs "
                 "and commit the result.\n";
    return 1;
}

int Write(const std::string& docs) {
    const auto files = GeneratedFiles();
    std::string error;
    if (!platform::MakeDirs((fs::path(docs) / "man").string(), 0755, error)) {
        std::cerr << "quillmere-docs: " << error << "\n";
        return 1;
    }
    for (const auto& rel : StalePages(docs, files)) fs::remove(fs::path(docs) / rel);
    for (const auto& [rel, content] : files) {
        std::string current;
        const std::string path = (fs::path(docs) / rel).string();
        if (platform::ReadFile(path, current, error) && current == content) continue;
        if (!platform::WriteFileAtomic(path, content, 0644, error)) {
            std::cerr << "quillmere-docs: " << path << ": " << error << "\n";
            return 1;
        }
        std::cout << "wrote " << path << "\n";
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 3 ? argv[1] : "";
    if (mode == "check") return Check(argv[2]);
    if (mode == "write") return Write(argv[2]);
    std::cerr << "usage: quillmere-docs write DOCS_DIR | check DOCS_DIR\n";
    return 2;
}
