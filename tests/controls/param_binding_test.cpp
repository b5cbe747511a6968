// The four binding families against fake views and a recording parameter
// object: the documented cases, stores and their absence, and the order in
// which the six operations run.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "BindingFakes.h"
#include "tests/support/RecordingProgram.h"
#include "controls/CAdsrGroup.h"
#include "controls/CDialComboPair.h"
#include "controls/CDialEditPair.h"
#include "controls/CSliderEditPair.h"

namespace {

using velktest::ParamStore;
using velktest::ProgramValues;
using velktest::RecordingProgram;

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr int kId = 7;

// A slider pair with its fakes, bound and set up.
template <class Pair>
struct SliderRig {
    // The stored value is preset before Bind and Setup so that Setup has something to show; Setup
    // before Bind throws std::logic_error, as a later test checks.
    SliderRig(int first, int last, int offset, int stored) {
        object.Preset(kId, stored);
        pair.Bind(object, kId);
        pair.Setup(slider, edit, first, last, offset);
    }
    // Sets the text first and then sends the change notice, which is the order a real edit control
    // delivers them in.
    void Type(const std::string& text) {
        edit.text = text;
        pair.OnEditChange();
    }
    void Move(int position) {
        slider.SetPosition(position);
        pair.OnSliderChanged();
    }

