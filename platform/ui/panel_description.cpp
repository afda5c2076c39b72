// Reads the panel description: JSON with one object per panel and per control.
#include "platform/ui/panel_model.h"

#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <stdexcept>

namespace ui {

namespace {

using nlohmann::json;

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
    if (v.is_number_integer()) return v.get<int>();
    const std::string s = v.get<std::string>();
    if (s.size() != 8 || s.compare(0, 2, "0x") != 0) throw std::runtime_error("bad colour " + s);
    return static_cast<int>(std::stoul(s.substr(2), nullptr, 16));
}

Font readFont(const json& v) {
    Font f;
    for (const auto& [key, value] : v.items()) {
        if (key == "face") f.face = value.get<std::string>();
        else if (key == "size") f.size = value.get<int>();
        else if (key == "bold") f.bold = value.get<bool>();
        else throw std::runtime_error("unknown font key " + key);
    }
    return f;
}

// Unknown keys are errors: a misspelt key would otherwise vanish silently from the window.
void readControlKey(Control& c, const std::string& key, const json& v) {
    if (key == "id") c.id = v.get<int>();
    else if (key == "constant") c.constant = v.get<std::string>();
    else if (key == "kind") {
        const auto it = kindNames().find(v.get<std::string>());
        if (it == kindNames().end()) throw std::runtime_error("unknown kind " + v.dump());
        c.kind = it->second;
    } else if (key == "top") c.rect.top = v.get<int>();
    else if (key == "left") c.rect.left = v.get<int>();
    else if (key == "height") c.rect.height = v.get<int>();
    else if (key == "width") c.rect.width = v.get<int>();
    else if (key == "text") c.text = v.get<std::string>();
    else if (key == "label") c.label = v.get<std::string>();
    else if (key == "labelTop") c.labelTop = v.get<int>();
    else if (key == "labelLeft") c.labelLeft = v.get<int>();
    else if (key == "font") c.font = readFont(v);
    else if (key == "textColor") c.textColor = readColor(v);
    else if (key == "color") c.color = readColor(v);
    else if (key == "frame") c.frameOnly = v.get<bool>();
    else if (key == "image") c.image = v.get<std::string>();
    else if (key == "value") c.value = v.get<double>();
    else if (key == "min") c.minValue = v.get<double>();
    else if (key == "max") c.maxValue = v.get<double>();
    else if (key == "inc") c.increment = v.get<double>();
    else if (key == "precision") c.precision = v.get<int>();
    else if (key == "callback") c.callbackName = v.get<std::string>();
    else if (key == "interval") c.interval = v.get<double>();
    else if (key == "enabled") c.enabled = v.get<bool>();
    else if (key == "dimmed") c.dimmed = v.get<bool>();
    else throw std::runtime_error("unknown control key " + key);
}

Control readControl(const json& v) {
    Control c;
    for (const auto& [key, value] : v.items()) readControlKey(c, key, value);
    if (c.id <= 0 || c.constant.empty()) throw std::runtime_error("control without id or constant");
    return c;
}

void readPanelKey(Panel& p, const std::string& key, const json& v) {
    if (key == "number") p.number = v.get<int>();
    else if (key == "constant") p.constant = v.get<std::string>();
    else if (key == "title") p.title = v.get<std::string>();
    else if (key == "callback") p.callbackName = v.get<std::string>();
    else if (key == "top") p.rect.top = v.get<int>();
    else if (key == "left") p.rect.left = v.get<int>();
    else if (key == "height") p.rect.height = v.get<int>();
    else if (key == "width") p.rect.width = v.get<int>();
    else if (key == "color") p.color = readColor(v);
    else if (key == "font") p.font = readFont(v);
    else if (key == "controls") {
        std::set<int> ids;
        for (const auto& c : v) {
            p.controls.push_back(readControl(c));
            if (!ids.insert(p.controls.back().id).second)
                throw std::runtime_error("duplicate control id " + p.controls.back().constant);
        }
    } else throw std::runtime_error("unknown panel key " + key);
}

} // namespace

bool parsePanelDescription(const std::string& text, int number, Panel& out, std::string& error) {
    try {
        const json doc = json::parse(text);
        for (const auto& pv : doc.at("panels")) {
            if (pv.at("number").get<int>() != number) continue;
            Panel p;
            for (const auto& [key, value] : pv.items()) readPanelKey(p, key, value);
            out = std::move(p);
            return true;
        }
        error = "no panel " + std::to_string(number);
    } catch (const std::exception& e) {
        error = e.what();
    }
    return false;
}

Control* Panel::find(int id) {
    for (auto& c : controls)
        if (c.id == id) return &c;
    return nullptr;
}

const Control* Panel::find(int id) const { return const_cast<Panel*>(this)->find(id); }

} // namespace ui
