#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// The progress of an import: a section label, the bar, the percent and "Storno", which stops the import so
// that nothing is added.
class TfrmImportPrubeh : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmImportPrubeh(QWidget* parent = nullptr);

    // Shows the window (not modal) at 0 % with the section text.
    void Start(const QString& section);
    // Moves the bar and the percent, lets the window repaint and take a click; false once Storno was pressed.
    bool Advance(int percent);
    bool Cancelled() const { return m_cancelled; }

protected:
    void reject() override;

private:
    QLabel* m_lPrubeh;
    QLabel* m_lStav;
    QProgressBar* m_progressBar;
    QPushButton* m_bStorno;
    bool m_cancelled = false;
};
