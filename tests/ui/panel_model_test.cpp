// The panel model under the headless front end: binding callbacks by name, parse errors, numeric
// ranges, timer ticks, the end of the event loop and image display. The panel is the program's
// own description, bound to this file's callbacks.
#include "panel/QV538_Monitor.h"
#include "platform/headless/headless_frontend.h"
#include "platform/ui/frontend.h"
#include "platform/ui/panel_model.h"
#include "platform/ui/userint.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

// Every name here is bound to the same onControl, so tests tell controls apart only by the id and
// event it receives.
const char* const kControlCallbacks[] = {
    "Time_process", "excel_open",     "trigger_fun",    "zero_fun",        "modeSelect_fun",
    "Power_OnOff",  "record_fun",     "recTime",        "Rec_kind_select", "Buzer_Onoff_Set",
    "Judge_Init",   "Judge_max_min2", "Judge_max_min1", "Judge_Select2",   "Judge_Select1",
    "ScreenResize", "SizeScale_X3",   "SizeScale_X2",   "SizeScale_X1",
};

// Each test sets this hook as needed. TearDown clears it, because a lambda that captured a
// finished test's locals by reference must not run afterwards.
std::function<void(int control, int event)> g_onControl;

// The panel handle, callback data and event data are ignored, and 0 is returned for every event.
int onControl(int, int control, int event, void*, int, int) {
    if (g_onControl) g_onControl(control, event);
    return 0;
}

int onPanel(int, int, void*, int, int) {
    return 0;
}

// Entry 0 binds panelCB in the panel form, with no control function. Entries 1 to 19 bind each
// control name in the control form, in kControlCallbacks order.
// LoadFailsWhenACallbackCannotBeBound relies on these positions when it replaces indices 0 and 1.
std::vector<ui::CallbackEntry> fullTable() {
    std::vector<ui::CallbackEntry> table = {{"panelCB", nullptr, onPanel}};
    for (const char* name : kControlCallbacks) table.push_back({name, onControl, nullptr});
    return table;
}

// Each test starts from an empty model with this fixture's headless front end installed; `panel`
// holds the handle once load() succeeds.
class PanelModel : public ::testing::Test {
protected:
    headless::Frontend frontend;
    std::vector<ui::CallbackEntry> table = fullTable();
    int panel = 0;

    void SetUp() override {
        ui::resetModel();
        ui::installFrontend(&frontend);
    }

    // The table pointer is cleared as well, because setCallbackTable received only a raw pointer
    // into `table`, and that vector is destroyed with the fixture.
    void TearDown() override {
        g_onControl = nullptr;
        ui::resetModel();
        ui::installFrontend(nullptr);
        ui::setCallbackTable(nullptr, 0);
    }

    int load(const std::vector<ui::CallbackEntry>& entries) {
        // Only a pointer and a count are handed over, so `entries` must outlive the LoadPanel
        // call. The result is a panel handle, or a negative error code such as
        // UIE_UNKNOWN_CALLBACK.
        ui::setCallbackTable(entries.data(), static_cast<int>(entries.size()));
        return LoadPanel(0, "QV538_Monitor.uir", MWIN);
    }

    // The helper returns void so that a fatal ASSERT can be used. A failed assertion ends only
    // this helper; the calling test still runs on, with `panel` at or below zero.
    void load() {
        panel = load(table);
        ASSERT_GT(panel, 0);
    }

    // Both lookups are dereferenced unchecked, so this may be called only after a successful load
    // and with an id the description holds.
    const ui::Control& control(int id) const { return *ui::panelByHandle(panel)->find(id); }
};

TEST_F(PanelModel, LoadFailsWhenACallbackCannotBeBound) {
    std::vector<std::pair<std::string, std::vector<ui::CallbackEntry>>> cases;
    // Removing one entry at a time gives 20 cases, one per bound name, panelCB included.
    for (size_t i = 0; i < table.size(); ++i) {
        std::vector<ui::CallbackEntry> without = table;
        without.erase(without.begin() + static_cast<std::ptrdiff_t>(i));
        cases.emplace_back(std::string("without ") + std::string(table[i].name), without);
    }
    const auto replacing = [&](size_t i, ui::CallbackEntry entry) {
        std::vector<ui::CallbackEntry> changed = table;
        changed[i] = entry;
        return changed;
    };
    // These two cases keep every name but give it the wrong form, so a name alone does not bind;
    // its form must match the panel or the control it serves.
    cases.emplace_back("panelCB in the control form",
                       replacing(0, {"panelCB", onControl, nullptr}));
    cases.emplace_back("Time_process in the panel form",
                       replacing(1, {"Time_process", nullptr, onPanel}));

    for (const auto& [name, entries] : cases) {
        EXPECT_EQ(load(entries), UIE_UNKNOWN_CALLBACK) << name;
        EXPECT_EQ(ui::panelByHandle(1), nullptr) << name << ": nothing stays loaded";
    }
    // A load with the full table still succeeds after all the failures, so no failed load left
    // state that blocks a later one.
    EXPECT_GT(load(table), 0);
}

