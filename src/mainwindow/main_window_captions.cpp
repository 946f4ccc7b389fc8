/*
 * Captions are driven by a table of control names and text numbers, which is expanded once into
 * one assignment per control and kept for the life of the program. Writing the window's captions
 * means setting the menu texts first, then walking the assignments, finding each control by its
 * object name and giving it the text of the current language. The caption a control shows at that
 * moment serves as the fallback for its text, so the same pass can be run again after every
 * language change. It reaches just the controls that exist at the time of the call; a panel built
 * later needs another pass.
 */
#include "mainwindow/main_window_captions.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <string_view>

#include "language/language_menu.h"
#include "language/language_object.h"
#include "language/language_state.h"
#include "mainwindow/fmain.h"
#include "widgets/control_names.h"

namespace tavex::mainwindow {

namespace {

using widgets::ControlName;

// Lies outside the valid indexes, because 0 is a real element of many control arrays in the table.
constexpr int kNoIndex = -1;

// One row of the caption tables: control(index) := text, or text, a blank and `joined`; a row with a
// count covers that many elements of a control array, index + i * indexStep getting text + i * textStep.
struct CaptionRow {
    // The table fills these fields by position, so a new field belongs at the end with a default,
    // or every row shifts. Neighbouring rows with the same setter form one group.
    const char* setter;
    // The bare name; for a control array the index is worked into it by Name.
    const char* control;
    int index;  // kNoIndex: not a control array
    // The text number of the first element; later elements add textStep to it.
    int text;
    // Number of the second text, 0 for none. It is not stepped: all elements of a row with a count
    // would get the same second text.
    int joined = 0;
    int count = 1;
    // Above 1 where a control array interleaves several kinds of label, so that one row picks
    // every second or third element.
    int indexStep = 1;
    // With 0, all elements of the row share one text number.
    int textStep = 1;
};

// Marks the rows in the index column whose control is found by its bare name.
constexpr int N = kNoIndex;

// clang-format off
constexpr CaptionRow kCaptionRows[] = {
    {"SetDevPanelTexts", "lblDEV", 0, 2002},
    {"SetDevPanelTexts", "fraDEV", 1, 2003},
    {"SetDevPanelTexts", "fraDEV", 2, 2004},
    {"SetDevPanelTexts", "cmdDEVmodInfo", N, 2006},

    {"SetNodPanelTexts", "lblNODcommissioned", N, 2101},
    {"SetNodPanelTexts", "lblNOD", 0, 2100},
    {"SetNodPanelTexts", "lblNOD", 1, 2104},
    {"SetNodPanelTexts", "lblNOD", 2, 2105},
    {"SetNodPanelTexts", "lblNOD", 3, 9001},
    {"SetNodPanelTexts", "lblNOD", 4, 2109},
    {"SetNodPanelTexts", "lblNOD", 5, 2108},
    {"SetNodPanelTexts", "lblNOD", 6, 2102},
    {"SetNodPanelTexts", "lblNOD", 7, 2103},
    {"SetNodPanelTexts", "lblNOD", 8, 2111},
    {"SetNodPanelTexts", "lblNOD", 9, 9002},
    {"SetNodPanelTexts", "lblNOD", 10, 2106},
    {"SetNodPanelTexts", "lblNOD", 12, 9003},

    {"SetDvcPanelTexts", "fraDVCtest", N, 2200},
    {"SetDvcPanelTexts", "lblScene", 1, 2201},
    {"SetDvcPanelTexts", "lblDVC_devOcc", 1, 2202, 0, 5, 3, 0},   // (1), (4), ... (13): all 2202
    {"SetDvcPanelTexts", "lblDVC_devOcc", 2, 2203, 0, 5, 3, 1},   // (2), (5), ... (14): 2203 to 2207
    {"SetDvcPanelTexts", "fraDVCtimes", N, 9004},
    {"SetDvcPanelTexts", "lbltxtDVC", 5, 2208},
    {"SetDvcPanelTexts", "lbltxtDVC", 4, 9005, 2209},
    {"SetDvcPanelTexts", "lbltxtDVC", 3, 9005, 2210},

    {"SetSwiPanelTexts", "fraSWIset", 0, 2300},
    {"SetSwiPanelTexts", "lblSWIselectOnOff", 2, 2301},
    {"SetSwiPanelTexts", "lblSWIselectOnOff", 0, 9008},
    {"SetSwiPanelTexts", "lblSWIselectOnOff", 1, 9009},
    {"SetSwiPanelTexts", "fraSWIset", 1, 2304},
    {"SetSwiPanelTexts", "fraSWIset", 3, 9016},
    {"SetSwiPanelTexts", "chkSWIinvert", N, 2306},
    {"SetSwiPanelTexts", "lblSWInvType", N, 9017},
    {"SetSwiPanelTexts", "fraSWIset", 2, 9018},
    {"SetSwiPanelTexts", "lblSWI", 14, 9019},
    {"SetSwiPanelTexts", "fraSWIcmd", 10, 2310},

    {"SetSwiCommandTexts", "fraSWIcmd", 0, 9008},
    {"SetSwiCommandTexts", "lblSWI", 1, 2401},
    {"SetSwiCommandTexts", "lblSWI", 0, 2402},
    {"SetSwiCommandTexts", "lblSWI", 2, 2403, 0, 3},              // (2) to (4): 2403 to 2405
    {"SetSwiCommandTexts", "fraSWIcommands", 1, 2406},
    {"SetSwiCommandTexts", "lblSWI", 12, 2407},
    {"SetSwiCommandTexts", "lblSWI", 13, 2408},
    {"SetSwiCommandTexts", "fraSWIcmd", 5, 9009},
    {"SetSwiCommandTexts", "lblSWI", 5, 2401, 0, 5},              // (5) to (9): 2401 to 2405
    {"SetSwiCommandTexts", "fraSWIcommands", 2, 2410},
    {"SetSwiCommandTexts", "lblSWI", 40, 9026},
    {"SetSwiCommandTexts", "lblSWI", 41, 9027},
    {"SetSwiCommandTexts", "lblSWI", 42, 2413},
    {"SetSwiCommandTexts", "fraSWIcommands", 0, 9004},
    {"SetSwiCommandTexts", "lblSWI", 22, 2414},
    {"SetSwiCommandTexts", "lblSWI", 23, 9007},

    {"SetScePanelTexts", "lblSCE", 10, 2500},
    {"SetScePanelTexts", "lblSCE", 11, 2501},
    {"SetScePanelTexts", "chkSCEinToScene", 0, 2502, 0, 8},       // (0) to (7): 2502 to 2509
    {"SetScePanelTexts", "fraSCE", 9, 2510},
    {"SetScePanelTexts", "lblSCE", 8, 2511},

    {"SetOccPanelTexts", "fraOCC", 1, 2600},
    {"SetOccPanelTexts", "lblOCC", 1, 2601},
    {"SetOccPanelTexts", "lblOCC", 2, 9008},
    {"SetOccPanelTexts", "lblOCC", 3, 9009},
    {"SetOccPanelTexts", "lblOCC", 4, 2602},
    {"SetOccPanelTexts", "chkOCCmapInput", 0, 2502, 0, 8},        // (0) to (7): 2502 to 2509
    {"SetOccPanelTexts", "optOCCswiTog", 0, 2603, 0, 8, 2, 0},    // even (0) to (14): all 2603
    {"SetOccPanelTexts", "optOCCswiTog", 1, 2604, 0, 8, 2, 0},    // odd (1) to (15): all 2604
    {"SetOccPanelTexts", "lblOCC", 10, 2605},
    {"SetOccPanelTexts", "lblOCC", 11, 9007},

    {"SetLmaPanelTexts", "lbltxtHEApwm", 1, 2700},
    {"SetLmaPanelTexts", "lbltxtLMApower", 0, 2701},
    {"SetLmaPanelTexts", "fraLMAzeiten", 0, 2702},
    {"SetLmaPanelTexts", "lbltxtLMAtime", 0, 2703, 0, 3},         // (0) to (2): 2703 to 2705
    {"SetLmaPanelTexts", "fraLMAdevCtrl", N, 9010},
    {"SetLmaPanelTexts", "lblDevSce", 0, 9011, 0, 5},             // (0) to (4): 9011 to 9015

    {"SetLmaAdvancedTexts", "chkLMAinvertChannel", N, 2801},
    {"SetLmaAdvancedTexts", "lblLMAprioLogic", N, 9023},
    {"SetLmaAdvancedTexts", "lbltxtLMAoverride", N, 9025},
    {"SetLmaAdvancedTexts", "fraLMAzeiten", 1, 9020},
    {"SetLmaAdvancedTexts", "lbltxtLMAtime", 3, 9021},
    {"SetLmaAdvancedTexts", "lbltxtLMApower", 1, 9022},
    {"SetLmaAdvancedTexts", "lbltxtLMAtime", 6, 9005},

    {"SetSbaPanelTexts", "fraSBAset", 0, 2900},
    {"SetSbaPanelTexts", "lblSBA", 38, 9021},
    {"SetSbaPanelTexts", "lblSBA", 0, 2901},
    {"SetSbaPanelTexts", "lblSBA", 3, 2902},
    {"SetSbaPanelTexts", "lblSBA", 6, 2903},
    {"SetSbaPanelTexts", "fraSBAset", 1, 2904},
    {"SetSbaPanelTexts", "lblSBA", 7, 2905},
    {"SetSbaPanelTexts", "lblSBA", 8, 2906},
    {"SetSbaPanelTexts", "lblSBA", 10, 2907},
    {"SetSbaPanelTexts", "lblSBA", 12, 2908},
    {"SetSbaPanelTexts", "fraSBAset", 2, 2909},
    {"SetSbaPanelTexts", "lblSBA", 14, 2910, 0, 4, 2, 1},         // (14) to (20), even: 2910 to 2913

    {"SetSbaAdvancedTexts", "fraSBAset", 3, 3000},
    {"SetSbaAdvancedTexts", "chkSBAinvert", N, 3001},
    {"SetSbaAdvancedTexts", "fraSBAset", 4, 3002},
    {"SetSbaAdvancedTexts", "lblSBA", 30, 3003, 0, 4, 2, 1},      // (30) to (36), even: 3003 to 3006
    {"SetSbaAdvancedTexts", "fraSBAset", 5, 9004},
    {"SetSbaAdvancedTexts", "lblSBA", 40, 9005},
    {"SetSbaAdvancedTexts", "lblSBA", 42, 3007},

    {"SetSbcPanelTexts", "fraSBCalarmSetting", N, 3100},
    {"SetSbcPanelTexts", "lblSBC", 0, 3101},
    {"SetSbcPanelTexts", "lblSBC", 2, 3102},
    {"SetSbcPanelTexts", "fraSBCsafety", N, 3103},
    {"SetSbcPanelTexts", "lblSBC", 4, 3104, 0, 3, 3, 1},          // (4), (7), (10): 3104 to 3106
    {"SetSbcPanelTexts", "fraSBCscene", N, 9010},
    {"SetSbcPanelTexts", "lblSBC", 13, 9011, 0, 5, 3, 1},         // (13) to (25), step 3: 9011 to 9015
    {"SetSbcPanelTexts", "fraSBCtimeAuto", N, 3107},
    {"SetSbcPanelTexts", "lblSBC", 28, 3108, 0, 3, 2, 1},         // (28), (30), (32): 3108 to 3110

    {"SetWetPanelTexts", "lblWETcp", N, 9021},
    {"SetWetPanelTexts", "lblWETinfoText", N, 3200},

    {"SetLmdPanelTexts", "fraLMD", 10, 2706},
    {"SetLmdPanelTexts", "fraLMD", 11, 9017},
    {"SetLmdPanelTexts", "lblLMD", 80, 9007},
    {"SetLmdPanelTexts", "lblLMD", 0, 2701},
    {"SetLmdPanelTexts", "fraLMD", 2, 2702},
    {"SetLmdPanelTexts", "lblLMD", 4, 2703, 0, 3, 2, 1},          // (4), (6), (8): 2703 to 2705
    {"SetLmdPanelTexts", "fraLMD", 3, 9010},
    {"SetLmdPanelTexts", "lblLMD", 10, 9011, 0, 5, 2, 1},         // (10) to (18), even: 9011 to 9015

    {"SetLmdAdvancedTexts", "fraLMD", 4, 3300},
    {"SetLmdAdvancedTexts", "lblLMD", 20, 3301},
    {"SetLmdAdvancedTexts", "lblLMD", 22, 3302},
    {"SetLmdAdvancedTexts", "fraLMD", 5, 3303},
    {"SetLmdAdvancedTexts", "lblLMD", 24, 3304, 0, 4, 2, 1},      // (24) to (30), even: 3304 to 3307
    {"SetLmdAdvancedTexts", "fraHEAinvert", 1, 9016},
    {"SetLmdAdvancedTexts", "chkHEAinvert", N, 2800},
    {"SetLmdAdvancedTexts", "lblHEA", 1, 9017},
    {"SetLmdAdvancedTexts", "fraHEAnvType", 0, 9018},
    {"SetLmdAdvancedTexts", "lblHEA", 0, 9019},
    {"SetLmdAdvancedTexts", "lblLMD", 34, 9023},
    {"SetLmdAdvancedTexts", "lblLMD", 35, 9024},
    {"SetLmdAdvancedTexts", "lblLMD", 32, 9025},
    {"SetLmdAdvancedTexts", "fraLMD", 8, 9020},
    {"SetLmdAdvancedTexts", "lblLMD", 36, 9021},
    {"SetLmdAdvancedTexts", "lblLMD", 2, 9022},
    {"SetLmdAdvancedTexts", "lblLMD", 38, 9005},
};
// clang-format on

QString Name(const char* control, int index) {
    // The result must equal the control's object name, since the captions are applied through
    // findChild; a name that matches nothing is skipped without a message.
    return index == kNoIndex ? QString::fromLatin1(control) : ControlName(control, index);
}

// The rows expanded and grouped by setter, in table order.
std::vector<PanelCaptionSetter> MakePanelCaptionSetters() {
    std::vector<PanelCaptionSetter> setters;
    for (const CaptionRow& row : kCaptionRows) {
        // A new group starts when the setter differs from that of the row before, so the rows of
        // one setter must stay together in the table; split up, they would give two groups of the
        // same name. The string_view makes this a comparison of characters, not of pointers.
        if (setters.empty() || std::string_view(setters.back().name) != row.setter)
            setters.push_back({row.setter, {}});
        // For the row "lblDVC_devOcc", 2, 2203 with count 5 and steps 3 and 1, i = 3 gives element
        // 2 + 3 * 3 = 11 and text 2203 + 3 = 2206. A row with the default count of 1 runs for i =
        // 0 alone, so its steps have no effect.
        for (int i = 0; i < row.count; ++i)
            setters.back().captions.push_back(
                {Name(row.control, row.index + i * row.indexStep), row.text + i * row.textStep, row.joined});
    }
    return setters;
}

// The current language's text; a number the library lacks keeps the caption the control has.
QString Caption(const language::LanguageState& language, int number, const QString& current) {
    // Both conversions use UTF-8, so a caption that comes back as the fallback keeps its umlauts
    // and other special characters.
    return QString::fromStdString(language::CaptionText(language, number, current.toStdString()));
}

// Must know the same kinds of control as SetCaptionOf. A kind added only there would have an empty
// fallback here, and a missing text would then blank its caption.
QString CurrentCaption(QObject* control) {
    if (auto* box = qobject_cast<QGroupBox*>(control)) return box->title();
    if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
    if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
    return {};
}

QString JoinedCaption(const language::LanguageState& language, QObject* control, const CaptionAssignment& a) {
    const QString current = CurrentCaption(control);
    // 0 stands for a single text and so cannot be the number of a second part. The row "lbltxtDVC"
    // 4 has 9005 and 2209: if these read "A" and "B", the label shows "A B".
    if (a.joinedText == 0) return Caption(language, a.text, current);
    // Each part falls back on its own, so a missing part never doubles the other.
    return Caption(language, a.text, current) + u' ' + Caption(language, a.joinedText, QString());
}

}  // namespace

const std::vector<PanelCaptionSetter>& PanelCaptionSetters() {
    // Built on the first call and then shared, so the returned reference stays valid. The list
    // holds text numbers and no texts, which is why a language switch does not have to rebuild it.
    static const std::vector<PanelCaptionSetter> setters = MakePanelCaptionSetters();
    return setters;
}

namespace {

// A group box keeps its caption as a title, while buttons and labels have a text; check boxes and
// option buttons are covered as QAbstractButton. A null target fails all three casts, so it gives
// false just as an unsupported kind does, and nothing is changed.
bool SetCaptionOf(QObject* target, const QString& caption) {
    if (auto* box = qobject_cast<QGroupBox*>(target)) {
        box->setTitle(caption);
    } else if (auto* button = qobject_cast<QAbstractButton*>(target)) {
        button->setText(caption);
    } else if (auto* label = qobject_cast<QLabel*>(target)) {
        label->setText(caption);
    } else {
        return false;
    }
    return true;
}

}  // namespace

// Searches all levels below root and takes the caption as given, without a language lookup. False
// means a null root, no child of that name, or a child of a kind that SetCaptionOf does not
// handle.
bool ApplyCaption(QObject* root, const QString& control, const QString& caption) {
    return root && SetCaptionOf(root->findChild<QObject*>(control), caption);
}

// Reads CurrentLanguage and the texts from the window's context, so the language has to be in
// place before the call. The menu items are reached through the window's members and not by name,
// so they must exist already.
void SetMenuTexts(fMain& w) {
    const language::LanguageState& language = w.Context().Language;
    // The three helpers differ only in the property they read and write: title, text or tooltip.
    // Each passes the present value as the fallback.
    auto title = [&language](QMenu* menu, int number) {
        menu->setTitle(Caption(language, number, menu->title()));
    };
    auto text = [&language](QAction* item, int number) {
        item->setText(Caption(language, number, item->text()));
    };
    auto tip = [&language](QToolButton* image, int number) {
        image->setToolTip(Caption(language, number, image->toolTip()));
    };

    title(w.mnuFile, 1000);
    text(w.mnuDataCpWrite, 1001);
    text(w.mnuDataCpRead, 1002);
    text(w.mnuExit, 1003);
    tip(w.imgToolbarLNSsave, 1004);
    tip(w.imgToolbarLNSload, 1005);
    // The captions of the language menu and of the manual item are chosen by language code instead
    // of by text number. They are written as they come, without falling back on the present
    // caption; LoadLanguage may afterwards replace the manual's caption with the one from the
    // language menu.
    const language::MenuTexts menuTexts = language::MenuTextsFor(language, language.CurrentLanguage);
    w.mnuSprache->setTitle(QString::fromStdString(menuTexts.LanguageMenuCaption));
    title(w.mnuExtras, 1020);
    text(w.mnuExtrasExplMsg[0], 1021);
    title(w.mnuHilfe, 1030);
    w.mnuHilfeHandbuch->setText(QString::fromStdString(menuTexts.ManualCaption));
    text(w.mnuHilfeAbout, 1032);
}

void SetMainWindowCaptions(fMain& window) {
    SetMenuTexts(window);
    // The grouping by setter has no effect on this pass beyond the order, which is that of the
    // table. Should two rows name the same control, the later one wins.
    for (const PanelCaptionSetter& setter : PanelCaptionSetters()) {
        for (const CaptionAssignment& a : setter.captions) {
            // Looked up anew on each pass, so no pointer to a control is kept that could outlive
            // its panel.
            QObject* control = window.findChild<QObject*>(a.control);
            if (!control) continue;  // its panel has not been built
            // The fallback is whatever the control shows now: after a switch, a number the new
            // library lacks leaves the former language's text standing. The result is not used, so
            // a control of an unsupported kind is passed over and the remaining ones still get
            // their captions.
            SetCaptionOf(control, JoinedCaption(window.Context().Language, control, a));
        }
    }
}

}  // namespace tavex::mainwindow
