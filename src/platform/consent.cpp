/*
 * Settles whether a game may start a program, open a document or load a plug-in, and keeps the
 * player's answers in an INI file. obtainConsent builds one request holding the canonical game
 * folder; section and key both derive from it, so reading and writing agree on where an answer
 * stands. If the host asks the player, a stored answer spares the question and a new one is
 * written back; otherwise the file is neither read nor written. The name checks at the end stand
 * apart: they resolve a game's file name to a regular file below that same folder.
 */
#include "platform/consent.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <utility>
#include <vector>

#include "base/encoding.h"
#include "platform/host.h"
#include "platform/user_config.h"

namespace velkan {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kYes = "yes";
constexpr std::string_view kNo = "no";

// Names and folders are keys of an INI file: bytes that would end a key, a
// section or a line are written as %XX.
std::string escaped(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        // Unsigned, because plain char may be signed: a UTF-8 byte such as 0xE3 would then be
        // negative, pass the test for < 0x20 and be escaped.
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || c == '%' || c == '=' || c == '[' || c == ']' || byte == 0x7f) {
            out += '%';
            // High digit first: '=' is 0x3D and becomes "%3D". As '%' is escaped too, two
            // different names cannot share a key.
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
    return out;
}

// These words are part of the stored keys, so changing one orphans the answers already saved under
// it.
std::string_view kindWord(ConsentKind kind) {
    switch (kind) {
        case ConsentKind::Program:
            return "program";
        case ConsentKind::Document:
            return "open";
        case ConsentKind::Plugin:
            return "plugin";
    }
    return "";
}

std::string sectionLine(const ConsentRequest& request) {
    return "[" + escaped(request.gameDir) + "]";
}

// The arguments stay out of the key: one answer covers a kind and name whatever arguments come
// with them.
std::string keyOf(const ConsentRequest& request) {
    return std::string(kindWord(request.kind)) + " " + escaped(request.name);
}

std::vector<std::string> consentLines() {
    std::vector<std::string> lines;
    // A missing file simply yields no lines, which reads as no answers yet.
    std::ifstream in(userConfigFile(kConsentFileName));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Where the request's answer stands, or where it would go.
struct AnswerPlace {
    // An index whose meaning depends on the flags: the answer itself, else the end of the found
    // section, else the number of lines.
    size_t line = 0;
    bool sectionFound = false;
    bool answerFound = false;
};

AnswerPlace findAnswer(const std::vector<std::string>& lines, const ConsentRequest& request) {
    const std::string section = sectionLine(request);
    // The '=' belongs to the match, so "program a" does not take the line "program ab=yes" for its
    // own.
    const std::string key = keyOf(request) + "=";
    AnswerPlace place;
    while (place.line < lines.size() && lines[place.line] != section) ++place.line;
    if (place.line == lines.size()) return place;
    place.sectionFound = true;
    // The section ends at the next line starting with '[' or at the end of the file. The first
    // matching key wins over later duplicates.
    for (++place.line; place.line < lines.size() && !lines[place.line].starts_with('[');
         ++place.line) {
        if (lines[place.line].starts_with(key)) {
            place.answerFound = true;
            return place;
        }
    }
    return place;
}

std::optional<bool> rememberedAnswer(const ConsentRequest& request) {
    std::vector<std::string> lines = consentLines();
    AnswerPlace place = findAnswer(lines, request);
    if (!place.answerFound) return std::nullopt;
    // Skips the key and its '=': in "program a.exe=yes" the key has 13 characters, so the value
    // starts at 14.
    std::string_view value = std::string_view(lines[place.line]).substr(keyOf(request).size() + 1);
    if (value == kYes) return true;
    if (value == kNo) return false;
    // Other values, even "Yes", count as unanswered; the player is asked again and remember
    // overwrites the line.
    return std::nullopt;
}

// Written beside the file and renamed over it, so a crash keeps the old answers.
bool writeLines(const std::string& file, const std::vector<std::string>& lines) {
    std::error_code error;
    fs::create_directories(fs::path(file).parent_path(), error);
    // In the same folder, since a rename cannot cross file systems; the process id keeps two
    // running instances off one temporary file.
    std::string temporary = file + ".tmp-" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::trunc);
        for (const std::string& line : lines) out << line << '\n';
        if (!out.flush()) return false;
    }
    fs::rename(temporary, file, error);
    if (error) fs::remove(temporary, error);
    return !error;
}

void remember(const ConsentRequest& request, bool granted) {
    std::vector<std::string> lines = consentLines();
    AnswerPlace place = findAnswer(lines, request);
    std::string line = keyOf(request) + "=" + std::string(granted ? kYes : kNo);
    if (place.answerFound) {
        lines[place.line] = line;
    } else if (place.sectionFound) {
        // With "[/a]", "open x=no", "[/b]", a new answer for /a goes in at index 2, before "[/b]"
        // and so still in its own section.
        lines.insert(lines.begin() + std::ptrdiff_t(place.line), line);
    } else {
        lines.push_back(sectionLine(request));
        lines.push_back(line);
    }
    const std::string file = userConfigFile(kConsentFileName);
    if (!writeLines(file, lines)) {
        std::cerr << "velkan: cannot write " << file << "; the answer holds for this run only\n";
    }
}

std::string quotedWords(const ConsentRequest& request) {
    std::string words = "\"" + request.name + "\"";
    for (const std::string& argument : request.arguments) words += " \"" + argument + "\"";
    return words;
}

