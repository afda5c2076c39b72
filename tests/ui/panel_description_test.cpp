// The panel description that the program carries: its panel, its 73 controls, the constants of
// the header, the callbacks it names, the design values and the images it opens.
#include "panel/QV538_Monitor.h"
#include "platform/headless/headless_frontend.h"
#include "platform/ui/embedded.h"
#include "platform/ui/frontend.h"
#include "platform/ui/panel_model.h"
#include "platform/ui/userint.h"
#include "platform/util/paths.h"
#include "window/callback_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

class PanelDescription : public ::testing::Test {
protected:
    ui::Panel panel;

    // SetUp runs before each test and fills `panel` from the description embedded in the program.
    // A failed ASSERT here makes gtest skip the test body, so every test can rely on a parsed
    // panel. The parser's error text is added to the failure message.
    void SetUp() override {
        const std::string text(ui::embeddedFile("QV538_Monitor.uir"));
        std::string error;
        ASSERT_TRUE(ui::parsePanelDescription(text, MWIN, panel, error)) << error;
    }

    // Throws instead of returning null, so an identifier missing from the description fails only
    // the calling test, as an uncaught exception, rather than dereferencing a null pointer.
    const ui::Control& control(int id) const {
        const ui::Control* c = panel.find(id);
        if (c == nullptr) throw std::runtime_error("no control " + std::to_string(id));
        return *c;
    }
};

// The constants as the header's text declares them, so that a drift on either side shows.
std::map<std::string, int> headerConstants() {
    // The whole header is read through rdbuf into one string. If the file cannot be opened, the
    // string is empty and an empty map comes back, so ConstantsAgreeWithTheHeader fails instead of
    // crashing.
    std::ifstream in(QV_CONSTANTS_HEADER);
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    // Only declarations of the exact form "constexpr int NAME = digits;" are collected; negative
    // values, other types and expressions are not. For example, "constexpr int MWIN = 1;" yields
    // {"MWIN", 1}. A name declared twice keeps its last value.
    const std::regex declaration(R"(constexpr\s+int\s+(\w+)\s*=\s*(\d+)\s*;)");
    std::map<std::string, int> constants;
    for (std::sregex_iterator it(s.begin(), s.end(), declaration), end; it != end; ++it)
        constants[(*it)[1]] = std::stoi((*it)[2]);
    return constants;
}

TEST_F(PanelDescription, PanelIsMwin) {
    // The panel number must be 1, because the controls are numbered from 2 upward in
    // ControlsCarryTheIdentifiers2To74InOrder.
    EXPECT_EQ(panel.number, 1);
    EXPECT_EQ(panel.constant, "MWIN");
    EXPECT_EQ(panel.title, "QV-538max");
    EXPECT_EQ(panel.callbackName, "panelCB");
    EXPECT_EQ(panel.rect.height, 512);
    EXPECT_EQ(panel.rect.width, 512);
    EXPECT_EQ(panel.rect.top, 28);
    EXPECT_EQ(panel.rect.left, 10);
    EXPECT_EQ(panel.color, 0xECE9D8);
    EXPECT_EQ(panel.font.face, "NIDialogMetaFont");
}

TEST_F(PanelDescription, ControlsCarryTheIdentifiers2To74InOrder) {
    // ASSERT stops the test before the loop if the count is wrong. Otherwise, control i must carry
    // id i + 2, so with 73 controls the last id is 74. The failure message names the control's
    // constant.
    ASSERT_EQ(panel.controls.size(), 73u);
    for (size_t i = 0; i < panel.controls.size(); ++i)
        EXPECT_EQ(panel.controls[i].id, static_cast<int>(i) + 2) << panel.controls[i].constant;
}

TEST_F(PanelDescription, ConstantsAgreeWithTheHeader) {
    // The panel's own constant joins the control constants, and the two maps must match exactly.
    // So a constant that is extra, missing or numbered differently on either side fails.
    std::map<std::string, int> described = {{panel.constant, panel.number}};
    for (const auto& c : panel.controls) described[c.constant] = c.id;
    EXPECT_EQ(described, headerConstants());
}

