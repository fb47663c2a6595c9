// The Win32 front end as the run uses it: memo lines, the three boxes, the dialog.

#include "platform/ui/win32/Win32Desktop.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Answerer.h"
#include "MessageBoxes.h"
#include "WindowProbe.h"
#include "platform/ui/win32/ServerDialog.h"
#include "platform/ui/win32/SincroWindow.h"

namespace corvane::ui::win32 {
namespace {

using test::Answerer;
using namespace std::string_literals;

// `window` has to be declared before `desktop`, which is built on it: members are constructed in
// this order and destroyed in the reverse one.
class Win32DesktopTest : public ::testing::Test {
protected:
    SincroWindow window;
    Win32Desktop desktop{window};
};

TEST_F(Win32DesktopTest, memoLinesGoToTheWindow) {
    desktop.appendMemoLine("uno");
    desktop.appendMemoLine("due");
    EXPECT_EQ(test::textOf(window.memo()), "uno\r\ndue");
}

// The edit control takes a text up to its first NUL: a key from the source holding one, or an
// escape sequence, is shown whole, as an escape, as on standard output; a tab is kept.
TEST_F(Win32DesktopTest, memoLinesShowControlCharactersAsEscapes) {
    // The s suffix keeps the whole literal, with its length; as a plain C string it would end at
    // the NUL and "coda" would never reach the memo. The escape byte comes out as the four
    // characters \x1b and the NUL as the two characters \0.
    desktop.appendMemoLine("CODICE A\x1b[2J\0coda\tfine"s);
    EXPECT_EQ(test::textOf(window.memo()), "CODICE A\\x1b[2J\\0coda\tfine");
}

// Gathered while the box is up, because the box is gone and the window enabled again by the time
// the test checks them.
struct BoxAnswer {
    test::BoxSeen box;
    bool windowDisabled = false;
};

TEST_F(Win32DesktopTest, boxesAreModalWithOneOkButtonCentred) {
    const struct {
        const char* name;
        std::function<void(Desktop&, const std::string&)> show;
        bool icon;
    } cases[] = {
        {"plain", [](Desktop& d, const std::string& t) { d.showMessage(t); }, false},
        {"error", [](Desktop& d, const std::string& t) { d.showError(t); }, true},
        {"escaped error", [](Desktop& d, const std::string& t) { d.showApplicationError(t); },
         true},
    };
    // Shown before the run is over (the window still hidden) and after (the window showing).
    for (const bool windowShowing : {false, true}) {
        if (windowShowing) {
            window.show();
        }
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (windowShowing ? ", window showing" : ""));
            Answerer<BoxAnswer> person([&](DWORD thread) {
                BoxAnswer answer;
                HWND box = test::waitForThreadBox(thread);
                // Looked for from the answering thread, since the call that shows the box does not
                // return until the box is answered.
                if (box == nullptr) {
                    return answer;
                }
                answer.box = test::readBox(box);
                // Has to be read before OK is pressed. The window is disabled only while the box
                // is open, and the check after the call expects it enabled again.
                answer.windowDisabled = !IsWindowEnabled(window.handle());
                test::pressOk(box);
                return answer;
            });
            c.show(desktop, "File ParametriCorvane.ini non esistente! è");
            const BoxAnswer seen = person.seenAfterwards();
            ASSERT_TRUE(seen.box.found);
            EXPECT_EQ(seen.box.text, "File ParametriCorvane.ini non esistente! è");
            EXPECT_EQ(seen.box.hasIcon, c.icon);
            EXPECT_EQ(seen.box.buttons, std::vector<std::string>{"OK"});
            EXPECT_LE(seen.box.offCentre, 2);
            EXPECT_TRUE(seen.windowDisabled);
            EXPECT_TRUE(IsWindowEnabled(window.handle()));
        }
    }
}

// `windowDisabled` and `focusInEdit1` mean something only when `found` is true.
struct DialogAnswer {
    bool found = false;
    bool focusInEdit1 = false;
    bool windowDisabled = false;
};

TEST_F(Win32DesktopTest, dialogReturnsOnceAnsweredWithTheTypedText) {
    DialogForm form;
    // The form's default text for this field is "Edit1"; emptied, so that nothing but the typed
    // text can be found there afterwards.
    form.edit1Text = "";
    form.onActivate = [&] { form.focusedControl = "Edit1"; };
    form.onOk = [&] { form.closeRequested = true; };
    Answerer<DialogAnswer> person([&](DWORD thread) {
        DialogAnswer answer;
        // "Dialog" is the caption a form has when none is set, as here.
        HWND dialog = test::waitForWindow(
            [&] { return test::withCaption(test::threadWindows(thread), "Dialog", "#32770"); });
        if (dialog == nullptr) {
            return answer;
        }
        answer.found = true;
        HWND edit1 = GetDlgItem(dialog, EDIT1);
        // The focus is awaited before typing, because the dialog can be visible before
        // onActivate's choice has taken effect.
        answer.focusInEdit1 = test::waitUntil([&] { return test::focusOf(thread) == edit1; });
        answer.windowDisabled = !IsWindowEnabled(window.handle());
        // The text is sent and the click posted, so the field is filled before OK is handled.
        SendMessageW(edit1, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"srv01"));
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
        return answer;
    });
    desktop.showDialog(form);
    const DialogAnswer seen = person.seenAfterwards();
    ASSERT_TRUE(seen.found);
    EXPECT_TRUE(seen.focusInEdit1);
    EXPECT_TRUE(seen.windowDisabled);
    EXPECT_EQ(form.edit1Text, "srv01");
    // The request to close is still set in the form after the call, so a caller can tell that the
    // handler asked for it.
    EXPECT_TRUE(form.closeRequested);
    EXPECT_TRUE(IsWindowEnabled(window.handle()));
}

}  // namespace
}  // namespace corvane::ui::win32