    // Preset values are not recorded: after Preset and Setup, `stores` is still empty. Only the
    // pair's own writes show up as ParamStore{id, value, 1} entries.
    RecordingProgram object{ProgramValues::kTable};
    FakeSlider slider;
    FakeEdit edit;
    Pair pair;
};

// Worked example: the range -12..12 gives slider positions 0..24. Stored 60 minus offset 64 is -4
// on display, and -4 - (-12) = 8 is the slider position.
TEST(SliderEditPair, SetupShowsTheStoredValueAndStoresNothing) {
    SliderRig<CSliderEditPairPrgParam> rig(-12, 12, 64, 60);
    EXPECT_EQ(rig.slider.low, 0);
    EXPECT_EQ(rig.slider.high, 24);
    EXPECT_EQ(rig.slider.position, 8);
    EXPECT_EQ(rig.edit.text, "-4");
    EXPECT_TRUE(rig.pair.IsArmed());
    EXPECT_THAT(rig.object.stores, IsEmpty());
}

// Offset 0 with stored 0 puts the slider at 0 - (-12) = 12. Partial, invalid and out-of-range
// texts ("13", "-13") leave both the slider and the typed text unchanged.
TEST(SliderEditPair, DecimalRangeKeepsPartialTextAndRewritesItOnFocusLoss) {
    SliderRig<CSliderEditPairGlbParam> rig(-12, 12, 0, 0);
    for (const char* text : {"-", "", "00", "abc", "13", "-13"}) {
        rig.Type(text);
        EXPECT_EQ(rig.slider.position, 12) << text;
        EXPECT_EQ(rig.edit.text, text) << "typed text left alone";
    }
    EXPECT_THAT(rig.object.stores, IsEmpty());
    // Focus loss rewrites the edit from the current value (0), not from the junk text, and it does
    // not store.
    rig.pair.OnEditKillFocus();
    EXPECT_EQ(rig.edit.text, "0");
    EXPECT_THAT(rig.object.stores, IsEmpty());

    // Each accepted text stores its value at once. Two texts give two stores, so typing has no
    // debounce.
    rig.Type("-5");
    rig.Type("0");
    EXPECT_THAT(rig.object.stores, ElementsAre(ParamStore{kId, -5, 1}, ParamStore{kId, 0, 1}));
}

// The value is shown and typed in tenths. Stored 0 minus offset -4400 is 4400 ("440.0"), at
// position 4400 - 4300 = 100. Typing "441.3" gives 4413, which is position 113 and stored 4413 -
// 4400 = 13.
TEST(SliderEditPair, MasterTuneTypedInTenths) {
    SliderRig<CSliderEditPairGlbParamF> rig(4300, 4500, -4400, 0);
    EXPECT_EQ(rig.edit.text, "440.0");
    rig.Type("441.3");
    EXPECT_EQ(rig.slider.position, 113);
    // Trailing junk and non-numbers are rejected, so the single stored 13 stays.
    rig.Type("441.3x");
    rig.Type("abc");
    EXPECT_EQ(rig.slider.position, 113);
    EXPECT_THAT(rig.object.stores, ElementsAre(ParamStore{kId, 13, 1}));
    // Position 0 is display 4300, shown as "430.0" and stored as 4300 - 4400 = -100.
    rig.Move(0);
    EXPECT_EQ(rig.edit.text, "430.0");
    EXPECT_EQ(rig.object.stores.back(), (ParamStore{kId, -100, 1}));
}

// Zero is shown as "Crv". Typing "crv" in lower case is read back as 0 and stores 0 again after
// the move to 9.
TEST(SliderEditPair, CurveShowsCrvAtZeroAndReadsItInAnyCase) {
    SliderRig<CSliderEditPairGlbParamCrv> rig(0, 127, 0, 5);
    rig.Move(0);
    EXPECT_EQ(rig.edit.text, "Crv");
    rig.Move(9);
    rig.Type("crv");
    EXPECT_EQ(rig.slider.position, 0);
    EXPECT_THAT(rig.object.stores,
                ElementsAre(ParamStore{kId, 0, 1}, ParamStore{kId, 9, 1}, ParamStore{kId, 0, 1}));
}

// With first 127 and last 0, position = first - display. So stored 100 sits at 27, position 0
// shows 127, and position 127 shows 0.
TEST(SliderEditPair, ReversedPairPutsTheLargestValueAtPositionZero) {
    SliderRig<CSliderEditPairPrgParam> rig(127, 0, 0, 100);
    EXPECT_EQ(rig.slider.position, 27);
    rig.Move(0);
    EXPECT_EQ(rig.edit.text, "127");
    rig.Move(127);
    EXPECT_EQ(rig.edit.text, "0");
    // Both 128 and -1 fall outside 0..127, so they are rejected and the slider stays at 127 from
    // the last move.
    rig.Type("128");
    rig.Type("-1");
    EXPECT_EQ(rig.slider.position, 127);
    rig.Type("120");
    EXPECT_EQ(rig.slider.position, 7);
    EXPECT_THAT(rig.object.stores,
                ElementsAre(ParamStore{kId, 127, 1}, ParamStore{kId, 0, 1}, ParamStore{kId, 120, 1}));
}

// Display is the stored value shifted right by 8 (0x12345600 to 0x123456), shown as bare hex
// digits. The range is reversed, so the position is 0x7FFFFF minus the display.
TEST(SliderEditPair, HoldLevelIsStoredShiftedIntoBits8To30) {
    SliderRig<CSliderEditPairPrgParamHex> rig(0x7FFFFF, 0, 0, 0x12345600);
    EXPECT_EQ(rig.edit.text, "123456");
    EXPECT_EQ(rig.slider.high, 0x7FFFFF);
    EXPECT_EQ(rig.slider.position, 0x7FFFFF - 0x123456);
    // Typing "7FFFFF" stores 0x7FFFFF00, which is the display shifted back left by 8 and still
    // fits in a positive int.
    rig.Type("7FFFFF");
    EXPECT_EQ(rig.slider.position, 0);
    // All of these are rejected: empty text, a non-hex digit, a "0x" prefix, a value too large for
    // int, and 0x800000, which is one past the top.
    for (const char* text : {"", "12345G", "0x1234", "FFFFFFFF", "800000"}) rig.Type(text);
    EXPECT_EQ(rig.slider.position, 0);
    EXPECT_THAT(rig.object.stores, ElementsAre(ParamStore{kId, 0x7FFFFF00, 1}));
}

// The top value 127 is shown as "Hold". Typing "hOLd" in mixed case parses back to 127.
TEST(SliderEditPair, EfSenseShowsHold) {
    SliderRig<CSliderEditPairPrgParamEfSense> rig(0, 127, 0, 127);
    EXPECT_EQ(rig.edit.text, "Hold");
    rig.Type("3");
    rig.Type("hOLd");
    EXPECT_EQ(rig.slider.position, 127);
    EXPECT_THAT(rig.object.stores, ElementsAre(ParamStore{kId, 3, 1}, ParamStore{kId, 127, 1}));
}

// Stored 64 minus offset 64 is 0, shown as "CNT". "L12" is -12 (stored 52), "r5" is 5 (stored 69),
// and "center" stores 64.
TEST(SliderEditPair, PanSliderReadsSides) {
    SliderRig<CSliderEditPairPrgParamPan> rig(-63, 63, 64, 64);
    EXPECT_EQ(rig.edit.text, "CNT");
    rig.Type("L12");
    rig.Type("r5");
    rig.Type("center");
    // Position 60 on -63..63 is display -3, shown as "L3" and stored as -3 + 64 = 61.
    rig.Move(60);
    EXPECT_EQ(rig.edit.text, "L3");
    EXPECT_THAT(rig.object.stores, ElementsAre(ParamStore{kId, 52, 1}, ParamStore{kId, 69, 1},
                                               ParamStore{kId, 64, 1}, ParamStore{kId, 61, 1}));
}

// Bound but never set up, so the pair is not armed, and every notification is dropped without a
// store.
TEST(SliderEditPair, NotificationsBeforeSetupStoreNothing) {
    RecordingProgram object{ProgramValues::kTable};
    FakeSlider slider;
    FakeEdit edit;
    CSliderEditPairPrgParam pair;
    pair.Bind(object, kId);
    pair.OnSliderChanged();
    pair.OnEditChange();
    pair.OnEditKillFocus();
    EXPECT_FALSE(pair.IsArmed());
    EXPECT_THAT(object.stores, IsEmpty());
}

// When disarmed, the slider and the edit still follow each other; only the write to the object is
// suppressed.
TEST(SliderEditPair, DisarmedPairAdjustsControlsWithoutStoring) {
    SliderRig<CSliderEditPairPrgParam> rig(0, 100, 0, 10);
    rig.pair.SetArmed(false);
    rig.Move(40);
    EXPECT_EQ(rig.edit.text, "40");
    rig.Type("50");
    EXPECT_EQ(rig.slider.position, 50);
    EXPECT_THAT(rig.object.stores, IsEmpty());
}

TEST(SliderEditPair, ShowStoredMovesBothControlsAndStoresNothing) {
    SliderRig<CSliderEditPairPrgParam> rig(0, 100, 0, 10);
    // ShowStored takes a stored (raw) value: 77 with offset 0 puts the slider at 77.
    rig.pair.ShowStored(77);
    EXPECT_EQ(rig.slider.position, 77);
    EXPECT_EQ(rig.edit.text, "77");
    // A slider notice at the position that ShowStored set stores nothing, so a value shown from
    // outside is not echoed back to the object.
    rig.pair.OnSliderChanged();
    EXPECT_THAT(rig.object.stores, IsEmpty());
}

// A stored value outside the pair's range (from a file, or a synth that
// reports more than the page offers) is shown at the nearer end and stays
// in the object: a look changes nothing. Leaving the edit stores nothing
// either; typing the shown end is the user's choice and stores it, once.
TEST(SliderEditPair, OutOfRangeStoredValueIsShownAtTheNearerEndAndKeptUntilTheUserActs) {
    // `shown` and `position` give the nearer end of the range. `held` is the raw value stored when
    // that end is typed, e.g. pan stored 0 is display -64, clamped to -63 ("L63"), and -63 + 64 =
    // 1.
    struct Case {
        const char* what;
        std::function<std::unique_ptr<CSliderEditPair>()> make;
        int first, last, offset;
        int stored;
        const char* shown;
        int position;
        int held;
    };
    // In the reversed gain case, stored 0 minus 64 is -64, clamped to -12 at position 12 - (-12) =
    // 24, and held is -12 + 64 = 52.
    const auto decimal = [] { return std::make_unique<CSliderEditPairPrgParam>(); };
    // clang-format off
    const Case cases[] = {
        {"tempo 20..300, stored 0", decimal, 20, 300, 0, 0, "20", 0, 20},
        {"tempo above the top", decimal, 20, 300, 0, 301, "300", 280, 300},
        {"reversed gain +12..-12", decimal, 12, -12, 64, 0, "-12", 24, 52},
        // clang-format on
        {"master tune in tenths", [] { return std::make_unique<CSliderEditPairGlbParamF>(); }, 4300, 4500,
         -4400, -200, "430.0", 0, -100},
        {"velocity curve", [] { return std::make_unique<CSliderEditPairGlbParamCrv>(); }, 0, 127, 0, -5,
         "Crv", 0, 0},
        {"pan slider", [] { return std::make_unique<CSliderEditPairPrgParamPan>(); }, -63, 63, 64, 0, "L63",
         0, 1},
        {"E.F sense", [] { return std::make_unique<CSliderEditPairPrgParamEfSense>(); }, 0, 127, 0, 200,
         "Hold", 127, 127},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingProgram object{ProgramValues::kTable};
        FakeSlider slider;
        FakeEdit edit;
        // A fresh pair per case, used through the CSliderEditPair base, so every family goes
        // through the same virtual operations.
        const std::unique_ptr<CSliderEditPair> pair = c.make();
        object.Preset(kId, c.stored);
        pair->Bind(object, kId);
        pair->Setup(slider, edit, c.first, c.last, c.offset);
        EXPECT_EQ(edit.text, c.shown);
        EXPECT_EQ(slider.position, c.position);
        // Neither focus loss nor a slider notice at the unchanged position writes the clamped
        // value; the out-of-range raw value stays in the object.
        pair->OnEditKillFocus();
        pair->OnSliderChanged();
        EXPECT_THAT(object.stores, IsEmpty());
        EXPECT_EQ(object.GetParam(kId), c.stored);

        // Typing the shown end text is taken as a choice and stores `held`. Repeating it, or
        // leaving the edit, adds no second store.
        edit.text = c.shown;
        pair->OnEditChange();
        EXPECT_THAT(object.stores, ElementsAre(ParamStore{kId, c.held, 1}));
        pair->OnEditChange();
        pair->OnEditKillFocus();
        EXPECT_EQ(object.stores.size(), 1u);
        // One step away from the end: up from position 0, otherwise down, so the move stays inside
        // the range and stores a second value.
        slider.SetPosition(c.position == 0 ? 1 : c.position - 1);
        pair->OnSliderChanged();
        EXPECT_EQ(object.stores.size(), 2u);
        // After the move, the edit's text parses to the display of whatever was stored, so the
        // edit and the object agree.
        EXPECT_EQ(pair->ParseValue(edit.text), pair->RawToDisplay(object.GetParam(kId)));
    }
}

// A value the synth reports outside the range: shown at the nearer end and
// not stored back; typing the end then stores it.
TEST(SliderEditPair, ShowStoredShowsAnOutOfRangeValueAtTheEndAndStoresNothing) {
    // With range 0..100, ShowStored(120) is clamped to 100 on both controls.
    SliderRig<CSliderEditPairPrgParam> rig(0, 100, 0, 10);
    rig.pair.ShowStored(120);
    EXPECT_EQ(rig.slider.position, 100);
    EXPECT_EQ(rig.edit.text, "100");
    rig.pair.OnEditKillFocus();
    EXPECT_THAT(rig.object.stores, IsEmpty());
    rig.Type("100");
    EXPECT_THAT(rig.object.stores, ElementsAre(ParamStore{kId, 100, 1}));
}

TEST(SliderEditPair, UsedBeforeBindIsALogicError) {
    FakeSlider slider;
    FakeEdit edit;
    CSliderEditPairPrgParam pair;
    EXPECT_THROW(pair.Setup(slider, edit, 0, 127, 0), std::logic_error);
}

// Records the six operations in the order they run.
template <class Binding>
class Recording final : public Binding {
public:
    // Each override appends its call and argument to `log` before forwarding to the binding, so
    // tests can assert the exact order of the six operations.
    void SetParamValue(int stored) override {
        log.push_back("SetParamValue " + std::to_string(stored));
        Binding::SetParamValue(stored);
    }
    int GetParamValue() const override {
        log.push_back("GetParamValue");
        return Binding::GetParamValue();
    }
    int DisplayToRaw(int shown) const override {
        log.push_back("DisplayToRaw " + std::to_string(shown));
        return Binding::DisplayToRaw(shown);
    }
    int RawToDisplay(int stored) const override {
        log.push_back("RawToDisplay " + std::to_string(stored));
        return Binding::RawToDisplay(stored);
    }
    std::string FormatValue(int shown) const override {
        log.push_back("FormatValue " + std::to_string(shown));
        return Binding::FormatValue(shown);
    }
    int ParseValue(const std::string& text) const override {
        log.push_back("ParseValue " + text);
        return Binding::ParseValue(text);
    }
    // Mutable because four of the overridden operations are const.
    mutable std::vector<std::string> log;
};

using RecordingSliderPair = Recording<CSliderEditPairPrgParam>;

TEST(SliderEditPair, OperationsRunInOrder) {
    // Stored 66 with offset 64 gives display 2. Setup reads the value, converts it and formats it,
    // and stores nothing.
    SliderRig<RecordingSliderPair> rig(-10, 10, 64, 66);
    EXPECT_THAT(rig.pair.log, ElementsAre("GetParamValue", "RawToDisplay 66", "FormatValue 2"));

    rig.pair.log.clear();
    // The log shows the slider notice parsing the edit's current text ("2") before it formats the
    // new display -5, then storing -5 + 64 = 59.
    rig.Move(5);
    EXPECT_THAT(rig.pair.log,
                ElementsAre("ParseValue 2", "FormatValue -5", "DisplayToRaw -5", "SetParamValue 59"));

    rig.pair.log.clear();
    // Typed text is parsed and stored (3 + 64 = 67) but never formatted, which is why the user's
    // text is left as typed.
    rig.Type("3");
    EXPECT_THAT(rig.pair.log, ElementsAre("ParseValue 3", "DisplayToRaw 3", "SetParamValue 67"));

    rig.pair.log.clear();
    // Focus loss formats the last value (3) instead of the junk "x", then parses the rewritten
    // text. No SetParamValue follows.
    rig.edit.text = "x";
    rig.pair.OnEditKillFocus();
    EXPECT_THAT(rig.pair.log, ElementsAre("FormatValue 3", "ParseValue 3"));
}

// The same shape as SliderRig, but with a pan dial (knob) in place of the slider; the knob's value
// is the display value itself.
struct DialEditRig {
    DialEditRig(int a, int b, int offset, int stored) {
        object.Preset(kId, stored);
        pair.Bind(object, kId);
        pair.Setup(knob, edit, a, b, offset);
    }
    void Type(const std::string& text) {
        edit.text = text;
        pair.OnEditChange();
    }
    void Turn(int value) {
        knob.SetValue(value);
        pair.OnDialChanged();
    }

