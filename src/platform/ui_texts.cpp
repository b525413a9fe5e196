/*
 * Picks Japanese or English for the shell's own wording and hands out the strings from one
 * constant table. The player's language comes from environment variables, read afresh on each
 * call, while the language of a given text is judged from its bytes alone. A lookup takes the row
 * from the key's numeric value and the column from the language, so the table must stand in the
 * order of the enum, which the compiler checks.
 */
#include "platform/ui_texts.h"

#include <cstdlib>
#include <iostream>
#include <string>

namespace velkan {
namespace {

struct TranslatedText {
    UiText key;
    std::string_view japanese;
    std::string_view english;
};

// The Japanese texts are the ones the window has always shown.
constexpr TranslatedText kTexts[] = {
    {UiText::ScreenMenu, "画面", "Screen"},
    {UiText::FullScreen, "フルスクリーン", "Full screen"},
    {UiText::Window, "ウィンドウ", "Window"},
    {UiText::FontMenu, "フォント", "Font"},
    {UiText::Default, "デフォルト", "Default"},
    {UiText::StyleMenu, "表示形式", "Display"},
    {UiText::OnePage, "一ページごと", "One page at a time"},
    {UiText::SpeedMenu, "文字速度", "Text speed"},
    {UiText::Slow, "低速", "Slow"},
    {UiText::Normal, "普通", "Normal"},
    {UiText::Fast, "高速", "Fast"},
    {UiText::WaveMenu, "ＷＡＶＥ", "Wave"},
    {UiText::On, "オン", "On"},
    {UiText::Off, "オフ", "Off"},
    {UiText::SkipToChoice, "選択肢まで進む", "Skip to choice"},
    {UiText::AutoMode, "オートモード", "Auto mode"},
    {UiText::CdMenu, "ＣＤーDA", "CD-DA"},
    {UiText::CdDrive, "演奏ドライブ選択", "Playback drive"},
    {UiText::CdPlayback, "ＣＤ－ＤＡ再生", "CD-DA playback"},
    {UiText::Version, "バージョン情報", "About"},
    {UiText::Exit, "終了", "Exit"},
    {UiText::CdDriveTitle, "ＣＤドライブ選択", "CD drive"},
    {UiText::VersionTitle, "バージョン情報", "About"},
    {UiText::Yes, "はい", "Yes"},
    {UiText::No, "いいえ", "No"},
    {UiText::Confirm, "決定", "OK"},
    {UiText::Cancel, "ｷｬﾝｾﾙ", "Cancel"},
    {UiText::ConsentProgram, "「{game}」のゲームがプログラム {name} を起動しようとしています。",
     "The game in \"{game}\" wants to start the program {name}."},
    {UiText::ConsentDocument, "「{game}」のゲームが {name} を開こうとしています。",
     "The game in \"{game}\" wants to open {name}."},
    {UiText::ConsentPlugin,
     "「{game}」のゲームがプラグインライブラリ {name} を読み込もうとしています。",
     "The game in \"{game}\" wants to load the plug-in library {name}."},
    {UiText::ConsentProgramRisk,
     "プログラムはあなたの権限で動き、あなたにできることは何でもできます。",
     "The program runs with your rights and can do anything you can."},
    {UiText::ConsentDocumentRisk,
     "デスクトップが、その種類のファイルやアドレスに使うプログラムで開きます。",
     "Your desktop opens it with the program it uses for such files or addresses."},
    {UiText::ConsentPluginRisk,
     "プラグインはネイティブコードです。プレイヤーの中であなたの権限で動きます。",
     "A plug-in is native code: it runs inside the player with your rights."},
    {UiText::ConsentAllow, "許可しますか？ 答えはこのゲームについて記憶されます。",
     "Allow it? The answer is remembered for this game."},
};

// Runs at compile time. If the row of FullScreen were missing, index 1 would hold Window, whose
// value is 2, and the build would stop.
constexpr bool rowsFollowTheKeys() {
    for (size_t i = 0; i < std::size(kTexts); ++i) {
        if (size_t(kTexts[i].key) != i) return false;
    }
    return true;
}
static_assert(rowsFollowTheKeys(), "one row per key, in the keys' order");

// A variable that is set but empty counts as unset, so the search moves on to the next one. The
// pointer still belongs to the environment.
const char* setValue(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// The character after "ja" must end the language code: "ja_JP.UTF-8" passes, while a longer code
// such as "jam" does not. The size test comes first so that locale[2] is read only when it exists.
bool isJapaneseLocale(std::string_view locale) {
    return locale.starts_with("ja") &&
           (locale.size() == 2 || locale[2] == '_' || locale[2] == '.' || locale[2] == '@');
}

}  // namespace

UiLanguage languageFromEnvironment() {
    if (const char* chosen = setValue("VELKAN_UI_LANG")) {
        std::string_view value = chosen;
        if (value == "ja") return UiLanguage::Japanese;
        if (value == "en") return UiLanguage::English;
        // An unknown choice, "JA" included since case counts, is reported and then ignored rather
        // than ending the run.
        std::cerr << "velkan: VELKAN_UI_LANG is ja or en, not " << value
                  << "; the locale chooses\n";
    }
    // The first variable with a value decides alone: LC_ALL=C gives English even when LANG is
    // ja_JP.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* locale = setValue(name)) {
            return isJapaneseLocale(locale) ? UiLanguage::Japanese : UiLanguage::English;
        }
    }
    return UiLanguage::English;
}

// Half-width katakana are single bytes above ASCII, as lead bytes are.
UiLanguage languageOfText(std::string_view sjis, UiLanguage unknown) {
    // A letter only settles the matter once the whole text is read, because a Japanese byte may
    // still follow: "OK" gives English, "12?" gives `unknown`.
    bool letter = false;
    for (char c : sjis) {
        auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) return UiLanguage::Japanese;
        letter = letter || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    }
    return letter ? UiLanguage::English : unknown;
}

std::string_view uiText(UiText key, UiLanguage language) {
    // The key is not range-checked, so it must be one of the enum's values with a row.
    const TranslatedText& text = kTexts[size_t(key)];
    // Placeholders such as {game} come back unfilled.
    return language == UiLanguage::Japanese ? text.japanese : text.english;
}

}  // namespace velkan
