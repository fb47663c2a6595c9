/*
 * Checks that the recording front end keeps calls of different kinds in one sequence, filters them
 * by kind, and activates a dialog before answering it. The dialog test logs the form's handlers
 * into a list and compares that list with the events each case expects.
 */
#include "support/RecordingDesktop.h"

#include <gtest/gtest.h>

namespace corvane::test {
namespace {

using Kind = RecordingDesktop::Kind;

TEST(RecordingDesktop, recordsCallsInOrder) {
    RecordingDesktop desktop;
    ui::DialogForm form;
    form.caption = "Non trovato dati.ini";
    desktop.appendMemoLine("uno");
    desktop.showMessage("avviso");
    desktop.appendMemoLine("due");
    desktop.showError("errore");
    // This form has no handlers and the desktop no answer, so only the caption is recorded.
    desktop.showDialog(form);
    desktop.showApplicationError("fuga");

    const std::vector<RecordingDesktop::Call> expected = {
        {Kind::MEMO, "uno"},
        {Kind::MESSAGE, "avviso"},
        {Kind::MEMO, "due"},
        {Kind::ERROR_BOX, "errore"},
        {Kind::DIALOG, "Non trovato dati.ini"},
        {Kind::APPLICATION_ERROR, "fuga"},
    };
    // Compares kind and text of each call in order, so a swapped, missing or extra call fails.
    EXPECT_EQ(desktop.calls(), expected);
    EXPECT_EQ(desktop.memoLines(), (std::vector<std::string>{"uno", "due"}));
    EXPECT_EQ(desktop.texts(Kind::ERROR_BOX), std::vector<std::string>{"errore"});
}

TEST(RecordingDesktop, dialogIsActivatedThenAnswered) {
    struct Case {
        const char* name;
        bool answered;
        std::vector<std::string> events;
    };
    // Closing by the frame must not reach onCancel, so the second case expects "activate" alone,
    // with no "cancel" after it.
    const Case cases[] = {
        {"answered with OK", true, {"activate", "ok srv01/F"}},
        {"closed by its frame", false, {"activate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new desktop, form and event list for each case keep the first case's answer and events
        // out of the second.
        RecordingDesktop desktop;
        std::vector<std::string> events;
        ui::DialogForm form;
        form.onActivate = [&] { events.push_back("activate"); };
        form.onOk = [&] { events.push_back("ok " + form.edit1Text + "/" + form.edit2Text); };
        form.onCancel = [&] { events.push_back("cancel"); };
        if (c.answered) {
            desktop.dialogAnswer = [](ui::DialogForm& answered) {
                // The edits are filled before onOk, because that handler reads them when called:
                // "srv01" and "F" give "ok srv01/F".
                answered.edit1Text = "srv01";
                answered.edit2Text = "F";
                answered.onOk();
            };
        }
        desktop.showDialog(form);
        EXPECT_EQ(events, c.events);
    }
}

}  // namespace
}  // namespace corvane::test