TEST_F(PanelModel, UnknownKeysAreParseErrors) {
    const auto description = [](const std::string& panelKey, const std::string& controlKey,
                                const std::string& fontKey) {
        // This builds a minimal description: one panel with one text control. The three arguments
        // splice an extra key into the panel object, the control object or the control's font. For
        // example, fontKey ",\"weight\":700" gives the font {"size":10,"weight":700}.
        return R"({"panels":[{"number":1,"constant":"P")" + panelKey +
               R"(,"controls":[{"id":2,"constant":"C","kind":"text","font":{"size":10)" + fontKey +
               "}" + controlKey + "}]}]}";
    };
    const struct {
        const char* name;
        std::string text;
        const char* key; // nullptr: the description is valid
    } cases[] = {
        {"valid", description("", "", ""), nullptr},
        {"panel key", description(R"(,"colour":"0xFFFFFF")", "", ""), "colour"},
        {"control key", description("", R"(,"colour":"0xFFFFFF")", ""), "colour"},
        {"font key", description("", "", R"(,"weight":700)"), "weight"},
    };
    for (const auto& c : cases) {
        ui::Panel p;
        std::string error;
        // Panel number 1 matches the "number":1 in the text. A rejected description must name the
        // unknown key in its error.
        const bool parsed = ui::parsePanelDescription(c.text, 1, p, error);
        EXPECT_EQ(parsed, c.key == nullptr) << c.name << ": " << error;
        if (c.key != nullptr) {
            EXPECT_NE(error.find(c.key), std::string::npos) << c.name << ": " << error;
        }
    }
}

TEST_F(PanelModel, NumericTakesTheNearestBound) {
    struct Range {
        double min, max;
    };
    const struct {
        const char* name;
        double first;
        std::optional<Range> range; // set after the first value
        std::optional<double> second;
        float expected;
    } cases[] = {
        {"above the design maximum", 5000.0, {}, {}, 3000.0f},
        {"below the design minimum", -5000.0, {}, {}, -3000.0f},
        {"inside the range", 2999.5, {}, {}, 2999.5f},
        {"range narrowed below the value", 2500.0, Range{0.0, 300.0}, {}, 300.0f},
        {"range raised above the value", -2500.0, Range{0.0, 300.0}, {}, 0.0f},
        {"above the new maximum", 10.0, Range{0.0, 300.0}, 500.0, 300.0f},
        {"below the new minimum", 10.0, Range{0.0, 300.0}, -1.0, 0.0f},
    };
    for (const auto& c : cases) {
        // Each case resets and reloads, so NUM_MAX starts again from its design range of −3000 to
        // 3000. For example, 2500 followed by a range of 0 to 300 reads 300, and −2500 under the
        // same range reads 0.
        ui::resetModel();
        load();
        SetCtrlVal(panel, NUM_MAX, c.first);
        if (c.range) {
            SetCtrlAttribute(panel, NUM_MAX, ATTR_MIN_VALUE, c.range->min);
            SetCtrlAttribute(panel, NUM_MAX, ATTR_MAX_VALUE, c.range->max);
        }
        if (c.second) SetCtrlVal(panel, NUM_MAX, *c.second);
        // The value is read through a float pointer. Every expected value is exactly representable
        // as a float, so EXPECT_EQ can compare exactly.
        float value = 0;
        ASSERT_EQ(GetCtrlVal(panel, NUM_MAX, &value), 0);
        EXPECT_EQ(value, c.expected) << c.name;
    }
}

