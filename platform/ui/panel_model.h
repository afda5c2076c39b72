// The panel model: what a panel and its controls hold. Front ends draw it and feed events back.
#pragma once

#include "platform/ui/callbacks.h"

#include <string>
#include <vector>

namespace ui {

enum class Kind {
    Timer,
    Decoration,
    PictureButton,
    CommandButton,
    TextMessage,
    Picture,
    Numeric,
    CheckBox,
    RadioButton,
    ActiveX,
};

struct Font {
    std::string face;
    int size = 13; // pixel height, at size S
    bool bold = false;
};

struct Rect {
    int top = 0;
    int left = 0;
    int height = 0;
    int width = 0;
};

constexpr int kNoColor = -1; // transparent / the front end's default

struct Control {
    int id = 0;
    std::string constant;
    Kind kind = Kind::TextMessage;
    Rect rect;         // at size S; a text message sizes itself from its top-left corner
    std::string text;  // text message: its text; picture button: caption for the blind
    std::string label; // label of a numeric, check box, radio or command button
    int labelTop = -1; // label position at size S; -1: the front end places it
    int labelLeft = -1;
    Font font; // text font (text message, numeric) or label font
    int textColor = 0x000000;
    int color = kNoColor;   // plate, frame or button colour
    bool frameOnly = false; // decoration: a frame line instead of a filled plate
    std::string image;      // resource path of a picture or picture button image
    double value = 0;       // what the control holds; a numeric: `written` as its range admits it
    double written = 0;     // numeric: the value written last, by the program or the operator; it
                            // waits for a range while it differs from `value`
    double minValue = 0;
    double maxValue = 0;
    double increment = 1;
    int precision = 0;
    bool dimmed = false;
    bool visible = true;
    int ctrlMode = 2; // VAL_HOT
    std::string callbackName;
    CtrlCallbackPtr callback = nullptr;
    // timer
    double interval = 0;
    bool enabled = false;
    bool tickRunning = false; // a tick's callback is open: further ticks are dropped
};

struct Panel {
    int handle = 0;
    int number = 0;
    std::string constant;
    std::string title;
    Rect rect; // client area; top/left in screen pixels
    int color = 0xFFFFFF;
    Font font;
    std::string callbackName;
    PanelCallbackPtr callback = nullptr;
    bool displayed = false;
    std::vector<Control> controls;

    Control* find(int id);
    const Control* find(int id) const;
};

// Parses a panel description; the panel numbered `number`, or an error text in `error`.
bool parsePanelDescription(const std::string& text, int number, Panel& out, std::string& error);

} // namespace ui
