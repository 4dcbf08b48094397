// Recorded input: touches and keys tied to frame numbers (the text format is
// described in the host's --help). Coordinates are frame pixels from the
// top-left corner.
#pragma once

#include <string>
#include <vector>

namespace pel::host {

struct InputEvent {
    enum class Kind { Down, Move, Up, Back, Menu, Background, Foreground, Quit };
    long frame = 0;
    Kind kind = Kind::Down;
    float x = 0, y = 0;  // Down / Move / Up only

    bool operator==(const InputEvent& o) const {
        return frame == o.frame && kind == o.kind && x == o.x && y == o.y;
    }
};

const char* kindName(InputEvent::Kind kind);
bool hasPosition(InputEvent::Kind kind);

// One line of a script. False for empty and comment lines (no error) and for
// lines that cannot be read (`error` says why; `error` is left empty else).
bool parseScriptLine(const std::string& line, InputEvent& event, std::string& error);

// Every readable line of `text`, in frame order (stable for equal frames).
// Unreadable lines are logged with their line number and skipped. With a
// frame size, so are lines whose point lies more than the frame's width or
// height outside the frame.
std::vector<InputEvent> parseScript(const std::string& text, const std::string& sourceName = "script",
                                    int frameWidth = 0, int frameHeight = 0);

// The line for an event (no newline), readable by parseScriptLine.
std::string formatScriptLine(const InputEvent& event);

// The first line --record writes: "# pelmora input script, frame WxH".
std::string scriptHeader(int frameWidth, int frameHeight);
// The frame size of a script's header line; false when the script has none.
bool scriptFrameSize(const std::string& text, int& frameWidth, int& frameHeight);

// The text of a script file; false, with the reason in `error`, when it
// cannot be read (missing, a folder, no permission, larger than kMaxScriptBytes).
// A recorded hour of play with a move every frame is under 5 MiB.
constexpr long kMaxScriptBytes = 8L << 20;
bool readScriptFile(const std::string& path, std::string& text, std::string& error);

// Plays a parsed script: hands out the events due at a frame.
class ScriptPlayer {
public:
    explicit ScriptPlayer(std::vector<InputEvent> events = {}) : events_(std::move(events)) {}
    // The events of every frame up to and including `frame` not handed out yet.
    std::vector<InputEvent> eventsUpTo(long frame);
    bool finished() const { return next_ >= events_.size(); }
    long lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }

private:
    std::vector<InputEvent> events_;
    size_t next_ = 0;
};

}  // namespace pel::host
