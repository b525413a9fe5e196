#pragma once

namespace velkan {

// The texts of the faults a script can hold, shared by the interpreter that
// stops at them and the checker that lists them. Shift-JIS in the binary.

// Argument readers
inline constexpr const char* kStringHasLineEndMessage = "文字列中に改行が有ります。";
inline constexpr const char* kStringTooLongMessage = "文字列が長すぎます。:%s";
inline constexpr const char* kFileStringFormMessage =
    "ファイル文字列指定は(\"ファイル名\")という形式です。";
inline constexpr const char* kColourFormMessage =
    "カラー指定が間違っています。HTMLと同じ形式（例：#75fe1b）で指定してください。";
inline constexpr const char* kCommaMissingMessage = "コンマが必要なところにコンマが有りません。";
inline constexpr const char* kTokenTooLongMessage = "長すぎるトークンです:%s";
inline constexpr const char* kNumberTooLongMessage = "数字が長すぎます。:%s";
inline constexpr const char* kNumberMissingMessage = "数字がくるべきところに数字がありません。";
inline constexpr const char* kStringMissingMessage = "文字列が来るべきところに文字列がありません。";
inline constexpr const char* kLabelStringMessage =
    "ラベル名を指定すべきところで文字列が代わりに指定されましたが、"
    "文字列の先頭が*ではありません。";
inline constexpr const char* kLabelMissingMessage =
    "ラベル名が来るべきところにラベル名が来ませんでした。";
inline constexpr const char* kVariableRangeMessage = "変数番号%dは範囲外です。（0～%d）";

// Labels, commands and the definition block
inline constexpr const char* kNoSuchLabelMessage = "ラベル*%sは存在しません";
inline constexpr const char* kIllegalCommandMessage = "不正な命令\"%s\"です。";
inline constexpr const char* kStoryTextInDefinitionsMessage =
    "*defineブロックには、表示文はおけません。";
inline constexpr const char* kBadConditionMessage = "if条件式が間違っています。";
inline constexpr const char* kFchkInDefinitionsMessage =
    "fchk条件式は、定義ブロックでは使えません。";
inline constexpr const char* kLchkInDefinitionsMessage =
    "lchk条件式は、定義ブロックでは使えません。";

// Commands whose first argument is one of a few words
inline constexpr const char* kTrapParameterMessage =
    "trap命令のパラメータは、offもしくは*ラベル名もしくはstopもしくはresumeです。";
inline constexpr const char* kTimerTrapParameterMessage =
    "timertrap命令の第一パラメータは、offもしくは*ラベル名もしくはstopもしくはresumeです。";
inline constexpr const char* kMonocroParameterMessage =
    "monocro命令の次は#rrggbbで色指定、もしくは、offでモノクロ指定を解除、です。";
inline constexpr const char* kRmenuParameterMessage = "rmenu命令へのパラメータが間違っています。";

}  // namespace velkan