    RecordingProgram object{ProgramValues::kTable};
    FakeKnob knob;
    FakeEdit edit;
    CDialEditPairPrgParamPan pair;
};

// Stored 61 minus offset 64 is -3: knob -3 and text "L3". The knob's range is the display range,
// with its default at the center 0.
TEST(DialEditPair, PanKnobShowsAndStoresWithOffset) {
    DialEditRig rig(-63, 63, 64, 61);
    EXPECT_EQ(rig.knob.low, -63);
    EXPECT_EQ(rig.knob.high, 63);
    EXPECT_EQ(rig.knob.defaultValue, 0);
    EXPECT_EQ(rig.knob.value, -3);
    EXPECT_EQ(rig.edit.text, "L3");
    EXPECT_THAT(rig.object.stores, IsEmpty());

    rig.Turn(0);
    EXPECT_EQ(rig.edit.text, "CNT");
    rig.Type("R63");
    EXPECT_EQ(rig.knob.value, 63);
    // "R64" is beyond the knob's 63, empty text is rejected, and typing "R63" again is unchanged,
    // so only 64 and 127 are stored.
    rig.Type("R64");
    rig.Type("");
    rig.Type("R63");
    EXPECT_THAT(rig.object.stores, ElementsAre(ParamStore{kId, 64, 1}, ParamStore{kId, 127, 1}));
    // Focus loss with the partial "R6" restores "R63", the last accepted value, without a store.
    rig.edit.text = "R6";
    rig.pair.OnEditKillFocus();
    EXPECT_EQ(rig.edit.text, "R63");
    EXPECT_EQ(rig.object.stores.size(), 2u);
}

// Pan stored 0 with offset 64 is L64, beyond the knob's L63: shown as L63
// and kept; typing L63 is a choice and stores it, once.
TEST(DialEditPair, OutOfRangeStoredValueIsShownAtTheNearerEndAndKeptUntilTheUserActs) {
    // Stored 200 is display 136, clamped to "R63". Typing it stores 63 + 64 = 127.
    const struct {
        int stored;
        const char* shown;
        int held;
    } cases[] = {{0, "L63", 1}, {200, "R63", 127}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        DialEditRig rig(-63, 63, 64, c.stored);
        EXPECT_EQ(rig.edit.text, c.shown);
        rig.pair.OnEditKillFocus();
        EXPECT_THAT(rig.object.stores, IsEmpty());
        rig.Type(c.shown);
        EXPECT_THAT(rig.object.stores, ElementsAre(ParamStore{kId, c.held, 1}));
        rig.Type(c.shown);
        rig.pair.OnEditKillFocus();
        EXPECT_EQ(rig.object.stores.size(), 1u);
        // After the clamped end has been chosen, other values store normally; "CNT" writes 0 + 64.
        rig.Type("CNT");
        EXPECT_EQ(rig.object.GetParam(kId), 64);
    }
}

TEST(DialEditPair, OperationsRunInOrder) {
    RecordingProgram object{ProgramValues::kTable};
    FakeKnob knob;
    FakeEdit edit;
    Recording<CDialEditPairPrgParamPan> pair;
    // Stored 60 with offset 64 is display -4, which formats as "L4".
    object.Preset(kId, 60);
    pair.Bind(object, kId);
    pair.Setup(knob, edit, -63, 63, 64);
    EXPECT_THAT(pair.log, ElementsAre("GetParamValue", "RawToDisplay 60", "FormatValue -4"));

    pair.log.clear();
    // The knob's value goes straight in as display 2. The old text "L4" is parsed first, then 2 is
    // formatted and stored as 66.
    knob.value = 2;
    pair.OnDialChanged();
    EXPECT_THAT(pair.log,
                ElementsAre("ParseValue L4", "FormatValue 2", "DisplayToRaw 2", "SetParamValue 66"));

    pair.log.clear();
    edit.text = "L1";
    pair.OnEditChange();
    EXPECT_THAT(pair.log, ElementsAre("ParseValue L1", "DisplayToRaw -1", "SetParamValue 63"));

    pair.log.clear();
    pair.OnEditKillFocus();
    EXPECT_THAT(pair.log, ElementsAre("FormatValue -1", "ParseValue L1"));
}

// List items 0..29 map to stored values with offset 2. `items` sets how many entries the fake list
// holds, which can be fewer or more than the range.
struct DialComboRig {
    explicit DialComboRig(int stored, int items = 30) : list(items) {
        object.Preset(kId, stored);
        pair.Bind(object, kId);
        pair.Setup(knob, list, 0, 29, 2);
    }

