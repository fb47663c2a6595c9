// The two-field dialog of the Win32 front end: built from its DialogForm, answered through its
// controls as a person would (texts typed, buttons and keys pressed, the frame closed).

#include "platform/ui/win32/ServerDialog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Answerer.h"
#include "WindowProbe.h"
#include "support/ServerQuestion.h"

namespace corvane::ui::win32 {
namespace {

using corvane::test::SERVER_QUESTION;
using corvane::test::serverQuestion;
using test::Answerer;

// Message boxes share the system's dialog class "#32770", so the caption has to match as well.
// Polls until such a window is visible; null when the wait runs out.
HWND waitForDialog(DWORD thread, const std::string& caption) {
    return test::waitForWindow(
        [&] { return test::withCaption(test::threadWindows(thread), caption, "#32770"); });
}

// Sends the dialog what a button itself sends: its id in the low word, BN_CLICKED in the high word
// and its handle in lParam. Posted, so that the caller goes on without waiting for the handler to
// run.
void click(HWND dialog, int button) {
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
}

// Sent rather than posted: the pointer has to stay valid until the control has copied the text,
// and the text is then in place before a click posted afterwards is handled.
void type(HWND edit, const wchar_t* text) {
    SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

// One control as read from the open dialog; `rect` is in the client coordinates of the dialog, the
// system in which the form's positions are checked.
struct ControlSeen {
    std::string name;
    RECT rect{};
    std::string text;
    LONG style = 0;
    LONG fontHeight = 0;
};

// Holds copies, not handles, because the expectations run after the dialog has closed. `found`
// stays false when no dialog showed, and a test has to check it before it indexes `controls`.
struct LayoutSeen {
    bool found = false;
    std::string caption;
    RECT client{};
    LONG style = 0;
    int offCentre = 0;
    std::string fontFace;
    LONG fontHeight = 0;
    std::vector<ControlSeen> controls;  // Bevel1, Label1, Edit1, Edit2, OKBtn, CancelBtn
    SIZE longestLabelLine{};
    int labelLineHeight = 0;
};

// Takes everything from the open dialog and then closes it, which lets the blocked
// showServerDialog return. A caller must be done with the dialog's handle by then.
LayoutSeen readLayout(HWND dialog) {
    LayoutSeen seen;
    seen.found = true;
    seen.caption = test::textOf(dialog);
    seen.client = test::clientRect(dialog);
    seen.style = GetWindowLongW(dialog, GWL_STYLE);
    seen.offCentre = test::offCentre(dialog);
    const LOGFONTW font = test::fontOf(dialog);
    seen.fontFace = test::faceName(font);
    seen.fontHeight = font.lfHeight;
    const struct {
        const char* name;
        int id;
    } controls[] = {{"Bevel1", BEVEL1}, {"Label1", LABEL1}, {"Edit1", EDIT1},
                    {"Edit2", EDIT2},   {"OKBtn", IDOK},    {"CancelBtn", IDCANCEL}};
    // The order of this table is the order in `controls`; the tests pick controls by index (0 is
    // Bevel1, 4 is OKBtn), so a new entry belongs at the end.
    for (const auto& control : controls) {
        HWND window = GetDlgItem(dialog, control.id);
        seen.controls.push_back({control.name, test::rectInParent(window), test::textOf(window),
                                 GetWindowLongW(window, GWL_STYLE), test::fontOf(window).lfHeight});
    }
    // What the label's text takes in the dialog's font: its second line is the longer one.
    HWND label = GetDlgItem(dialog, LABEL1);
    HDC context = GetDC(label);
    // A device context starts out with the system font, so the label's own font is selected before
    // measuring; otherwise the extents would belong to another typeface. The previous font goes
    // back before the context is released.
    HGDIOBJ previous =
        SelectObject(context, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
    const std::wstring line =
        L"unit\u00e0 disco dove risulta ospitato (o sar\u00e0 ospitato) il database";
    GetTextExtentPoint32W(context, line.c_str(), static_cast<int>(line.size()),
                          &seen.longestLabelLine);
    TEXTMETRICW metrics{};
    GetTextMetricsW(context, &metrics);
    seen.labelLineHeight = metrics.tmHeight;
    SelectObject(context, previous);
    ReleaseDC(label, context);
    // Comes last, since the handles read above may be gone as soon as the dialog handles it.
    PostMessageW(dialog, WM_CLOSE, 0, 0);
    return seen;
}

// Shows `form`, reads what the dialog was built with, and closes it by its frame.
LayoutSeen layoutShown(DialogForm& form) {
    // The answerer has to exist before the dialog is shown, because showServerDialog blocks until
    // the dialog closes. The caption is captured by value, so the answering thread does not read
    // `form` while the dialog works with it.
    Answerer<LayoutSeen> person([caption = form.caption](DWORD thread) -> LayoutSeen {
        HWND dialog = waitForDialog(thread, caption);
        return dialog == nullptr ? LayoutSeen{} : readLayout(dialog);
    });
    showServerDialog(form, nullptr);
    return person.seenAfterwards();
}

// Takes a width and a height, not the right and bottom edges that a RECT holds.
void expectRect(const RECT& rect, int left, int top, int width, int height) {
    EXPECT_EQ(rect.left, left);
    EXPECT_EQ(rect.top, top);
    EXPECT_EQ(rect.right - rect.left, width);
    EXPECT_EQ(rect.bottom - rect.top, height);
}

// A point is 1/72 inch, so the result follows the screen's vertical resolution: 8 points at 96
// dots per inch are 8 * 96 / 72 = 10.67, which MulDiv rounds to 11.
int pointsToPixels(int points) {
    HDC screen = GetDC(nullptr);
    const int pixels = MulDiv(points, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    return pixels;
}

TEST(ServerDialog, buildsTheControlsFromTheForm) {
    DialogForm form = serverQuestion();
    Answerer<LayoutSeen> person([](DWORD thread) -> LayoutSeen {
        HWND dialog = waitForDialog(thread, "Non trovato dati.ini");
        return dialog == nullptr ? LayoutSeen{} : readLayout(dialog);
    });
    showServerDialog(form, nullptr);
    const LayoutSeen seen = person.seenAfterwards();
    ASSERT_TRUE(seen.found);

    EXPECT_EQ(seen.caption, "Non trovato dati.ini");
    expectRect(seen.client, 0, 0, 329, 148);
    EXPECT_FALSE(seen.style & WS_THICKFRAME);  // a fixed dialog frame
    EXPECT_FALSE(seen.style & WS_MAXIMIZEBOX);
    // The distance adds both axes, so 2 pixels is the allowance for rounding in the two together.
    EXPECT_LE(seen.offCentre, 2);
    EXPECT_EQ(seen.fontFace, "Arial");
    // A negative lfHeight gives the height of the characters without the internal leading, which
    // is what a size in points means; hence the sign.
    EXPECT_EQ(seen.fontHeight, -pointsToPixels(8));

    ASSERT_EQ(seen.controls.size(), 6u);
    const ControlSeen& bevel = seen.controls[0];
    expectRect(bevel.rect, 8, 8, 313, 89);
    EXPECT_EQ(bevel.style & SS_TYPEMASK, SS_ETCHEDFRAME);

    const ControlSeen& label = seen.controls[1];
    EXPECT_EQ(label.text, SERVER_QUESTION);
    EXPECT_EQ(label.rect.left, 13);
    EXPECT_EQ(label.rect.top, 22);
    // Sized to its two lines, not to the designed 140 x 16.
    EXPECT_GE(label.rect.right - label.rect.left, seen.longestLabelLine.cx);
    EXPECT_GE(label.rect.bottom - label.rect.top, 2 * seen.labelLineHeight);

    // These RECTs hold left, top, width and height, as expectRect takes them, not four edges:
    // Edit1 starts at 24 and is 129 wide, so it ends at 153.
    const struct {
        const char* name;
        RECT rect;
        const char* text;
    } expected[] = {
        {"Edit1", {24, 56, 129, 24}, ""},
        {"Edit2", {168, 56, 127, 24}, ""},
        {"OKBtn", {93, 108, 77, 27}, "OK"},
        {"CancelBtn", {177, 108, 77, 27}, "Cancel"},
    };
    for (std::size_t index = 0; index < std::size(expected); ++index) {
        const auto& want = expected[index];
        // Skips Bevel1 and Label1, which are checked above; the name check below catches a table
        // that has got out of step.
        const ControlSeen& control = seen.controls[index + 2];
        SCOPED_TRACE(want.name);
        ASSERT_EQ(control.name, want.name);
        expectRect(control.rect, want.rect.left, want.rect.top, want.rect.right, want.rect.bottom);
        EXPECT_EQ(control.text, want.text);
        EXPECT_EQ(control.fontHeight, seen.fontHeight);  // every control takes the dialog's font
    }
    // Only OKBtn is built as the default button, the one Enter presses while an edit field has the
    // focus.
    EXPECT_EQ(seen.controls[4].style & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_EQ(seen.controls[5].style & BS_TYPEMASK, BS_PUSHBUTTON);
}

// A DialogForm that nobody has filled in shows its own defaults. Its font height is expected as a
// plain 13 pixels, whatever the screen's resolution, unlike the 8 points of the server question.
TEST(ServerDialog, designTimeFormUsesTahomaInPixelsAndItsTexts) {
    DialogForm form;
    const LayoutSeen seen = layoutShown(form);
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.fontFace, "Tahoma");
    EXPECT_EQ(seen.fontHeight, -13);
    ASSERT_EQ(seen.controls.size(), 6u);
    EXPECT_EQ(seen.controls[1].text, "Inserisci data e numero:");
    EXPECT_EQ(seen.controls[1].rect.left, 13);
    EXPECT_EQ(seen.controls[1].rect.top, 32);
    EXPECT_EQ(seen.controls[2].text, "Edit1");
    EXPECT_EQ(seen.controls[3].text, "");
}

TEST(ServerDialog, activationHandlerChoosesTheFocus) {
    const struct {
        const char* name;
        std::string setByActivation;  // empty: no onActivate
        int expected;
    } cases[] = {
        {"the archive's handler moves it to Edit1", "Edit1", EDIT1},
        {"Edit2", "Edit2", EDIT2},
        {"CancelBtn", "CancelBtn", IDCANCEL},
        {"no handler keeps OKBtn", "", IDOK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DialogForm form = serverQuestion();
        // Counted to show that the handler runs exactly once for each showing, not again when the
        // focus moves.
        int activations = 0;
        if (!c.setByActivation.empty()) {
            form.onActivate = [&] {
                ++activations;
                // The handler only writes a name into the form; the dialog has to read it back
                // after the call and move the focus there.
                form.focusedControl = c.setByActivation;
            };
        }
        Answerer<bool> person([&](DWORD thread) {
            HWND dialog = waitForDialog(thread, "Non trovato dati.ini");
            if (dialog == nullptr) {
                return false;
            }
            HWND target = GetDlgItem(dialog, c.expected);
            // Polled, because the dialog can be visible before its focus has settled. A wrong
            // focus gives false after five seconds, and the dialog is still closed, so the test
            // fails instead of hanging.
            const bool focused = test::waitUntil([&] { return test::focusOf(thread) == target; },
                                                 std::chrono::seconds(5));
            PostMessageW(dialog, WM_CLOSE, 0, 0);
            return focused;
        });
        showServerDialog(form, nullptr);
        EXPECT_TRUE(person.seenAfterwards());
        EXPECT_EQ(activations, c.setByActivation.empty() ? 0 : 1);
    }
}

// Records the control that starts with the focus and then the one reached by each of four Tabs.
// Five ids for four controls show that the order comes round to Edit2 again.
TEST(ServerDialog, tabFollowsEdit2OkCancelEdit1) {
    DialogForm form = serverQuestion();
    form.focusedControl = "Edit2";
    Answerer<std::vector<int>> person([](DWORD thread) {
        std::vector<int> order;
        HWND dialog = waitForDialog(thread, "Non trovato dati.ini");
        if (dialog == nullptr) {
            return order;
        }
        HWND focus = nullptr;
        // No control may have the focus yet when the dialog first shows, and both the first id and
        // the first key press need one.
        test::waitUntil([&] { return (focus = test::focusOf(thread)) != nullptr; });
        order.push_back(GetDlgCtrlID(focus));
        for (int step = 0; step < 4; ++step) {
            test::pressKey(focus, VK_TAB);
            HWND previous = focus;
            // The key is only posted, so the next step has to wait until the focus has really
            // moved. If it never moves, the same id is recorded twice and the comparison fails.
            test::waitUntil([&] { return (focus = test::focusOf(thread)) != previous; },
                            std::chrono::seconds(5));
            order.push_back(GetDlgCtrlID(focus));
        }
        PostMessageW(dialog, WM_CLOSE, 0, 0);
        return order;
    });
    showServerDialog(form, nullptr);
    EXPECT_EQ(person.seenAfterwards(), (std::vector<int>{EDIT2, IDOK, IDCANCEL, EDIT1, EDIT2}));
}

TEST(ServerDialog, okHandsTheTypedTextsToTheForm) {
    DialogForm form = serverQuestion();
    form.onActivate = [&] { form.focusedControl = "Edit1"; };
    std::string seenServer;
    std::string seenLetter;
    // Copies the texts inside the handler, which proves that they reach the form before onOk runs
    // and not merely once the dialog has closed.
    form.onOk = [&] {
        seenServer = form.edit1Text;
        seenLetter = form.edit2Text;
        form.closeRequested = true;
    };
    Answerer<bool> person([](DWORD thread) {
        HWND dialog = waitForDialog(thread, "Non trovato dati.ini");
        if (dialog == nullptr) {
            return false;
        }
        type(GetDlgItem(dialog, EDIT1), L"srv-archivio-città");
        type(GetDlgItem(dialog, EDIT2), L"F");
        click(dialog, IDOK);
        return true;
    });
    showServerDialog(form, nullptr);
    ASSERT_TRUE(person.seenAfterwards());
    EXPECT_EQ(seenServer, "srv-archivio-città");
    EXPECT_EQ(seenLetter, "F");
    // The typed text also outlives the dialog, for a caller that reads the form after the call.
    EXPECT_EQ(form.edit1Text, "srv-archivio-città");
}

TEST(ServerDialog, buttonsKeysAndFrameCallTheirHandlers) {
    using Act = std::function<void(HWND dialog, DWORD thread)>;
    // Builds the action for a table row; the control and key are captured by value because the
    // action runs long after this call has returned.
    const auto focusThenPress = [](int control, WPARAM key) -> Act {
        return [control, key](HWND dialog, DWORD thread) {
            HWND target = GetDlgItem(dialog, control);
            // The dialog places its own first focus while it opens; a move made before that could
            // be undone.
            test::waitUntil([&] { return test::focusOf(thread) != nullptr; });
            // Moved as the dialog moves it, so that a focused button becomes the default one.
            SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(target), TRUE);
            test::pressKey(target, key);
        };
    };
    // `events` lists the handlers expected to run, in order. Closing by the frame expects none and
    // still ends the dialog; a handler that leaves closeRequested false keeps it open.
    const struct {
        const char* name;
        Act act;
        bool handlerCloses;
        std::vector<std::string> events;
        bool staysOpen;
    } cases[] = {
        {"OK clicked", [](HWND d, DWORD) { click(d, IDOK); }, true, {"ok"}, false},
        {"Cancel clicked", [](HWND d, DWORD) { click(d, IDCANCEL); }, true, {"cancel"}, false},
        {"Enter in Edit1", focusThenPress(EDIT1, VK_RETURN), true, {"ok"}, false},
        {"Enter in Edit2", focusThenPress(EDIT2, VK_RETURN), true, {"ok"}, false},
        {"Enter on the focused CancelBtn",
         focusThenPress(IDCANCEL, VK_RETURN),
         true,
         {"cancel"},
         false},
        {"Esc in Edit1", focusThenPress(EDIT1, VK_ESCAPE), true, {"cancel"}, false},
        {"Esc on OKBtn", focusThenPress(IDOK, VK_ESCAPE), true, {"cancel"}, false},
        {"closed by the frame",
         [](HWND d, DWORD) { PostMessageW(d, WM_SYSCOMMAND, SC_CLOSE, 0); },
         true,
         {},
         false},
        {"OK without closing", [](HWND d, DWORD) { click(d, IDOK); }, false, {"ok"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DialogForm form = serverQuestion();
        form.onActivate = [&] { form.focusedControl = "Edit1"; };
        std::vector<std::string> events;
        // Atomic because the handlers count on the dialog's thread while the answerer polls from
        // its own. `events` needs no such care: it is read only after the dialog has returned.
        std::atomic<int> handled{0};
        form.onOk = [&] {
            events.push_back("ok");
            form.closeRequested = c.handlerCloses;
            ++handled;
        };
        form.onCancel = [&] {
            events.push_back("cancel");
            form.closeRequested = c.handlerCloses;
            ++handled;
        };
        Answerer<int> person([&](DWORD thread) {
            // The result is -1 without a dialog, 0 when it closed and 1 when it stayed open, so a
            // dialog that never showed is not taken for one that closed.
            HWND dialog = waitForDialog(thread, "Non trovato dati.ini");
            if (dialog == nullptr) {
                return -1;
            }
            c.act(dialog, thread);
            // Still open a moment after its handler ran (or after the press, without one)?
            test::waitUntil([&] { return handled > 0 || !IsWindow(dialog); },
                            std::chrono::seconds(5));
            // The handler counts itself before the dialog gets to act on closeRequested; without
            // this pause a dialog about to close could be seen as staying open.
            Sleep(200);
            const int open = IsWindow(dialog) && IsWindowVisible(dialog) ? 1 : 0;
            // In the case that stays open nothing else would end the dialog, and showServerDialog
            // would never return.
            if (open) {
                PostMessageW(dialog, WM_CLOSE, 0, 0);
            }
            return open;
        });
        showServerDialog(form, nullptr);
        const int open = person.seenAfterwards();
        ASSERT_NE(open, -1) << "no dialog";
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(open == 1, c.staysOpen);
    }
}

// The answerer only clicks OK and posts no close, so the call can return only if the error itself
// ends the dialog. The exception has to reach the caller of showServerDialog with its type and
// message unchanged.
TEST(ServerDialog, anErrorOfAHandlerClosesTheDialogAndComesOut) {
    DialogForm form = serverQuestion();
    form.onOk = [] { throw std::runtime_error("dati.ini non scrivibile"); };
    Answerer<bool> person([](DWORD thread) {
        HWND dialog = waitForDialog(thread, "Non trovato dati.ini");
        if (dialog != nullptr) {
            click(dialog, IDOK);
        }
        return dialog != nullptr;
    });
    try {
        showServerDialog(form, nullptr);
        // Records the failure without leaving the test, so the answerer's result is still
        // collected below.
        ADD_FAILURE() << "no error came out";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "dati.ini non scrivibile");
    }
    EXPECT_TRUE(person.seenAfterwards());
}

}  // namespace
}  // namespace corvane::ui::win32
