// The window "Sincro" of the Win32 front end, read back through the system's own calls.

#include "platform/ui/win32/SincroWindow.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Answerer.h"
#include "WindowProbe.h"

namespace corvane::ui::win32 {
namespace {

using test::Answerer;

// Compares a position and a size, so the cases below that are written as edges have to be
// converted first.
void expectRect(const RECT& rect, int left, int top, int width, int height) {
    EXPECT_EQ(rect.left, left);
    EXPECT_EQ(rect.top, top);
    EXPECT_EQ(rect.right - rect.left, width);
    EXPECT_EQ(rect.bottom - rect.top, height);
}

// Gives the window this client size, whatever its frame takes.
void resizeClient(HWND window, int width, int height) {
    // What the frame takes is the outer size less the client size, and a client rectangle starts
    // at 0, 0, so its right and bottom are its size. With a frame 16 wider than the client, a
    // client width of 1000 asks for 1016.
    const RECT frame = test::windowRect(window);
    const RECT client = test::clientRect(window);
    SetWindowPos(window, nullptr, 0, 0, width + (frame.right - frame.left) - client.right,
                 height + (frame.bottom - frame.top) - client.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

TEST(SincroWindow, hasTheDesignedLayout) {
    SincroWindow window;
    EXPECT_FALSE(IsWindowVisible(window.handle()));  // until the run is over
    window.show();
    EXPECT_TRUE(IsWindowVisible(window.handle()));
    EXPECT_EQ(test::textOf(window.handle()), "Sincro");
    expectRect(test::clientRect(window.handle()), 0, 0, 851, 332);
    // The position is that of the outer frame on the screen, whereas the size checked above is
    // that of the client area.
    const RECT frame = test::windowRect(window.handle());
    EXPECT_EQ(frame.left, 189);
    EXPECT_EQ(frame.top, 109);

    HWND memo = window.memo();
    EXPECT_EQ(test::className(memo), "Edit");
    expectRect(test::rectInParent(memo), 8, 8, 567, 316);
    const LONG style = GetWindowLongW(memo, GWL_STYLE);
    EXPECT_TRUE(style & ES_MULTILINE);
    EXPECT_TRUE(style & ES_READONLY);
    EXPECT_TRUE(style & WS_VSCROLL);
    EXPECT_FALSE(style & WS_HSCROLL);
    EXPECT_FALSE(style & ES_AUTOHSCROLL);  // long lines wrap

    const LOGFONTW font = test::fontOf(memo);
    EXPECT_EQ(test::faceName(font), "Tahoma");
    EXPECT_EQ(font.lfHeight, -13);
}

TEST(SincroWindow, memoKeepsItsMarginsWhenResized) {
    SincroWindow window;
    window.show();
    // The memo rectangles are edges: 8 from the left and top, 276 from the right and 8 from the
    // bottom. At 1000 x 500 that gives 1000 - 276 = 724 and 500 - 8 = 492. At a width of 200 the
    // right edge would be -76, so it stops at the left edge, 8, and the width is 0.
    const struct {
        int width;
        int height;
        RECT memo;
    } cases[] = {
        {1000, 500, {8, 8, 724, 492}},
        {851, 332, {8, 8, 575, 324}},
        {900, 400, {8, 8, 624, 392}},
        {200, 20, {8, 8, 8, 12}},  // narrower than the margins: no width left
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        resizeClient(window.handle(), c.width, c.height);
        // The system may hold a window to a minimum size; if it did, the memo would be measured
        // against the wrong client width, so this stops the test first.
        ASSERT_EQ(test::clientRect(window.handle()).right, c.width);
        const RECT memo = test::rectInParent(window.memo());
        expectRect(memo, c.memo.left, c.memo.top, c.memo.right - c.memo.left,
                   c.memo.bottom - c.memo.top);
    }
}

// The window is never shown here: the memo has to collect lines while it is still hidden.
TEST(SincroWindow, memoShowsOneLinePerLineInOrder) {
    SincroWindow window;
    window.appendMemoLine("Connessione al database");
    window.appendMemoLine("");
    window.appendMemoLine("Importati 12 record, città: Forlì");
    const std::vector<std::string> expected = {"Connessione al database", "",
                                               "Importati 12 record, città: Forlì"};
    EXPECT_EQ(test::linesOf(window.memo()), expected);
    // Three and not four: a line break stands between lines but not after the last one. The empty
    // line counts as a line of its own.
    EXPECT_EQ(SendMessageW(window.memo(), EM_GETLINECOUNT, 0, 0), 3);
    // As UTF-16 in the control, not as the bytes of the UTF-8 text.
    EXPECT_EQ(GetWindowTextLengthW(window.memo()),
              static_cast<int>(std::wstring(L"Connessione al database\r\n\r\n"
                                            L"Importati 12 record, citt\u00e0: Forl\u00ec")
                                   .size()));
}

TEST(SincroWindow, longLinesWrapAndNewLinesScrollIntoView) {
    SincroWindow window;
    window.show();
    std::string longLine;
    for (int word = 0; word < 60; ++word) {
        longLine += "parola" + std::to_string(word) + " ";
    }
    window.appendMemoLine(longLine);
    // EM_GETLINECOUNT counts the lines as displayed, wrapped pieces included, while linesOf splits
    // only at real line breaks. Together they show that the text was wrapped by the control and
    // not cut up.
    EXPECT_GT(SendMessageW(window.memo(), EM_GETLINECOUNT, 0, 0), 1);
    EXPECT_EQ(test::linesOf(window.memo()).size(), 1u);

    for (int line = 0; line < 100; ++line) {
        window.appendMemoLine("riga " + std::to_string(line));
    }
    // The last line is the one in sight, as lines arrive.
    EXPECT_GT(SendMessageW(window.memo(), EM_GETFIRSTVISIBLELINE, 0, 0), 50);
    EXPECT_EQ(test::linesOf(window.memo()).back(), "riga 99");
}

TEST(SincroWindow, closingByTheFrameCallsOnCloseOnceAndEndsTheWait) {
    SincroWindow window;
    int closes = 0;
    window.onClose = [&] { ++closes; };
    window.show();
    Answerer<bool> person(
        [&](DWORD) { return PostMessageW(window.handle(), WM_SYSCOMMAND, SC_CLOSE, 0) != FALSE; });
    window.waitUntilClosed();
    EXPECT_TRUE(person.seenAfterwards());
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(IsWindowVisible(window.handle()));

    // Closed again (a second close message): no second FormClose.
    SendMessageW(window.handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(closes, 1);
}

// endWait only releases the waiting thread: the close handler does not run and the window stays on
// the screen, unlike after a close by the frame.
TEST(SincroWindow, endWaitFromAnotherThreadLeavesTheWindowAsItIs) {
    SincroWindow window;
    int closes = 0;
    window.onClose = [&] { ++closes; };
    window.show();
    Answerer<bool> stopper([&](DWORD) {
        window.endWait();
        return true;
    });
    window.waitUntilClosed();
    stopper.seenAfterwards();
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(IsWindowVisible(window.handle()));
}

TEST(SincroWindow, anErrorOfTheCloseHandlerComesOutOfTheWait) {
    SincroWindow window;
    window.onClose = [] { throw std::runtime_error("archivio non chiuso"); };
    window.show();
    // Posted from the window's own thread, the message lies in the queue until waitUntilClosed
    // takes it out, so the handler throws inside the wait. Sent, it would run the handler right
    // here, outside the try block.
    PostMessageW(window.handle(), WM_CLOSE, 0, 0);
    try {
        window.waitUntilClosed();
        ADD_FAILURE() << "no error came out";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "archivio non chiuso");
    }
}

}  // namespace
}  // namespace corvane::ui::win32