    RecordingProgram object{ProgramValues::kTable};
    FakeKnob knob;
    FakeChoice list;
    CDialComboPairPrgParam pair;
};

TEST(DialComboPair, KnobAndListShowTheSameIndex) {
    // Stored 12 minus offset 2 is index 10 on both the knob and the list.
    DialComboRig rig(12);
    EXPECT_EQ(rig.knob.defaultValue, 14);
    EXPECT_EQ(rig.knob.value, 10);
    EXPECT_EQ(rig.list.selection, 10);

    rig.list.selection = 5;
    rig.pair.OnComboChanged();
    EXPECT_EQ(rig.knob.value, 5);
    // Repeating a notice with the same selection or knob value stores nothing; only 5 + 2 = 7 and
    // 29 + 2 = 31 are written.
    rig.pair.OnComboChanged();
    rig.knob.value = 29;
    rig.pair.OnDialChanged();
    EXPECT_EQ(rig.list.selection, 29);
    rig.pair.OnDialChanged();
    EXPECT_THAT(rig.object.stores, ElementsAre(ParamStore{kId, 7, 1}, ParamStore{kId, 31, 1}));
}

TEST(DialComboPair, NoSelectionOrAnItemOutsideTheRangeIsNeverStored) {
    // Stored 2 is index 0. Selection -1 means none, and items 30 and 39 exist in the 40-entry list
    // but lie outside 0..29, so all three are ignored.
    DialComboRig rig(2, 40);
    for (const int item : {-1, 30, 39}) {
        rig.list.selection = item;
        rig.pair.OnComboChanged();
    }
    EXPECT_EQ(rig.knob.value, 0);
    EXPECT_THAT(rig.object.stores, IsEmpty());
}

TEST(DialComboPair, StoredValueWithoutAListItemSelectsNothing) {
    // Stored 27 is index 25, which the 20-item list does not have, so the list shows no selection.
    DialComboRig rig(2 + 25, 20);
    EXPECT_EQ(rig.list.selection, -1);
}

// An EQ frequency stored beyond the list's last item: the knob shows the
// nearer end, the list no item, and the object keeps the value. Picking the
// item the knob shows stores it; picking it again stores nothing more.
TEST(DialComboPair, OutOfRangeStoredValueIsShownAtTheNearerEndAndKeptUntilTheUserActs) {
    const struct {
        int stored;
        int item;
    } cases[] = {{40, 29}, {-7, 0}};
    // Stored 40 is index 38, clamped to knob 29; stored -7 is index -9, clamped to 0. In both
    // cases the list selects nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        DialComboRig rig(c.stored);
        EXPECT_EQ(rig.knob.value, c.item);
        EXPECT_EQ(rig.list.selection, -1);
        EXPECT_THAT(rig.object.stores, IsEmpty());
        rig.list.selection = c.item;
        rig.pair.OnComboChanged();
        EXPECT_THAT(rig.object.stores, ElementsAre(ParamStore{kId, c.item + 2, 1}));
        rig.pair.OnComboChanged();
        EXPECT_EQ(rig.object.stores.size(), 1u);
        // Moving to item 10 and back stores twice more, so the third store holds the chosen item +
        // 2.
        rig.list.selection = 10;
        rig.pair.OnComboChanged();
        rig.list.selection = c.item;
        rig.pair.OnComboChanged();
        EXPECT_EQ(rig.object.GetParam(kId), c.item + 2);
        EXPECT_EQ(rig.object.stores.size(), 3u);
    }
}

