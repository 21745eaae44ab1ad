#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QStandardItemModel;
class QTableView;
class QToolButton;
class TMemorinApp;

// Moves the books the signed-in user may edit between use and the archive.
class TfrmArchiv : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmArchiv(TMemorinApp& app);

    // Shows the archive modally; on closing after a change the main window's book list is rebuilt.
    void Open();
    // Moves the current book of the grid that has the focus to the other grid.
    void Move();
    bool Changed() const { return m_changed; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void done(int result) override;

private:
    struct Side
    {
        QGroupBox* panel;
        QLabel* note;
        QTableView* grid;
        QStandardItemModel* model;
        QString layoutFile;
    };

    void BuildSide(Side& side, const QString& objectName, const QString& caption, const QString& note,
                   const QString& layoutFile);
    void ReadLists();
    void Fill(Side& side, bool archived);
    void MoveFrom(Side& side, bool toArchive);
    void ArrangeSide(Side& side, int x, int width, int height);
    void RestoreLayouts();
    void SaveLayouts();
    void ApplyPlacement();
    void SavePlacement();
    void RefreshMainWindow();

    TMemorinApp& m_app;
    Side m_left;
    Side m_right;
    QToolButton* m_speedButton1;
    QLabel* m_bottomNote;
    bool m_changed = false;
};
