// The operator's typed input through the real window: the whole typed text reaches the limit
// entries and the record cycle, held to the range, tidied and shown at the entry's decimals, at
// size S and at size L; any typed text commits as it reads, even the text shown, a decimal comma
// as the point, also when a step follows, while a comma that may separate thousands is no number;
// Escape drops it; Enter commits also with nothing typed; a step that goes nowhere commits
// nothing; the close, by the window or by a signal, commits it before the settings are saved;
// F9 or a right click captures an armed trigger while Shift+F9 does not.
#include "link/decoder.h"
#include "panel/QV538_Monitor.h"
#include "platform/ui/frontend.h"
#include "platform/ui/userint.h"
#include "recording/record_steps.h"
#include "recording/settings_file.h"
#include "state/state.h"
#include "tests/support/frames.h"
#include "tests/support/gui_fixture.h"

#include <QClipboard>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>

namespace gui_testing {
namespace {

class JudgementInput : public GuiTest {
protected:
    // The operator clears the entry and types; Enter commits.
    void typeInto(int id, const char* text) {
        auto& spin = widget<QDoubleSpinBox>(id);
        spin.setFocus();
        spin.selectAll();
        QTest::keyClick(&spin, Qt::Key_Delete);
        QTest::keyClicks(&spin, text);
        key(Qt::Key_Return);
    }
    // The operator's acts on an entry, in order: "<Key>" presses Enter, Tab, Esc, Up, Down, PageUp,
    // PageDown or Delete, "<Wheel>" turns the wheel one notch up over the entry, "[text]" pastes
    // the text over the selected one and any other text is typed over it.
    void operate(int id, std::string_view acts) {
        auto& spin = widget<QDoubleSpinBox>(id);
        spin.setFocus();
        spin.selectAll();
        while (!acts.empty()) {
            const char kind = acts.front();
            const bool bracketed = kind == '<' || kind == '[';
            const size_t end = bracketed ? acts.find(kind == '<' ? '>' : ']')
                                         : std::min(acts.find_first_of("<["), acts.size());
            ASSERT_NE(end, std::string_view::npos) << acts;
            const std::string_view body = bracketed ? acts.substr(1, end - 1) : acts.substr(0, end);
            if (kind == '<')
                press(id, body);
            else
                overSelection(id, body, kind == '[');
            acts.remove_prefix(bracketed ? end + 1 : end);
        }
    }
    std::string shown(int id) { return widget<QDoubleSpinBox>(id).text().toStdString(); }
    // The meter's bytes of one receive slot, straight into the decoder: no port here.
    void meterSends(const frames::Bytes& bytes) {
        std::copy(bytes.begin(), bytes.end(), state::link.rxbuf);
        state::link.rx_cnt = static_cast<uint16_t>(bytes.size());
        RX_cmd_Data_Anal();
    }
    // Switched on: loading, then ready in `status`, which fits the limit entries to the mode.
    void meterReady(uint8_t status) {
        meterSends(frames::status(status | frames::kLoading));
        meterSends(frames::status(status));
    }
    void reading(int16_t count) { meterSends(frames::measure(frames::kFine, count)); }
    float entryValue(int id) {
        float v = 0;
        GetCtrlVal(panel, id, &v);
        return v;
    }
    // The meter's last reading in DC x1, mT.
    void lastReading(int count) {
        state::link.measure_mode = 0;
        state::link.mea_Unit = 0;
        state::link.measure_val = count;
    }
    const std::string& trigText() { return model(TEXTMSG_TRIG).text; }
    std::filesystem::path settingsFile() const {
        return std::filesystem::path(dataHome.dir) / "qv538-monitor/drive_c/QV538_SET/QV538set.cfg";
    }
    std::string settingsBytes() const {
        std::ifstream in(settingsFile(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    void overSelection(int id, std::string_view text, bool pasted) {
        auto& spin = widget<QDoubleSpinBox>(id);
        spin.setFocus();
        spin.selectAll();
        const QString t = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        if (!pasted) return QTest::keyClicks(&spin, t);
        QGuiApplication::clipboard()->setText(t);
        key(Qt::Key_V, Qt::ControlModifier);
    }
    void press(int id, std::string_view name) {
        static const std::map<std::string_view, Qt::Key> keys = {
            {"Enter", Qt::Key_Return},      {"Tab", Qt::Key_Tab},
            {"Esc", Qt::Key_Escape},        {"Up", Qt::Key_Up},
            {"Down", Qt::Key_Down},         {"PageUp", Qt::Key_PageUp},
            {"PageDown", Qt::Key_PageDown}, {"Delete", Qt::Key_Delete},
        };
        if (name == "Wheel") return wheelUp(widget(id));
        const auto it = keys.find(name);
        ASSERT_NE(it, keys.end()) << name;
        key(it->second);
    }
    static void wheelUp(QWidget& w) {
        const QPointF at = QRectF(w.rect()).center();
        QWheelEvent wheel(at, w.mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&w, &wheel);
    }
};

TEST_F(JudgementInput, TypedLimitsReachTheStoredLimitsOnEnter) {
    typeInto(NUM_MIN, "-12.5");
    EXPECT_EQ(state::judge.SVmin, -12.5f);
    EXPECT_EQ(state::judge.SVmax, 0.0f);
    typeInto(NUM_MAX, "25.5");
    EXPECT_EQ(state::judge.SVmax, 25.5f);
    EXPECT_EQ(state::judge.SVmin, -12.5f);
    EXPECT_EQ(state::judge.range_err, 0);
    typeInto(NUM_MIN, "30");
    EXPECT_EQ(state::judge.SVmin, 30.0f);
    EXPECT_EQ(state::judge.range_err, 1) << "lower above upper";
    EXPECT_EQ(model(PICTURE_3).image, "icon\\buho2.bmp");
}

template <typename Row>
std::string rowName(const testing::TestParamInfo<std::tuple<Row, int>>& info) {
    const Row& row = std::get<0>(info.param);
    return std::string(row.name) + (std::get<1>(info.param) == SIZE_BUTTON1 ? "AtS" : "AtL");
}

struct ActedLimit {
    const char* name;
    uint8_t status; // the meter's mode
    int16_t count;  // its reading
    float storedMin;
    float storedMax;
    int entry;
    const char* acts; // what the operator does, as JudgementInput::operate reads it
    float SVmin;
    float SVmax;
    const char* shown;
    bool ok; // the live judgement lamp
};

void PrintTo(const ActedLimit& row, std::ostream* os) {
    *os << row.name;
}

// Polarity determination off (magnitudes). The entries show one decimal; DC x10 keeps two.
const ActedLimit kActedLimits[] = {
    {"HeldToTheDcX1Bound", frames::kDcX1, 123, 1.0f, 20.0f, NUM_MAX, "5000<Enter>", 1.0f, 3000.0f,
     "3000.0", true},
    {"HeldToTheDcX10Bound", frames::kDcX10, 1234, 1.0f, 20.0f, NUM_MAX, "350<Enter>", 1.0f, 300.0f,
     "300.0", true},
    {"TwoDecimalsUsedInDcX10", frames::kDcX10, 1234, 1.0f, 20.0f, NUM_MAX, "12.345<Enter>", 1.0f,
     12.34f, "12.3", true},
    {"NudgedToTheTenthInDcX1", frames::kDcX1, 123, 1.0f, 20.0f, NUM_MAX, "12.2999<Enter>", 1.0f,
     12.3f, "12.3", true},
    {"CutNotRoundedInDcX1", frames::kDcX1, 123, 1.0f, 20.0f, NUM_MAX, "12.2998<Enter>", 1.0f, 12.2f,
     "12.2", false},
    {"TopTenthKeptInDcX1", frames::kDcX1, 123, 1.0f, 20.0f, NUM_MAX, "2999.9<Enter>", 1.0f, 2999.9f,
     "2999.9", true},
    {"TopHundredthKeptInDcX10", frames::kDcX10, 1234, 1.0f, 20.0f, NUM_MAX, "299.99<Enter>", 1.0f,
     299.99f, "300.0", true},
    {"HundredthAbove256KeptInDcX10", frames::kDcX10, 1234, 1.0f, 20.0f, NUM_MAX, "256.02<Enter>",
     1.0f, 256.02f, "256.0", true},
    {"LowerHeldToZeroForMagnitudes", frames::kDcX1, 123, 1.0f, 20.0f, NUM_MIN, "-5000<Enter>", 0.0f,
     20.0f, "0.0", true},
    {"LowerAboveTheReading", frames::kDcX1, 123, 1.0f, 20.0f, NUM_MIN, "12.4<Enter>", 12.4f, 20.0f,
     "12.4", false},
    {"WithAnExponent", frames::kDcX1, 123, 1.0f, 20.0f, NUM_MAX, "1.5e1<Enter>", 1.0f, 15.0f,
     "15.0", true},
    {"BeyondADoubleHeldToTheBound", frames::kDcX1, 123, 1.0f, 20.0f, NUM_MAX, "1e999<Enter>", 1.0f,
     3000.0f, "3000.0", true},
    {"LettersRefused", frames::kDcX1, 123, 1.0f, 20.0f, NUM_MAX, "abc<Enter>", 1.0f, 20.0f, "20.0",
     true},
    {"EmptyRefused", frames::kDcX1, 123, 1.0f, 20.0f, NUM_MIN, "<Delete><Enter>", 1.0f, 20.0f,
     "1.0", true},
    {"RetypedShownTextIsTheLimit", frames::kDcX10, 1234, 1.0f, 20.0f, NUM_MAX,
     "12.345<Enter>12.3<Enter>", 1.0f, 12.3f, "12.3", false},
    {"TypedOverAHeldValueWithMoreDecimals", frames::kDcX1, 122, 12.25f, 20.0f, NUM_MIN,
     "12.3<Enter>", 12.3f, 20.0f, "12.3", false},
    {"CommaOnEnter", frames::kDcX1, 123, 1.0f, 20.0f, NUM_MIN, "12,5<Enter>", 12.5f, 20.0f, "12.5",
     false},
    {"CommaOnFocusOut", frames::kDcX1, 123, 1.0f, 20.0f, NUM_MIN, "12,5<Tab>", 12.5f, 20.0f, "12.5",
     false},
    {"CommaThenUp", frames::kDcX1, 123, 1.0f, 20.0f, NUM_MIN, "12,5<Up>", 13.5f, 20.0f, "13.5",
     false},
    {"CommaThenDown", frames::kDcX1, 123, 1.0f, 20.0f, NUM_MIN, "12,5<Down>", 11.5f, 20.0f, "11.5",
     true},
    {"CommaThenPageUp", frames::kDcX1, 123, 1.0f, 20.0f, NUM_MAX, "2,5<PageUp>", 1.0f, 12.5f,
     "12.5", true},
    {"CommaThenPageDown", frames::kDcX1, 123, 1.0f, 20.0f, NUM_MIN, "12,5<PageDown>", 2.5f, 20.0f,
     "2.5", true},
    {"CommaThenTheWheel", frames::kDcX1, 123, 1.0f, 20.0f, NUM_MIN, "12,5<Wheel>", 13.5f, 20.0f,
     "13.5", false},
    {"NoNumberThenUpStepsFromTheHeld", frames::kDcX1, 123, 1.0f, 20.0f, NUM_MAX, "abc<Up>", 1.0f,
     21.0f, "21.0", true},
    {"NoNumberThenDownStepsFromTheHeld", frames::kDcX1, 123, 12.5f, 20.0f, NUM_MIN, "1,2,3<Down>",
     11.5f, 20.0f, "11.5", true},
    {"BeyondTheRangeThenUpStepsFromTheBound", frames::kDcX1, 123, 1.0f, 20.0f, NUM_MAX, "-50<Up>",
     1.0f, 1.0f, "1.0", false},
    {"EscapeShowsTheHeld", frames::kDcX1, 123, 1.0f, 20.0f, NUM_MAX, "5<Esc>", 1.0f, 20.0f, "20.0",
     true},
    {"EscapeThenTabKeepsTheHeld", frames::kDcX1, 123, 1.0f, 20.0f, NUM_MAX, "5<Esc><Tab>", 1.0f,
     20.0f, "20.0", true},
    {"EscapeThenTabKeepsTheHeldDecimals", frames::kDcX1, 122, 12.25f, 20.0f, NUM_MIN, "5<Esc><Tab>",
     12.25f, 20.0f, "12.3", false},
    {"EscapeThenUpStepsFromTheHeld", frames::kDcX1, 123, 1.0f, 20.0f, NUM_MAX, "5<Esc><Up>", 1.0f,
     21.0f, "21.0", true},
    {"PastedBetweenTabs", frames::kDcX1, 123, 1.0f, 20.0f, NUM_MIN, "[\t12.5\t]<Enter>", 12.5f,
     20.0f, "12.5", false},
    // 1500 to one operator, 1.5 to another: refused like any text that is no number
    {"ThousandsCommaRefusedOnEnter", frames::kDcX1, 123, 1.0f, 20.0f, NUM_MAX, "1,500<Enter>", 1.0f,
     20.0f, "20.0", true},
    {"ThousandsCommaRefusedOnFocusOut", frames::kDcX1, 123, 1.0f, 20.0f, NUM_MAX, "2,000<Tab>",
     1.0f, 20.0f, "20.0", true},
    {"NegativeThousandsCommaRefused", frames::kDcX1, 123, 1.0f, 20.0f, NUM_MIN, "-1,500<Enter>",
     1.0f, 20.0f, "1.0", true},
    {"ThousandsCommaThenUpStepsFromTheHeld", frames::kDcX1, 123, 1.0f, 20.0f, NUM_MAX, "1,500<Up>",
     1.0f, 21.0f, "21.0", true},
    {"FourDigitsAfterACommaAreDecimals", frames::kDcX1, 123, 1.0f, 20.0f, NUM_MAX, "1,5000<Enter>",
     1.0f, 1.5f, "1.5", false},
    // The entry is cut to 300.0 while the stored limit keeps 2000.0, so 310.00 mT is still OK:
    // an Up from the maximum, typed (untyped the box offers no Up there), commits nothing.
    {"UpAtTheMaximumCommitsNothing", frames::kDcX10, 31000, 1.0f, 2000.0f, NUM_MAX, "300<Up>", 1.0f,
     2000.0f, "300.0", true},
};

class ActedLimitTable : public JudgementInput,
                        public testing::WithParamInterface<std::tuple<ActedLimit, int>> {};

TEST_P(ActedLimitTable, ReachesTheStoredLimitAndTheLamp) {
    const auto& [row, size] = GetParam();
    click(size);
    state::judge.SVmin = row.storedMin;
    state::judge.SVmax = row.storedMax;
    meterReady(row.status);
    click(CHECK_JUDGE);
    ASSERT_EQ(state::judge.Judge_ChkBox, 1);
    operate(row.entry, row.acts);
    EXPECT_EQ(state::judge.SVmin, row.SVmin);
    EXPECT_EQ(state::judge.SVmax, row.SVmax);
    EXPECT_EQ(shown(row.entry), row.shown);
    reading(row.count);
    EXPECT_EQ(model(TEXTMSG_OK).textColor, row.ok ? 0x0000FF : 0xB0B0B0);
    EXPECT_EQ(model(TEXTMSG_NG).textColor, row.ok ? 0xB0B0B0 : 0xFF0000);
}

INSTANTIATE_TEST_SUITE_P(Rows, ActedLimitTable,
                         testing::Combine(testing::ValuesIn(kActedLimits),
                                          testing::Values(SIZE_BUTTON1, SIZE_BUTTON3)),
                         rowName<ActedLimit>);

// The entry showing the magnitude 5.0 of a stored -5.0 is committed as it stands; a value held
// with more decimals than shown is committed as held, not as shown.
TEST_F(JudgementInput, EnterCommitsTheEntryAsItStands) {
    state::judge.SVmin = -5.0f;
    state::judge.SVmax = 10.0f;
    meterReady(frames::kDcX1);
    ASSERT_EQ(shown(NUM_MIN), "5.0");
    widget(NUM_MIN).setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(state::judge.SVmin, 5.0f);

    meterSends(frames::status(frames::kDcX10));
    typeInto(NUM_MAX, "12.345");
    ASSERT_EQ(state::judge.SVmax, 12.34f);
    state::judge.SVmax = 0.0f;
    key(Qt::Key_Return);
    EXPECT_EQ(state::judge.SVmax, 12.34f);
    EXPECT_EQ(shown(NUM_MAX), "12.3");
}

// Judgement and buzzer off, lower limit 12.25 (shown 12.3), upper limit 20.0, "None".
const std::string kSettings("\x00\x00\x00\x00\x44\x41\x00\x00\xA0\x41\x00", 11);

struct ClosedEntry {
    const char* name;
    int entry;
    const char* acts;     // as JudgementInput::operate reads them, before the close
    std::string settings; // the file's bytes after the close
    const char* shown;
};

void PrintTo(const ClosedEntry& row, std::ostream* os) {
    *os << row.name;
}

const ClosedEntry kClosedEntries[] = {
    {"TypedUpperLimit", NUM_MAX, "15",
     std::string("\x00\x00\x00\x00\x44\x41\x00\x00\x70\x41\x00", 11), "15.0"},
    {"TypedLowerLimit", NUM_MIN, "5",
     std::string("\x00\x00\x00\x00\xA0\x40\x00\x00\xA0\x41\x00", 11), "5.0"},
    {"TypedWithADecimalComma", NUM_MAX, "15,5",
     std::string("\x00\x00\x00\x00\x44\x41\x00\x00\x78\x41\x00", 11), "15.5"},
    {"TypedNoNumber", NUM_MAX, "abc", kSettings, "20.0"},
    {"TypedThousandsComma", NUM_MAX, "1,500", kSettings, "20.0"},
    {"EscapedThenTabbedKeepsTheHeldDecimals", NUM_MIN, "5<Esc><Tab>", kSettings, "12.3"},
    // committed as on Enter, snapped to the tenth; the file does not hold the cycle
    {"TypedRecordCycle", NUM_recTIME, "0.75", kSettings, "0.7"},
};

enum class CloseBy { Window, Signal };

void PrintTo(CloseBy by, std::ostream* os) {
    *os << (by == CloseBy::Window ? "ByTheWindow" : "ByASignal");
}

class ClosedEntryTable : public JudgementInput,
                         public testing::WithParamInterface<std::tuple<ClosedEntry, CloseBy>> {};

// The close saves what the entries show, and text typed into one, which no Enter or focus-out has
// committed, is what it shows: the window's close and a close signal commit it first.
TEST_P(ClosedEntryTable, TheCloseCommitsTheTypedTextBeforeTheSettingsAreSaved) {
    const auto& [row, by] = GetParam();
    std::filesystem::create_directories(settingsFile().parent_path());
    std::ofstream(settingsFile(), std::ios::binary) << kSettings;
    SetValue_Load();
    meterReady(frames::kDcX1);
    ASSERT_EQ(shown(NUM_MIN), "12.3");
    operate(row.entry, row.acts);
    if (by == CloseBy::Window)
        window().close();
    else
        ui::requestSystemClose(); // what the watch on SIGTERM, SIGINT and SIGHUP calls
    EXPECT_EQ(settingsBytes(), row.settings);
    EXPECT_EQ(shown(row.entry), row.shown);
}

std::string closedName(const testing::TestParamInfo<std::tuple<ClosedEntry, CloseBy>>& info) {
    const auto& [row, by] = info.param;
    return row.name + testing::PrintToString(by);
}

INSTANTIATE_TEST_SUITE_P(Rows, ClosedEntryTable,
                         testing::Combine(testing::ValuesIn(kClosedEntries),
                                          testing::Values(CloseBy::Window, CloseBy::Signal)),
                         closedName);

// A negative zero, typed or cut from -0.04, is the zero the entry shows: stored as +0, written
// as 0.0 in the data file's header and as four zero bytes in the settings file.
TEST_F(JudgementInput, MinusZeroIsKeptAndWrittenAsZero) {
    std::filesystem::create_directories(settingsFile().parent_path());
    std::ofstream(settingsFile(), std::ios::binary) << kSettings;
    SetValue_Load();
    meterReady(frames::kDcX1);
    click(CHECK_JUDGE);
    click(CKBOX_NS);
    typeInto(NUM_MIN, "-0");
    typeInto(NUM_MAX, "-0.04");
    EXPECT_FALSE(std::signbit(state::judge.SVmin));
    EXPECT_FALSE(std::signbit(state::judge.SVmax));
    EXPECT_EQ(shown(NUM_MIN), "0.0");
    EXPECT_EQ(shown(NUM_MAX), "0.0");
    const std::string data = dataHome.dir + "/zero.csv";
    int error = 0;
    ASSERT_TRUE(writeDataFileAt(data.c_str(), error)) << error;
    std::ifstream in(data);
    std::string line;
    for (int i = 0; i < 11; ++i) std::getline(in, line);
    EXPECT_EQ(line, "Jud.min:,0.0 [mT],Jud.max:,0.0 [mT],");
    window().close();
    EXPECT_EQ(settingsBytes(), std::string("\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x01", 11));
}

// Typed into the upper limit and left there: the capture judges against the limit the entry
// holds, 20.0, not against the 5 typed, whichever way it is asked for.
TEST_F(JudgementInput, ACaptureJudgesAgainstTheHeldLimitNotTheTypedText) {
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "F9" : "right click");
        state::judge.SVmin = 1.0f;
        state::judge.SVmax = 20.0f;
        meterReady(frames::kDcX1);
        if (model(CHECK_JUDGE).value == 0) click(CHECK_JUDGE);
        if (state::judge.In_Trig_mode == 0) click(SW_TRIG);
        lastReading(123);
        operate(NUM_MAX, "5");
        ASSERT_EQ(shown(NUM_MAX), "5");
        if (byKey)
            key(Qt::Key_F9);
        else
            clickAt(QPoint(505, 505), Qt::RightButton);
        EXPECT_EQ(trigText(), "12.3");
        EXPECT_EQ(model(TEXTMSG_TRIG_OK).textColor, 0x0000FF);
        EXPECT_EQ(model(TEXTMSG_TRIG_NG).textColor, 0xB0B0B0);
        EXPECT_EQ(entryValue(NUM_MAX), 20.0f);
        operate(NUM_MAX, "<Esc>");
    }
}

struct ActedCycle {
    const char* acts;
    float value;
    const char* shown;
};

// In turn: typed cycles snapped to the tenth within the range, a comma committed, a comma stepped
// up, a comma stepped up from the top of the range (where the box's own step would find no room),
// a text that is no number stepped down from the value held. START takes the cycle shown.
TEST_F(JudgementInput, TheRecordCycleSnapsToTheTenthAndReadsACommaAlsoBeforeAStep) {
    const ActedCycle rows[] = {
        {"0.05<Enter>", 0.1f, "0.1"}, {"75<Enter>", 60.0f, "60.0"},
        {"1.25<Enter>", 1.2f, "1.2"}, {"0.7<Enter>", 0.7f, "0.7"},
        {"2.5x<Enter>", 0.7f, "0.7"}, {"12.3456<Enter>", 12.3f, "12.3"},
        {"0,5<Enter>", 0.5f, "0.5"},  {"0,5<Up>", 0.6f, "0.6"},
        {"60<Enter>", 60.0f, "60.0"}, {"0,5<Up>", 0.6f, "0.6"},
        {"x<Down>", 0.5f, "0.5"},
    };
    meterReady(frames::kDcX1);
    for (const int size : {SIZE_BUTTON1, SIZE_BUTTON3}) {
        click(size);
        for (const auto& r : rows) {
            operate(NUM_recTIME, r.acts);
            EXPECT_EQ(entryValue(NUM_recTIME), r.value) << r.acts << " at " << model(size).label;
            EXPECT_EQ(shown(NUM_recTIME), r.shown) << r.acts << " at " << model(size).label;
        }
    }
    click(SW_RECORD);
    ASSERT_EQ(state::rec.recording_data, 1);
    EXPECT_EQ(state::rec.rec_Tgap, 5);
}

TEST_F(JudgementInput, F9AndARightClickCaptureAnArmedTriggerShiftF9DoesNot) {
    lastReading(123);
    key(Qt::Key_F9);
    EXPECT_EQ(trigText(), " ") << "not armed yet";
    click(SW_TRIG);
    ASSERT_EQ(state::judge.In_Trig_mode, 1);
    key(Qt::Key_F9);
    EXPECT_EQ(trigText(), "12.3");
    lastReading(-456);
    clickAt(QPoint(505, 505), Qt::RightButton);
    EXPECT_EQ(trigText(), "45.6");
    EXPECT_EQ(model(TEXTMSG_tPOL).text, "S");
    lastReading(789);
    key(Qt::Key_F9, Qt::ShiftModifier);
    EXPECT_EQ(trigText(), "45.6");
}

} // namespace
} // namespace gui_testing
