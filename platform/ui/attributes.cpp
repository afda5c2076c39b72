/*
 * Maps each attribute code to a field of a Control or Panel through one table per owner, so every
 * get and set is a lookup followed by a type check. find takes the first row with the code, or
 * null when there is none or its exists test rejects this control; store and load then dispatch
 * with std::visit on the accessor's type, where Store and Load decide at compile time which value
 * types fit. A successful control write of the minimum or maximum then refits the held value to
 * the new range.
 */
#include "platform/ui/attributes.h"

#include "platform/ui/control_values.h"
#include "platform/ui/userint.h"

#include <span>
#include <type_traits>
#include <variant>

namespace ui {

namespace {

// One table row: an accessor returning a reference to the field, so the same row serves reading
// and writing, plus an optional test of whether this control has the attribute.
template <typename Owner> struct Attribute {
    int code;
    // The field behind the code; none for a code that is accepted and ignored.
    std::variant<std::monostate, int& (*)(Owner&), bool& (*)(Owner&), double& (*)(Owner&),
                 std::string& (*)(Owner&)>
        field;
    bool (*exists)(const Owner&) = nullptr; // null: on every control
};

bool isTimer(const Control& c) {
    return c.kind == Kind::Timer;
}
bool isPictureButton(const Control& c) {
    return c.kind == Kind::PictureButton;
}

using ControlAttribute = Attribute<Control>;
// ATTR_ENABLED exists on timers only and ATTR_IMAGE_FILE on picture buttons only; on any other
// control find returns null and the call gives UIE_BAD_ATTRIBUTE.
const ControlAttribute kControlAttributes[] = {
    {ATTR_DIMMED, +[](Control& c) -> bool& { return c.dimmed; }},
    {ATTR_TEXT_COLOR, +[](Control& c) -> int& { return c.textColor; }},
    {ATTR_CMD_BUTTON_COLOR, +[](Control& c) -> int& { return c.color; }},
    {ATTR_CTRL_MODE, +[](Control& c) -> int& { return c.ctrlMode; }},
    {ATTR_VISIBLE, +[](Control& c) -> bool& { return c.visible; }},
    {ATTR_PRECISION, +[](Control& c) -> int& { return c.precision; }},
    {ATTR_ENABLED, +[](Control& c) -> bool& { return c.enabled; }, isTimer},
    {ATTR_INTERVAL, +[](Control& c) -> double& { return c.interval; }},
    {ATTR_MIN_VALUE, +[](Control& c) -> double& { return c.minValue; }},
    {ATTR_MAX_VALUE, +[](Control& c) -> double& { return c.maxValue; }},
    {ATTR_INCR_VALUE, +[](Control& c) -> double& { return c.increment; }},
    {ATTR_LABEL_TEXT, +[](Control& c) -> std::string& { return c.label; }},
    {ATTR_IMAGE_FILE, +[](Control& c) -> std::string& { return c.image; }, isPictureButton},
    {ATTR_IGNORED_700, std::monostate{}},
};

using PanelAttribute = Attribute<Panel>;
const PanelAttribute kPanelAttributes[] = {
    {ATTR_TOP, +[](Panel& p) -> int& { return p.rect.top; }},
    {ATTR_LEFT, +[](Panel& p) -> int& { return p.rect.left; }},
    {ATTR_HEIGHT, +[](Panel& p) -> int& { return p.rect.height; }},
    {ATTR_WIDTH, +[](Panel& p) -> int& { return p.rect.width; }},
    {ATTR_BACKCOLOR, +[](Panel& p) -> int& { return p.color; }},
    {ATTR_TITLE, +[](Panel& p) -> std::string& { return p.title; }},
};

// type_identity_t keeps Owner out of deduction from the table, so a plain array converts to the
// span and Owner is deduced from the owner argument alone.
template <typename Owner> using Table = std::type_identity_t<std::span<const Attribute<Owner>>>;

template <typename Owner>
const Attribute<Owner>* find(Table<Owner> table, const Owner& owner, int code) {
    // A code that is found but absent on this control ends the search with null; a later row with
    // the same code is never looked at.
    for (const auto& a : table)
        if (a.code == code) return a.exists == nullptr || a.exists(owner) ? &a : nullptr;
    return nullptr;
}

// What a value of type V may go into: its own type, and an int also into a flag or a double.
template <typename V, typename Owner> struct Store {
    Owner& owner;
    const V& value;
    int operator()(std::monostate) const { return 0; }
    template <typename F> int operator()(F field) const {
        using Field = std::remove_reference_t<decltype(field(owner))>;
        // An int widens into a flag or a double: setting ATTR_DIMMED to 2 stores true, and
        // ATTR_MIN_VALUE to 5 stores 5.0. A double or a string never converts.
        constexpr bool widened = std::is_same_v<V, int> &&
                                 (std::is_same_v<Field, bool> || std::is_same_v<Field, double>);
        if constexpr (std::is_same_v<V, Field> || widened) {
            field(owner) = static_cast<Field>(value);
            return 0;
        } else {
            return UIE_BAD_TYPE;
        }
    }
};

// What a field may be read into: its own type, and a flag also into an int.
template <typename V, typename Owner> struct Load {
    Owner& owner;
    V& value;
    // Reading an ignored code fails, while writing it succeeds and changes nothing.
    int operator()(std::monostate) const { return UIE_BAD_ATTRIBUTE; }
    template <typename F> int operator()(F field) const {
        using Field = std::remove_reference_t<decltype(field(owner))>;
        // A flag reads as 0 or 1 into an int, but an int field cannot be read into a double:
        // ATTR_PRECISION read as a double gives UIE_BAD_TYPE.
        if constexpr (std::is_same_v<V, Field> ||
                      (std::is_same_v<V, int> && std::is_same_v<Field, bool>)) {
            value = field(owner);
            return 0;
        } else {
            return UIE_BAD_TYPE;
        }
    }
};

template <typename Owner, typename V>
int store(Table<Owner> table, Owner& owner, int code, const V& value) {
    const Attribute<Owner>* a = find(table, owner, code);
    if (a == nullptr) return UIE_BAD_ATTRIBUTE;
    return std::visit(Store<V, Owner>{owner, value}, a->field);
}

template <typename Owner, typename V>
int load(Table<Owner> table, Owner& owner, int code, V& value) {
    const Attribute<Owner>* a = find(table, owner, code);
    if (a == nullptr) return UIE_BAD_ATTRIBUTE;
    return std::visit(Load<V, Owner>{owner, value}, a->field);
}

// A new range may admit a waiting value, or no longer admit the one held.
template <typename V> int storeControl(Control& c, int code, const V& value) {
    const int result = store(kControlAttributes, c, code, value);
    // Only after a successful write: a rejected value leaves range and held value as they were.
    if (result == 0 && (code == ATTR_MIN_VALUE || code == ATTR_MAX_VALUE)) fitToRange(c);
    return result;
}

} // namespace

int setAttribute(Control& c, int code, int value) {
    return storeControl(c, code, value);
}
int setAttribute(Control& c, int code, double value) {
    return storeControl(c, code, value);
}
int setAttribute(Control& c, int code, const std::string& value) {
    return storeControl(c, code, value);
}
int getAttribute(Control& c, int code, int& value) {
    return load(kControlAttributes, c, code, value);
}
int getAttribute(Control& c, int code, double& value) {
    return load(kControlAttributes, c, code, value);
}

// Panel rows carry no exists test, so each listed code is found on every panel.
int setAttribute(Panel& p, int code, int value) {
    return store(kPanelAttributes, p, code, value);
}
int setAttribute(Panel& p, int code, const std::string& value) {
    return store(kPanelAttributes, p, code, value);
}
int getAttribute(Panel& p, int code, int& value) {
    return load(kPanelAttributes, p, code, value);
}

} // namespace ui
