#include "platform/ui/qt/QtDesktop.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

#include "QtEnvironment.h"
#include "platform/ui/qt/ServerDialog.h"
#include "platform/ui/qt/SincroWindow.h"

namespace corvane::ui::qt {
namespace {

using namespace std::string_literals;

class QtDesktopTest : public test::QtTest {
protected:
    // Runs `answer` on the modal widget once the modal call has shown it; a missing one is closed
    // by whatever is open so that the test fails instead of hanging.
    template <typename Modal>
    static void answerNextModal(std::function<void(Modal&)> answer) {
        QTimer::singleShot(0, [answer] {
            // One more turn of the loop, so that the box has settled its size and place.
            QTimer::singleShot(0, [answer] {
                auto* modal = dynamic_cast<Modal*>(QApplication::activeModalWidget());
                if (modal == nullptr) {
                    ADD_FAILURE() << "no modal widget of the expected kind";
                    if (QWidget* other = QApplication::activeModalWidget()) {
                        other->close();
                    }
                    return;
                }
                answer(*modal);
            });
        });
    }

    SincroWindow window;
    QtDesktop desktop{window};
};

TEST_F(QtDesktopTest, memoLinesGoToTheWindow) {
    desktop.appendMemoLine("uno");
    desktop.appendMemoLine("due");
    EXPECT_EQ(window.memo()->toPlainText(), "uno\ndue");
}

// Control characters from the source (an escape sequence, a NUL) are shown as escapes, as on
// standard output; a tab is kept.
TEST_F(QtDesktopTest, memoLinesShowControlCharactersAsEscapes) {
    desktop.appendMemoLine("CODICE A\x1b[2J\0coda\tfine"s);
    EXPECT_EQ(window.memo()->toPlainText(), QString::fromUtf8("CODICE A\\x1b[2J\\0coda\tfine"));
}

TEST_F(QtDesktopTest, boxesAreModalWithOneOkButton) {
    const struct {
        const char* name;
        std::function<void(Desktop&, const std::string&)> show;
        QMessageBox::Icon icon;
    } cases[] = {
        {"plain", [](Desktop& d, const std::string& t) { d.showMessage(t); }, QMessageBox::NoIcon},
        {"error", [](Desktop& d, const std::string& t) { d.showError(t); }, QMessageBox::Critical},
        {"escaped error", [](Desktop& d, const std::string& t) { d.showApplicationError(t); },
         QMessageBox::Critical},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool answered = false;
        answerNextModal<QMessageBox>([&](QMessageBox& box) {
            answered = true;
            EXPECT_EQ(box.text(), QString::fromUtf8("File ParametriCorvane.ini non esistente! è"));
            EXPECT_EQ(box.icon(), c.icon);
            ASSERT_EQ(box.buttons().size(), 1);
            EXPECT_EQ(box.standardButton(box.buttons().front()), QMessageBox::Ok);
            const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
            EXPECT_LE((box.frameGeometry().center() - centre).manhattanLength(), 4);
            box.buttons().front()->click();
        });
        c.show(desktop, "File ParametriCorvane.ini non esistente! è");
        EXPECT_TRUE(answered);
    }
}

TEST_F(QtDesktopTest, dialogReturnsOnceAnswered) {
    DialogForm form;
    form.edit1Text = "";
    form.onActivate = [&] { form.focusedControl = "Edit1"; };
    form.onOk = [&] { form.closeRequested = true; };
    answerNextModal<ServerDialog>([](ServerDialog& dialog) {
        EXPECT_EQ(dialog.focusWidget(), dialog.edit1());
        QTest::keyClicks(dialog.edit1(), "srv01");
        dialog.okButton()->click();
    });
    desktop.showDialog(form);
    EXPECT_EQ(form.edit1Text, "srv01");
    EXPECT_TRUE(form.closeRequested);
}

}  // namespace
}  // namespace corvane::ui::qt
