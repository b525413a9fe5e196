#pragma once
#include <memory>

#include "engine/script_engine.h"
#include "graphics/effects/effect_state.h"
#include "graphics/loading/picture_loader_state.h"
#include "graphics/overlays/overlay_state.h"
#include "graphics/scene/scene_state.h"
#include "graphics/scene/screen.h"
#include "graphics/sprites/sprite_state.h"
#include "persist/persist_state.h"
#include "resources/resource_state.h"
#include "shell/shell_state.h"
#include "sound/sound_state.h"
#include "speech/speech_state.h"
#include "system_menu/system_menu_state.h"
#include "text/lookback_state.h"
#include "text/text_state.h"
#include "waits/button_state.h"
#include "waits/choice_state.h"
#include "waits/trap_state.h"
#include "waits/wait_state.h"

namespace velkan {

struct GlyphCaches;

// The whole interpreter: the script language and every subsystem built on
// it, and the host it plays on. Command handlers and drawing code receive
// it; there are no other globals.
struct Engine final : ScriptEngine {
    explicit Engine(Host& host, const std::string& gameDirectory = ".");
    ~Engine() override;

    // Stops the music, sounds and movies at once, without the CD's fade.
    void stopForFatalError() override;
    // Outputs the click or page wait's '@' or '\' again; a choice needs nothing.
    void resumeInterruptedWait(RgosubResumeKind kind) override;

    TrapState traps;
    ScreenState screen;
    SceneState scene;
    EffectState effects;
    PictureLoaderState pictures;
    SpriteState sprites;
    OverlayState overlays;
    TextState text;
    WaitState waits;
    std::unique_ptr<GlyphCaches> glyphCaches;
    SystemMenuState menu;
    ChoiceState choices;
    LookbackState lookback;
    ButtonState buttons;
    PersistState persist;
    SoundState sound;
    InputState input;
    ShellState shell;
    ResourceState resources;
    SpeechState speech;
};

}  // namespace velkan
