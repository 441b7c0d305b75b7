// One parsed line of an automation script: what to do, its arguments and the line it came from.
#pragma once

#include <cstdint>
#include <string>

namespace fry {

enum class ScriptCommandKind {
    Run,           // run S
    Frames,        // frames N
    Tap,           // tap PATH
    Press,         // press X Y
    Move,          // move X Y
    Release,       // release X Y
    Drag,          // drag X0 Y0 X1 Y1 S
    FocusLost,     // focus lost
    FocusGained,   // focus gained
    Quit,          // quit
    Clock,         // clock +S / clock -S
    AdReadyOn,     // ad ready on
    AdReadyOff,    // ad ready off
    AdComplete,    // ad complete
    AdFail,        // ad fail
    Dump,          // dump
    Report,        // inspect PATH: one JSON line describing an object
    Screenshot,    // screenshot FILE
    CheatGold,     // cheat gold N
    CheatDiamond,  // cheat diamond N
    CheatWorld,    // cheat world N: buy the world if it is on offer, then travel there
    CheatGuide,    // cheat guide N: the first-run guide at step N (0 to 2 running, 3 finished)
    CheatWindow,   // cheat window NAME: open the window of that class name
    Until          // until S POINTER OP JSON: frames until a dump field compares so, at most S seconds
};

// How `until` compares the dump field with its value: == and != on any JSON, the others on numbers.
enum class DumpCompare { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

struct ScriptCommand {
    ScriptCommandKind kind = ScriptCommandKind::Dump;
    int line = 0;  // from 1
    // run, drag and until: seconds; press, move, release: x0 y0; drag: x0 y0 x1 y1; clock: the signed
    // shift; cheat: the balance, the world id or the guide step.
    double seconds = 0.0;
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    double amount = 0.0;
    int64_t frames = 0;
    std::string text;  // tap and inspect: the object path; screenshot: the file; cheat window: the name
    // until: the dump field (a JSON pointer), the comparison and the value it is compared with (JSON text)
    std::string pointer;
    DumpCompare compare = DumpCompare::Equal;
    std::string value;
};

}  // namespace fry