// The group wired to its graph as the page does: the graph's change notice
// runs SyncFromGraph with focus.
struct AdsrRig {
    // Parameter ids 1 to 4 are attack, decay, sustain and release. onChanged is wired before Setup
    // so the graph's notices during Setup already reach the group.
    AdsrRig(int a, int d, int s, int r) {
        object.Preset(1, a);
        object.Preset(2, d);
        object.Preset(3, s);
        object.Preset(4, r);
        graph.onChanged = [this] {
            ++notices;
            group.SyncFromGraph(true);
        };
        group.Bind(object, 1, 2, 3, 4);
        group.Setup(graph, edits[0], edits[1], edits[2], edits[3]);
    }

    RecordingProgram object{ProgramValues::kTable};
    FakeEnvelope graph;
    FakeEdit edits[4];
    CAdsrGroupPrgParam group;
    int notices = 0;
};

// The graph's notices during the setup fill the edits; they neither store
// nor take the keyboard focus (an editor opened with it in the release edit,
// where the first key typed changed the release).
TEST(AdsrGroup, SetupFillsGraphAndEditsAndStoresNothing) {
    // Setup copies the four values into the graph, which notifies the group. The edits still end
    // up with zero focus calls, even though SyncFromGraph is called with focus true.
    AdsrRig rig(10, 20, 0, 127);
    EXPECT_EQ(rig.graph.values[1], 20);
    EXPECT_EQ(rig.edits[0].text, "10");
    EXPECT_EQ(rig.edits[2].text, "0");
    EXPECT_EQ(rig.edits[3].text, "127");
    EXPECT_GT(rig.notices, 0);
    for (const FakeEdit& edit : rig.edits) EXPECT_EQ(edit.focusCount, 0);
    EXPECT_THAT(rig.object.stores, IsEmpty());
    EXPECT_TRUE(rig.group.IsArmed());
}

