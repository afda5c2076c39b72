// Reads the panel description: JSON with one object per panel and per control.
#include "platform/ui/panel_model.h"

#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <stdexcept>

namespace ui {

namespace {

using nlohmann::json;

// Maps each "kind" string of the description to its Kind; readKind looks names up here, so a name
// missing from this table fails the whole parse. The table is built once, on the first call.
const std::map<std::string, Kind>& kindNames() {
    static const std::map<std::string, Kind> names = {
        {"timer", Kind::Timer},
        {"decoration", Kind::Decoration},
        {"picture_button", Kind::PictureButton},
        {"command_button", Kind::CommandButton},
        {"text", Kind::TextMessage},
        {"picture", Kind::Picture},
        {"numeric", Kind::Numeric},
        {"check_box", Kind::CheckBox},
        {"radio_button", Kind::RadioButton},
        {"activex", Kind::ActiveX},
    };
    return names;
}

// Colours are written "0xRRGGBB" so that they read as the design gives them.
int readColor(const json& v) {
    // An integer is taken as it stands; anything else must be a string of exactly eight characters
    // starting with "0x", so "0xFF8000" reads as 16744448. A value that is neither an integer nor
    // a string throws from get, which parsePanelDescription turns into the error text.
    if (v.is_number_integer()) return v.get<int>();
    const std::string s = v.get<std::string>();
    if (s.size() != 8 || s.compare(0, 2, "0x") != 0) throw std::runtime_error("bad colour " + s);
    return static_cast<int>(std::stoul(s.substr(2), nullptr, 16));
}

// A plain function pointer, so the captureless lambdas in the key tables convert to it.
template <typename Target> using Setter = void (*)(Target&, const json&);

// Unknown keys are errors: a misspelt key would otherwise vanish silently from the window.
template <typename Target>
void readKeys(Target& target, const json& object, const std::map<std::string, Setter<Target>>& keys,
              const char* what) {
    // Each key of the object goes through its own setter, so a key the object leaves out keeps the
    // target's default.
    for (const auto& [key, value] : object.items()) {
        const auto it = keys.find(key);
        if (it == keys.end())
            throw std::runtime_error(std::string("unknown ") + what + " key " + key);
        it->second(target, value);
    }
}

// A font object may give any subset of its three keys; the others keep Font's defaults, such as
// size 13 and not bold.
Font readFont(const json& v) {
    static const std::map<std::string, Setter<Font>> keys = {
        {"face", [](Font& f, const json& j) { f.face = j.get<std::string>(); }},
        {"size", [](Font& f, const json& j) { f.size = j.get<int>(); }},
        {"bold", [](Font& f, const json& j) { f.bold = j.get<bool>(); }},
    };
    Font f;
    readKeys(f, v, keys, "font");
    return f;
}

Kind readKind(const json& v) {
    const auto it = kindNames().find(v.get<std::string>());
    // The JSON is dumped into the message, so an unknown kind "slider" reads as unknown kind
    // "slider" with its quotes.
    if (it == kindNames().end()) throw std::runtime_error("unknown kind " + v.dump());
    return it->second;
}

const std::map<std::string, Setter<Control>>& controlKeys() {
    // Several keys fill fields of other names: "frame" sets frameOnly, "inc" sets increment, and
    // "callback" stores only the name, which LoadPanel later binds to a function. A description
    // has no key for `written`.
    static const std::map<std::string, Setter<Control>> keys = {
        {"id", [](Control& c, const json& j) { c.id = j.get<int>(); }},
        {"constant", [](Control& c, const json& j) { c.constant = j.get<std::string>(); }},
        {"kind", [](Control& c, const json& j) { c.kind = readKind(j); }},
        {"top", [](Control& c, const json& j) { c.rect.top = j.get<int>(); }},
        {"left", [](Control& c, const json& j) { c.rect.left = j.get<int>(); }},
        {"height", [](Control& c, const json& j) { c.rect.height = j.get<int>(); }},
        {"width", [](Control& c, const json& j) { c.rect.width = j.get<int>(); }},
        {"text", [](Control& c, const json& j) { c.text = j.get<std::string>(); }},
        {"label", [](Control& c, const json& j) { c.label = j.get<std::string>(); }},
        {"labelTop", [](Control& c, const json& j) { c.labelTop = j.get<int>(); }},
        {"labelLeft", [](Control& c, const json& j) { c.labelLeft = j.get<int>(); }},
        {"font", [](Control& c, const json& j) { c.font = readFont(j); }},
        {"textColor", [](Control& c, const json& j) { c.textColor = readColor(j); }},
        {"color", [](Control& c, const json& j) { c.color = readColor(j); }},
        {"frame", [](Control& c, const json& j) { c.frameOnly = j.get<bool>(); }},
        {"image", [](Control& c, const json& j) { c.image = j.get<std::string>(); }},
        {"value", [](Control& c, const json& j) { c.value = j.get<double>(); }},
        {"min", [](Control& c, const json& j) { c.minValue = j.get<double>(); }},
        {"max", [](Control& c, const json& j) { c.maxValue = j.get<double>(); }},
        {"inc", [](Control& c, const json& j) { c.increment = j.get<double>(); }},
        {"precision", [](Control& c, const json& j) { c.precision = j.get<int>(); }},
        {"callback", [](Control& c, const json& j) { c.callbackName = j.get<std::string>(); }},
        {"interval", [](Control& c, const json& j) { c.interval = j.get<double>(); }},
        {"enabled", [](Control& c, const json& j) { c.enabled = j.get<bool>(); }},
        {"dimmed", [](Control& c, const json& j) { c.dimmed = j.get<bool>(); }},
    };
    return keys;
}

Control readControl(const json& v) {
    Control c;
    readKeys(c, v, controlKeys(), "control");
    // Both are checked after all keys are read, because the defaults (id 0, empty constant) stand
    // until then; a control without an "id" key fails here.
    if (c.id <= 0 || c.constant.empty()) throw std::runtime_error("control without id or constant");
    return c;
}

// Control ids must be unique within a panel. Ids 3, 5, 3 fail on the third control, and the
// message names that control's constant.
void readControls(Panel& p, const json& v) {
    std::set<int> ids;
    for (const auto& c : v) {
        p.controls.push_back(readControl(c));
        if (!ids.insert(p.controls.back().id).second)
            throw std::runtime_error("duplicate control id " + p.controls.back().constant);
    }
}

const std::map<std::string, Setter<Panel>>& panelKeys() {
    // "controls" maps straight to readControls, whose signature already matches Setter<Panel>.
    static const std::map<std::string, Setter<Panel>> keys = {
        {"number", [](Panel& p, const json& j) { p.number = j.get<int>(); }},
        {"constant", [](Panel& p, const json& j) { p.constant = j.get<std::string>(); }},
        {"title", [](Panel& p, const json& j) { p.title = j.get<std::string>(); }},
        {"callback", [](Panel& p, const json& j) { p.callbackName = j.get<std::string>(); }},
        {"top", [](Panel& p, const json& j) { p.rect.top = j.get<int>(); }},
        {"left", [](Panel& p, const json& j) { p.rect.left = j.get<int>(); }},
        {"height", [](Panel& p, const json& j) { p.rect.height = j.get<int>(); }},
        {"width", [](Panel& p, const json& j) { p.rect.width = j.get<int>(); }},
        {"color", [](Panel& p, const json& j) { p.color = readColor(j); }},
        {"font", [](Panel& p, const json& j) { p.font = readFont(j); }},
        {"controls", readControls},
    };
    return keys;
}

} // namespace

bool parsePanelDescription(const std::string& text, int number, Panel& out, std::string& error) {
    try {
        const json doc = json::parse(text);
        // Panels are tried in order, and at() throws when "panels" or a panel's "number" is
        // missing, so every panel listed before the match needs a number.
        for (const auto& pv : doc.at("panels")) {
            if (pv.at("number").get<int>() != number) continue;
            // The panel is read into a local copy, so a panel that fails midway leaves `out` as it
            // was.
            Panel p;
            readKeys(p, pv, panelKeys(), "panel");
            out = std::move(p);
            return true;
        }
        // Reached only when no panel carries the number, e.g. "no panel 3".
        error = "no panel " + std::to_string(number);
    } catch (const std::exception& e) {
        error = e.what();
    }
    return false;
}

// A linear search; the pointer it returns stays valid only while `controls` is not resized.
Control* Panel::find(int id) {
    for (auto& c : controls)
        if (c.id == id) return &c;
    return nullptr;
}

const Control* Panel::find(int id) const {
    // The const overload shares the same search by calling the non-const one.
    return const_cast<Panel*>(this)->find(id);
}

} // namespace ui