// The folder and the names go into the UTF-8 text, the later place first:
// a folder that reads "{name}" is never filled in itself.
std::string filledIn(std::string text, const ConsentRequest& request) {
    constexpr std::string_view kGame = "{game}";
    constexpr std::string_view kName = "{name}";
    struct Place {
        size_t at;
        std::string_view placeholder;
        std::string value;
    };
    Place places[] = {{text.find(kGame), kGame, request.gameDir},
                      {text.find(kName), kName, quotedWords(request)}};
    // Both offsets were found before any replacement, so the higher one must go first to keep the
    // lower valid. A missing placeholder is npos, the largest value: it sorts first and is
    // skipped.
    if (places[0].at < places[1].at) std::swap(places[0], places[1]);
    for (const Place& place : places) {
        if (place.at != std::string::npos)
            text.replace(place.at, place.placeholder.size(), place.value);
    }
    return text;
}

// What the game asks, and what it would mean.
std::pair<UiText, UiText> consentTexts(ConsentKind kind) {
    switch (kind) {
        case ConsentKind::Program:
            return {UiText::ConsentProgram, UiText::ConsentProgramRisk};
        case ConsentKind::Document:
            return {UiText::ConsentDocument, UiText::ConsentDocumentRisk};
        case ConsentKind::Plugin:
            break;
    }
    return {UiText::ConsentPlugin, UiText::ConsentPluginRisk};
}

std::string_view headlessOption(ConsentKind kind) {
    return kind == ConsentKind::Plugin ? "--allow-plugins" : "--allow-programs";
}

std::string_view actionWords(ConsentKind kind) {
    switch (kind) {
        case ConsentKind::Program:
            return "start the program";
        case ConsentKind::Document:
            return "open";
        case ConsentKind::Plugin:
            return "load the plug-in library";
    }
    return "";
}

void warnRefused(const Host& host, const ConsentRequest& request) {
    std::cerr << "velkan: the game may not " << actionWords(request.kind) << ' '
              << quotedWords(request);
    if (!host.asksThePlayer())
        std::cerr << " (a headless run needs " << headlessOption(request.kind) << ')';
    std::cerr << "; it goes on without\n";
}

// Split at every '/' and '\' byte, even one after a lead byte: the kernel
// sees each of them.
bool hasParentStep(std::string_view name) {
    size_t start = 0;
    // Runs one step past the end so that the last part is checked as well: in "a/.." it is
    // compared at i = 4. A name like "a..b" passes.
    for (size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '/' || name[i] == '\\') {
            if (name.substr(start, i - start) == "..") return true;
            start = i + 1;
        }
    }
    return false;
}

// The game directory with its links resolved, as the answers are kept under it.
fs::path canonicalRoot(const GameDirectory& gameDir) {
    std::error_code error;
    fs::path root = fs::canonical(gameDir.root(), error);
    // If the folder cannot be resolved, its path as given still serves as the section name.
    return error ? fs::path(gameDir.root()) : root;
}

bool isInside(const fs::path& path, const fs::path& root) {
    fs::path relative = path.lexically_relative(root);
    // Purely textual, so both paths must already be canonical. For root /g, /g/a gives "a" and is
    // inside, /g2/a gives "../g2/a" and is not, and the root itself gives ".".
    return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

}  // namespace

bool obtainConsent(Host& host, const GameDirectory& gameDir, ConsentKind kind, std::string name,
                   std::vector<std::string> arguments) {
    const ConsentRequest request{kind, canonicalRoot(gameDir).string(), std::move(name),
                                 std::move(arguments)};
    std::optional<bool> answer;
    if (host.asksThePlayer()) answer = rememberedAnswer(request);
    if (!answer) {
        answer = host.askConsent(request);
        if (host.asksThePlayer()) remember(request, *answer);
    }
    // Also reached for a remembered refusal, so the warning appears although no question was
    // asked.
    if (!*answer) warnRefused(host, request);
    return *answer;
}

std::string consentQuestion(const ConsentRequest& request, UiLanguage language) {
    // The texts are Shift-JIS but the request is UTF-8, so they are converted before the names are
    // filled in.
    auto text = [language](UiText key) { return sjisToUtf8(uiText(key, language)); };
    const auto [asks, risk] = consentTexts(request.kind);
    return filledIn(text(asks), request) + "\n\n" + text(risk) + "\n\n" +
           text(UiText::ConsentAllow);
}

bool namesInsideGame(std::string_view name) {
    return !name.empty() && name[0] != '/' && name[0] != '\\' &&
           name.find(':') == std::string_view::npos && !hasParentStep(name);
}

std::optional<std::string> fileInsideGame(const GameDirectory& gameDir, std::string_view name) {
    if (!namesInsideGame(name)) return std::nullopt;
    auto found = gameDir.findSilently(name);
    if (!found) return std::nullopt;
    std::error_code error;
    // Links are resolved before the containment test; the name alone cannot show where a link
    // leads.
    fs::path path = fs::canonical(*found, error);
    if (error) return std::nullopt;
    if (!isInside(path, canonicalRoot(gameDir)) || !fs::is_regular_file(path, error)) {
        return std::nullopt;
    }
    return path.string();
}

std::string nameInGame(const GameDirectory& gameDir, const std::string& path) {
    // Expects a canonical path, as fileInsideGame returns; with an unresolved link in it the
    // result could begin with "..".
    return fs::path(path).lexically_relative(canonicalRoot(gameDir)).string();
}

}  // namespace velkan