// A page shown again sets its group up again for values the object got
// from elsewhere: they are shown, nothing is stored, the focus stays, and a
// drag afterwards stores and takes the focus as before.
TEST(AdsrGroup, SetupAgainShowsNewValuesAndStoresNothing) {
    AdsrRig rig(10, 20, 30, 40);
    // The new values are preset behind the group's back, and Reset clears the edits' counters
    // while keeping their text, so only the second Setup's effects are counted.
    rig.object.Preset(1, 11);
    rig.object.Preset(2, 20);
    rig.object.Preset(3, 33);
    rig.object.Preset(4, 44);
    for (FakeEdit& e : rig.edits) e.Reset(e.text);
    rig.group.Setup(rig.graph, rig.edits[0], rig.edits[1], rig.edits[2], rig.edits[3]);
    EXPECT_EQ(rig.edits[0].text, "11");
    EXPECT_EQ(rig.edits[3].text, "44");
    EXPECT_EQ(rig.graph.values[2], 33);
    for (const FakeEdit& edit : rig.edits) EXPECT_EQ(edit.focusCount, 0);
    EXPECT_THAT(rig.object.stores, IsEmpty());
    EXPECT_TRUE(rig.group.IsArmed());

    // After the second Setup the group behaves as before: a drag of point 3 (release) stores 50
    // under id 4 and focuses the release edit once.
    rig.graph.Drag(3, 50);
    EXPECT_EQ(rig.edits[3].focusCount, 1);
    EXPECT_THAT(rig.object.stores, ElementsAre(ParamStore{4, 50, 1}));
}