TEST_F(PanelDescription, CallbacksAreNamedOnTheirControls) {
    const std::map<int, std::string> expected = {
        {TIMER, "Time_process"},
        {SW_OPEN, "excel_open"},
        {SW_TRIG, "trigger_fun"},
        {SW_ZERO, "zero_fun"},
        {SW_MODE, "modeSelect_fun"},
        {SW_POWER, "Power_OnOff"},
        {SW_RECORD, "record_fun"},
        {NUM_recTIME, "recTime"},
        {CHECK_JUDGE_TRIG, "Rec_kind_select"},
        {CHECK_BUZZER, "Buzer_Onoff_Set"},
        {CHECK_JUDGE, "Judge_Init"},
        {NUM_MAX, "Judge_max_min2"},
        {NUM_MIN, "Judge_max_min1"},
        {CKBOX_NONE, "Judge_Select2"},
        {CKBOX_NS, "Judge_Select1"},
        {RESIZE_BUTTON, "ScreenResize"},
        {SIZE_BUTTON3, "SizeScale_X3"},
        {SIZE_BUTTON2, "SizeScale_X2"},
        {SIZE_BUTTON1, "SizeScale_X1"},
    };
    std::map<int, std::string> named;
    // Controls with an empty callback name are left out of `named`. So a name that appears on an
    // unlisted control fails, and so does a listed control that lost its name.
    for (const auto& c : panel.controls)
        if (!c.callbackName.empty()) named[c.id] = c.callbackName;
    EXPECT_EQ(named, expected);
    EXPECT_EQ(panel.callbackName, "panelCB");
}

TEST_F(PanelDescription, EveryNamedCallbackBindsThroughTheProgramsTable) {
    // This goes through the real LoadPanel with the table that installCallbackTable sets up, not
    // through the parser alone. The model is reset before and after, and the front end is
    // uninstalled at the end so this stack object does not stay installed past the test.
    headless::Frontend frontend;
    ui::resetModel();
    ui::installFrontend(&frontend);
    installCallbackTable();
    const int handle = LoadPanel(0, "QV538_Monitor.uir", MWIN);
    ASSERT_GT(handle, 0);
    const ui::Panel& loaded = *ui::panelByHandle(handle);
    EXPECT_NE(loaded.callback, nullptr);
    for (const auto& c : loaded.controls)
        EXPECT_EQ(c.callback != nullptr, !c.callbackName.empty()) << c.constant;
    ui::resetModel();
    ui::installFrontend(nullptr);
}

TEST_F(PanelDescription, KindsAreThoseOfTheDesign) {
    using ui::Kind;
    const std::map<Kind, std::vector<int>> byKind = {
        {Kind::Timer, {TIMER}},
        {Kind::Decoration,
         {DECORATION_2, DECORATION, DECORATION_7, DECORATION_16, DECORATION_9, DECORATION_15,
          DECORATION_6, DECORATION_1, DECORATION_10, DECORATION_4, DECORATION_14, DECORATION_11,
          DECORATION_8, DECORATION_13}},
        {Kind::PictureButton, {SW_OPEN, SW_TRIG, SW_ZERO, SW_MODE, SW_POWER, SW_RECORD}},
        {Kind::CommandButton, {RESIZE_BUTTON}},
        {Kind::Picture, {PICTURE_2, PICTURE, PICTURE_3}},
        {Kind::Numeric, {NUM_recTIME, NUM_MAX, NUM_MIN}},
        {Kind::CheckBox, {CHECK_JUDGE_TRIG, CHECK_BUZZER, CHECK_JUDGE}},
        {Kind::RadioButton, {CKBOX_NONE, CKBOX_NS, SIZE_BUTTON3, SIZE_BUTTON2, SIZE_BUTTON1}},
        {Kind::ActiveX, {WINDOWSMEDIAPLAYER}},
    };
    std::map<int, Kind> expected;
    // The map is inverted from kind→ids into id→kind, so each control's expected kind is a single
    // lookup.
    for (const auto& [kind, ids] : byKind)
        for (const int id : ids) expected[id] = kind;
    for (const auto& c : panel.controls) {
        const auto it = expected.find(c.id);
        // A control that none of the lists name is expected to be a text message, so the lists
        // only have to hold the other kinds.
        const Kind kind = it == expected.end() ? Kind::TextMessage : it->second;
        EXPECT_EQ(c.kind, kind) << c.constant;
    }
}