// A value the program writes outside the range waits until a range admits it; a value the
// control held is cut by a narrower range for good; operator input is held to the range.
TEST_F(PanelModel, NumericWrittenOutsideItsRangeWaitsForOne) {
    struct Step {
        // Trace of the last case. Setting the minimum to 10 while the maximum is still 3000 lifts
        // the value from 0 to 10. The maximum of 5 then lies below the minimum, so 100 and −7 pass
        // unchanged. Finally, the range 0 to 50 cuts −7 up to 0. The minimum is always set before
        // the maximum.
        char what; // 'v' program writes a, 'o' operator enters a, 'r' range a to b
        double a, b;
        float reads;
    };
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"narrowed, written again, widened",
         {{'r', -3000, 3000, 0.0f},
          {'v', 2000, 0, 2000.0f},
          {'r', -300, 300, 300.0f},
          {'v', 2000, 0, 300.0f},
          {'r', -3000, 3000, 2000.0f}}},
        {"held, cut by a narrower range, not brought back",
         {{'v', -2000, 0, -2000.0f}, {'r', 0, 300, 0.0f}, {'r', -3000, 3000, 0.0f}}},
        {"waits through a range that still does not admit it",
         {{'r', -300, 300, 0.0f},
          {'v', 2000, 0, 300.0f},
          {'r', -3000, 300, 300.0f},
          {'r', -3000, 3000, 2000.0f}}},
        {"a value inside the range replaces the held one",
         {{'v', 2000, 0, 2000.0f},
          {'r', -300, 300, 300.0f},
          {'v', 100, 0, 100.0f},
          {'r', -3000, 3000, 100.0f}}},
        {"operator input outside the range",
         {{'r', -300, 300, 0.0f}, {'o', 2000, 0, 300.0f}, {'r', -3000, 3000, 300.0f}}},
        {"maximum below minimum admits every value",
         {{'r', 10, 5, 10.0f}, {'v', 100, 0, 100.0f}, {'v', -7, 0, -7.0f}, {'r', 0, 50, 0.0f}}},
    };
    for (const auto& c : cases) {
        ui::resetModel();
        load();
        int n = 0;
        for (const Step& s : c.steps) {
            ++n;
            if (s.what == 'v') SetCtrlVal(panel, NUM_MAX, s.a);
            // commit stands for the operator entering the value, which is held to the range at
            // once, unlike a program write through SetCtrlVal.
            if (s.what == 'o') frontend.commit(panel, NUM_MAX, s.a);
            if (s.what == 'r') {
                SetCtrlAttribute(panel, NUM_MAX, ATTR_MIN_VALUE, s.a);
                SetCtrlAttribute(panel, NUM_MAX, ATTR_MAX_VALUE, s.b);
            }
            float value = 0;
            ASSERT_EQ(GetCtrlVal(panel, NUM_MAX, &value), 0);
            EXPECT_EQ(value, s.reads) << c.name << ", step " << n;
        }
    }
}

