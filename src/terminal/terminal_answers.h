#pragma once
// What a terminal says it can show, asked with queries sent together as the terminal is
// taken (the program does not wait for the answers: they are picked out of the key input
// whenever they come, see terminalAnswerScan):
//   the kitty graphics query  ESC _ G i=31,s=1,v=1,a=q,t=d,f=24;AAAA ESC \ (a 1 x 1
//     picture to check, not show); a kitty-capable terminal answers ESC _ G i=31;OK
//     ESC \ (ST) and one that cannot answers with an error or not at all;
//   the sixel picture size (XTSMGRAPHICS), now and at most:  ESC [ ? 2 ; 1 ; 0 S and
//     ESC [ ? 2 ; 4 ; 0 S, answered by xterm ESC [ ? 2 ; 0 ; 1000 ; 800 S and
//     ESC [ ? 2 ; 0 ; 1000 ; 1000 S (a larger picture is cut), ignored by most;
//   the cell size in pixels  ESC [ 16 t, answered ESC [ 6 ; HEIGHT ; WIDTH t by terminals
//     that allow it (for when the window's pixels are not given by TIOCGWINSZ);
//   the primary device attributes  ESC [ c,  which nearly every terminal answers, e.g.
//     ESC [ ? 63;1;2;4;6;9;15;16;22;28;29 c  (xterm as a VT340); attribute 4 is sixel.
// The DA1 query goes last: terminals answer in order, so its answer says that any
// kitty answer has come.

#include <string>
#include <string_view>
#include <vector>

namespace zorbelix {

inline constexpr std::string_view kittyGraphicsQuery = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
inline constexpr std::string_view deviceAttributesQuery = "\x1b[c";
inline constexpr std::string_view largestSixelQuery = "\x1b[?2;1;0S\x1b[?2;4;0S";
inline constexpr std::string_view cellSizeQuery = "\x1b[16t";
// All of them, in the order to send them.
inline constexpr std::string_view terminalQueries =
    "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[?2;1;0S\x1b[?2;4;0S\x1b[16t\x1b[c";

// A size in pixels.
struct PictureLimit {
    int width = 0;  // 0: not said
    int height = 0;
    bool operator==(const PictureLimit&) const = default;
};

struct TerminalAnswers {
    bool deviceAttributes = false;  // a DA1 answer came
    std::vector<int> attributes;    // its numbers (the first is the terminal's class)
    bool sixel = false;             // attribute 4 (ignoring the class)
    bool kittyGraphics = false;     // the kitty query was answered "OK"
    // Bytes that are no part of an answer (keys typed meanwhile, an answer cut off by
    // the timeout), in the order they came.
    std::string other;
    PictureLimit largestSixel;  // the larger of the XTSMGRAPHICS answers
    PictureLimit cell;          // the answer to ESC [ 16 t

    bool operator==(const TerminalAnswers&) const = default;
};

// The answers in what the terminal sent back (7-bit sequences):
//   "\e_Gi=31;OK\e\\\e[?62;4c" -> kitty, DA1 {62, 4}, sixel
//   "\e[?1;2c"                 -> DA1 {1, 2}, no sixel, no kitty
//   "x\e[?65;1c"               -> DA1 {65, 1}, other "x"
//   "\e[?2;0;800;480S\e[?63;4c" -> largest sixel 800 x 480, DA1 {63, 4}, sixel
TerminalAnswers parseTerminalAnswers(std::string_view bytes);

// The DA1 answer is complete in `bytes`: nothing more to wait for.
bool answersComplete(std::string_view bytes);

// Whether the bytes after an Esc in the key input are one of the answers above, whatever
// their length and whenever they come: ESC [ ? digits and semicolons, then any final
// byte (no key is sent so); ESC _ ... ESC \ (an APC string); ESC [ 6 ; digits ; digits t.
//   "[?63;1;4c" -> Whole   "[?63;1" -> Partial   "_Gi=31;OK" -> Partial   "[A" -> NotAnswer
//   "[6;20;10t" -> Whole   "[6;5~" (Ctrl+PgDn) -> NotAnswer
enum class AnswerScan { NotAnswer, Partial, Whole };
AnswerScan terminalAnswerScan(std::string_view afterEscape);

}  // namespace zorbelix