TEST_F(PanelDescription, DesignTextsAndLabels) {
    const std::map<int, std::string> expected = {
        {TEXTMSG, "Measure"},       {TEXTTITLE_DETECT, "Detect"},
        {TEXTTITLE_REC, "Record"},  {TEXTMSG_8, "File Name"},
        {TEXTMSG_9, "dCount"},      {TEXTMSG_NG, "NG"},
        {TEXTMSG_OK, "OK"},         {TEXTMSG_DC, "DC"},
        {TEXTMSG_DC10, "DC*10"},    {TEXTMSG_AC_AUTO, "AC"},
        {TEXTMSG_16, "POWER"},      {TEXTMSG_27, "Open Data"},
        {TEXTBTN_TRIG, "TRIGGER"},  {TEXTMSG_20, "RESET/ZERO"},
        {TEXTMSG_38, "MODE"},       {TEXTMSG_REC2, "START"},
        {TEXTMSG_REC1, "REC."},     {TEXTMSG_32, "QV-538max"},
        {TEXTMSG_TRIG_NG, "NG"},    {TEXTMSG_TRIG_OK, "OK"},
        {TEXTMSG_LOAD, "Loading"},  {TEXTMSG_34, "SEC"},
        {TMSG_cmpUNIT1, "mT"},      {TMSG_cmpUNIT2, "mT"},
        {NUM_recTIME, "REC Cycle"}, {CHECK_JUDGE_TRIG, "Trig Only"},
        {CHECK_BUZZER, "Buz."},     {CHECK_JUDGE, "Judg."},
        {CKBOX_NONE, "None"},       {CKBOX_NS, "+(N),-(S)"},
        {SIZE_BUTTON3, "L"},        {SIZE_BUTTON2, "M"},
        {SIZE_BUTTON1, "S"},
    };
    // Every other text and label is empty in the design: the readouts start blank.
    for (const auto& c : panel.controls) {
        // Text messages are checked by their `text`, every other kind by its `label`; a control
        // absent from the map must show the empty string.
        const std::string& shown = c.kind == ui::Kind::TextMessage ? c.text : c.label;
        const auto it = expected.find(c.id);
        EXPECT_EQ(shown, it == expected.end() ? "" : it->second) << c.constant;
    }
}

TEST_F(PanelDescription, DesignValuesAndRanges) {
    const struct {
        int id;
        double value, min, max, inc;
        int precision;
    } numerics[] = {
        {NUM_recTIME, 1.0, 0.1, 60.0, 0.1, 1},
        {NUM_MAX, 0.0, -3000.0, 3000.0, 1.0, 1},
        {NUM_MIN, 0.0, -3000.0, 3000.0, 1.0, 1},
    };
    for (const auto& n : numerics) {
        const ui::Control& c = control(n.id);
        // EXPECT_DOUBLE_EQ allows a few units in the last place, so a value such as 0.1 read from
        // the description's text matches the literal here.
        EXPECT_DOUBLE_EQ(c.value, n.value) << c.constant;
        EXPECT_DOUBLE_EQ(c.minValue, n.min) << c.constant;
        EXPECT_DOUBLE_EQ(c.maxValue, n.max) << c.constant;
        EXPECT_DOUBLE_EQ(c.increment, n.inc) << c.constant;
        EXPECT_EQ(c.precision, n.precision) << c.constant;
    }
    const std::map<int, double> toggles = {
        {CHECK_JUDGE_TRIG, 0}, {CHECK_BUZZER, 0}, {CHECK_JUDGE, 0},  {CKBOX_NONE, 1},
        {CKBOX_NS, 0},         {SIZE_BUTTON3, 0}, {SIZE_BUTTON2, 0}, {SIZE_BUTTON1, 1},
    };
    // Of the radio buttons, only CKBOX_NONE and SIZE_BUTTON1 start set in the design; the three
    // check boxes start clear.
    for (const auto& [id, value] : toggles) EXPECT_EQ(control(id).value, value) << id;
    // The design gives a 0.1 interval but leaves the timer disabled.
    EXPECT_DOUBLE_EQ(control(TIMER).interval, 0.1);
    EXPECT_FALSE(control(TIMER).enabled) << "start-up enables the timer itself";
}

TEST_F(PanelDescription, ImagesExistInTheResourceFolder) {
    // The description's paths use backslashes; paths::toHost turns each into a host path before
    // the existence check below.
    EXPECT_EQ(control(PICTURE_3).image, "icon\\buho1.bmp") << "the window-in-order picture";
    for (const auto& c : panel.controls) {
        // Pictures and picture buttons must name an image, and every other kind must name none.
        const bool hasImage = c.kind == ui::Kind::Picture || c.kind == ui::Kind::PictureButton;
        EXPECT_EQ(!c.image.empty(), hasImage) << c.constant;
        if (!c.image.empty()) {
            EXPECT_TRUE(std::filesystem::is_regular_file(paths::toHost(c.image))) << c.image;
        }
    }
}

} // namespace