// Each attribute exists on the controls it belongs to and takes values of its own type; an int
// also goes into a floating-point attribute.
TEST_F(PanelModel, AttributesCheckTheirCodeTheControlAndTheType) {
    load();
    // A FIFO nobody writes would hold the front end's read of the image for good.
    const std::string folder = testing_support::makeTempDir("qv-model-image");
    const std::string fifo = folder + "/record1.ico";
    // The FIFO must exist before the cases run, since the "image that is a FIFO" case expects
    // UIE_LOAD_FAILED rather than a blocked read.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The cases run in order and some leave state behind: TIMER stays enabled, NUM_MAX's minimum
    // stays at −7, and SW_RECORD keeps its new image. The reads after the loop check exactly that
    // state.
    const struct {
        const char* name;
        std::function<int()> call;
        int result;
    } cases[] = {
        {"timer enabled on a timer",
         [&] { return SetCtrlAttribute(panel, TIMER, ATTR_ENABLED, 1); }, 0},
        {"timer enabled on a button",
         [&] { return SetCtrlAttribute(panel, SW_MODE, ATTR_ENABLED, 1); }, UIE_BAD_ATTRIBUTE},
        {"image on a picture button",
         [&] { return SetCtrlAttribute(panel, SW_RECORD, ATTR_IMAGE_FILE, "icon\\record1.ico"); },
         0},
        {"image on a picture",
         [&] { return SetCtrlAttribute(panel, PICTURE_3, ATTR_IMAGE_FILE, "icon\\buho2.bmp"); },
         UIE_BAD_ATTRIBUTE},
        {"image that is missing",
         [&] { return SetCtrlAttribute(panel, SW_RECORD, ATTR_IMAGE_FILE, "icon\\none.ico"); },
         UIE_LOAD_FAILED},
        {"image that is a FIFO",
         [&] { return SetCtrlAttribute(panel, SW_RECORD, ATTR_IMAGE_FILE, fifo.c_str()); },
         UIE_LOAD_FAILED},
        {"unknown code", [&] { return SetCtrlAttribute(panel, SW_MODE, 999, 1); },
         UIE_BAD_ATTRIBUTE},
        {"ignored code", [&] { return SetCtrlAttribute(panel, TEXTMSG_CUR, ATTR_IGNORED_700, 16); },
         0},
        {"double into precision",
         [&] { return SetCtrlAttribute(panel, NUM_MAX, ATTR_PRECISION, 2.0); }, UIE_BAD_TYPE},
        {"text into a colour",
         [&] { return SetCtrlAttribute(panel, TEXTMSG_OK, ATTR_TEXT_COLOR, "blue"); },
         UIE_BAD_TYPE},
        {"int into a minimum", [&] { return SetCtrlAttribute(panel, NUM_MAX, ATTR_MIN_VALUE, -7); },
         0},
        {"unknown control", [&] { return SetCtrlAttribute(panel, 99, ATTR_DIMMED, 1); },
         UIE_BAD_CONTROL},
        {"unknown panel", [&] { return SetPanelAttribute(panel + 1, ATTR_TOP, 5); }, UIE_BAD_PANEL},
        {"panel title as a number", [&] { return SetPanelAttribute(panel, ATTR_TITLE, 5); },
         UIE_BAD_TYPE},
    };
    for (const auto& c : cases) EXPECT_EQ(c.call(), c.result) << c.name;
    // The folder and its FIFO are removed once the cases have run; the checks that follow do not
    // touch them.
    std::filesystem::remove_all(folder);

    double min = 0;
    int enabled = 0;
    int precision = 0;
    EXPECT_EQ(GetCtrlAttribute(panel, NUM_MAX, ATTR_MIN_VALUE, &min), 0);
    EXPECT_EQ(min, -7.0);
    EXPECT_EQ(GetCtrlAttribute(panel, TIMER, ATTR_ENABLED, &enabled), 0);
    EXPECT_EQ(enabled, 1);
    EXPECT_EQ(GetCtrlAttribute(panel, NUM_MAX, ATTR_PRECISION, &precision), 0);
    EXPECT_EQ(precision, 1) << "the failed write left the design precision";
    // An int may be written into a floating-point attribute, but reading the double minimum into
    // an int pointer is refused with UIE_BAD_TYPE.
    EXPECT_EQ(GetCtrlAttribute(panel, NUM_MAX, ATTR_MIN_VALUE, &precision), UIE_BAD_TYPE);
    EXPECT_EQ(control(SW_RECORD).image, "icon\\record1.ico");
}

TEST_F(PanelModel, PanelCallsWithoutAFrontEndFailAndKeepThePanel) {
    load();
    // With no front end installed, both calls fail. The panel stays loaded and was never
    // displayed, and TearDown still resets the model.
    ui::installFrontend(nullptr);
    EXPECT_EQ(DisplayPanel(panel), UIE_NO_FRONTEND);
    EXPECT_EQ(DiscardPanel(panel), UIE_NO_FRONTEND);
    EXPECT_FALSE(ui::panelByHandle(panel)->displayed);
}

// The operator's value is in the control, by the rule of the program's writes, before the
// callback sees the commit.
TEST_F(PanelModel, OperatorInputFollowsTheModelsRuleBeforeItsCommit) {
    load();
    std::vector<std::pair<int, double>> seen; // control and value at its commit
    // The hook reads the control's value on every event but records it only at a commit. Expected:
    // 5000 is cut to NUM_MAX's 3000, −12.5 lies inside NUM_MIN's range and stays, and 5 on a check
    // box reads 1.
    g_onControl = [&](int control, int event) {
        double v = 0;
        GetCtrlVal(panel, control, &v);
        if (event == EVENT_COMMIT) seen.emplace_back(control, v);
    };
    frontend.commit(panel, NUM_MAX, 5000.0);
    frontend.commit(panel, NUM_MIN, -12.5);
    frontend.commit(panel, CHECK_JUDGE, 5);
    const std::vector<std::pair<int, double>> expected = {
        {NUM_MAX, 3000.0}, {NUM_MIN, -12.5}, {CHECK_JUDGE, 1.0}};
    EXPECT_EQ(seen, expected);
}

