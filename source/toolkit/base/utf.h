#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tk {

// UTF-8 <-> UTF-32. Invalid input (bad bytes, overlong forms, surrogates, code
// points above U+10FFFF) becomes U+FFFD; these never throw.
std::u32string fromUtf8(std::string_view text);
std::string toUtf8(std::u32string_view text);
// The same into a string the caller keeps (its storage is reused), and
// appended to one.
void fromUtf8(std::string_view text, std::u32string& out);
void appendUtf8(std::u32string_view text, std::string& out);

// True when the bytes are well-formed UTF-8.
bool isValidUtf8(std::string_view text);

// Simple, per-code-point Unicode lower-case mapping (never changes the length).
char32_t toLower(char32_t c);
std::u32string toLower(std::u32string_view text);

// The Unicode White_Space property.
bool isWhiteSpace(char32_t c);

// Splits at runs of Unicode white space; no empty words.
std::vector<std::u32string> splitWords(std::u32string_view text);

// Removes leading and trailing Unicode white space.
std::u32string trim(std::u32string_view text);

// Word boundaries for caret movement and word selection, by Unicode general
// category: letters, marks, digits and connector punctuation make words; an
// apostrophe between letters and a full stop or comma between digits stay
// inside one ("don't", "3.14"). Positions are character indices, clamped.
enum class CharClass { Word, Space, Other };
CharClass charClassAt(std::u32string_view text, int pos);
// The start of the word before pos (Ctrl+Left).
int previousWordStart(std::u32string_view text, int pos);
// The end of the word after pos (Ctrl+Right).
int nextWordEnd(std::u32string_view text, int pos);
// The run of one class that holds the character at pos (or the one before
// pos at the end): [first, second).
std::pair<int, int> wordAround(std::u32string_view text, int pos);

}  // namespace tk
