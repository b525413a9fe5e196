/*
 * Saves the player's menu choices and restores most of them by replaying menu commands. One
 * serialising function serves both directions, so reading and writing cannot disagree on the
 * layout. Reading puts the CD drive and the font name straight into the engine and posts events
 * for the choices, while writing first gathers the current state into one struct.
 */
#include "persist/environment_file.h"

#include "persist/field_stream.h"
#include "persist/persistent_files.h"
#include "program/engine.h"

namespace velkan {
namespace {

constexpr int kTextSpeedChoices = 3;

// The positional initialiser in writeEnvironmentFile depends on the order of these fields.
struct Environment {
    bool fullScreen = false;
    bool waveEnabled = false;
    int32_t textSpeedChoice = 0;
    bool pageMode = false;
    std::string fontName;
    bool cdEnabled = false;
    std::string cdDrive;
};

// The order of these calls is the file format. The flags and the integer take 4 bytes each and
// each string ends in a NUL, so with both strings empty the file is 22 bytes.
void serializeEnvironment(Environment& environment, FieldStream& stream) {
    stream.flag(environment.fullScreen);
    stream.flag(environment.waveEnabled);
    stream.integer(environment.textSpeedChoice);
    stream.flag(environment.pageMode);
    stream.string(environment.fontName, kSavedNameCapacity);
    stream.flag(environment.cdEnabled);
    stream.string(environment.cdDrive, kCdDriveCapacity);
}

void postMenuCommand(Engine& engine, int identifier) {
    engine.host.postEvent(HostEvent{EventKind::MenuCommand, MouseButton::Left, 0, 0, identifier});
}

// The font item whose face the file names, if the menu has one.
void postFontCommand(Engine& engine, const std::string& face) {
    if (face == engine.text.defaultFontFace) {
        postMenuCommand(engine, kMenuDefaultFont);
        return;
    }
    // A font's command identifier is its index in this list; empty entries are skipped, and a face
    // the menu lacks posts nothing.
    const auto& names = engine.shell.fontNames;
    for (size_t identifier = 0; identifier < names.size(); ++identifier) {
        if (!names[identifier].empty() && names[identifier] == face) {
            postMenuCommand(engine, int(identifier));
            return;
        }
    }
}

void postMenuCommands(Engine& engine, const Environment& environment) {
    if (environment.fullScreen) postMenuCommand(engine, kMenuFullScreen);
    if (!environment.waveEnabled) postMenuCommand(engine, kMenuWaveOff);
    if (!environment.cdEnabled) postMenuCommand(engine, kMenuCdOff);
    if (environment.pageMode) postMenuCommand(engine, kMenuOnePage);
    const int32_t speed = environment.textSpeedChoice;
    // Speed 2 posts kMenuSpeedSlow + 2; a 3 or -1 read from the file posts nothing, as the sum
    // would fall outside the speed items.
    if (speed >= 0 && speed < kTextSpeedChoices) postMenuCommand(engine, kMenuSpeedSlow + speed);
    postFontCommand(engine, environment.fontName);
}

}  // namespace

void readEnvironmentFile(Engine& engine) {
    auto bytes = readPersistentFile(engine, kEnvironmentFile);
    if (!bytes) return;
    Environment environment;
    FieldStream stream = FieldStream::reader(*bytes);
    serializeEnvironment(environment, stream);
    engine.shell.cdDrive = environment.cdDrive;
    engine.shell.menuFontName = engine.text.fontFace = environment.fontName;
    postMenuCommands(engine, environment);
}

void writeEnvironmentFile(Engine& engine) {
    const ShellState& shell = engine.shell;
    const SoundState& sound = engine.sound;
    Environment environment{shell.fullScreen,      sound.waveEnabled,  engine.input.textSpeedChoice,
                            engine.input.pageMode, shell.menuFontName, sound.cdEnabled,
                            shell.cdDrive};
    std::vector<uint8_t> image;
    FieldStream stream = FieldStream::writer(image);
    serializeEnvironment(environment, stream);
    writePersistentFile(engine, kEnvironmentFile, stream.written());
}

}  // namespace velkan
