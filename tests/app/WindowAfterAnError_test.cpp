// The window "Sincro" after an error escaped the start-up, with Qt (offscreen): the
// application's error box comes first, and once it is answered the window that stays open still
// says what failed, in the memo's last line.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <string>

#include "app/Application.h"
#include "app/TSincroForm.h"
#include "platform/ui/qt/QtDesktop.h"
#include "platform/ui/qt/SincroWindow.h"
#include "support/RunFolder.h"

namespace corvane::test {
namespace {

TEST(WindowAfterAnError, TheMemosLastLineIsTheErrorOfTheBox) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int argc = 1;
    char name[] = "test_app";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);

    RunFolder folder("app-window-error");
    // The user's settings have no such company: the start-up's error escapes it.
    folder.prepare({{"Ditta", "AltraDitta"}});
    const std::string error = "User 1 has no company 'AltraDitta' (Ditta in [CONFIG] of " +
                              folder.temp.file("ParametriCorvane.ini") + ") in their settings";
    ui::qt::SincroWindow window;
    ui::qt::QtDesktop desktop(window);
    TSincroForm form(desktop, {}, folder.executable());

    QString boxText;
    QString memoWhileShown = "not seen";
    // Answered once the modal box is up, as a person would.
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] {
            auto* box = dynamic_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                ADD_FAILURE() << "no message box";
                return;
            }
            boxText = box->text();
            memoWhileShown = window.memo()->toPlainText();
            box->buttons().front()->click();
        });
    });
    EXPECT_FALSE(runSincro(form));

    EXPECT_EQ(boxText.toStdString(), error);
    EXPECT_EQ(memoWhileShown, "");
    const QStringList memo = window.memo()->toPlainText().split('\n');
    EXPECT_EQ(memo.back().toStdString(), error);
    EXPECT_EQ(form.memoLines().back(), error);
    form.FormClose();
}

}  // namespace
}  // namespace corvane::test
