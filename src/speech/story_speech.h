#pragma once
#include <string>
#include <string_view>

namespace velkan {

struct Engine;
struct Picture;

// The V key and the gamepad's Back: self-voicing on or off.
void toggleSelfVoicing(Engine& engine);

// A cell of story text as it is typed, kept for the page's utterance.
void noteTypedCell(Engine& engine, char first, char second);
// The typing has ended at a wait: the text typed since the last one is read.
void speakTypedText(Engine& engine);

// Reads a text of the game (a choice, a link, a menu line), Shift-JIS with
// its colour, wait and link codes. Skip mode is silent.
void speakText(Engine& engine, std::string_view sjisText);
// A text picture's text, as a focus hands it over; empty for any other picture.
std::string textOfPicture(Engine& engine, const Picture& picture);

// A story text as a listener hears it: UTF-8, the typist's codes left out.
std::string speakableText(std::string_view sjisText);

}  // namespace velkan