// Values outside 0..127 (a file's attack of 200): the graph and the edits
// show the nearer end, the object keeps its values. Typing 127 is a choice
// and stores it, once; leaving the edits stores nothing.
TEST(AdsrGroup, OutOfRangeStoredValuesAreShownAtTheNearerEndAndKeptUntilTheUserActs) {
    // Attack 200 is clamped to 127 and sustain -4 to 0, in both the graph and the edits; the
    // object keeps 200 and -4.
    AdsrRig rig(200, 20, -4, 127);
    EXPECT_EQ(rig.edits[0].text, "127");
    EXPECT_EQ(rig.edits[2].text, "0");
    EXPECT_EQ(rig.graph.values[0], 127);
    rig.group.Refresh();
    EXPECT_THAT(rig.object.stores, IsEmpty());
    // The second notice with the same text and the following Refresh add nothing: only one store
    // of 127.
    rig.edits[0].text = "127";
    rig.group.OnAttackEdit();
    rig.group.OnAttackEdit();
    rig.group.Refresh();
    EXPECT_THAT(rig.object.stores, ElementsAre(ParamStore{1, 127, 1}));
    rig.edits[0].text = "100";
    rig.group.OnAttackEdit();
    EXPECT_EQ(rig.object.GetParam(1), 100);
}

