#pragma once

#include "export/TExportProgress.h"

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;
class QPushButton;

// The progress of a CSV export: which part is written, a bar and the percent. While an export runs it
// repaints itself and handles pending events every 100 ms; "Storno", Escape or closing the window stop the
// export (the other windows of the program take no input meanwhile).
class TfrmExportPrubeh : public QDialog, public TExportProgress
{
    Q_OBJECT

public:
    explicit TfrmExportPrubeh(QWidget* parent = nullptr);

    // Shows the window, covered, over the dialog that exports (not modal).
    void ShowCovered(QWidget* over);
    // Closes the window after an export.
    void Finish();
    // Bar at 0, no section, "0 %".
    void Reset();

    void Cover() override;
    void Uncover() override;
    void SetSection(const QString& text) override;
    void Restart(qint64 maximum) override;
    void Step() override;
    void Complete() override;
    void Wait() override { KeepAlive(); }
    bool Cancelled() const override { return m_cancelled; }

    qint64 Position() const { return m_position; }
    qint64 Maximum() const { return m_maximum; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowPosition();
    void Cancel();
    // Lets the window paint itself and the program handle what waits, at most every 100 ms.
    void KeepAlive(bool now = false);

    QLabel* m_lPrubeh;
    QLabel* m_lStav;
    QProgressBar* m_progressBar1;
    QLabel* m_panel1;
    QPushButton* m_bStorno;
    qint64 m_position = 0;
    qint64 m_maximum = 0;
    qint64 m_percent = 0;
    QElapsedTimer m_sinceRepaint;
    bool m_finishing = false;
    bool m_cancelled = false;
    bool m_filtering = false;
};
