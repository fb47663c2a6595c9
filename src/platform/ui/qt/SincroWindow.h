#pragma once
/// The main window "Sincro": client area 851 x 332, font Tahoma 13 px, placed at 189, 109; the
/// memo at 8, 8, 567 x 316, anchored to all four sides, read-only, vertical scroll bar only.
/// Closing it calls `onClose` once.

#include <QWidget>
#include <functional>
#include <string>

class QPlainTextEdit;

namespace corvane::ui::qt {

class SincroWindow : public QWidget {
public:
    SincroWindow();

    void appendMemoLine(const std::string& line);
    QPlainTextEdit* memo() const { return memoLog; }

    std::function<void()> onClose;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPlainTextEdit* memoLog;
    bool closeReported = false;
};

}  // namespace corvane::ui::qt
