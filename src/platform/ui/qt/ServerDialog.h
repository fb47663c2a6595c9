#pragma once
/// The Qt dialog for a DialogForm (see DialogForm.h for the contract). Built, shown with exec()
/// by QtDesktop::showDialog; tests build it directly to answer it.

#include <QDialog>

#include "platform/ui/DialogForm.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace corvane::ui::qt {

class ServerDialog : public QDialog {
public:
    explicit ServerDialog(DialogForm& form, QWidget* parent = nullptr);

    QFrame* bevel1() const { return bevel; }
    QLabel* label1() const { return label; }
    QLineEdit* edit1() const { return firstEdit; }
    QLineEdit* edit2() const { return secondEdit; }
    QPushButton* okButton() const { return okBtn; }
    QPushButton* cancelButton() const { return cancelBtn; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void press(const std::function<void()>& handler);

    DialogForm& form;
    QFrame* bevel;
    QLabel* label;
    QLineEdit* firstEdit;
    QLineEdit* secondEdit;
    QPushButton* okBtn;
    QPushButton* cancelBtn;
    bool activated = false;
};

}  // namespace corvane::ui::qt