// After Reset, the drag writes only the edits whose values changed, each once. The focus goes to
// the last dragged point's edit.
TEST(AdsrGroup, DragRewritesOnlyChangedEditsAndStoresEachOnce) {
    AdsrRig rig(10, 20, 30, 40);
    for (FakeEdit& e : rig.edits) e.Reset(e.text);
    rig.graph.Drag(1, 25);
    rig.graph.Drag(3, 41);
    EXPECT_EQ(rig.edits[0].writes, 0);
    EXPECT_EQ(rig.edits[1].text, "25");
    EXPECT_EQ(rig.edits[1].writes, 1);
    EXPECT_EQ(rig.edits[2].writes, 0);
    EXPECT_EQ(rig.edits[3].text, "41");
    EXPECT_EQ(rig.edits[3].focusCount, 1);
    EXPECT_THAT(rig.object.stores, ElementsAre(ParamStore{2, 25, 1}, ParamStore{4, 41, 1}));
}

TEST(AdsrGroup, TypedValueMovesTheGraphAndStoresOnce) {
    AdsrRig rig(10, 20, 30, 40);
    // Out of range (128, -1) and empty text are rejected, so the graph keeps sustain at 30 until
    // "99" is accepted.
    rig.edits[2].text = "128";
    rig.group.OnSustainEdit();
    rig.edits[2].text = "-1";
    rig.group.OnSustainEdit();
    rig.edits[2].text = "";
    rig.group.OnSustainEdit();
    EXPECT_EQ(rig.graph.values[2], 30);
    rig.edits[2].text = "99";
    rig.group.OnSustainEdit();
    EXPECT_EQ(rig.graph.values[2], 99);
    EXPECT_THAT(rig.object.stores, ElementsAre(ParamStore{3, 99, 1}));

    rig.edits[0].text = "0";
    rig.group.OnAttackEdit();
    rig.edits[3].text = "127";
    rig.group.OnReleaseEdit();
    // "00" into decay stores nothing, as with the decimal slider pair, so decay keeps 20.
    rig.edits[1].text = "00";
    rig.group.OnDecayEdit();
    EXPECT_THAT(rig.object.stores,
                ElementsAre(ParamStore{3, 99, 1}, ParamStore{1, 0, 1}, ParamStore{4, 127, 1}));
}

// Refresh writes the edits from the graph's values: the stale "2" and "junk" become 20 and 40,
// with no focus and no store.
TEST(AdsrGroup, RefreshRewritesTextsFromTheGraph) {
    AdsrRig rig(10, 20, 30, 40);
    rig.edits[1].Reset("2");
    rig.edits[3].Reset("junk");
    rig.group.Refresh();
    EXPECT_EQ(rig.edits[1].text, "20");
    EXPECT_EQ(rig.edits[3].text, "40");
    EXPECT_EQ(rig.edits[1].focusCount, 0);
    EXPECT_THAT(rig.object.stores, IsEmpty());
}

}  // namespace