TEST_F(PanelModel, TickIsDroppedWhileTheSameTimersCallbackRuns) {
    load();
    int ticks = 0;
    g_onControl = [&](int control, int event) {
        if (control != TIMER || event != EVENT_TIMER_TICK) return;
        ++ticks;
        if (ticks == 1) ui::deliverTick(panel, TIMER); // falls due while the first one runs
    };
    // This first tick reaches no callback, since the design leaves the timer disabled.
    frontend.tick();
    EXPECT_EQ(ticks, 0) << "the timer is off until start-up enables it";
    SetCtrlAttribute(panel, TIMER, ATTR_ENABLED, 1);
    // The callback's first run delivers a second tick for the same timer while it is still
    // running. That tick is dropped, so the count is 1, not 2.
    frontend.tick();
    EXPECT_EQ(ticks, 1);
    frontend.tick();
    EXPECT_EQ(ticks, 2) << "the next tick comes once the callback has returned";
}

TEST_F(PanelModel, QuitInsideACallbackEndsTheLoopOnceItReturns) {
    load();
    bool endedInside = true;
    bool endedAfter = false;
    bool tickAfter = true;
    // QuitUserInterface inside a callback only marks the request. quitRequested stays false until
    // the callback returns, turns true once the commit has finished, and a later tick then reports
    // false.
    g_onControl = [&](int control, int event) {
        if (control != SW_MODE || event != EVENT_COMMIT) return;
        QuitUserInterface(0);
        endedInside = frontend.quitRequested();
    };
    frontend.driver = [&](headless::Frontend& fe) {
        fe.commit(panel, SW_MODE);
        endedAfter = fe.quitRequested();
        tickAfter = fe.tick();
    };
    // The headless loop hands control to `driver`; the expectations below rely on RunUserInterface
    // returning after the driver has finished.
    RunUserInterface();
    EXPECT_FALSE(endedInside);
    EXPECT_TRUE(endedAfter);
    EXPECT_FALSE(tickAfter);
}

TEST_F(PanelModel, QuitFromATickDuringAPopupWaitsForTheOutermostCallback) {
    load();
    SetCtrlAttribute(panel, TIMER, ATTR_ENABLED, 1);
    bool endedInPopup = true;
    bool endedAfterPopup = true;
    // The quit comes from a timer tick delivered while SW_MODE's popup is open. It must wait until
    // SW_MODE's callback, the outermost one, has returned, so it stays unseen both inside the
    // popup and after MessagePopup returns.
    g_onControl = [&](int control, int event) {
        if (control == TIMER && event == EVENT_TIMER_TICK) QuitUserInterface(0);
        if (control != SW_MODE || event != EVENT_COMMIT) return;
        MessagePopup("title", "message");
        endedAfterPopup = frontend.quitRequested();
    };
    frontend.onPopup = [&](const headless::Popup&) {
        frontend.tick(); // ticks go on while a popup is open
        endedInPopup = frontend.quitRequested();
    };
    frontend.commit(panel, SW_MODE);
    EXPECT_FALSE(endedInPopup);
    EXPECT_FALSE(endedAfterPopup);
    EXPECT_TRUE(frontend.quitRequested());
}

TEST_F(PanelModel, MissingImageFileFailsAndLeavesThePicture) {
    load();
    const struct {
        const char* path;
        bool shown;
        const char* image; // what the picture shows afterwards
    } steps[] = {
        {"icon\\missing.bmp", false, "icon\\buho1.bmp"},
        {"icon\\buho2.bmp", true, "icon\\buho2.bmp"},
        {"icon\\missing.bmp", false, "icon\\buho2.bmp"},
    };
    for (const auto& s : steps) {
        const int result = DisplayImageFile(panel, PICTURE_3, s.path);
        EXPECT_EQ(result == 0, s.shown) << s.path << " gave " << result;
        if (!s.shown) {
            EXPECT_LT(result, 0) << s.path;
        }
        EXPECT_EQ(control(PICTURE_3).image, s.image) << s.path;
    }
}

} // namespace
